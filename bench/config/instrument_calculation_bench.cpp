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

namespace KVNFluidConfigDLL {
namespace {

using KVNBusComTalnetDLL::testing::SimulatorBus;
using KVNMultiFluidDLL::testing::GasController;

const automation::LinkedLibrary kConfigClasses(&KVNFluidConfigDLL::RegisterClasses);

constexpr instrument_sim::LinePace kPace{.uBaudRate = SimulatorBus::kBaudrate};
constexpr double kGoalToWireTime = 2.0;
constexpr std::uint8_t kNode = SimulatorBus::kNode;
constexpr std::int32_t kEdited = 0;
constexpr std::int32_t kSource = 8;
constexpr std::int32_t kScratch = KVNDataClassic::Data::kFluidsetIndexTmp;
constexpr std::int32_t kSetByCustomer = 1;
constexpr std::int32_t kSourceKind = 5;
// The instrument's parameter that marks a family instrument, which converts fluidsets itself.
constexpr std::int32_t kConvertsInInstrumentNr = 345;
constexpr std::int64_t kFamilySensorCode = 463;
// What the instrument's own conversion leaves in the fluidset: capacity range, capacity, and the
// valve's range (ln/min).
constexpr std::int32_t kCapacityNr = 21;
constexpr std::int32_t kCapacityMinimumNr = 247;
constexpr std::int32_t kCapacityMaximumNr = 248;
constexpr std::int32_t kValveMinNr = 357;
constexpr std::int32_t kValveMaxNr = 358;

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

  void MakeFamilyInstrument() {
    instrument_sim::PtySimulator& simulator = bus.simulator();
    simulator.SetValue(kNode, "InitReset", std::int64_t{0});
    simulator.SetValue(kNode, "KVNModel", std::string("ZJ-E6CV"));
    simulator.SetValue(kNode, "SensorCode", kFamilySensorCode);
    simulator.SetValue(kNode, "RestrictionCode", std::int64_t{GasController::kRestrictionCode});
    simulator.SetValue(kNode, "RestrictionNxP", std::int64_t{GasController::kNxP});
    simulator.SetValue(kNode, "Seals", std::string("V,V"));
    simulator.SetValue(kNode, "Orifice", GasController::kOrificeMm);
    simulator.SetValue(kNode, "ValveCode", std::int64_t{GasController::kValveCode});
    simulator.WithSimulator([](instrument_sim::Simulator& s) {
      s.Node(kNode).SetPresent(kConvertsInInstrumentNr, true);
      s.Node(kNode).SetOwnConversion({{{kCapacityMinimumNr, 0.2},
                                       {kCapacityMaximumNr, 2.4},
                                       {kCapacityNr, 2.0},
                                       {kValveMinNr, 0.1},
                                       {kValveMaxNr, 2.6}}});
    });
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
