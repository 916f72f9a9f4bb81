// The flow through valve DM-5 for an orifice, the Kv a flow needs, and the inlet pressure for a Kv
// and a flow, for nitrogen and for water from the fluid-property engine (whose water density
// depends on the pressure, so the inlet solver takes several passes). A valve's ranges and an
// orifice sizing run these over the corners of the temperature and pressure intervals for every
// orifice of a valve, a hundred calls or so, which should take no longer than a click's answer.
// Goals: 50 us for a flow or a Kv, 200 us for the inlet pressure.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "bench/goal.h"
#include "tests/fluid/engine/fluid_test_environment.h"
#include "valve/controlvalve2/application.h"
#include "valve/controlvalve2/register_classes.h"

namespace KVNControlValve2 {
namespace {

const automation::LinkedLibrary kValveClasses(&RegisterClasses);

constexpr double kTempK = 293.15;
constexpr double kPress1Pa = 300000;
constexpr double kPress2Pa = 200000;
constexpr double kOrificeM = 0.0003;
constexpr std::chrono::microseconds kFlowOrKvGoal{50};
constexpr std::chrono::microseconds kPress1Goal{200};

// The test environment (temporary folders, databases, the library's copy) for the whole run.
struct Environment : KVNFluid2::testing::FluidTestEnvironment {
  void TestBody() override {}

  std::shared_ptr<Component> Valve() {
    auto valves = automation::CreateObject<Application>("KVNControlValve2.Application");
    valves->ClassInitialize(oDebug, 0);
    return valves->Create(5, 0);
  }
  using FluidTestEnvironment::NewFluid;
};

Environment& Env() {
  static Environment environment;
  return environment;
}

struct Case {
  std::shared_ptr<Component> valve = Env().Valve();
  std::shared_ptr<KVNFluid2::Component> fluid;
  std::string sPhase;
  std::string sCalcInfo = "QQQQQQQQ";
  double dKv = std::pow(kOrificeM / 0.0076, 2);
  double dFlowKgs = 0;

  explicit Case(const char* sFluid) : fluid(Env().NewFluid(sFluid)) {
    dFlowKgs = valve->CalculateFlow(kTempK, kPress1Pa, kPress2Pa, kOrificeM, sPhase, sCalcInfo, *fluid);
  }
};

void BM_CalculateFlow(benchmark::State& state, const char* sFluid) {
  Case c(sFluid);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        c.valve->CalculateFlow(kTempK, kPress1Pa, kPress2Pa, kOrificeM, c.sPhase, c.sCalcInfo, *c.fluid));
  }
  mervane_bench::SetGoal(state, kFlowOrKvGoal);
}

void BM_CalculateKvUsingFlow(benchmark::State& state, const char* sFluid) {
  Case c(sFluid);
  for (auto _ : state) {
    benchmark::DoNotOptimize(c.valve->CalculateKvUsingFlow(kTempK, kPress1Pa, kPress2Pa, c.dFlowKgs, c.sPhase,
                                                           c.sCalcInfo, *c.fluid));
  }
  mervane_bench::SetGoal(state, kFlowOrKvGoal);
}

void BM_CalculatePress1(benchmark::State& state, const char* sFluid) {
  Case c(sFluid);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        c.valve->CalculatePress1(kTempK, kPress2Pa, c.dKv, c.dFlowKgs, c.sPhase, c.sCalcInfo, *c.fluid));
  }
  mervane_bench::SetGoal(state, kPress1Goal);
}

BENCHMARK_CAPTURE(BM_CalculateFlow, N2, "N2")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CalculateFlow, H2O, "H2O")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CalculateKvUsingFlow, N2, "N2")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CalculateKvUsingFlow, H2O, "H2O")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CalculatePress1, N2, "N2")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CalculatePress1, H2O, "H2O")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace KVNControlValve2

BENCHMARK_MAIN();
