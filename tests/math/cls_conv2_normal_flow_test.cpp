// The normal volume flow of a reference measurement.

#include "math/cls_conv2_normal_flow.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "math/measure_data.h"
#include "math/members_of.h"
#include "tests/math/math_test_environment.h"
#include "tests/math/oxal2_double.h"

namespace KVNMath {
namespace {

using testing::UserError;

constexpr const char* kUnitBeforeTheCall = "unit before the call";

class Conv2NormalFlow : public testing::MathTest {
 protected:
  // 10 l/min of instrument type 10 at p hPa (a) and T K.
  static MeasureData Measurement(double dPressureHPa, double dTemperatureK) {
    MeasureData measure;
    measure.lInstrumentType = 10;
    measure.dVolumeFlow = 10;
    measure.sVolumeFlowUnit = "l/min";
    measure.dAbsPress = dPressureHPa;
    measure.sAbsPressUnit = "hPa (a)";
    measure.dTemperature = dTemperatureK;
    measure.sTemperatureUnit = "K";
    return measure;
  }

  // The normal flow, or the error raised with its text; the unit argument as it was left.
  struct Outcome {
    double dFlow = 0;
    std::string sUnit = kUnitBeforeTheCall;
    std::int32_t lError = 0;
    std::string sDescription;
  };

  Outcome Run(MeasureData measure) {
    clsConv2NormalFlow calculation;
    calculation.ClassInitialize(debug_);
    calculation.oOxalUnit(app_->unit);
    calculation.oOxalApp(app_);
    Outcome outcome;
    try {
      outcome.dFlow = calculation.Calculate(MembersOf(measure), outcome.sUnit);
    } catch (const automation::RuntimeError& error) {
      outcome.lError = error.Number();
      outcome.sDescription = error.Description();
      EXPECT_EQ(error.Source().rfind("Conv2NormalFlow.Calculate:", 0), 0u) << error.Source();
      debug_->ClearError();
    }
    return outcome;
  }

  std::shared_ptr<testing::Oxal2Journal> journal_ = std::make_shared<testing::Oxal2Journal>();
  std::shared_ptr<testing::ApplicationDouble> app_ = std::make_shared<testing::ApplicationDouble>(journal_);
};

TEST_F(Conv2NormalFlow, ScalesLitresPerMinuteToNormalConditions) {
  const struct {
    double dPressureHPa;
    double dTemperatureK;
    double dExpected;
  } cases[] = {{1013.25, 273.15, 10}, {506.625, 273.15, 5}, {506.625, 136.575, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dPressureHPa);
    const Outcome outcome = Run(Measurement(c.dPressureHPa, c.dTemperatureK));
    EXPECT_EQ(outcome.lError, 0) << outcome.sDescription;
    EXPECT_DOUBLE_EQ(outcome.dFlow, c.dExpected);
    EXPECT_EQ(outcome.sUnit, "ln/min");
  }
  // Pressure and temperature go through the base unit although they are in the target units.
  EXPECT_TRUE(journal_->Called("Unit.ConvertUnit hPa (a) to base type 0"));
  EXPECT_TRUE(journal_->Called("Unit.ConvertUnit K from base type 1"));
}

TEST_F(Conv2NormalFlow, NormalLitresPassWithoutReadingPressureOrTemperature) {
  MeasureData measure = Measurement(std::numeric_limits<double>::quiet_NaN(), 0);
  measure.sVolumeFlowUnit = "ln/min";
  measure.sAbsPressUnit = "no unit";
  const Outcome outcome = Run(measure);
  EXPECT_EQ(outcome.lError, 0) << outcome.sDescription;
  EXPECT_EQ(outcome.dFlow, 10);
  EXPECT_EQ(outcome.sUnit, "ln/min");
  EXPECT_TRUE(journal_->calls.empty());
}

TEST_F(Conv2NormalFlow, RefusesWhatItDoesNotKnow) {
  const struct {
    const char* name;
    std::int32_t lInstrumentType;
    const char* sVolumeFlowUnit;
    double dTemperatureK;
    std::int32_t lError;
    const char* sDescription;
  } cases[] = {
      {"upper-case L", 10, "L/min", 273.15, UserError(1902), "Unknown volume flow unit [L/min]"},
      {"l/h", 11, "l/h", 273.15, UserError(1902), "Unknown volume flow unit [l/h]"},
      {"no unit", 14, "", 273.15, UserError(1902), "Unknown volume flow unit []"},
      {"instrument type 24", 24, "l/min", 273.15, UserError(1902), "Unknown instrumenttype [24]"},
      {"0 K", 10, "l/min", 0, automation::error::kDivisionByZero, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MeasureData measure = Measurement(1013.25, c.dTemperatureK);
    measure.lInstrumentType = c.lInstrumentType;
    measure.sVolumeFlowUnit = c.sVolumeFlowUnit;
    const Outcome outcome = Run(measure);
    EXPECT_EQ(outcome.lError, c.lError);
    if (c.sDescription != nullptr) {
      EXPECT_EQ(outcome.sDescription, c.sDescription);
    }
    EXPECT_EQ(outcome.sUnit, kUnitBeforeTheCall);
  }
}

}  // namespace
}  // namespace KVNMath
