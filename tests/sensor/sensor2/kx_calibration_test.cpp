// The probe's calibration and signal through the sensor component: the span factor and factor A
// from the look-up table's first and last points, and the signal of a flow that undoes them.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/sensor/sensor2/calculation_fixture.h"

namespace KVNSensor2::testing {
namespace {

constexpr double kCalibrationPressPa = 101325;
constexpr double kCalibrationTempK = 293.15;
constexpr double kDeltaTh = 30;
constexpr double kChannelM = 0.05;

class KxCalibrationTest : public CalculationTest {
 protected:
  // Air of fixed properties.
  KxCalibrationTest() {
    gas->density = [](double, double) { return 1.2929; };
    gas->heatCapacity = [](double, double) { return 1006.0; };
    gas->viscosity = [](double, double) { return 1.81e-5; };
    gas->thermalConductivity = [](double, double) { return 0.0257; };
  }

  void Calibrate(const std::shared_ptr<Component>& probe, double dDeltaTh = kDeltaTh,
                 double dChannelM = kChannelM) {
    probe->CalculateSpanAndFactor(adLutX, adLutY, dDeltaTh, gas, kCalibrationPressPa, kCalibrationTempK,
                                  dChannelM, dSpanF, dFactorA);
  }

  double Signal(const std::shared_ptr<Component>& probe, double dFlowKgs) {
    double dSignal = -7;
    probe->CalculateSignal(gas, kCalibrationPressPa, kCalibrationTempK, kDeltaTh, dSpanF, dFactorA, kChannelM,
                           dFlowKgs, dSignal);
    return dSignal;
  }

  // Signals (any unit) against mass flows (kg/s).
  std::vector<double> adLutX{0.8, 1.9, 3.1, 4.2, 5.0};
  std::vector<double> adLutY{0, 0.002, 0.005, 0.008, 0.01};
  double dSpanF = 7;
  double dFactorA = 8;
  std::shared_ptr<FluidDouble> gas = std::make_shared<FluidDouble>();
};

TEST_F(KxCalibrationTest, TheSignalOfTheTablesLastAndZeroFlowIsItsLastAndFirstSignal) {
  // The insertion probe by the KX principle (factor B of its own), and the tube sensor by the CTA
  // principle (factor B the over-temperature), both with a conversion constant of 1 for air.
  for (const auto& [lCode, lRev] :
       {std::pair{531, 0}, std::pair{535, 0}, std::pair{533, 1}, std::pair{536, 1}}) {
    const auto probe = Pair(lCode, lRev);
    Calibrate(probe);
    EXPECT_GT(dSpanF, 0) << lCode;
    EXPECT_GT(dFactorA, 0) << lCode;
    EXPECT_NEAR(Signal(probe, adLutY.back()), adLutX.back(), 1e-9 * adLutX.back()) << lCode;
    EXPECT_NEAR(Signal(probe, 0), adLutX.front(), 1e-9 * adLutX.front()) << lCode;
    EXPECT_EQ(probe->dHeavyGasCorrection(), -1.0);
  }
}

TEST_F(KxCalibrationTest, OnlyTheFirstAndLastPointsOfTheTableCount) {
  const auto probe = Pair(531);
  Calibrate(probe);
  const double dSpan = dSpanF;
  const double dA = dFactorA;
  adLutX = {0.8, 4.9, 5.0};
  adLutY = {-3, 99, 0.01};
  Calibrate(probe);
  EXPECT_EQ(dSpanF, dSpan);
  EXPECT_EQ(dFactorA, dA);
}

TEST_F(KxCalibrationTest, OnlyTheTubeSensorIgnoresTheChannelDiameter) {
  for (const auto& [lCode, bIgnores] : {std::pair{535, true}, std::pair{531, false}}) {
    const auto probe = Pair(lCode);
    Calibrate(probe, kDeltaTh, 0.05);
    const double dSpan = dSpanF;
    Calibrate(probe, kDeltaTh, 0.08);
    EXPECT_EQ(dSpanF == dSpan, bIgnores) << lCode;
  }
}

TEST_F(KxCalibrationTest, AnUnknownOverTemperatureLeavesTheOutputsAsGiven) {
  for (const double dDeltaTh : {-1.0, -5.0, std::nan("")}) {
    gas->calls.clear();
    Calibrate(Pair(531), dDeltaTh);
    EXPECT_EQ(dSpanF, 7);
    EXPECT_EQ(dFactorA, 8);
    // Factor B and the medium are still computed.
    EXPECT_FALSE(gas->calls.empty());
  }
}

TEST_F(KxCalibrationTest, AFailedCalibrationSetsBothOutputsToMinusOne) {
  const struct {
    const char* what;
    double deltaTh;
    double firstSignal;
  } cases[] = {{"no over-temperature", 0, 0.8}, {"no power at zero flow", kDeltaTh, 0}};
  for (const auto& c : cases) {
    dSpanF = 7;
    dFactorA = 8;
    adLutX.front() = c.firstSignal;
    const auto failure = Failure([&] { Calibrate(Pair(531), c.deltaTh); });
    ASSERT_TRUE(failure) << c.what;
    EXPECT_EQ(failure->Number(), automation::error::kDivisionByZero) << c.what;
    EXPECT_TRUE(failure->Source().starts_with(
        "KVNSensor2_CompSensor.CalculateSpanAndFactor:clsKX.CalculateSpanAndFactor:"))
        << failure->Source();
    EXPECT_EQ(dSpanF, -1) << c.what;
    EXPECT_EQ(dFactorA, -1) << c.what;
  }
  // A revision without factor B.
  const auto failure = Failure([&] { Calibrate(Pair(539, 2)); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(715));
  EXPECT_EQ(dSpanF, -1);
}

TEST_F(KxCalibrationTest, TheSignalLeavesTheFlowAndOnAFailureItsOwnOutput) {
  const auto probe = Pair(531);
  Calibrate(probe);
  double dFlow = 0.005;
  double dSignal = 3;
  probe->CalculateSignal(gas, kCalibrationPressPa, kCalibrationTempK, kDeltaTh, dSpanF, dFactorA, kChannelM,
                         dFlow, dSignal);
  EXPECT_EQ(dFlow, 0.005);
  EXPECT_GT(dSignal, adLutX.front());
  EXPECT_LT(dSignal, adLutX.back());
  dSignal = 3;
  const auto failure = Failure([&] {
    probe->CalculateSignal(gas, kCalibrationPressPa, kCalibrationTempK, kDeltaTh, dSpanF, 0, kChannelM, dFlow,
                           dSignal);
  });
  ASSERT_TRUE(failure);
  EXPECT_TRUE(failure->Source().starts_with(
      "KVNSensor2_CompSensor.CalculateSignal:clsKX.CalculateSignal:clsKX.CalcPheaterCustomFlow:"))
      << failure->Source();
  EXPECT_EQ(dSignal, 3);
  EXPECT_EQ(dFlow, 0.005);
}

}  // namespace
}  // namespace KVNSensor2::testing
