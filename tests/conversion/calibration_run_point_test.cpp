// A measure point of a calibration run handed to the method objects: its conditions converted by
// the fluid-object component's unit object to bar (a) and °C, checked in those units, put on the
// source fluid, and its reference flow converted to the destination fluid.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fluidobject/interfaces/fluid.h"
#include "tests/conversion/method_test_environment.h"

namespace KVNMultiFluidDLL {
namespace {

class CalibrationRunPoint : public testing::MethodTest {
 protected:
  CalibrationRunPoint() {
    data_->bCalibration = true;
    CalFrom().sReferenceFlowUnit = "ln/min";
    CalFrom().sPressureUnit = "psi (a)";
    CalFrom().sTemperatureUnit = "K";
    CalFrom().AddMeasurePointElement();
  }

  struct Result {
    std::string sText;
    double dX = -1, dY = -1, dLutFlowCustFlowCond = -1, dCustFlow = -1, dMassFactor = -1;
  };

  Result Convert(double dTempK, double dSupplyPressPsia, double dReferenceFlow) {
    auto& point = *CalFrom().aoMeasurePoint(0);
    point.dOutputPercent = 0.4;
    point.dReferenceFlow = dReferenceFlow;
    point.dTemp = dTempK;
    point.dSupplyPress = dSupplyPressPsia;
    Bind();
    Result result;
    result.sText = orchestrator_->ConvertRef2Lut(data_->aoFluidSets(kSource), data_->aoCalData(kSource), 0,
                                                 result.dX, result.dY, result.dLutFlowCustFlowCond,
                                                 result.dCustFlow, result.dMassFactor);
    return result;
  }

  // 1 bar in psi (a), from psi = 0.06894757293168 bar.
  static constexpr double kOneBarInPsi = 1 / 0.06894757293168;
};

TEST_F(CalibrationRunPoint, ConditionsInBarAndCelsiusReachTheSourceFluidBeforeTheConversion) {
  const Result result = Convert(293.15, 2 * kOneBarInPsi, 3);
  EXPECT_EQ(result.sText, "");
  EXPECT_EQ(result.dX, 0.4);
  EXPECT_EQ(result.dY, 3);
  EXPECT_NEAR(journal_->oFluidFrom->dTemp(), 20, 1e-9);
  EXPECT_NEAR(journal_->oFluidFrom->dPress(), 2, 1e-12);
  EXPECT_EQ(journal_->calls.back(), "clsCalc.ConvertRef2CustFlow(3.000000 ln/min)");
  EXPECT_EQ(result.dLutFlowCustFlowCond, 11);
  EXPECT_EQ(result.dCustFlow, 22);
  EXPECT_EQ(result.dMassFactor, 33);
}

// The check sees the converted conditions: 263.15 K is below 0 °C, while 263.15 itself would pass.
TEST_F(CalibrationRunPoint, TheCheckJudgesTheConvertedConditions) {
  const Result result = Convert(263.15, kOneBarInPsi, 3);
  EXPECT_NE(result.sText.find("Measurepoint: 0 not valid!"), std::string::npos) << result.sText;
  EXPECT_NE(result.sText.find("Temperature: -10 [°C]"), std::string::npos) << result.sText;
  EXPECT_EQ(journal_->calls, std::vector<std::string>{}) << "nothing converted";
  EXPECT_EQ(result.dMassFactor, -1);
}

}  // namespace
}  // namespace KVNMultiFluidDLL
