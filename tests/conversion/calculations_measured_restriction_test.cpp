// The physics layer's measured restriction on the gas controller: switching the models to the
// instrument's measured value, and the fit's refusals of a table it cannot use.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/conversions.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "fluidobject/interfaces/flow_conversion.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/restriction.h"
#include "fluidobject/interfaces/sensor.h"
#include "fluidobject/interfaces/sensor_type.h"
#include "fluidobject/interfaces/unit.h"
#include "sensor/catalogue/component.h"
#include "tests/conversion/sample_instrument_test.h"

namespace KVNMultiFluidDLL::testing {
namespace {

class MeasuredRestriction : public SampleInstrumentTest {
 protected:
  // The component of the calculation-method letters: Oxal3 for "DDDDDDDD".
  explicit MeasuredRestriction(const char* sCalculationType = "DDDDDDDD")
      : SampleInstrumentTest(PhysicsLayer::kLibrary) {
    EXPECT_EQ(sStartText, "");
    // This must come first: it makes the sensor, restriction and fluids of the chosen component,
    // which the lines below use without a null check.
    EXPECT_EQ(orchestrator->SetCalculationType(sCalculationType), "");
    std::string sWarning;
    EXPECT_EQ(Bind(GasController::kAirSlot, GasController::kNitrogenSlot, sWarning, false), "");
    // The controller's sensor and restriction as the loading gives them.
    auto& sensor = *physics->oSensor();
    sensor.lSensorRev(0);
    sensor.lSensor(GasController::kSensorCode);
    auto& restriction = *physics->oRestriction();
    restriction.lSensorRev(0);
    restriction.lSensor(GasController::kSensorCode);
    restriction.lRestrictionRev(0);
    restriction.lRestriction(GasController::kRestrictionCode);
    restriction.lNxP(GasController::kNxP);
    GasAtRoomConditions(*physics->oFluidFrom(), "AiR");
    // The fluid's flow unit is the unit of the tables that TableAt builds.
    physics->oFluidFrom()->sFlowUnit("kg/s");
  }

  // Reads S0 by name, which serves the Oxal3 sensor; under the older component the value is read
  // from the sensor's type instead.
  double SensorS0() const { return automation::CDbl(physics->oSensor()->Item("dS0")); }
  KVNDataClassic::FluidSet& Air() const { return *data->aoFluidSets(GasController::kAirSlot); }
  // The returned text is an error and sWarning a refusal or a failed fit, so the tests check both.
  // The allowed deviation is in percent of the instrument's restriction.
  std::string Fit(std::string& sWarning, std::int32_t lAllowedDeviation = 20) {
    return physics->SetMeasuredRestriction(data->oInstrData(), data->aoFluidSets(GasController::kAirSlot),
                                           physics->oFluidFrom(), sWarning, lAllowedDeviation);
  }
  std::vector<std::string> FitLines() const {
    std::vector<std::string> lines;
    // Only the fit's own lines are kept, in the order they were logged, since other steps write to
    // the same log.
    for (const auto& line : Log("Info")) {
      if (line.starts_with("SetMeasuredRestriction: ")) lines.push_back(line);
    }
    return lines;
  }

  // The air table the sensor and its bypass give at a restriction value: n points in kg/s up to
  // dTopKgs, each with the measure value of the sensor's signal.
  void TableAt(double dRestriction, double dTopKgs, int n = 5) {
    auto& sensor = *physics->oSensor();
    // The sensor must know the fluid before it is asked for a signal.
    sensor.oFluid(physics->oFluidFrom());
    // The old points go first, because a test may build several tables in turn and the fit would
    // otherwise see them mixed.
    Air().ClearLUTElements();
    Air().sLUTUnit = "kg/s";
    for (int k = 0; k < n; ++k) {
      // Evenly spaced from 0 to the top flow: five points up to 1e-6 give 0, 2.5e-7, 5e-7, 7.5e-7
      // and 1e-6. At least two points are needed, as one would divide by zero.
      double dFlowKgs = dTopKgs * k / (n - 1);
      double dSensorFlowKgs = 0;
      double dShareKgs = 0;
      double dSignalV = 0;
      // The restriction value decides how much of the total flow passes through the sensor, and
      // that is how the table comes to carry the value the fit must find. A failed ASSERT leaves
      // only this helper, and the calling test runs on.
      ASSERT_EQ(physics->CalculateSensorCapacity(physics->oRestriction(), physics->oFluidFrom(), dFlowKgs,
                                                 dRestriction, dSensorFlowKgs, dShareKgs),
                "");
      ASSERT_EQ(sensor.GetSignal(dSensorFlowKgs, dSignalV), "");
      std::string sWarning;
      // The measure value is the signal times 1000 / 60, so a signal of 3 becomes 50.
      Air().AddLUTElement(dSignalV * 1000 / 60, dFlowKgs, sWarning);
      ASSERT_EQ(sWarning, "");
    }
  }

