#pragma once
// What the fluid engine's tests run in: the connection libraries' environment (special folders in
// a temporary folder, the log on, a diagnostics object) with a copy of the sample look-up database
// under KVNLookupODBC, and a private copy of the fluid-property library and its data in the default
// folder "<program files>/Kravenor/Oxal", so every test loads it afresh with its own test settings.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "automation/runtime_error.h"
#include "db/lookup/library_state.h"
#include "fluid/engine/application.h"
#include "fluid/engine/register_classes.h"
#include "platform/known_folders.h"
#include "tests/db/connection/connection_test_environment.h"

namespace KVNFluid2::testing {

inline const automation::LinkedLibrary kFluid2Classes(&KVNFluid2::RegisterClasses);

// The number a user error of the library reaches its caller with.
constexpr std::int32_t UserError(std::int32_t number) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(automation::error::kUserErrorBase) |
                                   static_cast<std::uint32_t>(number));
}

class FluidTestEnvironment : public mervane_test::ConnectionTestEnvironment {
 protected:
  FluidTestEnvironment() {
    KVNLookupDB::State().cache.Clear();
    KVNLookupDB::State().relationTypes.reset();
    KVNLookupDB::State().compTypeNames.reset();
    KVNLookupDB::State().bAddOnsMerged = false;
    sLookup = databases.CopyDatabase(MERVANE_SAMPLE_LOOKUP_DATABASE, "KVNLookup.sqlite");
    databases.AddDataSource("KVNLookupODBC", sLookup);
    // The workgroup file the look-up database's add-on merge looks for.
    temp_.Write(Root(KnownFolders::kCommonAppData) + "/Kravenor/ODBC/KVNCommonDB.mdw", "");
    std::filesystem::create_directories(sPelorixFolder);
    for (const char* file : {"libpelorix.so", "pelorix-fluids.json", "pelorix-gerg2008.json"}) {
      std::filesystem::copy_file(std::string(PELORIX_LIBRARY_DIR) + "/" + file, sPelorixFolder + "/" + file);
    }
  }

  // A new engine, initialised.
  std::shared_ptr<Application> NewApplication() {
    auto application = automation::CreateObject<Application>("KVNFluid2.Application");
    application->ClassInitialize(oDebug, 0);
    return application;
  }
  // A component of the fluid from a new engine (each component keeps its engine).
  std::shared_ptr<Component> NewFluid(std::string sFluid, const std::string& sCustomName = {}) {
    return NewApplication()->CreateName(sFluid, sCustomName);
  }

  // Runs SQL on the copy of the look-up database.
  void ChangeLookup(const std::string& sSql) const { databases.CreateDatabase("KVNLookup.sqlite", sSql); }

  // The warnings held at a level, with their numbers.
  std::vector<std::pair<std::int32_t, std::string>> Warnings(std::int32_t lLevel) const {
    std::vector<std::int32_t> alLevel;
    std::vector<std::int32_t> alWarning;
    std::vector<std::string> asWarning;
    oDebug->GetWarnings(alLevel, alWarning, asWarning);
    std::vector<std::pair<std::int32_t, std::string>> held;
    for (std::size_t i = 0; i < alWarning.size(); ++i) {
      if (alWarning[i] != 0 && alLevel[i] == lLevel) held.emplace_back(alWarning[i], asWarning[i]);
    }
    return held;
  }

  mervane_test::ScopedEnvironment programFiles_{
      platform::KnownFolders::OverrideVariable(platform::KnownFolders::kProgramFiles),
      temp_.Path("programs")};
  std::string sPelorixFolder = temp_.Path("programs/Kravenor/Oxal");
  std::string sLookup;
};

}  // namespace KVNFluid2::testing
