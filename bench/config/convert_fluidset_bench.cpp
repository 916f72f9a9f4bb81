// A fluidset converted in the PC through the configuration engine: the sample gas controller's
// 21-point nitrogen fluidset for argon, the engine, the conversion service and its fluid-object
// component made once outside the timing; the scratch slot is prepared again before each
// conversion, outside the timing too, as the fluidset editor prepares it. The engine adds its
// stamp and the capacity range to the service's own conversion (KVNMultiFluidDLL_conversion_bench).
// Goal: 10 ms per conversion.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "automation/class_registry.h"
#include "bench/conversion/quiet_sample_environment.h"
#include "bench/goal.h"
#include "config/application.h"
#include "config/register_classes.h"
#include "conversion/application.h"
#include "datamodel/data.h"
#include "datamodel/fluid_set.h"
#include "tests/conversion/sample_instruments.h"

namespace KVNFluidConfigDLL {
namespace {

const automation::LinkedLibrary kConfigClasses(&KVNFluidConfigDLL::RegisterClasses);

using KVNMultiFluidDLL::testing::GasController;

constexpr std::int32_t kSourcePosition = 8;
constexpr std::int32_t kScratch = 9;
constexpr std::int32_t kTablePoints = 21;

// The engine over the controller's data object, its nitrogen fluidset in the source position.
struct Environment : KVNMultiFluidDLL::bench::QuietSampleEnvironment {
  Environment() {
    engine->lApp(1);
    if (sText.empty()) sText = engine->ClassInitialize(quiet);
    if (sText.empty()) sText = service->ClassInitialize(quiet);
    if (sText.empty()) service->CopyFluidSetData(data, GasController::kNitrogenSlot, kSourcePosition, sText);
    if (sText.empty()) service->CopyCalData(data, GasController::kNitrogenSlot, kSourcePosition, sText);
    engine->oData(data);
    if (sText.empty()) sText = engine->InitializeConversion("DDDDDDDD");
  }
  // Slot 9 as the fluidset editor prepares it; "" or what went wrong.
  std::string PrepareScratch() {
    std::string sWarning;
    engine->CopyFluidSetData(kSourcePosition, kScratch, sWarning);
    data->aoFluidSets(kScratch)->lFluidNr = 3;
    return sWarning;
  }

  std::shared_ptr<KVNDataClassic::Data> data = GasController::Make();
  std::shared_ptr<KVNMultiFluidDLL::Application> service =
      automation::CreateObject<KVNMultiFluidDLL::Application>(KVNMultiFluidDLL::Application::kName);
  std::shared_ptr<Application> engine = automation::CreateObject<Application>(Application::kName);
};

void BM_ConvertFluidset(benchmark::State& state) {
  Environment environment;
  if (!environment.sText.empty()) state.SkipWithError(environment.sText.c_str());
  std::string sResult;
  std::string sWarning;
  for (auto _ : state) {
    state.PauseTiming();
    sResult = environment.PrepareScratch();
    state.ResumeTiming();
    sWarning.clear();
    sResult +=
        environment.engine->ConvertFluidset(nullptr, kSourcePosition, kScratch, "Ar", "ln/min", sWarning);
    benchmark::DoNotOptimize(sResult);
  }
  if (!sResult.empty()) state.SkipWithError(sResult.c_str());
  if (!sWarning.empty()) state.SkipWithError(sWarning.c_str());
  if (environment.data->aoFluidSets(kScratch)->lLUTElementCount() != kTablePoints) {
    state.SkipWithError("the table is not complete");
  }
  mervane_bench::SetGoal(state, std::chrono::milliseconds(10));
}

BENCHMARK(BM_ConvertFluidset)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace KVNFluidConfigDLL

BENCHMARK_MAIN();
