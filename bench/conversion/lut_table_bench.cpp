// The instrument's own 100-entry table, computed from a 21-point look-up table and a polynomial and
// read backwards, as the look-up-table method does for the capacity point of each conversion. A
// whole table conversion should take no more than 5 ms; the emulated table is one small part of it.
// Goals: 100 us for a table, 1 us for a look-up.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/goal.h"
#include "conversion/cls_lut_table.h"

namespace KVNMultiFluidDLL {
namespace {

// A sensor curve of 21 points, its flow bending over the signal.
struct Curve {
  BoundedDoubles adX{0, {}};
  BoundedDoubles adY{0, {}};
  BoundedDoubles adPolynome{0, {0, 1, 0, 0}};

  Curve() {
    for (int i = 0; i < clsLUTtable::kPoints; ++i) {
      const double dSignal = 0.25 * i;
      adX.adValues.push_back(dSignal);
      adY.adValues.push_back(1e-5 * dSignal * (1 + 0.05 * dSignal));
    }
  }
};

void BM_WriteLut(benchmark::State& state) {
  const Curve curve;
  bool bRising = false;
  for (auto _ : state) {
    clsLUTtable table;
    bRising = table.write_lut(curve.adX, curve.adY, curve.adPolynome);
    benchmark::DoNotOptimize(table);
  }
  if (!bRising) state.SkipWithError("the table does not rise");
  mervane_bench::SetGoal(state, std::chrono::microseconds(100));
}

void BM_InverseLookup(benchmark::State& state) {
  const Curve curve;
  clsLUTtable table;
  if (!table.write_lut(curve.adX, curve.adY, curve.adPolynome))
    state.SkipWithError("the table does not rise");
  double dFlowKgs = 0;
  for (auto _ : state) {
    dFlowKgs = dFlowKgs < 3e-5 ? dFlowKgs + 1e-7 : 0;
    benchmark::DoNotOptimize(table.perform_lut_linearization_inv(dFlowKgs));
  }
  mervane_bench::SetGoal(state, std::chrono::microseconds(1));
}

BENCHMARK(BM_WriteLut)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InverseLookup)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace KVNMultiFluidDLL

BENCHMARK_MAIN();