  std::shared_ptr<Calculations> physics = LibraryPhysics();
};

TEST_F(MeasuredRestriction, SetRestrSwitchesBothModels) {
  // A positive measured value is copied into both models and switched on, unless they already hold
  // one: 7 stays although the instrument says 5. Forcing the element count switches the measured
  // value off and copies nothing.
  const struct {
    const char* what;
    double dMeasured;
    double dHeld;
    bool bForceNxP;
    bool bUse;
    double dHeldAfter;
  } rows[] = {
      {"no measured value", 0, 0, false, false, 0},
      {"a measured value", 5, 0, false, true, 5},
      {"a value the models hold is kept", 5, 7, false, true, 7},
      {"the element count forced", 5, 0, true, false, 0},
      {"a negative measured value is none", -3, 0, false, false, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    data->oInstrData()->dMeasuredRestriction = row.dMeasured;
    physics->oRestriction()->dRestrMeas(row.dHeld);
    physics->oFlowConv()->dRestrMeas(row.dHeld);
    // Both switches start as the opposite of what is expected, so a model that SetRestr passes
    // over is noticed.
    physics->oRestriction()->bUseRestrMeas(!row.bUse);
    physics->oFlowConv()->bUseRestrMeas(!row.bUse);
    EXPECT_EQ(physics->SetRestr(row.bForceNxP), "");
    EXPECT_EQ(physics->oRestriction()->bUseRestrMeas(), row.bUse);
    EXPECT_EQ(physics->oFlowConv()->bUseRestrMeas(), row.bUse);
    EXPECT_EQ(physics->oRestriction()->dRestrMeas(), row.dHeldAfter);
    EXPECT_EQ(physics->oFlowConv()->dRestrMeas(), row.dHeldAfter);
  }
}

TEST_F(MeasuredRestriction, ATableMadeAtARestrictionValueGivesItBack) {
  // 4.6 lies 15 percent above the instrument's restriction of 4, so it is within the 20 percent
  // allowed here and outside the 10 percent of the deviation test.
  TableAt(4.6, 1e-6);
  const double dS0 = SensorS0();
  std::string sWarning;
  EXPECT_EQ(Fit(sWarning, 20), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_NEAR(data->oInstrData()->dMeasuredRestriction, 4.6, 1e-4 * 4.6);
  // The fit varies S0 while it searches, so the sensor must have exactly its old value back
  // afterwards.
  EXPECT_EQ(SensorS0(), dS0);
  const auto lines = FitLines();
  // The result line is third from the end, as the error line and the warning line follow it. The
  // size is checked first because the index below would otherwise run below zero.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_TRUE(lines[lines.size() - 3].starts_with("SetMeasuredRestriction: Measured: 4.59"))
      << lines[lines.size() - 3];
  EXPECT_TRUE(lines[lines.size() - 3].ends_with(", instrument: 4"));
}

// The older component keeps S0 in its sensor's type.
class MeasuredRestrictionOnTheOlderComponent : public MeasuredRestriction {
 protected:
  MeasuredRestrictionOnTheOlderComponent() : MeasuredRestriction("FFFFFFFF") {}
};

TEST_F(MeasuredRestrictionOnTheOlderComponent, ATableMadeAtARestrictionValueGivesItBack) {
  // Makes sure that the letters did choose the older component, as the rest would otherwise test
  // Oxal3 a second time.
  ASSERT_FALSE(physics->IsOxal3());
  TableAt(4.6, 1e-6);
  const double dS0 = physics->oSensor()->oType()->dS0();
  std::string sWarning;
  EXPECT_EQ(Fit(sWarning, 20), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_NEAR(data->oInstrData()->dMeasuredRestriction, 4.6, 1e-4 * 4.6);
  EXPECT_EQ(physics->oSensor()->oType()->dS0(), dS0);
}

TEST_F(MeasuredRestriction, AResultOutsideTheAllowedDeviationIsReportedNotStored) {
  // Only a deviation above the limit is refused. A table made at 4.6 deviates 15 percent, which
  // fails at 10 and at 0; one made at 4 deviates 0 percent, which is not more than 0, so it is
  // stored.
  const struct {
    double dMadeAt;
    std::int32_t lAllowedDeviation;
    bool bStored;
  } rows[] = {
      {4.6, 10, false},
      {4.6, 0, false},
      {4, 0, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.dMadeAt << " " << row.lAllowedDeviation);
    TableAt(row.dMadeAt, 1e-6);
    // Cleared for each row, so that a value found afterwards was stored by this row's fit.
    data->oInstrData()->dMeasuredRestriction = 0;
    const double dS0 = SensorS0();
    std::string sWarning;
    EXPECT_EQ(Fit(sWarning, row.lAllowedDeviation), "");
    EXPECT_EQ(SensorS0(), dS0);
    if (row.bStored) {
      EXPECT_EQ(sWarning, "");
      EXPECT_EQ(data->oInstrData()->dMeasuredRestriction, row.dMadeAt);
    } else {
      EXPECT_EQ(data->oInstrData()->dMeasuredRestriction, 0);
      // The expected text stops at 4.59 because the fit ends just below 4.6 and its further digits
      // depend on where the search stopped.
      const std::string sHead = "Determined measured restriction deviates more than " +
                                std::to_string(row.lAllowedDeviation) +
                                "% from the instrument restriction.\r\nMeasured: 4.59";
      EXPECT_TRUE(sWarning.starts_with(sHead)) << sWarning;
      EXPECT_TRUE(sWarning.ends_with(", instrument: 4")) << sWarning;
    }
  }
}

TEST_F(MeasuredRestriction, AFitThatDoesNotSettleIsNotDetermined) {
  // More points and four times the top flow give a table on which the search keeps moving until
  // its passes run out. The sensor's S0 must be restored on this way out too.
  TableAt(4.6, 4e-6, 21);
  const double dS0 = SensorS0();
  std::string sWarning;
  EXPECT_EQ(Fit(sWarning), "");
  EXPECT_EQ(sWarning, "Unable to determine measured restriction.");
  EXPECT_EQ(data->oInstrData()->dMeasuredRestriction, 0);
  EXPECT_EQ(SensorS0(), dS0);
  // It ran its 25 outer passes.
  std::vector<std::string> passes;
  for (const auto& line : FitLines()) {
    if (line.starts_with("SetMeasuredRestriction: Optimized sensor constant S0: ")) passes.push_back(line);
  }
  // This stops the test when the count is wrong, so back() is never called on an empty list. The
  // passes are numbered from 0, so the last of 25 is 24.
  ASSERT_EQ(passes.size(), 25u);
  EXPECT_TRUE(passes.back().ends_with(" in iteration 24"));
}

TEST_F(MeasuredRestriction, ThreeTablePointsAreTooFew) {
  Air().ClearLUTElements();
  for (const double x : {0.0, 0.5, 1.0}) {
    std::string sWarning;
    Air().AddLUTElement(x, x, sWarning);
  }
  const double dS0 = SensorS0();
  // The earlier warning does not prevent the fit from checking the table; it is replaced by the
  // refusal.
  std::string sWarning = "earlier";
  EXPECT_EQ(Fit(sWarning), "");
  const std::string sTooFew =
      "Insufficient LUT elements (minimum 4) to determine the measured restriction (3<4).";
  EXPECT_EQ(sWarning, sTooFew);
  // No line about an iteration appears, so the table was refused before the first pass. Both
  // closing lines are logged even when the error text is empty.
  EXPECT_EQ(FitLines(), (std::vector<std::string>{"SetMeasuredRestriction: error: ",
                                                  "SetMeasuredRestriction: warning: " + sTooFew}));
  EXPECT_EQ(SensorS0(), dS0);
  EXPECT_EQ(data->oInstrData()->dMeasuredRestriction, 0);
}

// A table that does not convert is not fitted: the first failing point's text is the error.
TEST_F(MeasuredRestriction, ATableThatDoesNotConvertIsNotFitted) {
  Air().sLUTUnit = "ln/fortnight";
  double dFlow = 1;
  // The expected text is taken from the unit object itself, so the test follows its wording; the
  // check below makes sure that the unit really is refused.
  const std::string sUnknown =
      physics->oUnit()->ConvertFlowUnit("ln/fortnight", dFlow, true, physics->oFluidFrom());
  ASSERT_NE(sUnknown, "");
  const double dS0 = SensorS0();
  std::string sWarning;
  // Unlike too few points, a failed conversion comes back as the error and leaves the warning
  // empty.
  EXPECT_EQ(Fit(sWarning), sUnknown);
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(SensorS0(), dS0);
  EXPECT_EQ(data->oInstrData()->dMeasuredRestriction, 0);
  // The first pass is logged before the conversion fails, with S0 still at its starting -1 and the
  // restriction at the instrument's 4. No second pass follows.
  EXPECT_EQ(FitLines(),
            (std::vector<std::string>{
                "SetMeasuredRestriction: Optimized sensor constant S0: -1  Current measured "
                "restriction: 4 in iteration 0",
                "SetMeasuredRestriction: error: " + sUnknown, "SetMeasuredRestriction: warning: "}));
}

}  // namespace
}  // namespace KVNMultiFluidDLL::testing
