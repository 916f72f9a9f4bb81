// Push and Pop run on entry and exit of nearly every procedure of the system, so a pair must stay
// well below the cost of any procedure worth tracing. Goal: 1 us a pair.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/goal.h"
#include "diagnostics/application.h"

namespace {

void BM_PushPopUnderOpenFrames(benchmark::State& state) {
  KVNDebugDLL::Application debug;
  for (std::int64_t i = 0; i < state.range(0); ++i) debug.Push("modMain", "Caller");
  for (auto _ : state) {
    const std::int32_t id = debug.Push("clsCalc", "Calculate");
    benchmark::DoNotOptimize(debug.Pop(id));
  }
  mervane_bench::SetGoal(state, std::chrono::microseconds(1));
}
BENCHMARK(BM_PushPopUnderOpenFrames)->Arg(10)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
