// The physics layer's capacity ranges: the range of a fluidset's look-up table and the split of a
// total flow between the sensor and the elements of its bypass.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/unit.h"
#include "fluidobject/restriction.h"
#include "tests/conversion/calculations_test_environment.h"

namespace KVNMultiFluidDLL::testing {
namespace {

// Checks two capacity calculations of the physics layer against fixed numbers: the range of a
// fluidset's look-up table and the division of a total flow over the sensor and the bypass. The
// fixture creates the calculation objects first and only then takes the destination fluid from
// them, which it sets to gaseous N2. The table test refills one destination fluidset for each
// case, while the flow test writes its constants into the restriction object and brings a nitrogen
// fluid of its own.
class Capacities : public BoundCalculationsTest {
 protected:
  Capacities() {
    EXPECT_EQ(calculations->CreateOxalObjects("DDDDDDDD"), "");
    fluid = calculations->oFluidTo();
    fluid->bGasInstrument(true);
    fluid->sFluid("N2");
    fluid->SetCalcInfo("FFFFFFFF");
  }

  std::shared_ptr<FluidObject::Fluid> fluid;
};

TEST_F(Capacities, ALookUpTableCoversItsOutputsFromZeroOrItsShareOfTheCapacity) {
  double dCapacityKgs = 5;
  // Converts in place: 5 ln/min becomes the mass flow in kg/s, which is the maximum expected of
  // the relative table with two points.
  ASSERT_EQ(calculations->oUnit()->ConvertFlowUnit("ln/min", dCapacityKgs, true, fluid), "");
  const std::string sTooFew =
      "Insufficient LUT elements (minimum 2) for correct sensor curve description (minimum and maximum "
      "capacity not "
      "determined).";
  // With two absolute points the expected maximum is 10.02, which is 0.2 percent above the last
  // output of 10, and the minimum is the first output only where that is negative. A single
  // relative point is expected to give the plain 5, not its value in kg/s.
  const struct {
    const char* name;
    const char* sLUTUnit;
    std::vector<std::pair<double, double>> points;
    double dMin;
    double dMax;
    std::string sWarning;
  } cases[] = {
      {"relative table", "*", {{0, 0}, {1, 1}}, 0, dCapacityKgs, ""},
      {"positive first output", "kg/s", {{0.1, 0.2}, {1, 10}}, 0, 10.02, ""},
      {"negative first output", "kg/s", {{0, -0.1}, {1, 10}}, -0.1, 10.02, ""},
      {"one absolute element", "kg/s", {{0, 1}}, 0, 0, sTooFew},
      {"one relative element", "*", {{0, 1}}, 0, 5, sTooFew},
  };
  Destination().dCapacity = 5;
  Destination().sCapUnit = "ln/min";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Destination().sLUTUnit = c.sLUTUnit;
    Destination().ClearLUTElements();
    std::string sWarning;
    for (const auto& [dX, dY] : c.points) Destination().AddLUTElement(dX, dY, sWarning);
    // No case expects -9, so a limit that is never written fails the comparison.
    double dMin = -9;
    double dMax = -9;
    EXPECT_EQ(
        calculations->DetermineLUTCapacity(data->aoFluidSets(kDestination), fluid, dMin, dMax, sWarning), "");
    EXPECT_EQ(sWarning, c.sWarning);
    EXPECT_NEAR(dMin, c.dMin, 1e-12);
    // The tolerance is relative, so an expected maximum of 0 must be met exactly.
    EXPECT_NEAR(dMax, c.dMax, 1e-12 * c.dMax);
  }
}

TEST_F(Capacities, ATotalFlowSplitsBetweenTheSensorAndTheBypassElements) {
  auto& restriction = dynamic_cast<Oxal3::Restriction&>(*calculations->oRestriction());
  restriction.lSensorRev(0);
  restriction.lSensor(484);
  restriction.lRestrictionRev(0);
  restriction.lRestriction(155);
  restriction.WriteItem("dR1", 0.71);
  restriction.WriteItem("dR2", 12);
  restriction.WriteItem("dR3", -1e-9);
  const std::shared_ptr<FluidObject::Fluid> nitrogen = GivenFluid("N2", true, {0.248, 1.8e-5, 0.0259});
  // The element flow is that of one element out of the four passed below: 1e-6 + 4 * 8.855965e-7
  // gives the total of 4.542386e-6 kg/s.
  const struct {
    double dFlowKgs;
    double dSensorKgs;
    double dElementKgs;
  } cases[] = {{0, 0, 0}, {4.542386179e-6, 1e-6, 8.855965e-7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dFlowKgs);
    double dFlowKgs = c.dFlowKgs;
    double dSensorKgs = -1;
    double dElementKgs = -1;
    EXPECT_EQ(calculations->CalculateSensorCapacity(calculations->oRestriction(), nitrogen, dFlowKgs, 4,
                                                    dSensorKgs, dElementKgs),
              "");
    EXPECT_NEAR(dSensorKgs, c.dSensorKgs, 1e-9 * c.dSensorKgs);
    EXPECT_NEAR(dElementKgs, c.dElementKgs, 1e-6 * c.dElementKgs);
  }
  // Without an R1 the element flow is 0 / 0, which VB reports as Overflow.
  restriction.WriteItem("dR1", 0);
  double dFlowKgs = 1e-6;
  double dSensorKgs = -1;
  double dElementKgs = -1;
  EXPECT_EQ(calculations->CalculateSensorCapacity(calculations->oRestriction(), nitrogen, dFlowKgs, 4,
                                                  dSensorKgs, dElementKgs),
            "clsCalculations.CalculateSensorCapacity:\r\nOverflow");
  // Resets the error state after the failure that this test provokes on purpose.
  oDebug->ClearError();
}

}  // namespace
}  // namespace KVNMultiFluidDLL::testing
