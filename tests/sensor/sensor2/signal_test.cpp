// The sensor's signal curve, its inverse on the rising side and the maximum flow for a linearity
// criterion, on constants that make the top of the curve exact in binary.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "db/lookup/library_state.h"
#include "tests/sensor/sensor2/component_test_access.h"
#include "tests/sensor/sensor2/model_fixture.h"

namespace KVNSensor2::testing {
namespace {

using Access = ComponentTestAccess;

constexpr std::int32_t kS0 = 2533;
constexpr std::int32_t kS1 = 2534;
constexpr std::int32_t kS2 = 2535;
// With S0 1e6, S1 0.5 and S2 2: S1 + S2 lambda is 1, the top lies at cp Q = 0.125 with the signal
// 62.5, and the flow there is 1.25e-4 kg/s.
const FixedFluid kGas{"TopGas", 1000, 1.8e-5, 0.25, 1.2};
constexpr double kTopFlowKgs = 1.25e-4;
constexpr double kTopSignal = 62.5;

class SignalTest : public ModelTest {
 protected:
  SignalTest() {
    SetItem(521, kS0, "1000000");
    SetItem(521, kS1, "0.5");
    SetItemAfresh(521, kS2, "2");
    sensor = Pair(521);
  }

  double Signal(double dFlowKgs) const { return Access::GetSignal(*sensor, *gas, dFlowKgs); }
  double Flow(double dSignal) const { return Access::CalculateSensorFlowKgs(*sensor, *gas, dSignal); }

  std::shared_ptr<Component> sensor;
  std::unique_ptr<clsMedium> gas = MediumOf(kGas);
};

TEST_F(SignalTest, NoFlowGivesNoSignalAndBack) {
  EXPECT_EQ(Signal(0), 0.0);
  EXPECT_EQ(Flow(0), 0.0);
}

TEST_F(SignalTest, TheTopOfTheCurveAndItsFlow) {
  EXPECT_EQ(Signal(kTopFlowKgs), kTopSignal);
  EXPECT_EQ(Flow(kTopSignal), kTopFlowKgs);
  const auto failure = Failure([&] { Flow(kTopSignal * (1 + 1e-12)); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(707));
  EXPECT_EQ(failure->Description(), "GetFlow: Sensor signal to high.");
  EXPECT_EQ(failure->Source(), "KVNSensor2_CompSensor.CalculateSensorFlowKgs:KVNSensor2");
}

TEST_F(SignalTest, TheCurveNeitherValidatesNorLeavesTheRisingSide) {
  // A negative signal is a negative flow, and back.
  const double dBackwards = Flow(-10);
  EXPECT_LT(dBackwards, 0);
  EXPECT_NEAR(Signal(dBackwards), -10, 1e-12 * 10);
  // Beyond the top the signal falls; its flow is the one on the rising side.
  const double dBeyond = Signal(1.5 * kTopFlowKgs);
  EXPECT_LT(dBeyond, kTopSignal);
  EXPECT_NEAR(Flow(dBeyond), 0.5 * kTopFlowKgs, 1e-12 * kTopFlowKgs);
}

TEST_F(SignalTest, AFlowBelowTheTopComesBackFromItsSignal) {
  for (const double dShare : {1e-3, 0.01, 0.1, 0.5, 0.9}) {
    const double dFlowKgs = dShare * kTopFlowKgs;
    EXPECT_NEAR(Flow(Signal(dFlowKgs)), dFlowKgs, 1e-12 * dFlowKgs) << dShare;
  }
}

TEST_F(SignalTest, TheMaximumFlowForALinearityCriterion) {
  // K = cp (S1 / lambda + S2) = 1000 (2 + 2).
  EXPECT_DOUBLE_EQ(Access::CalcMaxFlowSensorKgs(*sensor, *gas, 0.05), 0.05 / 4000);
  EXPECT_EQ(Access::CalcMaxFlowSensorKgs(*sensor, *gas, 0), 0.0);
}

TEST_F(SignalTest, APropertyTheFluidCouldNotGiveNeverEntersTheCurve) {
  const struct {
    const char* missing;
    const char* text;
  } cases[] = {{"heat capacity", "Heat capacity of TopGas could not be calculated."},
               {"conductivity", "Thermal conductivity of TopGas could not be calculated."}};
  for (const auto& c : cases) {
    FixedFluid lacking = kGas;
    lacking.missing = c.missing;
    gas = MediumOf(lacking);
    const struct {
      const char* procedure;
      std::function<void()> call;
    } calls[] = {{"GetSignal", [&] { Signal(1e-5); }},
                 {"CalculateSensorFlowKgs", [&] { Flow(1); }},
                 {"CalcMaxFlowSensorKgs", [&] { Access::CalcMaxFlowSensorKgs(*sensor, *gas, 0.05); }}};
    for (const auto& call : calls) {
      SCOPED_TRACE(std::string(c.missing) + " " + call.procedure);
      const auto failure = Failure(call.call);
      ASSERT_TRUE(failure);
      EXPECT_EQ(failure->Number(), UserError(716));
      EXPECT_EQ(failure->Description(), c.text);
      EXPECT_EQ(failure->Source(), std::string("KVNSensor2_CompSensor.") + call.procedure + ":KVNSensor2");
    }
  }
}

TEST_F(SignalTest, AZeroConductivityIsADivisionByZero) {
  FixedFluid insulating = kGas;
  insulating.lambda = 0;
  gas = MediumOf(insulating);
  const auto failure = Failure([&] { Signal(1e-5); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), automation::error::kDivisionByZero);
}

}  // namespace
}  // namespace KVNSensor2::testing
