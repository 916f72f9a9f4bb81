#pragma once
// What the connection libraries' tests run in: special folders in a fresh temporary folder, a
// program folder whose INI file switches the log on (every category, a fixed clock), the folder,
// setting and diagnostics objects of the program "Mervane", and a copy of the build's test
// database reachable under the data source names the libraries use.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/runtime_error.h"
#include "diagnostics/application.h"
#include "settings/folder.h"
#include "settings/setting.h"
#include "tests/diagnostics/log_test_support.h"
#include "tests/framework/known_folders_fixture.h"
#include "tests/platform/ado/database_folder.h"

namespace mervane_test {

class ConnectionTestEnvironment : public KnownFoldersTest {
 protected:
  static constexpr const char* kUser = "QXrealmUsr";
  static constexpr const char* kPassword = "pelvwisk";

  ConnectionTestEnvironment() {
    std::filesystem::create_directories(temp_.Path("logs"));
    temp_.Write("app/Mervane.ini",
                "[Log Settings]\nEnable=True\nClearLogOnStartup=False\nLogDir=" + temp_.Path("logs") + "\n");
    auto folder = std::make_shared<KVNSettings::Folder>();
    folder->ClassInitialize("Mervane", temp_.Path("app"));
    setting->ClassInitialize(folder);
    oDebug->SetLogClock(diagnostics_test::FixedTime);
    oDebug->ClassInitialize(setting);
    sDatabase = databases.CopyDatabase(MERVANE_TEST_DATABASE, "lookup.sqlite");
  }

  // The messages logged in one category, in order; a message of several lines is joined again
  // with CR LF.
  std::vector<std::string> Log(const std::string& sCategory) const {
    const std::string stamp = diagnostics_test::kFixedStamp;
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& line : diagnostics_test::ReadLines(temp_.Path("logs/Mervane.log"))) {
      if (!line.starts_with(stamp)) {
        if (!entries.empty()) entries.back().second += "\r\n" + line;
        continue;
      }
      const std::string rest = line.substr(stamp.size());
      const std::size_t colon = rest.find(':');
      std::string category = rest.substr(0, colon);
      category.erase(category.find_last_not_of(' ') + 1);
      entries.emplace_back(category, colon + 2 <= rest.size() ? rest.substr(colon + 2) : std::string());
    }
    std::vector<std::string> messages;
    for (const auto& [category, message] : entries) {
      if (category == sCategory) messages.push_back(message);
    }
    return messages;
  }
  std::string WholeLog() const { return temp_.Read("logs/Mervane.log"); }

  // The failure of a statement, with the diagnostics object's held error cleared afterwards so the
  // next failure is held and logged anew.
  template <typename Statement>
  std::optional<automation::RuntimeError> Failure(Statement&& statement) const {
    auto failure = automation::Attempt(std::forward<Statement>(statement));
    oDebug->ClearError();
    return failure;
  }

  // A company setting of the connection libraries' logon section.
  void SetLogonSetting(const std::string& sKey, const std::string& sValue) {
    setting->SaveCompanySetting("Database Logon", sKey, sValue);
  }

  DatabaseFolder databases;
  std::shared_ptr<KVNSettings::Setting> setting = std::make_shared<KVNSettings::Setting>();
  std::shared_ptr<KVNDebugDLL::Application> oDebug = std::make_shared<KVNDebugDLL::Application>();
  std::string sDatabase;
};

}  // namespace mervane_test
