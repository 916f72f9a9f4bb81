#pragma once
// What the connection libraries' tests run in: special folders in a fresh temporary folder, a
// program folder whose INI file switches the log on (every category, a fixed clock), the folder,
// setting and diagnostics objects of the program "Mervane", and a copy of the build's test
// database reachable under the data source names the libraries use.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

  // The messages of the log lines of one category, in order.
  std::vector<std::string> Log(const std::string& sCategory) const {
    const std::string prefix =
        std::string(diagnostics_test::kFixedStamp) + (sCategory + "        ").substr(0, 8) + ": ";
    std::vector<std::string> messages;
    for (const auto& line : diagnostics_test::ReadLines(temp_.Path("logs/Mervane.log"))) {
      if (line.starts_with(prefix)) messages.push_back(line.substr(prefix.size()));
    }
    return messages;
  }
  std::string WholeLog() const { return temp_.Read("logs/Mervane.log"); }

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
