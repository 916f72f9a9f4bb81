// Reading a fluidset-sized group of parameters through the conversation, the real driver and
// the simulated instrument at 38400 baud: one by one, and as groups of reads queued together.
// Reports the time per parameter and that time in byte times of the line (10 bits a byte).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bus/messaging/parameter_table.h"
#include "tests/bus/messaging/simulator_bus.h"

namespace KVNBusComTalnetDLL::testing {
namespace {

constexpr std::size_t kGroupSize = 60;
constexpr double kByteTimeMs = 10.0 * 1000.0 / SimulatorBus::kBaudrate;

SimulatorBus& Bus() {
  static SimulatorBus bus(TALNET32_PATH);
  return bus;
}

// The first named instrument parameters beyond the node's own addresses (process 0).
std::vector<std::string> FluidsetGroup() {
  std::vector<std::string> names;
  for (const ParameterTableRow& row : ParameterTable::Rows()) {
    if (row.sName.empty() || row.bytProc == 0) continue;
    names.emplace_back(row.sName);
    if (names.size() == kGroupSize) break;
  }
  return names;
}

void Report(benchmark::State& state, std::chrono::steady_clock::duration elapsed, std::size_t parameters) {
  const double msPerParameter = std::chrono::duration<double, std::milli>(elapsed).count() / parameters;
  state.counters["ms_per_parameter"] = msPerParameter;
  state.counters["byte_times_per_parameter"] = msPerParameter / kByteTimeMs;
}

void BM_ReadOneByOne(benchmark::State& state) {
  if (!Bus().sError().empty()) return state.SkipWithError(Bus().sError().c_str());
  const std::vector<std::string> names = FluidsetGroup();
  std::chrono::steady_clock::duration elapsed{};
  std::size_t parameters = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& name : names) {
      std::string sError;
      benchmark::DoNotOptimize(Bus().conversation().ReadDataDirect(name, sError));
      if (!sError.empty()) return state.SkipWithError((name + ": " + sError).c_str());
    }
    elapsed += std::chrono::steady_clock::now() - start;
    parameters += names.size();
  }
  Report(state, elapsed, parameters);
}

void BM_ReadAsGroups(benchmark::State& state) {
  if (!Bus().sError().empty()) return state.SkipWithError(Bus().sError().c_str());
  const std::vector<std::string> names = FluidsetGroup();
  const auto groupSize = static_cast<std::size_t>(state.range(0));
  std::chrono::steady_clock::duration elapsed{};
  std::size_t parameters = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t first = 0; first < names.size(); first += groupSize) {
      const std::vector<std::string> group(names.begin() + first,
                                           names.begin() + std::min(first + groupSize, names.size()));
      std::string sError;
      benchmark::DoNotOptimize(Bus().conversation().ReadDataDirectMultiple(group, sError));
      if (!sError.empty()) return state.SkipWithError(sError.c_str());
    }
    elapsed += std::chrono::steady_clock::now() - start;
    parameters += names.size();
  }
  Report(state, elapsed, parameters);
}

BENCHMARK(BM_ReadOneByOne)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAsGroups)->Arg(10)->Arg(kGroupSize)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace KVNBusComTalnetDLL::testing

BENCHMARK_MAIN();
