// The mass flows of a calibration point in kg/s, ln/min and g/h.

#include "math/cls_convert2_mass_flow.h"

#include <gtest/gtest.h>

#include <string>

#include "math/measure_data.h"
#include "math/members_of.h"
#include "tests/automation/error_number.h"
#include "tests/math/math_test_environment.h"
#include "tests/math/oxal2_double.h"

namespace KVNMath {
namespace {

using testing::FluidDouble;

constexpr double kNotComputed = -1;

class Convert2MassFlow : public testing::MathTest {
 protected:
  Convert2MassFlow() {
    conversion_.ClassInitialize(debug_);
    conversion_.SetObjects(fluid_, unit_);
  }

  // 60 l/min at 20 °C and 1013.25 mbar (a), measure type 0.
  static MeasureData Measurement() {
    MeasureData measure;
    measure.lMeasureType = 0;
    measure.dVolumeFlow = 60;
    measure.sVolumeFlowUnit = "l/min";
    measure.dTemperature = 20;
    measure.sTemperatureUnit = "°C";
    measure.bAbsolutePress = true;
    measure.dPressure = 1013.25;
    measure.sPressureUnit = "mbar (a)";
    return measure;
  }

  struct Results {
    const char* sText;
    bool bLnMin;
    double dMassFlowKgSec;
    double dMassFlowLnMin;
    double dMassFlowGH;
  };

  void Expect(MeasureData measure, const Results& expected) {
    MembersOf members(measure);
    EXPECT_EQ(conversion_.Convert2MassFlow(members), expected.sText);
    EXPECT_EQ(conversion_.bLnMin(), expected.bLnMin);
    EXPECT_NEAR(conversion_.dMassFlowKgSec(), expected.dMassFlowKgSec, 1e-12);
    EXPECT_NEAR(conversion_.dMassFlowLnMin(), expected.dMassFlowLnMin, 1e-12);
    EXPECT_NEAR(conversion_.dMassFlowGH(), expected.dMassFlowGH, 1e-12);
  }

  std::shared_ptr<testing::Oxal2Journal> journal_ = std::make_shared<testing::Oxal2Journal>();
  std::shared_ptr<FluidDouble> fluid_ = std::make_shared<FluidDouble>(journal_);
  std::shared_ptr<testing::UnitDouble> unit_ = std::make_shared<testing::UnitDouble>(journal_);
  clsConvert2MassFlow conversion_;
};

TEST_F(Convert2MassFlow, ANewObjectHoldsZeros) {
  const clsConvert2MassFlow fresh;
  EXPECT_EQ(fresh.dMassFlowKgSec(), 0);
  EXPECT_EQ(fresh.dMassFlowLnMin(), 0);
  EXPECT_EQ(fresh.dMassFlowGH(), 0);
  EXPECT_FALSE(fresh.bLnMin());
}

TEST_F(Convert2MassFlow, TheMeasureTypeDecidesWhichResultsAreComputed) {
  MeasureData normal = Measurement();
  normal.lMeasureType = 6;
  normal.dMassFlow = 3.2;
  Expect(normal, {"", true, kNotComputed, 3.2, kNotComputed});

  MeasureData mass = Measurement();
  mass.lMeasureType = 2;
  mass.dMassFlow = 360;
  mass.sMassFlowUnit = "g/h";
  Expect(mass, {"", false, 360 / 3.6e6, kNotComputed, 360});

  Expect(Measurement(), {"", true, 0.0012, 57.6, kNotComputed});

  MeasureData perHour = Measurement();
  perHour.sVolumeFlowUnit = "l/h";
  Expect(perHour, {"Volume flow of reference must be in [l/min]", true, 0.0012, 57.6, kNotComputed});
}

TEST_F(Convert2MassFlow, AUserGivenDensityScalesTheVolumeFlowToNormalConditions) {
  fluid_->bSpecified = true;
  MeasureData measure = Measurement();
  measure.dVolumeFlow = 10;
  const double dLnMin = 10 * 273.15 / 293.15;
  Expect(measure, {"", true, dLnMin / 60000 * 1.25, dLnMin, kNotComputed});
}

TEST_F(Convert2MassFlow, DensitiesThatCannotBeHadLeaveTheirResultsUncomputed) {
  fluid_->dNormalDensity = -1;
  Expect(Measurement(), {"Couldn't calculate the normal density of the calibration fluid.", true, 0.0012,
                         kNotComputed, kNotComputed});
  fluid_->dDensity = -1;
  Expect(Measurement(), {"Couldn't calculate the actual density of the calibration fluid.", true,
                         kNotComputed, kNotComputed, kNotComputed});
}

TEST_F(Convert2MassFlow, TheAbsolutePressureIsWrittenInMillibar) {
  const struct {
    const char* name;
    bool bAbsolutePress;
    double dPressure;
    const char* sPressureUnit;
    double dAbsPress;
    bool bConverted;
  } cases[] = {
      {"bar (a) converted", true, 1.5, "bar (a)", 1500, true},
      {"hPa (a) as it is", true, 1013, "hPa (a)", 1013, false},
      {"gauge plus atmosphere, units unread", false, 500, "psi (g)", 1513, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    journal_->calls.clear();
    MeasureData measure = Measurement();
    measure.bAbsolutePress = c.bAbsolutePress;
    measure.dPressure = c.dPressure;
    measure.sPressureUnit = c.sPressureUnit;
    measure.dAtmPress = 1013;
    measure.sAtmPressUnit = "bar (g)";
    MembersOf members(measure);
    EXPECT_EQ(conversion_.Convert2MassFlow(members), "");
    EXPECT_DOUBLE_EQ(measure.dAbsPress, c.dAbsPress);
    EXPECT_EQ(journal_->Called("Unit.ConvertUnit2Unit bar (a) to mbar (a) 0 False"), c.bConverted);
  }
}

TEST_F(Convert2MassFlow, ARunTimeFailureComesBackAsTheTextOfTheStepThatFailed) {
  conversion_.SetObjects(nullptr, nullptr);
  const struct {
    std::int32_t lMeasureType;
    const char* sPressureUnit;
    const char* sProcedure;
  } cases[] = {
      {2, "mbar (a)", "clsConvert2MassFlow.Convert2MassFlow"},
      {0, "mbar (a)", "clsConvert2MassFlow.ConvertFromLperMin"},
      // The pressure's failure is replaced by the later one of the missing fluid.
      {0, "bar (a)", "clsConvert2MassFlow.ConvertFromLperMin"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sProcedure);
    MeasureData measure = Measurement();
    measure.lMeasureType = c.lMeasureType;
    measure.sPressureUnit = c.sPressureUnit;
    MembersOf members(measure);
    const std::string sText = conversion_.Convert2MassFlow(members);
    EXPECT_EQ(sText.rfind(c.sProcedure, 0), 0u) << sText;
    EXPECT_EQ(conversion_.dMassFlowLnMin(), kNotComputed);
  }
}

TEST_F(Convert2MassFlow, WithoutDiagnosticsObjectTheCallRaises) {
  clsConvert2MassFlow uninitialised;
  MeasureData measure = Measurement();
  MembersOf members(measure);
  EXPECT_EQ(automation::ErrorNumberOf([&] { uninitialised.Convert2MassFlow(members); }),
            automation::error::kObjectNotSet);
}

}  // namespace
}  // namespace KVNMath
