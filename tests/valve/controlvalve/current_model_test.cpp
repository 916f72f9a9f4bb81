// Where neither model corrects for viscosity, the older model's flows and Kv values are those of
// the current model on an equivalent valve (the sample look-up database's DM-5: Kv from the orifice,
// gas flow formula 1, liquid flow formula 2), for the same fluid of the engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "automation/class_registry.h"
#include "tests/valve/controlvalve/expected_flows.h"
#include "valve/controlvalve2/application.h"
#include "valve/controlvalve2/register_classes.h"

namespace KVNControlValve::testing {
namespace {

const automation::LinkedLibrary kCurrentModelClasses(&KVNControlValve2::RegisterClasses);

class CurrentModelTest : public ControlValveTest {};

TEST_F(CurrentModelTest, FlowsAndKvValuesAreThoseOfTheCurrentModel) {
  auto current = automation::CreateObject<KVNControlValve2::Application>("KVNControlValve2.Application");
  current->ClassInitialize(oDebug, 0);
  const auto currentValve = current->Create(5, 0);
  const struct {
    const char* sName;
    const char* sValve;
    const char* sPhase;
    double p1;
    double p2;
  } cases[] = {
      {"gas below the critical ratio", "V6,g,c;0", "g", 3e5, 2e5},
      {"gas above it", "V6,g,c;0", "g", 5e5, 1e5},
      {"liquid of 0.001 Pa s", "V20,l,c;0", "l", 3e5, 2e5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sName);
    const auto valve = Valve(c.sValve);
    const auto fluid = std::string(c.sPhase) == "l" ? Liquid(0.001) : Gas();
    const auto engineFluid = fluid->oKVNFluid2();
    ASSERT_TRUE(engineFluid);
    double dOrifice = 0.0004;
    double dFlow = 0;
    sWarning.clear();
    EXPECT_EQ(valve->CalculateFlow(kTempK, c.p1, c.p2, dOrifice, sCalcInfo, fluid.get(), dFlow, sWarning,
                                   &sIgnorable),
              "");
    EXPECT_EQ(sWarning, "");
    std::string sPhase = c.sPhase;
    std::string sCurrentInfo = "QQQQQQQQ";
    const double dCurrentFlow =
        currentValve->CalculateFlow(kTempK, c.p1, c.p2, 0.0004, sPhase, sCurrentInfo, *engineFluid);
    EXPECT_NEAR(dFlow, dCurrentFlow, 1e-9 * dCurrentFlow);
    double dKv = 0;
    EXPECT_EQ(valve->CalculateKvUsingFlow(kTempK, c.p1, c.p2, 0.8 * dFlow, sCalcInfo, fluid.get(), dKv,
                                          sWarning, &sIgnorable),
              "");
    sPhase = c.sPhase;
    const double dCurrentKv = currentValve->CalculateKvUsingFlow(kTempK, c.p1, c.p2, 0.8 * dFlow, sPhase,
                                                                 sCurrentInfo, *engineFluid);
    EXPECT_NEAR(dKv, dCurrentKv, 1e-9 * dCurrentKv);
  }
}

}  // namespace
}  // namespace KVNControlValve::testing
