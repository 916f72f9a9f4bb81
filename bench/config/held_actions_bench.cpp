// The user's activation of a fluidset and write of a fluidset through the configuration engine, with
// the instrument held in its safe state, as the main window and the fluidset editor run them: the
// connection check before each, the action, and the reads of the controller and valve output that
// tell whether the instrument still idles; with the real driver against the simulated gas
// controller on a line paced as 38400 baud and set up as the program sets it up (processes and
// parameters chained). The engine connected to the instrument, with the instrument in its safe state,
// is made once outside the timing, and the written fluidset is read before each write, outside it too,
// as the connection reads it before the user writes. Beside the time stand the
// telegrams, the bytes each way, their wire time and the time's ratio to the wire time. Goal: twice
// the wire time.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "automation/bindings.h"
#include "automation/class_registry.h"
#include "automation/headless_event_pump.h"
#include "bench/bus/line_counters.h"
#include "bench/config/paced_engine_bench.h"
#include "bench/conversion/quiet_sample_environment.h"
#include "config/application.h"

namespace KVNFluidConfigDLL {
namespace {

constexpr std::int32_t kWrittenSlot = 1;

struct HeldEnvironment : KVNMultiFluidDLL::bench::QuietSampleEnvironment {
  HeldEnvironment() {
    if (sText.empty()) sText = bus.sError();
    if (sText.empty()) sText = bus.SetChaining(true);
    if (sText.empty()) {
      bus.simulator().SetValue(bench::kNode, "InitReset", std::int64_t{0});
      bus.simulator().WithSimulator([](instrument_sim::Simulator& s) {
        s.Node(bench::kNode).SetValue("FluidSetProperties", std::int64_t{1}, {kWrittenSlot, -1});
      });
    }
    engine->lApp(1);
    if (sText.empty()) sText = engine->ClassInitialize(quiet);
    std::string sWarning;
    const auto step = [&](const std::string& sError) {
      if (sText.empty()) sText = sError.empty() ? sWarning : sError;
    };
    if (sText.empty()) step(engine->DetermineInstrumentProperties(&bus.conversation(), sWarning));
    if (sText.empty()) step(engine->ReadInstrumentData(&bus.conversation(), sWarning));
    if (sText.empty()) step(engine->EnterInstrumentSafeState(&bus.conversation(), sWarning));
  }

  // The written fluidset read as the connection reads it, before each write: a write forgets what
  // was read of its fluidset, and the read before the next one would otherwise go over the line.
  std::string ReadWritten() {
    std::string sWarning;
    const std::string sError = engine->ReadFluidset(&bus.conversation(), kWrittenSlot, sWarning);
    return sError.empty() ? sWarning : sError;
  }

  // Activates the other of fluidsets 1 and 2, so that every activation changes the one measured with.
  std::string Activate() {
    std::string sWarning;
    lNext_ = lNext_ == 0 ? 1 : 0;
    const std::string sError = engine->ActivateFluidset(&bus.conversation(), lNext_, sWarning);
    return sError.empty() ? sWarning : sError;
  }

  std::string Write() {
    std::string sWarning;
    const std::string sError = engine->WriteFluidset(&bus.conversation(), kWrittenSlot, sWarning);
    return sError.empty() ? sWarning : sError;
  }

  automation::ScopedBinding<automation::EventPump> pump{std::make_shared<automation::HeadlessEventPump>()};
  bench::SimulatorBus bus{TALNET32_PATH, bench::kPace};
  std::shared_ptr<Application> engine = automation::CreateObject<Application>(Application::kName);

 private:
  std::int32_t lNext_ = 0;
};

using HeldAction = std::string (HeldEnvironment::*)();

void MeasureHeld(benchmark::State& state, HeldAction prepare, HeldAction action) {
  HeldEnvironment environment;
  if (!environment.sText.empty()) return state.SkipWithError(environment.sText.c_str());
  mervane_bench::MeasureOnLine(
      state, environment.bus.simulator(), bench::kPace.uBaudRate, bench::kGoalToWireTime,
      [&] { return prepare == nullptr ? std::string() : (environment.*prepare)(); },
      [&] { return (environment.*action)(); });
}

void BM_HeldActivation(benchmark::State& state) { MeasureHeld(state, nullptr, &HeldEnvironment::Activate); }
void BM_HeldFluidsetWrite(benchmark::State& state) {
  MeasureHeld(state, &HeldEnvironment::ReadWritten, &HeldEnvironment::Write);
}

BENCHMARK(BM_HeldActivation)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeldFluidsetWrite)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace KVNFluidConfigDLL
