#pragma once
// What the fluid-object component's tests run in: the fluid engine's environment (the look-up
// database and a private copy of the fluid-property library) with copies of the sample standards
// and relations databases for the unit catalogue, and a started factory.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "automation/class_registry.h"
#include "automation/regional_settings.h"
#include "fluidobject/application.h"
#include "fluidobject/register_classes.h"
#include "tests/fluid/engine/fluid_test_environment.h"

namespace Oxal3::testing {

inline const automation::LinkedLibrary kOxal3Classes(&Oxal3::RegisterClasses);

class Oxal3Test : public KVNFluid2::testing::FluidTestEnvironment {
 protected:
  Oxal3Test() {
    databases.AddDataSource("KVNStandardsODBC",
                            databases.CopyDatabase(MERVANE_SAMPLE_STANDARDS_DATABASE, "standards.sqlite"));
    databases.AddDataSource("KVNRelationsODBC",
                            databases.CopyDatabase(MERVANE_SAMPLE_RELATIONS_DATABASE, "relations.sqlite"));
  }
  ~Oxal3Test() override {
    automation::RegionalSettings::OverrideUser(std::nullopt);
    automation::RegionalSettings::OverrideSystem(std::nullopt);
    automation::RegionalSettings::OverrideSystemMonetary(std::nullopt);
  }

  // A new factory, started.
  std::shared_ptr<Application> NewFactory() const {
    auto factory = automation::CreateObject<Application>(Application::kName);
    EXPECT_EQ(factory->ClassInitialize(oDebug), "");
    return factory;
  }

  // Runs SQL on the copy of the standards database; the catalogue reads it when its first unit
  // object starts.
  void ChangeStandards(const std::string& sSql) const { databases.CreateDatabase("standards.sqlite", sSql); }

  // The object-tree paths logged as started ("Init") or ended ("Term").
  std::multiset<std::string> TreePaths(const std::string& sWhat) const {
    std::multiset<std::string> paths;
    for (const auto& line : Log("ObjTree")) {
      const std::string path = line.substr(line.find(' ') + 1);
      if (path.starts_with(sWhat + " ")) paths.insert(path.substr(sWhat.size() + 1));
    }
    return paths;
  }
};

}  // namespace Oxal3::testing
