// The inlet and the outlet pressure at which a valve of a given Kv passes a given flow.

#include <algorithm>
#include <cmath>
#include <functional>

#include "tests/valve/controlvalve2/calculation_test_support.h"

namespace KVNControlValve2::testing {
namespace {

using PressureSolverTest = CalculationTest;

struct WorkingPoint {
  const char* sCase;
  const char* sPhase;
  double dPress1Pa;
  double dPress2Pa;
};
// DM-5 with a 0.3 mm orifice: the gas equation below and above the critical ratio, and the liquid's.
const WorkingPoint kWorkingPoints[] = {{"gas, subcritical", "g", 300000, 200000},
                                       {"gas, critical", "g", 500000, 100000},
                                       {"liquid", "l", 300000, 200000}};
constexpr double kOrificeM = 0.0003;

std::size_t DensityCalls(const FluidDouble& fluid) {
  return static_cast<std::size_t>(
      std::count_if(fluid.calls.begin(), fluid.calls.end(),
                    [](const FluidDouble::Call& call) { return call.sProperty == "density"; }));
}

TEST_F(PressureSolverTest, TheInletForTheFlowOfAnInletIsThatInlet) {
  fluid.dDensityKgm3 = 1.25;
  for (const WorkingPoint& point : kWorkingPoints) {
    SCOPED_TRACE(point.sCase);
    fluid.sFluidPhase = point.sPhase;
    const auto valve = Valve(5);
    const double dFlowKgs = Flow(*valve, point.dPress1Pa, point.dPress2Pa, kOrificeM, point.sPhase);
    fluid.calls.clear();
    EXPECT_NEAR(Inlet(*valve, point.dPress2Pa, OrificeKv(kOrificeM), dFlowKgs, point.sPhase), point.dPress1Pa,
                0.01);
    // The density does not depend on the pressure, so one pass is enough: two fluid steps.
    EXPECT_EQ(DensityCalls(fluid), 2U);
    EXPECT_EQ(valve->dKv(), OrificeKv(kOrificeM));
    EXPECT_EQ(valve->dAdvisedOrificeM(), kOrificeM);
  }
}

TEST_F(PressureSolverTest, ALiquidDensityTakenWithoutAnInletIsTakenAgainAtTheInlet) {
  // The first pass has no inlet and takes the density at 1.1 x the outlet.
  fluid.sFluidPhase = "l";
  fluid.densityAt = [](double dPressPa) { return 990 + 0.00005 * dPressPa; };
  const auto valve = Valve(5);
  const double dFlowKgs = Flow(*valve, 300000, 200000, kOrificeM, "l");
  fluid.calls.clear();
  EXPECT_NEAR(Inlet(*valve, 200000, OrificeKv(kOrificeM), dFlowKgs, "l"), 300000, 0.1);
  ASSERT_GT(DensityCalls(fluid), 2U);
  EXPECT_DOUBLE_EQ(fluid.calls.front().dPressPa, 220000);
}

TEST_F(PressureSolverTest, TheInletSolverGivesUpWhenTheFlowStopsChangingOrNeverSettles) {
  // The solver's two fluid steps of a pass alternate; their densities below keep the flow of every
  // pass off the one asked for: always by the same amount, or by one of two amounts in turn.
  fluid.sFluidPhase = "l";
  struct Case {
    std::int32_t lError;
    const char* sText;
    std::function<double(int)> densityOfStep;
  };
  const Case cases[] = {
      {815, "Failed to calculate valve pressure inlet (no change in flow)",
       [](int nStep) { return nStep % 2 == 1 ? 1000.0 : 1010.0; }},
      {816, "Failed to calculate valve pressure inlet (max. iterations exceeded)",
       [](int nStep) { return nStep % 2 == 1 ? 1000.0 : (nStep % 4 == 0 ? 1010.0 : 1020.0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lError);
    fluid.densityAt = [nStep = 0, &c](double) mutable { return c.densityOfStep(++nStep); };
    const auto failure = Failure([&] { Inlet(*Valve(5), 200000, OrificeKv(kOrificeM), 0.001, "l"); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), UserError(c.lError));
    EXPECT_EQ(failure->Description(), c.sText);
  }
}

TEST_F(PressureSolverTest, TheSolversRefuseWhatTheyCannotSolve) {
  // Flow formula 7, with the pressure checks on.
  ChangeLookup(CopyOfValve(0, 0, 107, "T-107") + WithOrifice(107, 118, "-1", "0"));
  const double dKv = OrificeKv(kOrificeM);
  const double dCriticalKgs = Flow(*Valve(5), 300000, 100000, kOrificeM, "g");
  struct Case {
    const char* sCase;
    bool bInlet;  // the inlet for an outlet of 200000 Pa, else the outlet for an inlet of 300000 Pa
    std::int32_t lValveCode;
    double dKv;
    double dFlowKgs;
    std::int32_t lError;
    std::string sText;
  };
  const Case cases[] = {
      {"inlet, no flow", true, 5, dKv, 0, 807,
       "Valve pressure difference (inlet-outlet = <value>0</value> <unit>Pa (d)</unit>) cannot be equal or "
       "less "
       "than <value>0</value> <unit>Pa (d)</unit>"},
      {"inlet, two stages", true, 9, dKv, 0.001, 800, "Pressure inlet cannot be calculated for this valve."},
      {"inlet, unrestricted", true, 107, dKv, 0.001, 807,
       "Valve pressure difference (inlet-outlet = <value>-199999.9</value> <unit>Pa (d)</unit>) cannot be "
       "equal or less than <value>0</value> <unit>Pa (d)</unit>"},
      {"inlet, no Kv", true, 5, 0, 0.001, 820, "Kv value must be higher than zero."},
      {"outlet, above the critical flow", false, 5, dKv, dCriticalKgs * 1.001, 822,
       "Cannot calculate valve pressure outlet: over critical"},
      {"outlet, two stages", false, 9, dKv, 0.001, 800,
       "Pressure outlet cannot be calculated for this valve."},
      {"outlet, no Kv", false, 5, 0, 0.001, 820, "Kv value must be higher than zero."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sCase);
    const auto valve = Valve(c.lValveCode);
    const auto failure = Failure([&] {
      if (c.bInlet) {
        Inlet(*valve, 200000, c.dKv, c.dFlowKgs, "g");
      } else {
        Outlet(*valve, 300000, c.dKv, c.dFlowKgs, "g");
      }
    });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), UserError(c.lError));
    EXPECT_EQ(failure->Description(), c.sText);
  }
}

TEST_F(PressureSolverTest, ALiquidTooViscousForTheEquationIsRefused) {
  fluid.sFluidPhase = "l";
  fluid.dDensityKgm3 = 998;
  fluid.dViscosityPas = 0.101;
  const auto valve = Valve(5);
  const double dKv = OrificeKv(kOrificeM);
  for (const auto& call :
       std::initializer_list<std::function<void()>>{[&] { Inlet(*valve, 200000, dKv, 0.001, "l"); },
                                                    [&] { Outlet(*valve, 300000, dKv, 0.001, "l"); }}) {
    const auto failure = Failure(call);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), UserError(813));
    EXPECT_EQ(failure->Description(), "Viscosity cannot be larger than 0.1 Pa.s (now: " +
                                          automation::CStr(automation::Variant(0.101)) + " Pa.s)");
  }
}

