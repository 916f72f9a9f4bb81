// The mass flow of a reference measurement with the calibration fluid.

#include "math/cls_conv2_mass_flow.h"

#include <gtest/gtest.h>

#include <string>

#include "math/measure_data.h"
#include "math/members_of.h"
#include "tests/math/math_test_environment.h"
#include "tests/math/oxal2_double.h"

namespace KVNMath {
namespace {

using testing::FluidDouble;
using testing::UserError;

class Conv2MassFlow : public testing::MathTest {
 protected:
  // 60 l/min of instrument type 10 at 25 °C and 1100 mbar (a).
  static MeasureData Measurement() {
    MeasureData measure;
    measure.lInstrumentType = 10;
    measure.dVolumeFlow = 60;
    measure.sVolumeFlowUnit = "l/min";
    measure.dAbsPress = 1100;
    measure.sAbsPressUnit = "hPa (a)";
    measure.dTemperature = 25;
    measure.sTemperatureUnit = "°C";
    return measure;
  }

  double Calculate(MeasureData measure, std::string& sUnit) {
    clsConv2MassFlow calculation;
    calculation.ClassInitialize(debug_);
    calculation.oOxalUnit(app_->unit);
    calculation.oOxalApp(app_);
    return calculation.Calculate(MembersOf(measure), fluid_, sUnit);
  }

  std::shared_ptr<testing::Oxal2Journal> journal_ = std::make_shared<testing::Oxal2Journal>();
  std::shared_ptr<testing::ApplicationDouble> app_ = std::make_shared<testing::ApplicationDouble>(journal_);
  std::shared_ptr<FluidDouble> fluid_ = std::make_shared<FluidDouble>(journal_);
};

TEST_F(Conv2MassFlow, AVolumeFlowConvertsAtTheMeasurementsConditionsAndTheFluidGetsItsOwnBack) {
  const FluidDouble::Conditions before = fluid_->conditions;
  const FluidDouble::Conditions measured{25, "°C", 1100, "mbar (a)"};
  const struct {
    bool bGas;
    const char* sUnit;
    double dExpected;
    const char* sLastDensity;
  } cases[] = {{true, "ln/min", 60 * 1.2 / 1.25, "Fluid.dGasDensity"},
               {false, "g/h", 60 * 1.2 * 60, "Fluid.dLiquidDensity"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sUnit);
    fluid_->bGas = c.bGas;
    app_->unit->conditionsSeen.clear();
    std::string sUnit;
    EXPECT_NEAR(Calculate(Measurement(), sUnit), c.dExpected, 1e-9 * c.dExpected);
    EXPECT_EQ(sUnit, c.sUnit);
    ASSERT_FALSE(app_->unit->conditionsSeen.empty());
    EXPECT_TRUE(app_->unit->conditionsSeen.front() == measured);
    EXPECT_TRUE(fluid_->conditions == before);
    EXPECT_EQ(journal_->calls.back(), c.sLastDensity);
  }
}

TEST_F(Conv2MassFlow, AFailedConversionStillRestoresTheFluidThenRaisesItsError) {
  const FluidDouble::Conditions before = fluid_->conditions;
  MeasureData measure = Measurement();
  measure.sVolumeFlowUnit = "l/h";
  std::string sUnit;
  try {
    Calculate(measure, sUnit);
    ADD_FAILURE() << "no error";
  } catch (const automation::RuntimeError& error) {
    EXPECT_EQ(error.Number(), UserError(1903));
    EXPECT_EQ(error.Source().rfind("clsConv2MassFlow.Calculate:", 0), 0u) << error.Source();
  }
  EXPECT_TRUE(fluid_->conditions == before);
  debug_->ClearError();
}

TEST_F(Conv2MassFlow, AMeasuredMassFlowIsReturnedWithoutTouchingTheFluid) {
  MeasureData measure = Measurement();
  measure.lInstrumentType = 31;
  measure.dMassFlow = 12.5;
  measure.sMassFlowUnit = "g/h";
  std::string sUnit;
  EXPECT_EQ(Calculate(measure, sUnit), 12.5);
  EXPECT_EQ(sUnit, "g/h");
  EXPECT_TRUE(journal_->calls.empty());
}

TEST_F(Conv2MassFlow, OtherInstrumentTypesAreRefused) {
  for (const std::int32_t lType : {21, 22, 23, 28}) {
    SCOPED_TRACE(lType);
    MeasureData measure = Measurement();
    measure.lInstrumentType = lType;
    std::string sUnit = "unchanged";
    try {
      Calculate(measure, sUnit);
      ADD_FAILURE() << "no error";
    } catch (const automation::RuntimeError& error) {
      EXPECT_EQ(error.Number(), UserError(1902));
      EXPECT_EQ(error.Description(), "Unknown instrumenttype [" + std::to_string(lType) + "]");
    }
    EXPECT_EQ(sUnit, "unchanged");
    debug_->ClearError();
  }
}

}  // namespace
}  // namespace KVNMath
