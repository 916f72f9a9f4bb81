// Property calls per second through the library's exports: density, cp, viscosity and thermal
// conductivity of a fluid of the cubic equation of state (sulfur hexafluoride), of a GERG-2008
// fluid (methane) and of a five-component GERG-2008 natural gas. Goals: 2 us a call for the
// cubic fluid, 20 us for the GERG-2008 fluid and mixture.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "bench/goal.h"
#include "platform/pelorix/pelorix.h"

namespace {

int32_t Handle(const char* name) {
  static const bool loaded = SetFluidDir(PELORIX_LIBRARY_DIR) == 0;
  return loaded ? CreateNewFluidHandle(name) : -1;
}

int32_t NaturalGas() {
  static const bool loaded = SetFluidDir(PELORIX_LIBRARY_DIR) == 0;
  if (!loaded) return -1;
  PelorixMixture record;
  std::memset(&record, 0, sizeof record);
  const struct {
    const char* name;
    double fraction;
  } parts[] = {{"CH4", 0.90}, {"C2H6", 0.05}, {"C3H8", 0.02}, {"N2", 0.02}, {"CO2", 0.01}};
  record.count = 5;
  record.mode = PELORIX_MIX_MOLE;
  for (int i = 0; i < 5; ++i) {
    std::strncpy(record.items[i].name, parts[i].name, sizeof record.items[i].name);
    record.items[i].fraction = parts[i].fraction;
  }
  return CreateMixture(&record);
}

// One property at 0 to 100 C and 1 to 50 bar, a new state every call.
void Property(benchmark::State& state, int32_t handle, int32_t property, std::chrono::microseconds goal) {
  if (handle < 0) {
    state.SkipWithError("no fluid handle");
    return;
  }
  double temperature = 273.15, pressure = 1.0, value = 0.0;
  for (auto _ : state) {
    temperature = temperature < 373.0 ? temperature + 0.7 : 273.15;
    pressure = pressure < 50.0 ? pressure + 0.3 : 1.0;
    benchmark::DoNotOptimize(Calculate(handle, property, temperature, pressure, &value));
    benchmark::DoNotOptimize(value);
  }
  state.SetItemsProcessed(state.iterations());
  mervane_bench::SetGoal(state, goal);
}

void Register() {
  const struct {
    const char* label;
    int32_t (*handle)();
    std::chrono::microseconds goal;
  } fluids[] = {
      {"cubic SF6", [] { return Handle("SF6"); }, std::chrono::microseconds(2)},
      {"GERG CH4", [] { return Handle("CH4"); }, std::chrono::microseconds(20)},
      {"GERG natural gas", NaturalGas, std::chrono::microseconds(20)},
  };
  const struct {
    const char* label;
    int32_t code;
  } properties[] = {{"density", PELORIX_DENSITY_GAS},
                    {"cp", PELORIX_CP_GAS},
                    {"viscosity", PELORIX_VISCOSITY_GAS},
                    {"conductivity", PELORIX_CONDUCTIVITY_GAS}};
  for (const auto& fluid : fluids) {
    const int32_t handle = fluid.handle();
    for (const auto& property : properties) {
      benchmark::RegisterBenchmark((std::string(fluid.label) + "/" + property.label).c_str(), Property,
                                   handle, property.code, fluid.goal);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Register();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
