// One whole fluidset (curve, capacity unit types, properties, mixture and single parameters)
// written and read through the fieldbus component at 38400 baud against the simulated
// instrument. Reports the time per parameter moved and its ratio to the line time of the frames
// the host sent (10 bits a byte).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "automation/class_registry.h"
#include "datamodel/fluid_set.h"
#include "fieldbus_io/application.h"
#include "fieldbus_io/capability_word.h"
#include "fieldbus_io/register_classes.h"
#include "tests/fieldbus_io/simulator_environment.h"
#include "tools/instrument-sim/frame.h"
#include "tools/instrument-sim/telegram.h"

namespace KVNMultiFluidWriteFB {
namespace {

using KVNBusComTalnetDLL::testing::SimulatorBus;

const automation::LinkedLibrary kFieldbusClasses(&RegisterClasses);
constexpr double kByteTimeMs = 10.0 * 1000.0 / SimulatorBus::kBaudrate;

struct Environment : testing::SimulatorEnvironment {
  std::shared_ptr<Application> application =
      automation::CreateObject<Application>("KVNMultiFluidWriteFB.Application");
  std::string sError = bus.sError().empty() ? application->CreateDebugObject("", "") : bus.sError();
  std::int32_t lInstrProp = 0;
};

Environment& Env() {
  static Environment environment;
  return environment;
}

KVNDataClassic::FluidSet Fluidset() {
  KVNDataClassic::FluidSet f;
  f.lFluidNr = 1;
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

// Parameters moved (one a telegram item) and the line time of the host's frames since the last
// call, in milliseconds.
std::pair<std::size_t, double> Traffic() {
  return Env().bus.simulator().WithSimulator([](instrument_sim::Simulator& simulator) {
    std::size_t uParameters = 0;
    std::size_t uBytes = 0;
    for (const auto& frame : simulator.ReceivedFrames()) {
      uBytes += instrument_sim::EncodeFrame(frame).size();
      const auto parsed = instrument_sim::ParseHostTelegram(frame.abyTelegram);
      if (parsed.telegram) uParameters += parsed.telegram->items.size();
    }
    simulator.ClearReceivedFrames();
    return std::pair{uParameters, uBytes * kByteTimeMs};
  });
}

template <typename Transfer>
void Run(benchmark::State& state, Transfer transfer) {
  Environment& env = Env();
  if (!env.sError.empty()) return state.SkipWithError(env.sError.c_str());
  std::string sWarning;
  env.application->DetermineInstrumentProperties(&env.bus.conversation(), env.lInstrProp, sWarning);
  Traffic();
  std::chrono::duration<double, std::milli> elapsed{};
  std::size_t uParameters = 0;
  double dLineMs = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const std::string sError = transfer(env, sWarning);
    elapsed += std::chrono::steady_clock::now() - start;
    if (!sError.empty()) return state.SkipWithError(sError.c_str());
    const auto [uMoved, dLine] = Traffic();
    uParameters += uMoved;
    dLineMs += dLine;
  }
  state.counters["parameters"] = static_cast<double>(uParameters) / static_cast<double>(state.iterations());
  state.counters["ms_per_parameter"] = elapsed.count() / static_cast<double>(uParameters);
  state.counters["ratio_to_line_time"] = elapsed.count() / dLineMs;
}

void BM_WriteFluidset(benchmark::State& state) {
  Run(state, [](Environment& env, std::string& sWarning) {
    KVNDataClassic::FluidSet f = Fluidset();
    return env.application->WriteFluidset(&env.bus.conversation(), env.lInstrProp, &f, sWarning);
  });
}

void BM_ReadFluidset(benchmark::State& state) {
  Run(state, [](Environment& env, std::string& sWarning) {
    KVNDataClassic::FluidSet f;
    f.lFluidNr = 1;
    return env.application->ReadFluidset(&env.bus.conversation(), env.lInstrProp, &f, sWarning);
  });
}

BENCHMARK(BM_WriteFluidset)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadFluidset)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace KVNMultiFluidWriteFB

BENCHMARK_MAIN();
