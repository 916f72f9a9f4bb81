// A flow of nitrogen from ln/min to kg/s, the normal density calculated by the engine at every
// call, and the actual density of the same fluid. A curve or a capacity table in another unit
// converts some hundred values at once, which should take no longer than a click's answer.
// Goals: 100 us for a conversion, 10 us for the actual density.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/goal.h"
#include "fluidobject/fluid.h"
#include "fluidobject/unit.h"
#include "tests/fluidobject/oxal3_test_environment.h"

namespace Oxal3 {
namespace {

// The test environment (temporary folders, databases, the library's copy) for the whole run, with
// the log as the program has it by default: off. (With every category on, as the tests have it,
// each unit record the catalogue makes and ends writes its lines to the log file.)
struct Environment : testing::Oxal3Test {
  Environment() {
    temp_.Write("app/Mervane.ini", "[Log Settings]\nEnable=False\n");
    oDebug->ClassInitialize(setting);
    factory = NewFactory();
  }
  void TestBody() override {}

  std::shared_ptr<Application> factory;
};

Environment& Env() {
  static Environment environment;
  return environment;
}

struct Nitrogen {
  std::shared_ptr<Fluid> fluid = Env().factory->NewFluid();
  std::shared_ptr<Unit> unit = Env().factory->NewUnit();

  Nitrogen() {
    fluid->sFluid("N2");
    fluid->bGasInstrument(true);
    fluid->dTemp(20);
    fluid->sTempUnit("°C");
    fluid->dPress(3);
  }
  ~Nitrogen() {
    Env().factory->TerminateUnit(unit);
    Env().factory->TerminateFluid(fluid);
  }
  Nitrogen(const Nitrogen&) = delete;
  Nitrogen& operator=(const Nitrogen&) = delete;
};

void BM_ConvertFlowUnitNormalLitresPerMinute(benchmark::State& state) {
  Nitrogen n2;
  for (auto _ : state) {
    double dValue = 100;
    benchmark::DoNotOptimize(n2.unit->ConvertFlowUnit("ln/min", dValue, true, n2.fluid));
    benchmark::DoNotOptimize(dValue);
  }
  double dValue = 100;
  if (!n2.unit->ConvertFlowUnit("ln/min", dValue, true, n2.fluid).empty())
    state.SkipWithError("no conversion");
  mervane_bench::SetGoal(state, std::chrono::microseconds(100));
}

void BM_GetDensityActual(benchmark::State& state) {
  Nitrogen n2;
  for (auto _ : state) {
    double dDensity = 0;
    n2.fluid->GetDensityActual(dDensity);
    benchmark::DoNotOptimize(dDensity);
  }
  double dDensity = 0;
  n2.fluid->GetDensityActual(dDensity);
  if (!(dDensity > 0)) state.SkipWithError("no density");
  mervane_bench::SetGoal(state, std::chrono::microseconds(10));
}

BENCHMARK(BM_ConvertFlowUnitNormalLitresPerMinute)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetDensityActual)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Oxal3

BENCHMARK_MAIN();
