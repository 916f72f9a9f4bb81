// Whole fluidsets (curve of 21 points, capacity unit types, properties, mixture and single
// parameters) written and read through the fieldbus component, the bus component and the real
// driver against the simulated instrument on a line paced as 38400 baud and set up as the program
// sets it up (processes and parameters chained): one fluidset, and all nine one after another. The time is
// that of the transfers alone; beside it stand the telegrams, the bytes each way, their wire time, the time's
// ratio to the wire time and the floor: the least time the queue's ticks and the conversation's polls allow
// for these calls and telegrams (call_floor.h). Goal: 1.5 times the wire time, or the floor and 5 % where the
// floor lies above.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "automation/class_registry.h"
#include "bench/bus/call_floor.h"
#include "bench/goal.h"
#include "datamodel/fluid_set.h"
#include "fieldbus_io/application.h"
#include "fieldbus_io/register_classes.h"
#include "tests/fieldbus_io/simulator_environment.h"

namespace KVNMultiFluidWriteFB {
namespace {

using KVNBusComTalnetDLL::testing::SimulatorBus;
using Milliseconds = std::chrono::duration<double, std::milli>;

const automation::LinkedLibrary kFieldbusClasses(&RegisterClasses);
constexpr instrument_sim::LinePace kPace{.uBaudRate = SimulatorBus::kBaudrate};
constexpr double kGoalToWireTime = 1.5;
constexpr double kGoalAboveFloor = 1.05;
constexpr std::int32_t kFluidsets = 9;

struct Environment : testing::SimulatorEnvironment {
  Environment() : SimulatorEnvironment(kPace) {}
  std::shared_ptr<Application> application =
      automation::CreateObject<Application>("KVNMultiFluidWriteFB.Application");
  std::string sError = bus.sError().empty() ? application->CreateDebugObject("", "") : bus.sError();
  std::int32_t lInstrProp = 0;
  bool bPrepared = false;

  std::string Prepare();
};

Environment& Env() {
  static Environment environment;
  return environment;
}

KVNDataClassic::FluidSet Fluidset(std::int32_t lFluidNr) {
  KVNDataClassic::FluidSet f;
  f.lFluidNr = lFluidNr;
  f.lFluidSetProp = 1;
  f.sCapUnit = "ln/min";
  f.sFluid = "N2";
  f.sInfo = "SSSSSSSS";
  std::string sWarning;
  for (int i = 0; i < 21; ++i) f.AddLUTElement(i + 0.5, 10.0 * i + 1.0, sWarning);
  f.SetCapUnitType("Volume Flow", 1.25, 20.0, 1.0);
  f.SetCapUnitType("Normal Volume Flow", 1.25, 0.0, 1.0);
  f.dKp = 1.0;
  f.dTi = 1.0;
  f.dCapacity = 100.0;
  f.dTempPotM = -1.0;
  return f;
}

// A transfer of the fluidset numbered lFluidNr; the text of a failure or a warning.
using Transfer = std::string (*)(Environment&, KVNBusComTalnetDLL::IConversation&, std::int32_t lFluidNr);

std::string Write(Environment& env, KVNBusComTalnetDLL::IConversation& conversation, std::int32_t lFluidNr) {
  KVNDataClassic::FluidSet f = Fluidset(lFluidNr);
  std::string sWarning;
  const std::string sError = env.application->WriteFluidset(&conversation, env.lInstrProp, &f, sWarning);
  return sError.empty() ? sWarning : sError;
}

std::string Read(Environment& env, KVNBusComTalnetDLL::IConversation& conversation, std::int32_t lFluidNr) {
  KVNDataClassic::FluidSet f;
  f.lFluidNr = lFluidNr;
  std::string sWarning;
  const std::string sError = env.application->ReadFluidset(&conversation, env.lInstrProp, &f, sWarning);
  if (!sError.empty() || !sWarning.empty()) return sError.empty() ? sWarning : sError;
  return f.lLUTElementCount() == 21 ? std::string() : "the curve did not come back whole";
}

// Probes the instrument and, once, writes every fluidset, so that each is enabled and holds a
// whole curve whichever benchmark runs first; the text of a failure.
std::string Environment::Prepare() {
  if (!sError.empty() || bPrepared) return sError;
  // As the bus driver component sets the line up for the program: both chaining switches on, so
  // that the reads of a group share a telegram.
  sError = bus.SetChaining(true);
  if (!sError.empty()) return sError;
  std::string sWarning;
  application->DetermineInstrumentProperties(&bus.conversation(), lInstrProp, sWarning);
  for (std::int32_t lFluidNr = 0; lFluidNr < kFluidsets && sError.empty(); ++lFluidNr)
    sError = Write(*this, bus.conversation(), lFluidNr);
  bPrepared = true;
  return sError;
}

// Runs `transfer` on the first range(0) fluidsets once per iteration.
void Measure(benchmark::State& state, Transfer transfer) {
  Environment& env = Env();
  if (!env.sError.empty()) return state.SkipWithError(env.sError.c_str());
  if (const std::string sError = env.Prepare(); !sError.empty()) return state.SkipWithError(sError.c_str());
  const auto count = static_cast<std::int32_t>(state.range(0));
  Milliseconds elapsed{};
  mervane_bench::LineTraffic traffic;
  for (auto _ : state) {
    mervane_bench::CallLog log(env.bus.conversation(), env.bus.simulator(), kPace);
    const auto start = std::chrono::steady_clock::now();
    for (std::int32_t lFluidNr = 0; lFluidNr < count; ++lFluidNr) {
      if (const std::string sError = transfer(env, log, lFluidNr); !sError.empty())
        return state.SkipWithError(sError.c_str());
    }
    const Milliseconds took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(std::chrono::duration<double>(took).count());
    elapsed += took;
    traffic += log.Traffic();
  }
  const auto iterations = static_cast<double>(state.iterations());
  const Milliseconds wire = Milliseconds(traffic.WireTime(kPace.uBaudRate)) / iterations;
  const Milliseconds floor = Milliseconds(traffic.floor) / iterations;
  state.counters["telegrams"] = static_cast<double>(traffic.telegrams) / iterations;
  state.counters["bytes_to_instrument"] = static_cast<double>(traffic.bytesToInstrument) / iterations;
  state.counters["bytes_from_instrument"] = static_cast<double>(traffic.bytesFromInstrument) / iterations;
  state.counters["wire_ms"] = wire.count();
  state.counters["floor_ms"] = floor.count();
  state.counters["ratio_to_wire"] = elapsed.count() / iterations / wire.count();
  state.counters["floor_ratio_to_wire"] = floor / wire;
  mervane_bench::SetGoal(state, std::max(kGoalToWireTime * wire, kGoalAboveFloor * floor));
}

void BM_WriteFluidsets(benchmark::State& state) { Measure(state, Write); }
void BM_ReadFluidsets(benchmark::State& state) { Measure(state, Read); }

BENCHMARK(BM_WriteFluidsets)
    ->ArgName("fluidsets")
    ->Arg(1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFluidsets)
    ->ArgName("fluidsets")
    ->Arg(kFluidsets)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFluidsets)
    ->ArgName("fluidsets")
    ->Arg(1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFluidsets)
    ->ArgName("fluidsets")
    ->Arg(kFluidsets)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace KVNMultiFluidWriteFB

BENCHMARK_MAIN();
