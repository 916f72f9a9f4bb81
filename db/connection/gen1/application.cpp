// KVNCommonDB.Application: creation, logon and the connection of each division.
#include "db/connection/gen1/application.h"

#include "automation/class_registry.h"
#include "db/connection/credentials.h"
#include "db/connection/division.h"
#include "db/connection/gen1/library.h"
#include "diagnostics/register_classes.h"
#include "settings/register_classes.h"

namespace KVNCommonDB {

namespace {

const automation::LinkedLibrary kDiagnosticsClasses(&KVNDebugDLL::RegisterClasses);
const automation::LinkedLibrary kSettingsClasses(&KVNSettings::RegisterClasses);

constexpr const char* kApplicationModule = "Application";
constexpr const char* kSettingsSection = "Database Settings";

// The divisions this library knows; 81 is the second generation's only.
const db_connection::Division* DivisionOf(std::int32_t lDiv) {
  return lDiv == 81 ? nullptr : db_connection::FindDivision(lDiv);
}

// "\t\t" and the version of a library's object made by name, or what kept it from answering.
template <typename T>
std::string VersionPart(const char* sClassName) {
  std::string sVersion;
  if (const auto failure =
          automation::Attempt([&] { sVersion = automation::CreateObject<T>(sClassName)->sVersion(); })) {
    return ": " + failure->Description() + " (error " + std::to_string(failure->Number()) + ")";
  }
  return "\t\t" + sVersion;
}

}  // namespace

Application::Application() : ApplicationBase(ThisLibrary(), "KVNcdb") {}

KVNDebugDLL::Application& Application::BoundDebug() const {
  if (!oDebug()) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *oDebug();
}

KVNSettings::Setting& Application::Setting() const {
  const auto& setting = BoundDebug().oSetting();
  if (!setting) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *setting;
}

std::string Application::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  std::string sText = ClassInitializeReturningText(std::move(oDebug));
  lMaxRows_ = 0;
  return sText;
}

std::string Application::sMoreInfo() const {
  return "  KVNDebugDLL" + VersionPart<KVNDebugDLL::Application>("KVNDebugDLL.Application") + "\r\n" +
         "  KVNSettings" + VersionPart<KVNSettings::Setting>("KVNSettings.Setting");
}

std::string Application::LogonDB(const std::string& sCompDB, const std::string& sUser,
                                 const std::string& sLevel) {
  sCompDB_ = sCompDB;
  return Logon(sUser, sLevel);
}

std::string Application::Logon(const std::string& sUser, const std::string& sLevel) {
  const framework::TextProcedure frame(Debug(), kApplicationModule, "Logon");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return frame.Error(failure); };
  std::string sText;
  framework::Step(
      sText,
      [&] {
        const auto accepted = db_connection::AcceptedLogon(&Setting());
        bLoggedOn_ = sUser == accepted.sUser && sLevel == accepted.sPassword;
      },
      onFailure);
  framework::GuardedStep(
      sText,
      [&] {
        if (!sCompDB_.empty()) return;
        const auto& folder = Setting().oFolder();
        if (!folder) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
        sCompDB_ = folder->sProductName();
      },
      onFailure);
  // A step that failed keeps its text: the logon is not reported as successful.
  if (sText.empty()) sText = CheckPermission();
  framework::Step(
      sText,
      [&] {
        if (sText.empty()) {
          BoundDebug().LogMsg("Info", "Logon successful");
        } else {
          BoundDebug().LogMsg("Error", sText);
        }
      },
      onFailure);
  return sText;
}

std::string Application::CheckPermission() const { return bLoggedOn_ ? std::string() : kLogonFailed; }

bool Application::IsReady(std::int32_t lDiv) const {
  if (lDiv < 0 || lDiv >= kDivisions)
    throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, kProductName);
  return abConnectionReady_[static_cast<std::size_t>(lDiv)];
}

clsConnection& Application::Wrapper(std::int32_t lDiv) const {
  IsReady(lDiv);
  const auto& wrapper = aoConnection_[static_cast<std::size_t>(lDiv)];
  if (!wrapper) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *wrapper;
}

std::string Application::SetConnection(std::int32_t lDiv) {
  const framework::TextProcedure frame(Debug(), kApplicationModule, "SetConnection");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return frame.Error(failure); };
  std::string sText;
  bool bReady = false;
  framework::Step(
      sText, [&] { bReady = IsReady(lDiv); }, onFailure);
  if (!sText.empty()) return sText;
  const auto index = static_cast<std::size_t>(lDiv);
  if (!bReady) {
    auto& wrapper = aoConnection_[index];
    wrapper = std::make_unique<clsConnection>();
    framework::Step(
        sText,
        [&] {
          BoundDebug().SetParentClass(lClassID());
          wrapper->InitConn(oDebug());
        },
        onFailure);
    framework::Step(
        sText, [&] { wrapper->CursorLocation(ado::adUseClient); }, onFailure);
    const std::string sSuffix = sProcessName_.empty() ? std::string() : ";APP=" + sProcessName_;
    // The string ends with ";", so a suffix puts two semicolons before "APP=".
    framework::Step(
        sText, [&] { wrapper->ConnectionString(GetConnString(lDiv) + sSuffix); }, onFailure);
    abConnectionReady_[index] = sText.empty();
    framework::Step(
        sText,
        [&] {
          const std::string sCreated = "Connection created for " + std::to_string(lDiv);
          if (abConnectionReady_[index]) {
            BoundDebug().LogMsg("Info", sCreated);
          } else {
            BoundDebug().LogMsg("Error", "FAILED: " + sCreated);
          }
        },
        onFailure);
  }
  if (abConnectionReady_[index] && aoConnection_[index]->Connection()->State() == ado::adStateClosed) {
    sText = aoConnection_[index]->OpenConn();
  }
  return sText;
}

// A failing step is logged and passed over: the connection string is what the caller gets.
std::string Application::GetConnString(std::int32_t lDiv) {
  const framework::TextProcedure frame(Debug(), kApplicationModule, "GetConnString");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return frame.Error(failure); };
  std::string sIgnored;
  const auto* division = DivisionOf(lDiv);
  std::string sDataSource = db_connection::DivisionDataSource(division, bUseDBMS_, sCompDB_);
  framework::Step(
      sIgnored,
      [&] {
        if (division == nullptr) return;
        const std::string sIniFile = ThisLibrary().sFolder() + "/" + kProductName + ".ini";
        sDataSource = Setting().GetSetting(sIniFile, kSettingsSection, division->sName, sDataSource);
      },
      onFailure);
  db_connection::Credentials credentials;
  framework::Step(
      sIgnored, [&] { credentials = db_connection::DivisionCredentials(&Setting(), division, bUseDBMS_); },
      onFailure);
  return "DSN=" + sDataSource + ";uid=" + credentials.sUser + ";pwd=" + credentials.sPassword + ";";
}

}  // namespace KVNCommonDB
