#pragma once
// What the older control valve's tests run in: the fluid engine's environment (the sample look-up
// database and a private copy of the fluid-property library) with copies of the sample model and
// relations databases for the valve-assembly catalogue, a started factory, a started fluid facade,
// and custom fluids whose properties the test chooses.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "automation/class_registry.h"
#include "fluid/facade/application.h"
#include "fluid/facade/register_classes.h"
#include "tests/fluid/engine/fluid_test_environment.h"
#include "valve/controlvalve/application.h"
#include "valve/controlvalve/register_classes.h"

namespace KVNControlValve::testing {

inline const automation::LinkedLibrary kControlValveClasses(&RegisterClasses);
inline const automation::LinkedLibrary kFacadeClasses(&KVNFluid::RegisterClasses);

// The densities of the tests' custom gas (at normal conditions) and liquid, in kg/m3.
inline constexpr double kGasDensity = 1.25;
inline constexpr double kLiquidDensity = 998;

class ControlValveTest : public KVNFluid2::testing::FluidTestEnvironment {
 protected:
  ControlValveTest() {
    databases.AddDataSource("KVNModelODBC",
                            databases.CopyDatabase(MERVANE_DATABASE_DIR "/KVNModel.sqlite", "model.sqlite"));
    databases.AddDataSource(
        "KVNRelationsODBC",
        databases.CopyDatabase(MERVANE_DATABASE_DIR "/KVNRelations.sqlite", "relations.sqlite"));
  }

  // Runs SQL on the model database; the catalogue reads it when the first factory starts.
  void ChangeModel(const std::string& sSql) const { databases.CreateDatabase("model.sqlite", sSql); }

  std::shared_ptr<Application> NewFactory(std::string* sError = nullptr) const {
    auto created = automation::CreateObject<Application>("KVNControlValve.Application");
    const std::string sText = created->ClassInitialize(oDebug);
    if (sError != nullptr)
      *sError = sText;
    else
      EXPECT_EQ(sText, "");
    return created;
  }

  std::shared_ptr<Component> Valve(const std::string& sKey) {
    if (!factory) factory = NewFactory();
    std::shared_ptr<Component> oValve;
    EXPECT_EQ(factory->Create(automation::Variant(sKey), oValve), "") << sKey;
    return oValve;
  }

  // A fluid of the facade: one the look-up database knows, or a custom one by a new name.
  std::shared_ptr<KVNFluid::Component> Fluid(const std::string& sName) {
    if (!facade) {
      facade = automation::CreateObject<KVNFluid::Application>("KVNFluid.Application");
      EXPECT_EQ(facade->ClassInitialize(oDebug), "");
    }
    std::shared_ptr<KVNFluid::Component> oFluid;
    EXPECT_EQ(facade->Create(automation::Variant(sName), oFluid), "");
    return oFluid;
  }
  // A custom fluid of the facade whose density (and viscosity, when given) hold at any conditions
  // in the phase given.
  std::shared_ptr<KVNFluid::Component> CustomFluid(const std::string& sName, const std::string& sPhase,
                                                   double dDensityKgm3, double dViscosityPas = -1) {
    std::shared_ptr<KVNFluid::Component> oFluid = Fluid(sName);
    EXPECT_EQ(oFluid->SetSpecifiedDensity(0, 0, sPhase, dDensityKgm3, "S", true), "");
    if (dViscosityPas >= 0) {
      EXPECT_EQ(oFluid->SetSpecifiedViscosity(0, 0, sPhase, dViscosityPas, "S", true), "");
    }
    return oFluid;
  }
  std::shared_ptr<KVNFluid::Component> Gas() { return CustomFluid("Process gas", "g", kGasDensity); }
  std::shared_ptr<KVNFluid::Component> Liquid(double dViscosityPas) {
    return CustomFluid("Process liquid", "l", kLiquidDensity, dViscosityPas);
  }

  std::shared_ptr<KVNFluid::Application> facade;
  std::shared_ptr<Application> factory;
  std::string sCalcInfo = "QQQQQQQQ";
  std::string sWarning;
  std::string sIgnorable;
};

}  // namespace KVNControlValve::testing
