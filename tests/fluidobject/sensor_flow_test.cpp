// The sensor's characteristic and range: signal and flow of a worked example and their inverse,
// the maximum at a linearity criterion, the criterion the record chooses (for a curved sensor by
// the ratio of the fluid's maximum to the norm fluid's), the fixed range of a type 3 sensor and its
// unit, and the texts of a sensor that is not selected.
#include <gtest/gtest.h>

#include <string>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "catalogues/records/component_data.h"
#include "fluidobject/library_collections.h"
#include "tests/fluidobject/flow_element_test_environment.h"

namespace Oxal3 {
namespace {

class SensorFlowTest : public testing::FlowElementTest {
 protected:
  static void SetItem(const Sensor& sensor, const char* sKey, double dValue) {
    const auto item = sensor.oSensorData()->oData(automation::Variant(sKey));
    ASSERT_NE(item, nullptr) << sKey;
    item->bReadOnly(false);  // the sensor's code is protected as the record's own
    item->vntValue(automation::Variant(dValue));
  }
  static double Number(const Sensor& sensor, const char* sKey) { return automation::CDbl(sensor.Item(sKey)); }

  // Sample sensor 490 (calculation type 1) with the signal constants 2, 0.1 and 0.5 and a liquid of
  // heat capacity 1000 J/(kg K) and conductivity 0.1 W/(m K): its loss of linearity is 1500 Q.
  std::shared_ptr<Sensor> WorkedExample() const {
    auto sensor = NewSensor(490, 0, GivenFluid("H2O", false, {1.0, 1e-3, 0.1, 998.2}));
    SetItem(*sensor, "dS0", 2);
    SetItem(*sensor, "dS1", 0.1);
    SetItem(*sensor, "dS2", 0.5);
    return sensor;
  }

  static std::int32_t FlowConversionsMade() { return SharedCollections().FlowConversions->Count(); }
};

TEST_F(SensorFlowTest, TheSignalOfAFlowGivesThatFlowBack) {
  const auto sensor = WorkedExample();
  double dSignal = 0;
  EXPECT_EQ(sensor->GetSignal(0.0001, dSignal), "");
  EXPECT_NEAR(dSignal, 0.00017, 1e-12 * 0.00017);
  double dFlow = 5;
  EXPECT_EQ(sensor->GetFlow(0.00017, dFlow), "");
  EXPECT_NEAR(dFlow, 0.0001, 1e-12 * 0.0001);
  EXPECT_EQ(sensor->GetFlow(0, dFlow), "");
  EXPECT_EQ(dFlow, 0);
}

TEST_F(SensorFlowTest, ASignalBeyondTheCharacteristicsPeakHasNoFlow) {
  // The peak: 2 / (4 * (0.1 / 0.1 + 0.5)) mV.
  const auto sensor = WorkedExample();
  double dFlow = 5;
  EXPECT_EQ(sensor->GetFlow(0.0004, dFlow),
            "Sensor.GetSensorFlow:\r\nSensor signal to high please check sensor constants");
  EXPECT_EQ(dFlow, 0);
}

TEST_F(SensorFlowTest, TheMaximumIsWhereTheLossOfLinearityReachesTheCriterion) {
  const auto sensor = WorkedExample();
  double dMinFlow = 0;
  double dMaxFlow = 0;
  double dLinCrit = 0.05;
  EXPECT_EQ(sensor->GetFlowRange(dMinFlow, dMaxFlow, dLinCrit), "");
  EXPECT_NEAR(dMaxFlow, 3.3333333333e-5, 1e-9 * dMaxFlow);
  // The minimum is the flow of the lowest usable signal (mV).
  double dSignal = 0;
  EXPECT_EQ(sensor->GetSignal(dMinFlow, dSignal), "");
  EXPECT_NEAR(dSignal * 1000, Number(*sensor, "dMinSignal"), 1e-9 * dSignal * 1000);
}

TEST_F(SensorFlowTest, ASensorThatIsNotSelectedIsNamedByEachCalculation) {
  const auto sensor = WorkedExample();
  SetItem(*sensor, "lCompCode", 0);
  double dValue = 7;
  double dMax = 7;
  std::string sUnit;
  EXPECT_EQ(sensor->GetFlow(0.0001, dValue), "Sensor.GetSensorFlow:\r\nNo sensor selected!");
  EXPECT_EQ(sensor->GetRange(dValue, dMax, sUnit), "Sensor.GetRange:\r\nNo sensor selected!");
  EXPECT_EQ(sensor->GetFlowRange(dValue, dMax), "Sensor.GetFlowRange:\r\nNo sensor selected!");
  // The signal does not run the sensor check, which a record of no calculation type fails.
  SetItem(*sensor, "lCalculationType", 0);
  dValue = 7;
  EXPECT_EQ(sensor->GetSignal(0.0001, dValue), "No sensor selected!");
  EXPECT_EQ(dValue, 7);
}

TEST_F(SensorFlowTest, AStraightSensorTakesTheGivenCriterionOrItsUsualOneAndHandsItBack) {
  const auto sensor = WorkedExample();
  const auto before = FlowConversionsMade();
  const struct {
    bool bOmitted;
    double dLinCrit;
    double dUsed;
  } cases[] = {{true, 0, 0.05}, {false, 0, 0.05}, {false, 0.02, 0.02}};
  ASSERT_EQ(Number(*sensor, "dMaxLinCrit"), 0.05);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dLinCrit);
    double dMin = 0;
    double dMax = 0;
    double dLinCrit = c.dLinCrit;
    std::string sUnit = "ln/min";
    EXPECT_EQ(
        c.bOmitted ? sensor->GetRange(dMin, dMax, sUnit) : sensor->GetRange(dMin, dMax, sUnit, dLinCrit), "");
    if (!c.bOmitted) {
      EXPECT_EQ(dLinCrit, c.dUsed);
    }
    EXPECT_NEAR(dMax, c.dUsed / 1500, 1e-12);
    EXPECT_EQ(sUnit, "kg/s");
  }
  EXPECT_EQ(FlowConversionsMade(), before);
}

