// The engine's life: the look-up database, the fluid-property library with its version texts and
// name table, and the library's handle counts.
#include "fluid/engine/application.h"

#include <algorithm>
#include <cstring>

#include "automation/class_registry.h"
#include "automation/text.h"
#include "db/lookup/application.h"
#include "db/lookup/register_classes.h"
#include "fluid/engine/library.h"
#include "fluid/engine/pelorix_module.h"
#include "framework/cls_general.h"
#include "framework/raising_procedure.h"
#include "platform/known_folders.h"

namespace KVNFluid2 {

namespace {

const automation::LinkedLibrary kLookupClasses(&KVNLookupDB::RegisterClasses);

// Versions after this one take the newer mixture record and have a name table.
constexpr const char* kLastOlderLayout = "V5.73";

// A fixed text field of the library: NULs removed, blanks trimmed.
std::string FieldText(const char* field, std::size_t width, std::size_t from = 0) {
  std::string text(field, width);
  std::erase(text, '\0');
  return from < text.size() ? std::string(automation::Trim(text.substr(from))) : std::string();
}

}  // namespace

Application::Application() : RaisingApplication(ThisLibrary(), "Fluid2App") {}

Application::~Application() {
  lookup_.reset();
  if (pelorix_ && !pelorix_->Close() && oDebug()) {
    oDebug()->LogMsg("Warning", std::string(kProductName) + "_" + std::to_string(lClassID()) +
                                    ".Application.Terminate - " + PelorixModule::kFileName +
                                    " NOT removed from memory!");
  }
}

KVNDebugDLL::Application& Application::Debug() const {
  if (!oDebug()) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *oDebug();
}

KVNLookupDB::Application& Application::LookupDB() const {
  if (!lookup_) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *lookup_;
}

std::string Application::sPelorixVersion() const { return SharedPelorixVersions().sPelorixVersion; }

std::string Application::sPelorixDatabaseVersion() const {
  return SharedPelorixVersions().sPelorixDatabaseVersion;
}

std::string Application::CreateDependencies() {
  lookup_ = automation::CreateObject<KVNLookupDB::Application>("KVNLookupDB.Application");
  lookup_->ClassInitialize(oDebug(), lClassID());
  lookup_->CheckDBVersion(std::string(kProductName) + " " + sFullVersion(), "V1.00");
  LoadPelorix();
  return {};
}

std::string Application::PelorixFolder() {
  const platform::KnownFolder programFiles =
      platform::KnownFolders::Resolve(platform::KnownFolders::kProgramFiles);
  if (programFiles.status != platform::KnownFolderStatus::kFound) {
    Debug().LogMsg("Warning",
                   std::string("Can't load ") + PelorixModule::kFileName +
                       " into memory!\r\nThe program files folder is not found: " + programFiles.sError);
    return {};
  }
  std::string sDefault = programFiles.sPath + "/Kravenor/Oxal";
  const auto& general = ThisLibrary().General();
  if (!general || !general->oSetting()) return sDefault;
  return general->oSetting()->GetProgramSetting("Directories", "Pelorix Directory", sDefault);
}

void Application::LoadPelorix() {
  Procedure("LoadPelorix", [&] {
    std::string sFolder;
    if (const auto failure = automation::Attempt([&] { sFolder = PelorixFolder(); })) {
      Debug().LogMsg("Warning", "The folder of " + std::string(PelorixModule::kFileName) +
                                    " could not be read: " + failure->Description());
      return;
    }
    if (sFolder.empty()) return;
    std::string sReason;
    pelorix_ = PelorixModule::Load(sFolder, sReason);
    sOxal23PelorixDir_ = pelorix_ ? pelorix_->sFolder() : sFolder;
    while (sOxal23PelorixDir_.size() > 1 && sOxal23PelorixDir_.ends_with('/')) sOxal23PelorixDir_.pop_back();
    if (!pelorix_) {
      SharedPelorixVersions() = {"#N/A", "#N/A"};
      Debug().LogMsg("Warning", std::string("Can't load ") + PelorixModule::kFileName +
                                    " into memory!\r\nExpected in " + sOxal23PelorixDir_ + ": " + sReason);
      return;
    }
    pelorix_->SetFluidDir(sOxal23PelorixDir_.c_str());
    ReadVersions();
    SetPelorixFluids();
  });
}

void Application::ReadVersions() {
  char version[PELORIX_VERSION_CAPACITY] = {};
  pelorix_->PelorixVersion(version);
  SharedPelorixVersions().sPelorixVersion = FieldText(version, sizeof version);
  std::memset(version, 0, sizeof version);
  pelorix_->PelorixDatabaseVersion(version);
  SharedPelorixVersions().sPelorixDatabaseVersion = FieldText(version, sizeof version);
  // A comparison of the texts, as the library's callers have always made it: V10.00 sorts before V5.73.
  bNewLayout_ = SharedPelorixVersions().sPelorixVersion > std::string(kLastOlderLayout);
}

void Application::SetPelorixFluids() {
  if (!bNewLayout_) return;
  const std::int32_t lCount = pelorix_->GetNumberOfFluidNames();
  std::vector<NameEntry> entries;
  std::vector<NameEntry> extraLongNames;
  for (std::int32_t i = 0; i < lCount; ++i) {
    PelorixFluidName record{};
    pelorix_->GetFluidNameStruct(&record, i);
    NameEntry entry{FieldText(record.name, sizeof record.name),
                    FieldText(record.longName, sizeof record.longName, 1)};
    const std::string sThird = FieldText(record.extra, sizeof record.extra, 2);
    if (!sThird.empty() && std::none_of(extraLongNames.begin(), extraLongNames.end(),
                                        [&](const NameEntry& extra) { return extra.sName == entry.sName; })) {
      extraLongNames.push_back({entry.sName, sThird});
    }
    entries.push_back(std::move(entry));
  }
  names_.Fill(std::move(entries), extraLongNames);
}

std::int32_t Application::GetNrOfPelorixFluidHandles() const {
  return pelorix_ ? pelorix_->GetNrOfFluidHandles() : -1;
}

std::int32_t Application::GetMaxPelorixFluidHandles() const {
  return pelorix_ ? pelorix_->GetMaxFluidHandles() : -1;
}

}  // namespace KVNFluid2