TEST_F(PressureSolverTest, AGasInletToAnOutletOfNothingIsCritical) {
  const auto valve = Valve(5);
  const double dKv = OrificeKv(kOrificeM);
  const double c = dKv / 3600 * std::sqrt(fluid.dDensityKgm3 / kTempK);
  EXPECT_NEAR(Inlet(*valve, 0, dKv, 0.0001, "g"), 0.0001 / c / 0.00257, 0.01);
  // Without a flow neither pressure fits the critical equation.
  const auto failure = Failure([&] { Inlet(*valve, 0, dKv, 0, "g"); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(818));
  EXPECT_EQ(failure->Description(),
            "Cannot calculate valve pressure inlet: cannot decide under or over critical");
}

TEST_F(PressureSolverTest, TheOutletForTheFlowToAnOutletIsThatOutlet) {
  for (const WorkingPoint& point : kWorkingPoints) {
    if (std::string(point.sCase) == "gas, critical") continue;
    SCOPED_TRACE(point.sCase);
    fluid.sFluidPhase = point.sPhase;
    const auto valve = Valve(5);
    const double dFlowKgs = Flow(*valve, point.dPress1Pa, point.dPress2Pa, kOrificeM, point.sPhase);
    EXPECT_NEAR(Outlet(*valve, point.dPress1Pa, OrificeKv(kOrificeM), dFlowKgs, point.sPhase),
                point.dPress2Pa, 0.01);
    EXPECT_EQ(valve->dKv(), OrificeKv(kOrificeM));
    EXPECT_EQ(valve->dAdvisedOrificeM(), -1);
    EXPECT_EQ(valve->dMaxFlowKgs(), -1);
  }
}

}  // namespace
}  // namespace KVNControlValve2::testing
