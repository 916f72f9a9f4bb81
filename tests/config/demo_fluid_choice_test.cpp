// Every fluid an instrument may be offered, chosen for an added fluidset of the demonstration data
// as the fluidset editor chooses it: the nitrogen fluidset copied to the scratch slot with the
// calculation letters, converted there and its capacity range read in the fluidset's unit. With the
// default letters every fluid's properties come from the look-up database's records; the common
// gases' ranges agree with the ones the fluid-property library gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/demo_data.h"
#include "automation/class_registry.h"
#include "config/application.h"
#include "config/fluid_lists.h"
#include "datamodel/data.h"
#include "fluid/engine/application.h"
#include "fluid/engine/component.h"
#include "tests/config/config_classes.h"
#include "tests/fluidobject/flow_element_test_environment.h"

namespace KVNFluidConfigDLL {
namespace {

constexpr std::int32_t kNitrogenSlot = 0;
constexpr std::int32_t kDemoScratch = 9;
constexpr const char* kUnit = "ln/h";

// Every name of every list an instrument may be offered.
std::set<std::string> OfferedFluids() {
  std::set<std::string> names;
  for (const FluidList list :
       {FluidListFor(kTakesLargeFluidList, ""), FluidListFor(kConvertsInInstrument, ""),
        FluidListFor(0, "ZOQ"), FluidListFor(0, "")})
    names.insert(list.begin(), list.end());
  return names;
}

struct CapacityRange {
  std::string sError;
  std::string sWarning;
  double dMin = 0;
  double dMax = 0;
};

class DemoFluidChoiceTest : public Oxal3::testing::FlowElementTest {
 protected:
  // A configuration engine on its own demonstration data, converting by the letters given.
  std::shared_ptr<Application> Engine(const std::string& sLetters) {
    auto engine = automation::CreateObject<Application>(Application::kName);
    engine->lApp(1);
    engine->sCalCertString("VZ-1");
    EXPECT_EQ(engine->ClassInitialize(oDebug), "");
    auto data = std::make_shared<KVNDataClassic::Data>();
    std::string sWarning;
    Mervane::LoadDemoData(*data, sWarning);
    EXPECT_EQ(sWarning, "");
    if (!sSeals_.empty()) data->oInstrData()->sSeals = sSeals_;
    engine->oData(data);
    EXPECT_EQ(engine->InitializeConversion(sLetters), "");
    return engine;
  }

  // The controller's range for the fluid, the overlap of the sensor's and the valve's, converted
  // from the nitrogen fluidset at its own inlet pressure or another.
  CapacityRange Choose(const std::string& sFluid, const std::string& sLetters,
                       std::optional<double> dInletBar = std::nullopt) {
    const auto engine = Engine(sLetters);
    auto source = engine->oData()->aoFluidSets(kNitrogenSlot);
    source->sInfo = sLetters;
    if (dInletBar) source->dPup = *dInletBar;
    CapacityRange range;
    engine->CopyFluidSetData(kNitrogenSlot, kDemoScratch, range.sWarning);
    range.sError =
        engine->ConvertFluidset(nullptr, kNitrogenSlot, kDemoScratch, sFluid, kUnit, range.sWarning);
    if (!range.sError.empty() || !range.sWarning.empty()) return range;
    double dSensorMin = 0;
    double dSensorMax = 0;
    double dValveMin = 0;
    double dValveMax = 0;
    range.sError = engine->GetSensorValveCapacities(kDemoScratch, kUnit, dSensorMin, dSensorMax, dValveMin,
                                                    dValveMax, range.sWarning);
    range.dMin = std::max(dSensorMin, dValveMin);
    range.dMax = std::min(dSensorMax, dValveMax);
    return range;
  }

  // The instrument's sealing letters in place of the demonstration instrument's, where not empty:
  // every conversion is refused for a fluid its seals do not withstand.
  std::string sSeals_;

