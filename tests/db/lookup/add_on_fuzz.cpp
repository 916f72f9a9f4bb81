// A corrupt or hostile add-on file in the add-on folder at the first start: the merge takes it,
// leaves it with a warning or fails with a run-time error, and never changes a row the look-up
// database holds. The first byte of the input chooses what the file is made of: the bytes that
// follow as they are; a valid add-on file with bytes of it overwritten (offset and value taken
// from the input); or a valid add-on file whose row values are the input's "|"-separated fields.
#include <sqlite3.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "automation/class_registry.h"
#include "automation/runtime_error.h"
#include "db/lookup/application.h"
#include "db/lookup/library_state.h"
#include "db/lookup/register_classes.h"
#include "diagnostics/application.h"
#include "settings/folder.h"
#include "settings/setting.h"
#include "tests/db/lookup/lookup_test_rows.h"
#include "tests/platform/ado/database_folder.h"
#include "tests/platform/temp_folder.h"
#include "tests/test_folder_variables.h"

namespace {

const automation::LinkedLibrary kLookupClasses(&KVNLookupDB::RegisterClasses);

// The rows of an add-on, each value a placeholder; the input's fields fill them in this order
// (data rows first, the information rows that decide whether the file is merged at all last).
constexpr const char* kAddOnStatements[] = {
    "INSERT INTO comp_tblData VALUES (?, ?, ?, ?, ?, ?)",
    "INSERT INTO comp_tblCompRev VALUES (?, ?, ?, ?)",
    "INSERT INTO base_tblComp VALUES (?, ?, ?)",
    "INSERT INTO base_tblRelation VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
    "INSERT INTO base_tblCompType VALUES (?, ?, ?)",
    "INSERT INTO base_tblInfo VALUES ('lAddOnCode', ?), ('lAddOnRevCode', ?), ('DBVersion', ?), "
    "('DBCompatibleVersion', ?)",
};
// Neon with a density and a property, of an add-on that the look-up database has not recorded.
constexpr const char* kAddOnDefaults[] = {
    "100", "40",  "1", "1", "0", "0.9", "100", "40",  "1",     "R", "100", "40", "Neon",  "100",   "40",
    "1",   "110", "1", "1", "",  "",    "",    "100", "Fluid", "2", "7",   "4",  "A1.03", "V2.00",
};

constexpr const char* kDensityOfAir =
    "SELECT DataValue FROM comp_tblData WHERE CompTypeCode = 100 AND CompCode = 5 AND DataNameCode = 1";

std::string ReadFile(const std::string& sPath) {
  std::ifstream file(sPath, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& sPath, std::string_view bytes) {
  std::ofstream(sPath, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

std::vector<std::string_view> Fields(std::string_view text) {
  std::vector<std::string_view> fields;
  for (std::size_t at = text.find('|'); at != std::string_view::npos; at = text.find('|')) {
    fields.push_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
  fields.push_back(text);
  return fields;
}

// A field as SQLite would store what a careless tool wrote: empty as Null, a whole number as an
// integer, anything else as text.
void Bind(sqlite3_stmt* statement, int iPlace, std::string_view field) {
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
  if (field.empty()) {
    sqlite3_bind_null(statement, iPlace);
  } else if (error == std::errc() && end == field.data() + field.size()) {
    sqlite3_bind_int64(statement, iPlace, number);
  } else {
    sqlite3_bind_text(statement, iPlace, field.data(), int(field.size()), SQLITE_TRANSIENT);
  }
}

// What every run shares: the folders, the settings and diagnostics objects, the look-up database
// as made once, and a valid add-on file.
class Start {
 public:
  Start() {
    for (const char* variable : mervane_test::kFolderVariables) {
      environment_.push_back(
          std::make_unique<mervane_test::ScopedEnvironment>(variable, temp_.Path(variable)));
    }
    std::filesystem::create_directories(temp_.Path("app"));
    auto folder = std::make_shared<KVNSettings::Folder>();
    folder->ClassInitialize("Mervane", temp_.Path("app"));
    setting_->ClassInitialize(folder);
    oDebug_->ClassInitialize(setting_);
    sSchema_ = ReadFile(MERVANE_LOOKUP_SCHEMA);
    sPristine_ = databases_.CreateDatabase(
        "pristine.sqlite", "BEGIN;" + sSchema_ + KVNLookupDB::testing::kLookupRows + "COMMIT;");
    sLookup_ = databases_.Path("KVNLookup.sqlite");
    databases_.AddDataSource("KVNLookupODBC", sLookup_);
    std::string sCommonData;
    setting_->oFolder()->GetCommonData(sCommonData);
    const std::filesystem::path odbc = std::filesystem::path(sCommonData) / "ODBC";
    std::filesystem::create_directories(odbc / "AddOns");
    WriteFile((odbc / "KVNCommonDB.mdw").string(), "workgroup");
    sAddOn_ = (odbc / "AddOns" / "fuzz.mdb").string();
    MakeRowsAddOn({});
    sValidAddOn_ = ReadFile(sAddOn_);
    // The valid add-on is merged, or the runs would not reach the merge.
    const std::uint8_t kValidRows[] = {2, '1', '0', '0'};
    Run(kValidRows, sizeof kValidRows);
    if (LookupValue("SELECT CompName FROM base_tblComp WHERE CompTypeCode = 100 AND CompCode = 40") !=
        "Neon") {
      std::abort();
    }
  }

  void Run(const std::uint8_t* data, std::size_t size) {
    std::filesystem::copy_file(sPristine_, sLookup_, std::filesystem::copy_options::overwrite_existing);
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
      case 0:
        WriteFile(sAddOn_, rest);
        break;
      case 1:
        WriteFile(sAddOn_, Patched(rest));
        break;
      default:
        MakeRowsAddOn(Fields(rest));
        break;
    }
    KVNLookupDB::State().bAddOnsMerged = false;
    try {
      auto application = automation::CreateObject<KVNLookupDB::Application>("KVNLookupDB.Application");
      application->ClassInitialize(oDebug_, 0);
    } catch (const automation::RuntimeError&) {
    }
    oDebug_->ClearError();
    oDebug_->ClearWarning();
    // A row the look-up database held before the merge, which no add-on may change.
    if (LookupValue(kDensityOfAir) != "1.293") std::abort();
  }

 private:
  // The valid add-on file with each (2-byte offset, byte) pair of the input written over it.
  std::string Patched(std::string_view patches) const {
    std::string file = sValidAddOn_;
    for (std::size_t at = 0; at + 3 <= patches.size(); at += 3) {
      const std::size_t offset =
          (std::size_t(std::uint8_t(patches[at])) << 8 | std::uint8_t(patches[at + 1])) % file.size();
      file[offset] = patches[at + 2];
    }
    return file;
  }

  void MakeRowsAddOn(const std::vector<std::string_view>& fields) const {
    std::filesystem::remove(sAddOn_);
    sqlite3* db = nullptr;
    sqlite3_open(sAddOn_.c_str(), &db);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(db, &sqlite3_close);
    sqlite3_exec(db, ("BEGIN;" + sSchema_).c_str(), nullptr, nullptr, nullptr);
    std::size_t iField = 0;
    for (const char* sql : kAddOnStatements) {
      sqlite3_stmt* statement = nullptr;
      sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
      for (int iPlace = 1; iPlace <= sqlite3_bind_parameter_count(statement); ++iPlace, ++iField) {
        Bind(statement, iPlace, iField < fields.size() ? fields[iField] : kAddOnDefaults[iField]);
      }
      sqlite3_step(statement);
      sqlite3_finalize(statement);
    }
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
  }

  // The first column of the first row of a query on the look-up database.
  std::string LookupValue(const char* sQuery) const {
    sqlite3* db = nullptr;
    sqlite3_open(sLookup_.c_str(), &db);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(db, &sqlite3_close);
    std::string value;
    sqlite3_exec(
        db, sQuery,
        [](void* context, int, char** values, char**) {
          *static_cast<std::string*>(context) = values[0] != nullptr ? values[0] : "";
          return 0;
        },
        &value, nullptr);
    return value;
  }

  mervane_test::TempFolder temp_;
  std::vector<std::unique_ptr<mervane_test::ScopedEnvironment>> environment_;
  mervane_test::DatabaseFolder databases_;
  std::shared_ptr<KVNSettings::Setting> setting_ = std::make_shared<KVNSettings::Setting>();
  std::shared_ptr<KVNDebugDLL::Application> oDebug_ = std::make_shared<KVNDebugDLL::Application>();
  std::string sSchema_;
  std::string sPristine_;
  std::string sLookup_;
  std::string sAddOn_;
  std::string sValidAddOn_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Start start;
  if (size == 0) return 0;
  start.Run(data, size);
  return 0;
}
