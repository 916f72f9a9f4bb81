// Reading through the conversation, the real driver and the simulated instrument on a line paced
// as 38400 baud: one float parameter, and a fluidset-sized group of parameters one by one and as
// one group with and without chaining. Each reports the time per parameter and its ratio to the
// wire time of the bytes the reads put on the line. Goal: 1.5 times the wire time.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bus/line_counters.h"
#include "bench/goal.h"
#include "bus/messaging/parameter_table.h"
#include "tests/bus/messaging/simulator_bus.h"

namespace KVNBusComTalnetDLL::testing {
namespace {

constexpr std::size_t kGroupSize = 60;
constexpr instrument_sim::LinePace kPace{.uBaudRate = SimulatorBus::kBaudrate};
constexpr double kGoalToWireTime = 1.5;

SimulatorBus& Bus() {
  static SimulatorBus bus(TALNET32_PATH, kPace);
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

// Runs `read` (which reads `parameters` parameters through the conversation it is given and gives
// the text of a failure) once per iteration on the line as chaining sets it, and reports the time
// the reads took (the iteration's time) against the line.
template <class Read>
void Measure(benchmark::State& state, bool bChaining, std::size_t parameters, Read read) {
  if (!Bus().sError().empty()) return state.SkipWithError(Bus().sError().c_str());
  if (const std::string sError = Bus().SetChaining(bChaining); !sError.empty())
    return state.SkipWithError(sError.c_str());
  const mervane_bench::LineRun run = mervane_bench::MeasureOnLine(
      state, Bus().simulator(), kPace.uBaudRate, kGoalToWireTime, [&] { return read(Bus().conversation()); });
  mervane_bench::ReportPerParameter(state, run.elapsed, state.iterations() * parameters,
                                    run.traffic.bytesToInstrument + run.traffic.bytesFromInstrument,
                                    SimulatorBus::kBaudrate);
}

void BM_ReadOneFloat(benchmark::State& state) {
  Measure(state, false, 1, [](IConversation& conversation) {
    std::string sError;
    benchmark::DoNotOptimize(conversation.ReadDataDirect("Capacity", sError));
    return sError;
  });
}

void BM_ReadFluidsetOneByOne(benchmark::State& state) {
  const std::vector<std::string> names = FluidsetGroup();
  Measure(state, false, names.size(), [&](IConversation& conversation) -> std::string {
    for (const std::string& name : names) {
      std::string sError;
      benchmark::DoNotOptimize(conversation.ReadDataDirect(name, sError));
      if (!sError.empty()) return name + ": " + sError;
    }
    return {};
  });
}

// Argument: chaining of processes and parameters in one telegram, off (0) or on (1).
void BM_ReadFluidsetAsOneGroup(benchmark::State& state) {
  const std::vector<std::string> names = FluidsetGroup();
  Measure(state, state.range(0) != 0, names.size(), [&](IConversation& conversation) {
    std::string sError;
    benchmark::DoNotOptimize(conversation.ReadDataDirectMultiple(names, sError));
    return sError;
  });
}

BENCHMARK(BM_ReadOneFloat)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFluidsetOneByOne)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFluidsetAsOneGroup)
    ->ArgName("chaining")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace KVNBusComTalnetDLL::testing

BENCHMARK_MAIN();
