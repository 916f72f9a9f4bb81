// A whole conversion of the sample gas controller's 21-point nitrogen fluidset to argon through
// the service (measure points, table, capacity range, controller gain, properties), the
// fluid-object component made once outside the timing; the scratch slot is prepared again before
// each conversion, outside the timing too, as the fluidset editor prepares it.
// Goal: 10 ms per conversion (the counter "point" gives the time per table point). The program's
// main is the look-up-table benchmark's.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "automation/class_registry.h"
#include "bench/conversion/quiet_sample_environment.h"
#include "bench/goal.h"
#include "conversion/application.h"
#include "conversion/register_classes.h"
#include "datamodel/data.h"
#include "datamodel/fluid_set.h"
#include "tests/conversion/sample_instruments.h"

namespace KVNMultiFluidDLL {
namespace {

const automation::LinkedLibrary kConversionClasses(&KVNMultiFluidDLL::RegisterClasses);

constexpr std::int32_t kSourcePosition = 8;
constexpr std::int32_t kScratch = 9;
constexpr std::int32_t kTablePoints = 21;

// The service and the controller's nitrogen fluidset in the source position.
struct WholeConversionEnvironment : bench::QuietSampleEnvironment {
  WholeConversionEnvironment() {
    if (sText.empty()) sText = service->ClassInitialize(quiet);
    if (sText.empty()) sText = service->CreateOxalObjects("DDDDDDDD");
    if (sText.empty())
      service->CopyFluidSetData(data, testing::GasController::kNitrogenSlot, kSourcePosition, sText);
    if (sText.empty())
      service->CopyCalData(data, testing::GasController::kNitrogenSlot, kSourcePosition, sText);
  }
  // Slot 9 as the fluidset editor prepares it for argon; "" or what went wrong.
  std::string PrepareScratch() {
    std::string sWarning;
    service->CopyFluidSetData(data, kSourcePosition, kScratch, sWarning);
    auto& scratch = *data->aoFluidSets(kScratch);
    scratch.lFluidNr = 3;
    scratch.sFluid = "Ar";
    scratch.dCapacity = 0;
    return sWarning;
  }

  std::shared_ptr<KVNDataClassic::Data> data = testing::GasController::Make();
  std::shared_ptr<Application> service = automation::CreateObject<Application>(Application::kName);
};

void BM_Conversion(benchmark::State& state) {
  WholeConversionEnvironment environment;
  if (!environment.sText.empty()) state.SkipWithError(environment.sText.c_str());
  std::string sResult;
  std::string sWarning;
  for (auto _ : state) {
    state.PauseTiming();
    sResult = environment.PrepareScratch();
    state.ResumeTiming();
    std::string sIgnorableWarning;
    sResult += environment.service->Conversion(kSourcePosition, kScratch, environment.data, sWarning,
                                               sIgnorableWarning);
    benchmark::DoNotOptimize(sResult);
  }
  if (!sResult.empty()) state.SkipWithError(sResult.c_str());
  if (!sWarning.empty()) state.SkipWithError(sWarning.c_str());
  if (environment.data->aoFluidSets(kScratch)->lLUTElementCount() != kTablePoints) {
    state.SkipWithError("the table is not complete");
  }
  state.counters["point"] = benchmark::Counter(
      kTablePoints, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  mervane_bench::SetGoal(state, std::chrono::milliseconds(10));
}

BENCHMARK(BM_Conversion)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace KVNMultiFluidDLL
