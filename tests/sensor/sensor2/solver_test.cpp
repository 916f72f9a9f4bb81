// The pressure-drop and flow solver: the model of each sensor code with its edge cases, the
// inlet-pressure iteration of the K-factor model, and what the public members leave behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "automation/conversions.h"
#include "tests/sensor/sensor2/calculation_fixture.h"
#include "tests/sensor/sensor2/component_test_access.h"

namespace KVNSensor2 {
namespace testing {
namespace {

constexpr double kSolverTempK = 293.15;

class SolverTest : public CalculationTest {
 protected:
  // The ideal-air normal density the fluid double gives.
  double NormalDensity() const { return fluid.density(273.15, 101325); }
  // X of the power law for a flow, K0 and the normal density.
  double PowerLawX(double dFlowKgs, double dK0) const {
    const double rho = NormalDensity();
    return std::pow(dFlowKgs / rho * 3600 / dK0, 5.0 / 3.0) * rho * kSolverTempK;
  }
  std::optional<automation::RuntimeError> Fails(const std::function<void()>& call) const {
    return Failure(call);
  }
};

TEST_F(SolverTest, WithoutPressureDropThePressuresAreEqualAndTheFlowUnlimited) {
  const auto direct = Pair(551);
  EXPECT_EQ(direct->CalculatePress1Pa(0, 150000, 1e-5, sPhase, sCalcInfo, fluid), 150000);
  EXPECT_EQ(direct->CalculatePress2Pa(0, 250000, 1e-5, sPhase, sCalcInfo, fluid), 250000);
  EXPECT_EQ(direct->CalculateFlowKgs(0, 250000, 150000, sPhase, sCalcInfo, fluid), 1e99);
  EXPECT_TRUE(fluid.calls.empty());
  EXPECT_EQ(direct->dHeavyGasCorrection(), -1.0);
}

TEST_F(SolverTest, UserErrorsOfTheModels) {
  const auto unknown = Pair(553);
  const auto kFactor = Pair(504, 1);
  const auto powerLaw = Pair(538);
  const struct {
    const char* what;
    std::function<void()> call;
    std::int32_t error;
    const char* text;
  } cases[] = {
      {"unknown code before any check",
       [&] { unknown->CalculateFlowKgs(-5, -1, -1, sPhase, sCalcInfo, fluid); }, 727,
       "Unknown calculation formula for flow sensor Test sensor T100."},
      {"two sought", [&] { kFactor->CalculatePress2Pa(kSolverTempK, -1, 1e-5, sPhase, sCalcInfo, fluid); },
       708, "Unknown sensor calculation"},
      {"0 K", [&] { kFactor->CalculatePress2Pa(0, 300000, 1e-5, sPhase, sCalcInfo, fluid); }, 709,
       "Temperature is equal to or less than 0 K"},
      {"negative flow",
       [&] { kFactor->CalculatePress2Pa(kSolverTempK, 300000, -2, sPhase, sCalcInfo, fluid); }, 710,
       "Flow is less than <value>0</value> <unit>kg/s</unit>"},
      {"power law: -1 less the offset",
       [&] { powerLaw->CalculatePress2Pa(kSolverTempK, -1, 1e-5, sPhase, sCalcInfo, fluid); }, 711,
       "Sensor inlet pressure is equal or less than <value>0</value> <unit>Pa (a)</unit>"},
      {"power law: the offset less 1 Pa",
       [&] { powerLaw->CalculateFlowKgs(kSolverTempK, 9999, 5000, sPhase, sCalcInfo, fluid); }, 708,
       "Unknown sensor calculation"},
      {"gas outlet", [&] { kFactor->CalculatePress2Pa(kSolverTempK, 200000, 1, sPhase, sCalcInfo, fluid); },
       722, "Cannot calculate sensor pressure outlet (Pressure inlet too low? Flow too high?)"},
      {"power-law outlet",
       [&] { powerLaw->CalculatePress2Pa(kSolverTempK, 300000, 1e-2, sPhase, sCalcInfo, fluid); }, 726,
       nullptr},
  };
  for (const auto& c : cases) {
    const auto failure = Fails(c.call);
    ASSERT_TRUE(failure) << c.what;
    EXPECT_EQ(failure->Number(), UserError(c.error)) << c.what;
    if (c.text != nullptr) {
      EXPECT_EQ(failure->Description(), c.text) << c.what;
    }
  }
  // A fluid whose density is negative makes the inlet term negative.
  fluid.density = [](double, double) { return -1.2; };
  const auto inlet =
      Fails([&] { kFactor->CalculatePress1Pa(kSolverTempK, 100000, 1, sPhase, sCalcInfo, fluid); });
  ASSERT_TRUE(inlet);
  EXPECT_EQ(inlet->Description(),
            "Cannot calculate sensor pressure inlet (Pressure outlet too low? Flow too high?)");

  fluid.phase = "l";
  fluid.density = [](double, double) { return 998.0; };
  fluid.viscosity = [](double, double) { return 1e-3; };
  const auto outlet =
      Fails([&] { kFactor->CalculatePress2Pa(kSolverTempK, 200000, 1, sPhase, sCalcInfo, fluid); });
  ASSERT_TRUE(outlet);
  EXPECT_EQ(outlet->Number(), UserError(718));
  EXPECT_EQ(outlet->Description(), "Cannot calculate sensor pressure outlet. (Flow too high?)");
}

TEST_F(SolverTest, ThePowerLawWithItsOffsets) {
  const double dFlowKgs = 1e-4;
  const double X = PowerLawX(dFlowKgs, 6.0);
  const auto powerLaw = Pair(538);
  // An outlet pressure below √X·1e5 is raised; the inlet is then 2·√X·1e5 + the offset.
  EXPECT_NEAR(powerLaw->CalculatePress1Pa(kSolverTempK, 1000, dFlowKgs, sPhase, sCalcInfo, fluid),
              2 * std::sqrt(X) * 100000 + 10000, 1e-6);
  // The larger root of the outlet pressure, from the reduced inlet pressure.
  const double dInletPa = 500000;
  const double dReducedBar = (dInletPa - 10000) / 100000;
  EXPECT_NEAR(powerLaw->CalculatePress2Pa(kSolverTempK, dInletPa, dFlowKgs, sPhase, sCalcInfo, fluid),
              (std::sqrt(dReducedBar * dReducedBar - 4 * X) * 100000 + (dInletPa - 10000)) / 2, 1e-6);
  // Combination 543 takes 20000 Pa.
  const double X543 = PowerLawX(dFlowKgs, 8.0);
  EXPECT_NEAR(Pair(543)->CalculatePress1Pa(kSolverTempK, 200000, dFlowKgs, sPhase, sCalcInfo, fluid),
              X543 / 2 * 100000 + 200000 + 20000, 1e-6);
  // An inlet just below the offset plus 200000·√X: error 726 showing that sum.
  const double dMinimumPa = 200000 * std::sqrt(X) + 10000;
  const auto failure = Fails(
      [&] { powerLaw->CalculatePress2Pa(kSolverTempK, dMinimumPa - 1, dFlowKgs, sPhase, sCalcInfo, fluid); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Description(), "Sensor pressure inlet is less than the minimum (<value>" +
                                        automation::CStr(automation::Variant(dMinimumPa)) +
                                        "</value> <unit>Pa (a)</unit>)");
  // The flow back from the pressures.
  const double dOutletPa =
      powerLaw->CalculatePress2Pa(kSolverTempK, dInletPa, dFlowKgs, sPhase, sCalcInfo, fluid);
  EXPECT_NEAR(powerLaw->CalculateFlowKgs(kSolverTempK, dInletPa, dOutletPa, sPhase, sCalcInfo, fluid),
              dFlowKgs, 1e-12);
}

TEST_F(SolverTest, PressuresBelowATenthOfAPascalAreCheckedAndTakenAsATenth) {
  const auto kFactor = Pair(504, 1);
  const double dFlowKgs = kFactor->CalculateFlowKgs(kSolverTempK, 0.05, 0.01, sPhase, sCalcInfo, fluid);
  EXPECT_EQ(fluid.calls.front(), "density 293.15 0.1 Q");
  const double rho = NormalDensity();
  EXPECT_NEAR(dFlowKgs, 0.52 * 0.05 * (0.00257 / 3600) * std::sqrt((1 - 0.04) / (kSolverTempK / rho)), 1e-20);
}

TEST_F(SolverTest, TheInletPressureOfTheKFactorModelRoundTrips) {
  const auto kFactor = Pair(504, 1);
  EXPECT_EQ(kFactor->CalculatePress1Pa(kSolverTempK, 180000, 0, sPhase, sCalcInfo, fluid), 180000);
  const double dGasInlet = kFactor->CalculatePress1Pa(kSolverTempK, 180000, 2e-5, sPhase, sCalcInfo, fluid);
  EXPECT_NEAR(kFactor->CalculateFlowKgs(kSolverTempK, dGasInlet, 180000, sPhase, sCalcInfo, fluid), 2e-5,
              2e-5 * 1e-7);

  // A liquid whose density and viscosity change with pressure.
  fluid.phase = "l";
  fluid.density = [](double, double p) { return 998.0 * (1 + 5e-8 * p); };
  fluid.viscosity = [](double, double p) { return 1e-3 * (1 + 2e-7 * p); };
  fluid.calls.clear();
  const double dLiquidInlet =
      kFactor->CalculatePress1Pa(kSolverTempK, 180000, 2e-3, sPhase, sCalcInfo, fluid);
  std::vector<double> pressures;
  for (const auto& call : fluid.calls) {
    if (call.starts_with("density"))
      pressures.push_back(std::stod(call.substr(call.rfind(' ', call.size() - 3))));
  }
  ASSERT_GE(pressures.size(), 3u);
  EXPECT_NEAR(pressures[0], 1.1 * 180000, 1e-6);
  EXPECT_NEAR(pressures[2], 1.02 * pressures[1], 1e-6);
  EXPECT_NEAR(kFactor->CalculateFlowKgs(kSolverTempK, dLiquidInlet, 180000, sPhase, sCalcInfo, fluid), 2e-3,
              2e-3 * 1e-7);
}

TEST_F(SolverTest, AnIterationWhoseFlowStopsChangingFailsInsteadOfMissingTheFlow) {
  const auto kFactor = Pair(504, 1);
  fluid.phase = "l";
  fluid.viscosity = [](double, double) { return 1e-3; };
  // Density times the pressure difference is the same at every estimate, so is the flow there.
  fluid.density = [](double, double p) { return 1e3 * 20000 / std::max(p - 180000, 1.0); };
  const auto failure =
      Fails([&] { kFactor->CalculatePress1Pa(kSolverTempK, 180000, 2e-3, sPhase, sCalcInfo, fluid); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(720));
  EXPECT_EQ(failure->Description(), "Failed to calculate sensor pressure inlet (max. iterations exceeded)");
}

TEST_F(SolverTest, CheckAndTheTemperatureMembersLeaveTheHeavyGasCorrection) {
  const auto kFactor = Pair(504, 1);
  double p1 = 200000;
  double p2 = 100000;
  double flow = 1e-5;
  kFactor->Check(kSolverTempK, p1, p2, flow, sPhase, sCalcInfo, fluid);
  kFactor->GetViscosityTemperature(kSolverTempK);
  kFactor->CalculateSensorCorrectionFactorC(0.0002);
  EXPECT_EQ(kFactor->dHeavyGasCorrection(), 0.0);
  kFactor->CalculatePress2Pa(kSolverTempK, 200000, 1e-5, sPhase, sCalcInfo, fluid);
  EXPECT_EQ(kFactor->dHeavyGasCorrection(), -1.0);
  kFactor->Check(kSolverTempK, p1, p2, flow, sPhase, sCalcInfo, fluid);
  EXPECT_EQ(kFactor->dHeavyGasCorrection(), -1.0);
}

TEST_F(SolverTest, TheDensityPressureNeedsOneOfThePressuresAboveZero) {
  const auto kFactor = Pair(504, 1);
  for (const auto& [dPress1Pa, dPress2Pa] :
       {std::pair{0.0, 0.0}, std::pair{-1.0, 0.0}, std::pair{-1.0, -5.0}}) {
    const auto failure = Fails([&, dPress1Pa = dPress1Pa, dPress2Pa = dPress2Pa] {
      ComponentTestAccess::CalcFluidProps(*kFactor, dPress1Pa, dPress2Pa, fluid);
    });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), UserError(714));
    EXPECT_EQ(failure->Description(), "Invalid pressure for density calculation");
    EXPECT_NE(failure->Source().find("KVNSensor2_CompSensor.CalcFluidProps:"), std::string::npos);
  }
  EXPECT_TRUE(fluid.calls.empty());
  ComponentTestAccess::CalcFluidProps(*kFactor, 0, 100000, fluid);
  EXPECT_EQ(fluid.calls.front(), "density 293.15 110000 Q");
}

TEST_F(SolverTest, AnIterationThatNeverMeetsTheFlowStopsAfterAHundredPasses) {
  const auto kFactor = Pair(504, 1);
  fluid.phase = "l";
  fluid.viscosity = [](double, double) { return 1e-3; };
  // Each estimate's density is the same, but the density at the pressure found from it differs a
  // little more on every pass: the flow there never matches and never stands still.
  fluid.density = [lCall = 0](double, double) mutable {
    const int n = lCall++;
    return n % 2 == 0 ? 998.0 : 998.0 * (1 + 0.001 * (n + 1));
  };
  const auto failure =
      Fails([&] { kFactor->CalculatePress1Pa(kSolverTempK, 180000, 2e-3, sPhase, sCalcInfo, fluid); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(720));
  EXPECT_EQ(failure->Description(), "Failed to calculate sensor pressure inlet (max. iterations exceeded)");
  // Two densities a pass: the estimate's and the flow's there.
  EXPECT_EQ(std::count_if(fluid.calls.begin(), fluid.calls.end(),
                          [](const std::string& call) { return call.starts_with("density"); }),
            200);
}

TEST_F(SolverTest, CheckGetsTheCompletedValuesOfEachMember) {
  // Sensor 481 revision 1 with its stored range: inlet limit 10101325 Pa, recommended minimum
  // 20 g/h.
  const auto sensorOnly = Pair(501, 1);
  const std::string sInlet =
      "0 705 Sensor pressure inlet is higher than the maximum (<value>10101325</value> <unit>Pa (a)</unit>)";
  const auto below = [](double dFlowKgs) {
    return "0 704 Flow (<value>" + automation::CStr(automation::Variant(dFlowKgs)) +
           "</value> <unit>kg/s</unit>) is less than the minimum recommended sensor flow (<value>" +
           automation::CStr(automation::Variant(20.0 / 3600000)) + "</value> <unit>kg/s</unit>)";
  };
  const auto held = [this](const std::string& sWarning) {
    const auto warnings = Warnings();
    return std::find(warnings.begin(), warnings.end(), sWarning) != warnings.end();
  };

  // The inlet pressure found is above the limit, the outlet given below it.
  const double dInletPa =
      sensorOnly->CalculatePress1Pa(kSolverTempK, 10101310, 5e-4, sPhase, sCalcInfo, fluid);
  ASSERT_GT(dInletPa, 10101325);
  EXPECT_TRUE(held(sInlet));

  // The given inlet pressure and flow.
  oDebug->ClearWarning();
  sensorOnly->CalculatePress2Pa(kSolverTempK, 10101400, 3e-6, sPhase, sCalcInfo, fluid);
  EXPECT_TRUE(held(sInlet));
  EXPECT_TRUE(held(below(3e-6)));

  // The flow found, in the text of the warning.
  oDebug->ClearWarning();
  const double dFound =
      sensorOnly->CalculateFlowKgs(kSolverTempK, 100000.1, 100000, sPhase, sCalcInfo, fluid);
  ASSERT_LT(dFound, 20.0 / 3600000);
  EXPECT_FALSE(held(sInlet));
  EXPECT_TRUE(held(below(dFound)));

  // A temperature beyond the separate-electronics limit reaches the check as given.
  oDebug->ClearWarning();
  sensorOnly->CalculateFlowKgs(400, 300000, 200000, sPhase, sCalcInfo, fluid);
  EXPECT_TRUE(
      held("0 705 Sensor temperature is higher than the maximum (<value>393.15</value> <unit>K</unit>)"));
}

}  // namespace
}  // namespace testing
}  // namespace KVNSensor2
