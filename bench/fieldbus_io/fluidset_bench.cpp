// Whole fluidsets (curve of 21 points, capacity unit types, properties, mixture and single
// parameters) written and read through the fieldbus component, the bus component and the real
// driver against the simulated instrument on a line paced as 38400 baud and set up as the program
// sets it up (processes and parameters chained): one fluidset, and all nine one after another. The
// time is that of the transfers alone; beside it stand the telegrams, the bytes each way, their
// wire time and the time's ratio to the wire time. Goal: 1.5 times the wire time.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "automation/class_registry.h"
#include "bench/bus/line_counters.h"
#include "bench/goal.h"
#include "datamodel/fluid_set.h"
#include "fieldbus_io/application.h"
#include "fieldbus_io/register_classes.h"
#include "tests/fieldbus_io/simulator_environment.h"

namespace KVNMultiFluidWriteFB {
namespace {

using KVNBusComTalnetDLL::testing::SimulatorBus;

const automation::LinkedLibrary kFieldbusClasses(&RegisterClasses);
constexpr instrument_sim::LinePace kPace{.uBaudRate = SimulatorBus::kBaudrate};
constexpr double kGoalToWireTime = 1.5;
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
  mervane_bench::MeasureOnLine(state, env.bus.simulator(), kPace.uBaudRate, kGoalToWireTime, [&] {
    for (std::int32_t lFluidNr = 0; lFluidNr < count; ++lFluidNr) {
      if (std::string sError = transfer(env, env.bus.conversation(), lFluidNr); !sError.empty())
        return sError;
    }
    return std::string();
  });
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