  static void ExpectComputed(const CapacityRange& range) {
    EXPECT_EQ(range.sError, "");
    EXPECT_EQ(range.sWarning, "");
    EXPECT_GE(range.dMin, 0);
    EXPECT_GT(range.dMax, range.dMin);
  }
};

TEST_F(DemoFluidChoiceTest, EveryFluidTheDemonstrationDataOfferIsComputedFromTheDatabase) {
  std::vector<std::string> asFluids;
  std::vector<std::string> asRemoved;
  std::string sWarning;
  ASSERT_EQ(Engine("DDDDDDDD")->GetListFluid(0, asFluids, sWarning, asRemoved), automation::Variant(""));
  ASSERT_FALSE(asFluids.empty());
  for (const std::string& sFluid : asFluids) {
    SCOPED_TRACE(sFluid);
    ExpectComputed(Choose(sFluid, "DDDDDDDD"));
  }
}

// The fluid lists and the look-up database agree: every fluid any instrument is offered has the
// records that give its density, heat capacity, viscosity and thermal conductivity at normal
// pressure at 0 °C, 20 °C and 40 °C (normal and standard conditions, a sensor heated 20 K above room
// temperature) wherever the library calls it gas there, and at 60 °C and 80 °C, for a heated
// instrument, where it is gas at none of them. The records end at least 5 % below where a fluid
// condenses, so gas there means gas at normal pressure and 5 % beyond (n-butane, which boils at
// -0.5 °C, has its records from 20 °C).
TEST_F(DemoFluidChoiceTest, EveryFluidAnyInstrumentIsOfferedHasItsRecordsWhereItIsGas) {
  using Calculate = double (KVNFluid2::Component::*)(double, double, std::string&, std::string&);
  constexpr Calculate kProperties[] = {
      &KVNFluid2::Component::CalculateDensityKgm3, &KVNFluid2::Component::CalculateHeatCapJkgK,
      &KVNFluid2::Component::CalculateViscosityPas, &KVNFluid2::Component::CalculateThermCondWmK};
  constexpr double kNormalPressPa = 101325;
  constexpr double kLeastCondensingMargin = 0.05;
  constexpr double kRoomTempsK[] = {273.15, 293.15, 313.15};
  constexpr double kHeatedTempsK[] = {333.15, 353.15};
  auto fluids = automation::CreateObject<KVNFluid2::Application>("KVNFluid2.Application");
  fluids->ClassInitialize(oDebug, 0);
  for (const std::string& sOffered : OfferedFluids()) {
    SCOPED_TRACE(sOffered);
    std::string sFluid = sOffered;
    const auto fluid = fluids->CreateName(sFluid);
    const auto isGas = [&](double dTempK) {
      std::string sMethod = "F";
      const std::string sPhase =
          fluid->CalculatePhase(dTempK, kNormalPressPa / (1.0 - kLeastCondensingMargin), sMethod);
      return sPhase == "g" || sPhase == "sg";
    };
    std::vector<double> temperatures;
    std::copy_if(std::begin(kRoomTempsK), std::end(kRoomTempsK), std::back_inserter(temperatures), isGas);
    if (temperatures.empty()) {
      std::copy_if(std::begin(kHeatedTempsK), std::end(kHeatedTempsK), std::back_inserter(temperatures),
                   isGas);
    }
    EXPECT_FALSE(temperatures.empty());
    for (const Calculate calculate : kProperties) {
      for (double dTempK : temperatures) {
        std::string sMethod = "D";
        std::string sPhase = "g";
        EXPECT_GT(((*fluid).*calculate)(dTempK, kNormalPressPa, sMethod, sPhase), 0) << dTempK << " K";
        EXPECT_EQ(sMethod, "D");
      }
    }
  }
  EXPECT_EQ(oDebug->GetErrorNumber(), 0) << oDebug->GetErrorString();
}

TEST_F(DemoFluidChoiceTest, TheCommonGasesRangesAgreeWithTheLibrarys) {
  // Seals of the third group withstand every one of them at the demonstration conditions; the
  // demonstration instrument's do not withstand SF6.
  sSeals_ = "K";
  for (const char* sFluid : {"N2", "Ar", "CO2", "CH4", "He", "SF6"}) {
    SCOPED_TRACE(sFluid);
    const CapacityRange database = Choose(sFluid, "DDDDDDDD");
    const CapacityRange library = Choose(sFluid, "FFFFFFFF");
    ExpectComputed(database);
    ExpectComputed(library);
    EXPECT_NEAR(database.dMin, library.dMin, 0.03 * library.dMin);
    EXPECT_NEAR(database.dMax, library.dMax, 0.03 * library.dMax);
  }
}

}  // namespace
}  // namespace KVNFluidConfigDLL