// Sample sensor 484 is curved (calculation type 2): "dMaxLinCrit" 0.05, "dConvMaxLinCrit" 0.04,
// "dCurved2AirLimit" 1.5.
TEST_F(SensorFlowTest, ACurvedSensorTakesTheConvertedCriterionForAFluidFarFromItsNormFluid) {
  const auto air = factory->NewFluid();
  air->bGasInstrument(true);
  air->sFluid("AiR");
  air->sFlowUnit("kg/s");
  const struct {
    const char* sWhat;
    std::shared_ptr<Fluid> oFluid;
    double dUsed;
  } cases[] = {
      {"the norm fluid itself", air, 0.05},
      // A conductivity of a fifth of air's: the ratio of the maxima is above 2.5.
      {"a fluid far from air", GivenFluid("N2", true, {0.24, 1.76e-5, 0.005}), 0.04},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sWhat);
    c.oFluid->dTemp(50);
    c.oFluid->sTempUnit("°C");
    c.oFluid->dPress(3);
    c.oFluid->sPressUnit("bar (a)");
    const auto sensor = NewSensor(484, 0, c.oFluid);
    double dMin = 0;
    double dMax = 0;
    double dLinCrit = 0;
    std::string sUnit;
    EXPECT_EQ(sensor->GetRange(dMin, dMax, sUnit, dLinCrit), "");
    EXPECT_EQ(dLinCrit, c.dUsed);
    EXPECT_GT(dMax, dMin);
    // The ratio is taken at the norm conditions on the sensor's own copy of the fluid.
    EXPECT_EQ(c.oFluid->dTemp(), 50);
    EXPECT_EQ(c.oFluid->sTempUnit(), "°C");
    EXPECT_EQ(c.oFluid->dPress(), 3);
    EXPECT_EQ(c.oFluid->sPressUnit(), "bar (a)");
    EXPECT_EQ(sensor->oFluidCopy()->dTemp(), 20);
    EXPECT_EQ(sensor->oFluidCopy()->dPress(), 1.01325);
  }
}

