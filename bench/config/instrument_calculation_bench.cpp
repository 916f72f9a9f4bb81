// The fluidset editor's calculation on a family instrument, which converts the fluidset itself:
// what the calculation asks of the configuration engine over the bus (the conversion in the
// instrument, which writes the prepared fluidset into the edited one, reads its diagnostic words and
// reads the converted fluidset back, and the diagnostic read the editor adds), with the real driver
// against the simulated instrument on a line paced as 38400 baud and set up as the program sets it
// up (processes and parameters chained). The instrument, a "ZJ-" model with sensor 463 holding the
// sample gas controller's air in its edited and source fluidsets, and the engine connected to it
// are made once outside the timing; the scratch slot is prepared again before each calculation,
// outside the timing too, as the editor prepares it when it loads. Beside the time stand the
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
#include "bench/goal.h"
#include "config/application.h"
#include "config/register_classes.h"
#include "conversion/application.h"
#include "datamodel/data.h"
#include "datamodel/fluid_set.h"
#include "datamodel/fluid_set_copy.h"
#include "tests/bus/messaging/simulator_bus.h"
#include "tests/conversion/sample_instruments.h"
#include "tools/instrument-sim/family_controller.h"

namespace KVNFluidConfigDLL {
namespace {

using bench::kGoalToWireTime;
using bench::kNode;
using bench::kPace;
using bench::SimulatorBus;
using KVNMultiFluidDLL::testing::GasController;

constexpr std::int32_t kEdited = 0;
constexpr std::int32_t kSource = 8;
constexpr std::int32_t kScratch = KVNDataClassic::Data::kFluidsetIndexTmp;
constexpr std::int32_t kSetByCustomer = 1;
constexpr std::int32_t kSourceKind = 5;

struct Environment : KVNMultiFluidDLL::bench::QuietSampleEnvironment {
  Environment() {
    if (sText.empty()) sText = bus.sError();
    if (sText.empty()) sText = bus.SetChaining(true);
    if (sText.empty()) MakeFamilyInstrument();
    engine->lApp(1);
    if (sText.empty()) sText = engine->ClassInitialize(quiet);
    if (sText.empty()) sText = engine->InitializeConversion("DDDDDDDD");
    std::string sWarning;
    if (sText.empty()) sText = engine->DetermineInstrumentProperties(&bus.conversation(), sWarning);
    if (sText.empty()) sText = engine->ReadInstrumentData(&bus.conversation(), sWarning);
    if (sText.empty()) sText = WriteSampleAir(kEdited, kSetByCustomer);
    if (sText.empty()) sText = WriteSampleAir(kSource, kSourceKind);
    // The editor's load has read the edited fluidset, so the calculation need not read it first.
    if (sText.empty()) sText = engine->ReadFluidset(&bus.conversation(), kEdited, sWarning);
    if (sText.empty()) sText = sWarning;
  }

  // The family instrument as the simulator plays it, with the conversion of its own it plays.
  void MakeFamilyInstrument() {
    instrument_sim::PtySimulator& simulator = bus.simulator();
    simulator.SetValue(kNode, "InitReset", std::int64_t{0});
    simulator.WithSimulator(
        [](instrument_sim::Simulator& s) { instrument_sim::FamilyController::Equip(s.Node(kNode)); });
  }

  // The sample's air written into a slot of the instrument as a fluidset of that kind.
  std::string WriteSampleAir(std::int32_t lSlot, std::int32_t lFluidSetProp) {
    std::string sWarning;
    KVNDataClassic::CopyFluidSetData(sample, GasController::kAirSlot, engine->oData(), lSlot, sWarning);
    if (!sWarning.empty()) return sWarning;
    auto& fs = *engine->oData()->aoFluidSets(lSlot);
    fs.lFluidSetProp = lFluidSetProp;
    fs.dCapMin = 0.1;
    fs.dCapMax = 2.6;
    const std::string sError = engine->WriteFluidset(&bus.conversation(), lSlot, sWarning);
    return sError.empty() ? sWarning : sError;
  }

  // Slot 9 as the editor prepares it for the edited fluidset: a copy of the source fluidset.
  std::string PrepareScratch() {
    std::string sWarning;
    engine->CopyFluidSetData(kSource, kScratch, sWarning);
    engine->oData()->aoFluidSets(kScratch)->lFluidNr = kEdited;
    return sWarning;
  }

  // The editor's calculation for argon in ln/min; the text of a failure. The valve range the
  // simulated instrument leaves is not the one the conversion service calculates: the warning that
  // says so is the editor's to show, and the calculation's bus work is done by then.
  std::string Calculate() {
    const std::size_t uConvertedBefore = Converted();
    std::string sWarning;
    std::string sError =
        engine->ConvertFluidset(&bus.conversation(), kSource, kScratch, "Ar", "ln/min", sWarning);
    if (!sError.empty()) return sError;
    if (Converted() != uConvertedBefore + 1)
      return "the instrument did not convert the fluidset: " + sWarning;
    std::string sDiagnostic;
    sError = engine->ReadDiagnostic(&bus.conversation(), kEdited, sWarning, sDiagnostic);
    return sError.empty() ? sWarning : sError;
  }

  std::size_t Converted() {
    return bus.simulator().WithSimulator(
        [](instrument_sim::Simulator& s) { return s.Node(kNode).ConvertedFluidsets().size(); });
  }

  automation::ScopedBinding<automation::EventPump> pump{std::make_shared<automation::HeadlessEventPump>()};
  SimulatorBus bus{TALNET32_PATH, kPace};
  std::shared_ptr<KVNDataClassic::Data> sample = GasController::Make();
  std::shared_ptr<Application> engine = automation::CreateObject<Application>(Application::kName);
};

void BM_InstrumentCalculation(benchmark::State& state) {
  Environment environment;
  if (!environment.sText.empty()) return state.SkipWithError(environment.sText.c_str());
  mervane_bench::MeasureOnLine(
      state, environment.bus.simulator(), kPace.uBaudRate, kGoalToWireTime,
      [&] { return environment.PrepareScratch(); }, [&] { return environment.Calculate(); });
}

BENCHMARK(BM_InstrumentCalculation)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace KVNFluidConfigDLL

BENCHMARK_MAIN();
