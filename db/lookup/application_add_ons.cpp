// The add-on merge, once per process at the first initialisation of an Application: every add-on
// file in the company's add-on folder is checked and the components, revisions, data and relations
// the look-up database lacks are copied into it, once per add-on revision.
#include <algorithm>
#include <filesystem>

#include "automation/text.h"
#include "db/lookup/application.h"
#include "db/lookup/cls_add_on_db.h"
#include "db/lookup/library.h"
#include "db/lookup/library_state.h"
#include "db/lookup/workgroup_file.h"
#include "framework/raising_procedure.h"
#include "platform/ado/connection_string.h"

namespace KVNLookupDB {

namespace {

constexpr const char* kAccessDriver = "Driver={Microsoft Access Driver (*.mdb)};Dbq=";
constexpr const char* kAddOnSuffix = ".mdb";

std::string AddOnsSource(const std::string& sProcedure) { return "KVNLookupDB_Application." + sProcedure; }

std::string AddDirSep(std::string sFolder) {
  if (sFolder.empty() || sFolder.back() != '/') sFolder += '/';
  return sFolder;
}

std::string RemoveDirSep(std::string sFolder) {
  while (sFolder.size() > 1 && sFolder.back() == '/') sFolder.pop_back();
  return sFolder;
}

// A visible file whose name is longer than its suffix ".mdb" (in any letter case).
bool IsAddOnFile(const std::filesystem::directory_entry& entry) {
  const std::string sName = entry.path().filename().string();
  const std::size_t lSuffix = std::string_view(kAddOnSuffix).size();
  return entry.is_regular_file() && !sName.starts_with('.') && sName.size() > lSuffix &&
         automation::EqualsNoCase(std::string_view(sName).substr(sName.size() - lSuffix), kAddOnSuffix);
}

// A path that stands in a connection text as it is, without ending or splitting an entry.
bool FitsConnectionText(const std::string& sPath) { return ado::QuotedConnectionValue(sPath) == sPath; }

}  // namespace

void Application::CheckAddOnDBs() {
  if (State().bAddOnsMerged) return;
  std::string sCurrentFile = "db #N/A";
  try {
    const AddOnFiles files = ReadAddOnDBFiles();
    if (!files.asFiles.empty()) {
      clsAddOnDB reader;
      reader.ClassInitialize(oDebug(), lClassID());
      AddOnStructure structure = CreateStructure();
      for (const std::string& sFile : files.asFiles) {
        sCurrentFile = sFile;
        const std::string sDatabase = files.sAddOnFolder + sFile;
        if (!FitsConnectionText(sDatabase) || !FitsConnectionText(files.sWorkgroupFile)) {
          Debug().AddWarning(
              kAddOnWarningLevel, kWarnAddOnLeft,
              "Add-on database " + sFile +
                  " is left: its path holds a character (; { } = or a blank at an end) that would "
                  "change the connection text.");
          continue;
        }
        ReadAddOnDB(sFile, kAccessDriver + sDatabase + ";SystemDB=" + files.sWorkgroupFile, structure,
                    reader);
      }
    }
    State().bAddOnsMerged = true;
  } catch (...) {
    const automation::RuntimeError failure = automation::ToRuntimeError(std::current_exception());
    if (!oDebug() || !Debug().IsErrorNow(failure)) throw failure;
    Debug().RaiseError(AddOnsSource("CheckAddOnDBs(" + sCurrentFile + ")"));
  }
}

AddOnFiles Application::ReadAddOnDBFiles() {
  return framework::RaisingProcedure(oDebug().get(), AddOnsSource("ReadAddOnDBFiles"), [&] {
    const auto& setting = Debug().oSetting();
    if (!setting || !setting->oFolder()) {
      throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
    }
    std::string sCommonData;
    setting->oFolder()->GetCommonData(sCommonData);
    const std::string sOdbcFolder = AddDirSep(sCommonData) + kOdbcFolder;
    AddOnFiles files{sOdbcFolder + "AddOns/", sOdbcFolder + kWorkgroupFile, {}};
    std::error_code ignored;
    if (std::filesystem::is_directory(files.sAddOnFolder, ignored)) {
      for (const auto& entry : std::filesystem::directory_iterator(files.sAddOnFolder)) {
        if (IsAddOnFile(entry)) files.asFiles.push_back(entry.path().filename().string());
      }
      // In the order of their names, as the folder lists them on the system the add-ons come from.
      std::sort(files.asFiles.begin(), files.asFiles.end());
    }
    // The workgroup file is needed only to open an add-on: without one to merge its absence means
    // nothing to the user and is not told.
    if (!files.asFiles.empty() && !std::filesystem::is_regular_file(files.sWorkgroupFile, ignored)) {
      Debug().AddWarning(
          kAddOnWarningLevel, kWarnWorkgroupMissing,
          std::string(kWorkgroupFile) + " is not located at '" + RemoveDirSep(sOdbcFolder) + "'.");
    }
    return files;
  });
}

void Application::ReadAddOnDB(const std::string& sFile, const std::string& sConnection,
                              AddOnStructure& structure, clsAddOnDB& reader) {
  framework::RaisingProcedure(oDebug().get(), AddOnsSource("ReadAddOnDB"), [&] {
    reader.Logon(sConnection);
    if (reader.GetDBCompatibleVersion() != kCompatibleDBVersion) {
      Debug().AddWarning(kAddOnWarningLevel, kWarnAddOnLeft,
                         "Add-on database " + sFile + " " + reader.GetDBVersion() +
                             " is not compatible with KVNLookup.mdb " + Database().GetDBVersion() + ".");
      return;
    }
    std::int32_t lAddOnCode = 0;
    std::int32_t lAddOnRevCode = 0;
    reader.GetAddOnInfo(lAddOnCode, lAddOnRevCode);
    if (!Database().CheckAddOnInfo(lAddOnCode, lAddOnRevCode)) return;
    AddOnCompTypes compTypes = reader.GetCompTypes();
    Database().CheckCompTypes(compTypes);
    // Nothing is recorded, so the file is looked at again at the next start.
    if (compTypes.Count() == 0) return;
    reader.LoadData(structure, compTypes);
    Database().AddData(structure, lAddOnCode, lAddOnRevCode);
  });
}

}  // namespace KVNLookupDB