TEST_F(SensorFlowTest, AMaximumThatDoesNotConvertToTheNormFluidGivesNoRange) {
  // With these constants the fluid's loss of linearity falls with the flow: its maximum is negative
  // and does not convert, while the norm fluid's is positive.
  const auto sensor = NewSensor(484, 0, GivenFluid("N2", true, {0.24, 1.76e-5, 2.0}));
  SetItem(*sensor, "dS2", -0.2);
  double dMin = 0;
  double dMax = 7;
  double dLinCrit = 0;
  std::string sUnit;
  EXPECT_EQ(sensor->GetRange(dMin, dMax, sUnit, dLinCrit),
            "The maximum sensor flow cannot be converted to the norm fluid.");
  EXPECT_EQ(dMax, 7);
  EXPECT_EQ(dLinCrit, 0);
}

TEST_F(SensorFlowTest, AFixedRangeIsTheRecordsInItsUnitAndTheFlowRangeTheCharacteristics) {
  const struct {
    std::int32_t lCode;
    std::int32_t lRevision;
    double dUnitCode;  // 0: the record's own
    const char* sUnit;
  } cases[] = {
      {485, 1, 0, "g/h"},
      {491, 0, 0, "Pa (a)"},
      {492, 0, 0, "Pa (g)"},
      {485, 1, 709, "the caller's"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lCode);
    const auto sensor = NewSensor(c.lCode, c.lRevision, GivenFluid("N2", true, {0.24, 1.76e-5, 0.0259}));
    ASSERT_EQ(automation::CLng(sensor->Item("lCalculationType")), 3);
    if (c.dUnitCode != 0) SetItem(*sensor, "lMinMaxFlowUnitCode", c.dUnitCode);
    double dMin = 0;
    double dMax = 0;
    std::string sUnit = "the caller's";
    EXPECT_EQ(sensor->GetRange(dMin, dMax, sUnit), "");
    EXPECT_EQ(dMin, Number(*sensor, "dMinFlow"));
    EXPECT_EQ(dMax, Number(*sensor, "dMaxFlow"));
    EXPECT_EQ(sUnit, c.sUnit);
  }
  const auto sensor = NewSensor(485, 1, GivenFluid("N2", true, {0.24, 1.76e-5, 0.0259}));
  double dMinKgs = 0;
  double dMaxKgs = 0;
  double dLinCrit = 0;
  EXPECT_EQ(sensor->GetFlowRange(dMinKgs, dMaxKgs, dLinCrit), "");
  EXPECT_EQ(dLinCrit, Number(*sensor, "dMaxLinCrit"));
  // At the maximum the signal has lost the criterion's share of its linear value.
  double dSignal = 0;
  EXPECT_EQ(sensor->GetSignal(dMaxKgs, dSignal), "");
  const double dLinearMv = Number(*sensor, "dS0") * 0.24 * 8.31441 / 1.9872 * 1000 * dMaxKgs;
  EXPECT_NEAR(dSignal * 1000 / dLinearMv, 1 - dLinCrit, 1e-12);
  EXPECT_GT(dMaxKgs, dMinKgs);
  EXPECT_GT(dMinKgs, 0);
}

TEST_F(SensorFlowTest, EvaluatingTheMaximumSaysWhetherItWasFoundAndRaisesWithoutARecord) {
  double dMax = 0;
  EXPECT_EQ(WorkedExample()->EvaluateMaxFlow(dMax), 0);
  EXPECT_NEAR(dMax, 0.02 / 1500, 1e-15);  // the record's "dLinCrit"
  const auto noConductivity = NewSensor(490, 0, GivenFluid("N2", true, {0.24, 1.76e-5, 0}));
  dMax = 7;
  EXPECT_EQ(noConductivity->EvaluateMaxFlow(dMax), -1);
  EXPECT_EQ(dMax, 7);
  EXPECT_THROW(NewSensor(9999)->EvaluateMaxFlow(dMax), automation::RuntimeError);
}

TEST_F(SensorFlowTest, EndingTheSensorEndsItsFlowConversion) {
  auto sensor = NewSensor(484, 0, GivenFluid("N2", true, {0.24, 1.76e-5, 0.0259}));
  double dMin = 0;
  double dMax = 0;
  ASSERT_EQ(sensor->GetFlowRange(dMin, dMax), "");
  EXPECT_EQ(FlowConversionsMade(), 1);
  factory->TerminateSensor(sensor);
  EXPECT_EQ(FlowConversionsMade(), 0);
}

}  // namespace
}  // namespace Oxal3
