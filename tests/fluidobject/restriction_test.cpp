// The restriction object against the sample model and look-up databases: its record by code and
// revision, its own sensor, the measured restriction as a whole number, the norm flow of a gas and
// of a liquid, the checks of the capacity calculation, and its end.
#include "fluidobject/restriction.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "automation/conversions.h"
#include "catalogues/records/component.h"
#include "fluidobject/application.h"
#include "tests/fluidobject/flow_element_test_environment.h"

namespace Oxal3 {
namespace {

class RestrictionTest : public testing::FlowElementTest {
 protected:
  ~RestrictionTest() override {
    for (auto restriction : SharedCollections().Restrictions->NewEnum())
      factory->TerminateRestriction(restriction);
  }
  std::shared_ptr<Restriction> restriction = factory->NewRestriction();
};

TEST_F(RestrictionTest, AFreshRestrictionHoldsNothing) {
  EXPECT_EQ(restriction->lSensor(), -1);
  EXPECT_EQ(restriction->lSensorRev(), -1);
  EXPECT_EQ(restriction->lRestriction(), -1);
  EXPECT_EQ(restriction->lRestrictionRev(), -1);
  EXPECT_EQ(restriction->oRestrictionData(), nullptr);
  EXPECT_EQ(restriction->dNormFlow(), -1);
}

TEST_F(RestrictionTest, TheRecordLoadsByCodeAndRevisionAndOnlyWhenTheCodeIsSet) {
  restriction->lRestrictionRev(7);
  restriction->lRestriction(3);
  EXPECT_EQ(restriction->oRestrictionData(), nullptr);
  EXPECT_EQ(restriction->lRestriction(), -1);
  EXPECT_EQ(restriction->lRestrictionRev(), -1);
  restriction->lRestrictionRev(0);
  restriction->lRestriction(3);
  const auto record = restriction->oRestrictionData();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(restriction->lRestriction(), 3);
  EXPECT_EQ(automation::CDbl(restriction->Item("dR1")), 5e-2);
  restriction->lRestrictionRev(1);
  EXPECT_EQ(restriction->oRestrictionData(), record);
  restriction->lRestrictionRev(0);
  restriction->lRestriction(3);
  EXPECT_NE(restriction->oRestrictionData(), record);
}

TEST_F(RestrictionTest, TheOwnSensorLoadsOncePerCodeAndRevision) {
  restriction->lSensorRev(0);
  restriction->lSensor(484);
  const auto sensor = restriction->oSensor();
  ASSERT_NE(sensor, nullptr);
  const auto record = sensor->oSensorData();
  ASSERT_NE(record, nullptr);
  restriction->lSensor(484);
  EXPECT_EQ(restriction->oSensor(), sensor);
  EXPECT_EQ(sensor->oSensorData(), record);
  EXPECT_EQ(restriction->lSensor(), 484);
}

TEST_F(RestrictionTest, TheMeasuredRestrictionIsAWholeNumberRoundedHalfToEven) {
  for (const auto& [dGiven, dKept] : {std::pair{3.0, 3.0}, {3.5, 4.0}, {2.5, 2.0}}) {
    restriction->dRestrMeas(dGiven);
    EXPECT_EQ(restriction->dRestrMeas(), dKept) << dGiven;
  }
}

TEST_F(RestrictionTest, TheNormFlowIsTheWorkingFlowAsAirInLnMinOrWaterInGh) {
  for (const bool bGas : {true, false}) {
    const auto fluid = GivenFluid("Ar", bGas, {0.124, 2.2e-5, 0.0177, 1.78});
    fluid->dFlow(2e-5);
    restriction->oFluid(fluid);
    // The conversion pushes the sensor's heater offset, so it needs the sensor.
    restriction->lSensorRev(0);
    restriction->lSensor(484);
    const double dNormFlow = restriction->dNormFlow();
    Fluid& norm = *restriction->oNormFluid();
    EXPECT_EQ(norm.sFluid(), bGas ? "AiR" : "H2O");
    // Formula 0: the same heat flow, then kg/s in the norm fluid's unit.
    const double dNormKgs = 2e-5 * 0.124 / (bGas ? norm.dGasHeatCapacity() : norm.dLiquidHeatCapacity());
    double dDensity = 0;
    norm.GetDensityNormal(dDensity);
    const double dExpected = bGas ? dNormKgs / dDensity * 60000 : dNormKgs * 3.6e6;
    EXPECT_NEAR(dNormFlow, dExpected, 1e-9 * dExpected) << bGas;
  }
}

TEST_F(RestrictionTest, TheCapacityChecksNameWhatIsMissing) {
  double dViscosity = 0;
  EXPECT_EQ(restriction->ViscosityOK(dViscosity), "Restriction: Fluid object is not set!");
  restriction->oFluid(GivenFluid("N2", true, {0.24, 0, 0.0259}));
  EXPECT_EQ(restriction->ViscosityOK(dViscosity), "Gas viscosity is needed");
  restriction->oFluid(GivenFluid("H2O", false, {4.18, 0, 0.6}));
  EXPECT_EQ(restriction->ViscosityOK(dViscosity), "Liquid viscosity is needed");
  restriction->oFluid(GivenFluid("H2O", false, {4.18, 1e-3, 0.6}));
  EXPECT_EQ(restriction->ViscosityOK(dViscosity), "");
  EXPECT_EQ(dViscosity, 1e-3);
  const std::string sConstants =
      "Incorrect database values, please check restriction constants for selected restriction!";
  EXPECT_EQ(restriction->RestrPropertiesOK(), sConstants);
  restriction->lRestrictionRev(0);
  restriction->lRestriction(3);
  EXPECT_EQ(restriction->RestrPropertiesOK(), "");
  restriction->oRestrictionData()->oData(automation::Variant("dR2"))->vntValue(automation::Variant(0.0));
  EXPECT_EQ(restriction->RestrPropertiesOK(), sConstants);
}

TEST_F(RestrictionTest, ReleasingTheRestrictionEndsEverythingItMade) {
  restriction->lSensorRev(0);
  restriction->lSensor(484);
  restriction->oFluid(GivenFluid("N2", true, {0.24, 1.8e-5, 0.0259}));
  (void)restriction->dNormFlow();
  factory->TerminateRestriction(restriction);
  EXPECT_EQ(SharedCollections().Sensors->Count(), 0);
  EXPECT_EQ(SharedCollections().FlowConversions->Count(), 0);
  EXPECT_EQ(SharedCollections().Units->Count(), 1);   // the working fluid's own
  EXPECT_EQ(SharedCollections().Fluids->Count(), 1);  // the working fluid, the caller's
}

}  // namespace
}  // namespace Oxal3
