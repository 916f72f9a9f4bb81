// The look-up-table conversion of the sample gas controller's 21-point air table to nitrogen over
// the library's own physics layer, its objects made once outside the timing. A conversion of a
// whole fluidset should answer within 10 ms; the table is its largest part.
// Goal: 5 ms for the table (the counter "point" gives the time per point).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "bench/conversion/quiet_sample_environment.h"
#include "bench/goal.h"
#include "conversion/cls_linearisation.h"
#include "conversion/cls_linearisation_lut.h"
#include "datamodel/data.h"
#include "datamodel/fluid_set.h"
#include "tests/conversion/sample_instruments.h"

namespace KVNMultiFluidDLL {
namespace {

// The gas controller bound from its air slot to its nitrogen slot by an orchestrator.
struct Environment : bench::QuietSampleEnvironment {
  Environment() {
    if (sText.empty()) sText = orchestrator->ClassInitialize(quiet);
    if (sText.empty()) sText = lut->ClassInitialize(quiet);
    lut->oParent(orchestrator);
    if (sText.empty()) sText = orchestrator->SetCalculationType("DDDDDDDD");
    std::string sWarning;
    if (sText.empty()) {
      sText = orchestrator->SetData(testing::GasController::kAirSlot, testing::GasController::kNitrogenSlot,
                                    data, sWarning, true, false);
    }
    if (sText.empty()) sText = sWarning;
  }
  ~Environment() override {
    lut->UnloadMe();
    orchestrator->TerminateObjects();
  }

  std::int32_t lConvertedPoints() const {
    return data->aoFluidSets(testing::GasController::kNitrogenSlot)->lLUTElementCount();
  }

  std::shared_ptr<KVNDataClassic::Data> data = testing::GasController::Make();
  std::shared_ptr<clsLinearisation> orchestrator = std::make_shared<clsLinearisation>();
  std::shared_ptr<clsLinearisationLut> lut = std::make_shared<clsLinearisationLut>();
};

void BM_ConvertLUT(benchmark::State& state) {
  Environment environment;
  if (!environment.sText.empty()) state.SkipWithError(environment.sText.c_str());
  std::string sResult;
  for (auto _ : state) {
    std::string sWarning;
    std::string sIgnorableWarning;
    sResult = environment.lut->ConvertLUT(sWarning, sIgnorableWarning);
    benchmark::DoNotOptimize(sResult);
  }
  if (!sResult.empty()) state.SkipWithError(sResult.c_str());
  if (environment.lConvertedPoints() != 21) state.SkipWithError("the table is not complete");
  state.counters["point"] =
      benchmark::Counter(21, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  mervane_bench::SetGoal(state, std::chrono::milliseconds(5));
}

BENCHMARK(BM_ConvertLUT)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace KVNMultiFluidDLL

BENCHMARK_MAIN();
