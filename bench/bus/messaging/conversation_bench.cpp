// Reading through the conversation, the real driver and the simulated instrument on a line paced
// as 38400 baud: one float parameter, and a fluidset-sized group of parameters one by one and as
// one group with and without chaining. Each reports the time per parameter and its ratio to the
// wire time of the bytes the reads put on the line; what is left above the wire time is the
// queue's waits and the driver's turns.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/bus/line_counters.h"
#include "bus/messaging/parameter_table.h"
#include "tests/bus/messaging/simulator_bus.h"

namespace KVNBusComTalnetDLL::testing {
namespace {

constexpr std::size_t kGroupSize = 60;

SimulatorBus& Bus() {
  static SimulatorBus bus(TALNET32_PATH, instrument_sim::LinePace{.uBaudRate = SimulatorBus::kBaudrate});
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

// Runs `read` (which reads `parameters` parameters and gives the text of a failure) once per
// iteration on the line as chaining sets it, and reports the time it took against the line.
template <class Read>
void Measure(benchmark::State& state, bool bChaining, std::size_t parameters, Read read) {
  if (!Bus().sError().empty()) return state.SkipWithError(Bus().sError().c_str());
  if (const std::string sError = Bus().SetChaining(bChaining); !sError.empty())
    return state.SkipWithError(sError.c_str());
  std::chrono::steady_clock::duration elapsed{};
  std::uint64_t lineBytes = 0;
  for (auto _ : state) {
    const std::uint64_t bytesBefore = mervane_bench::LineBytes(Bus().simulator());
    const auto start = std::chrono::steady_clock::now();
    if (const std::string sError = read(); !sError.empty()) return state.SkipWithError(sError.c_str());
    elapsed += std::chrono::steady_clock::now() - start;
    lineBytes += mervane_bench::LineBytes(Bus().simulator()) - bytesBefore;
  }
  mervane_bench::ReportPerParameter(state, elapsed, state.iterations() * parameters, lineBytes,
                                    SimulatorBus::kBaudrate);
}

void BM_ReadOneFloat(benchmark::State& state) {
  Measure(state, false, 1, [] {
    std::string sError;
    benchmark::DoNotOptimize(Bus().conversation().ReadDataDirect("Capacity", sError));
    return sError;
  });
}

void BM_ReadFluidsetOneByOne(benchmark::State& state) {
  const std::vector<std::string> names = FluidsetGroup();
  Measure(state, false, names.size(), [&]() -> std::string {
    for (const std::string& name : names) {
      std::string sError;
      benchmark::DoNotOptimize(Bus().conversation().ReadDataDirect(name, sError));
      if (!sError.empty()) return name + ": " + sError;
    }
    return {};
  });
}

// Argument: chaining of processes and parameters in one telegram, off (0) or on (1).
void BM_ReadFluidsetAsOneGroup(benchmark::State& state) {
  const std::vector<std::string> names = FluidsetGroup();
  Measure(state, state.range(0) != 0, names.size(), [&] {
    std::string sError;
    benchmark::DoNotOptimize(Bus().conversation().ReadDataDirectMultiple(names, sError));
    return sError;
  });
}

BENCHMARK(BM_ReadOneFloat)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFluidsetOneByOne)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFluidsetAsOneGroup)
    ->ArgName("chaining")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace KVNBusComTalnetDLL::testing

BENCHMARK_MAIN();
