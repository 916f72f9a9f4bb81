// Once the work switched the instrument's own conversion on, and until the program read back what it
// worked out, only what that conversion works out from what was written is the work's whatever its
// value, whatever fluid the fluidset holds: the sensor's and the valve's ranges, and the capacity
// limits, the heat capacity and the capacity unit types' densities where what was written leaves them
// to it. Every other value the program wrote is compared with what it wrote: another value of it is a
// change by other means. Before the switch was sent, nothing is that conversion's.
#include "config/owed/own_work_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "config/engine_numbers.h"
#include "datamodel/fluid_set_copy.h"

namespace KVNFluidConfigDLL {
namespace {

using KVNDataClassic::FluidSet;

// The marks, the slot number and the diagnostic flag, which the compare of values leaves alone.
constexpr std::array<std::string_view, 5> kNotValues{"sFluid", "lFormulaType", "sCalDate", "lFluidNr",
                                                     "bDiagnosticBitPresent"};
constexpr std::array<std::string_view, 4> kRanges{"dCapMinSensRestr", "dCapMaxSensRestr", "dCapMinValve",
                                                  "dCapMaxValve"};
constexpr std::array<std::string_view, 2> kCapacityLimits{"dCapMin", "dCapMax"};
// A range method without the flag of a fluidset the instrument converts itself.
constexpr std::int32_t kRangeOfTheCapacities = 1;

std::shared_ptr<FluidSet> Fluidset(const char* sFluid, std::int32_t lFormulaType, const char* sInfo,
                                   double dCurveY) {
  auto oFluidSet = std::make_shared<FluidSet>();
  oFluidSet->sFluid = sFluid;
  oFluidSet->lFormulaType = lFormulaType;
  oFluidSet->sInfo = sInfo;
  oFluidSet->sCapUnit = "ln/min";
  oFluidSet->dCapacity = 1;
  oFluidSet->dHeatCap = 1000;
  oFluidSet->SetCapUnitType("Normal Volume Flow", 1.78, 0, 1.01325);
  std::string sWarning;
  oFluidSet->AddLUTElement(0, 0, sWarning);
  oFluidSet->AddLUTElement(1, dCurveY, sWarning);
  return oFluidSet;
}

std::shared_ptr<FluidSet> CopyOf(const FluidSet& oFluidSet) {
  auto oCopy = std::make_shared<FluidSet>();
  std::string sWarning;
  KVNDataClassic::CopyWholeFluidSet(oFluidSet, *oCopy, sWarning);
  return oCopy;
}

// The value of another program: any other than the fluidsets of the work hold.
template <typename T>
T Other(const T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    return value + "X";
  } else if constexpr (std::is_same_v<T, bool>) {
    return !value;
  } else if constexpr (std::is_same_v<T, double>) {
    return value + 1.25;
  } else {
    return static_cast<T>(value + 1);
  }
}

struct ConversionCase {
  const char* sName;
  bool bSwitchedOn;
  const char* sHeldFluid;
  // The property letters written: the heat capacity and the density left to the instrument ("I") or
  // specified ("S").
  const char* sWrittenInfo;
  // What is the conversion's, beside the ranges: the heat capacity and the densities.
  bool bPropertiesItsOwn;
  bool bRangesItsOwn;
  // The range method written: 0, which the write flags, or one without the flag, with which the
  // write leaves the capacity limits as written.
  std::int32_t lRangeMethod = 0;
};

const ConversionCase kConversionCases[] = {
    {"ConvertedThePropertiesLeftToIt", true, "Ar", "IIIIIIII", true, true},
    {"ConvertedThePropertiesSpecified", true, "Ar", "SSSSSSSS", false, true},
    {"ConvertedTheRangeMethodFlagged", true, "Ar", "SSSSSSSS", false, true, kInInstrumentConversion},
    {"ConvertedTheCapacityLimitsWritten", true, "Ar", "SSSSSSSS", false, true, kRangeOfTheCapacities},
    {"TheSwitchNotSent", false, "Ar", "IIIIIIII", false, false},
    // The fluid the work wrote back, or another program's, which the marks judge.
    {"AnotherFluidHeld", true, "RECAL", "IIIIIIII", true, true},
};

void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.sName; }

class OwnWorkCompareTest : public ::testing::TestWithParam<ConversionCase> {
 protected:
  OwnWork Work() const {
    const ConversionCase& c = GetParam();
    OwnWork work;
    work.before.push_back(Fluidset("AiR", 11, "SSSSSSSS", 1.0));
    auto oWritten = Fluidset("Ar", kInInstrumentConversion | 19, c.sWrittenInfo, 1.0);
    oWritten->lRangeMethod = c.lRangeMethod;
    work.written.push_back(oWritten);
    work.bConversionSwitchedOn = c.bSwitchedOn;
    return work;
  }
  // The fluidset as written, the fluid of the case held.
  std::shared_ptr<FluidSet> Held(const OwnWork& work) const {
    auto oHeld = CopyOf(*work.written.front());
    oHeld->sFluid = GetParam().sHeldFluid;
    return oHeld;
  }
};

TEST_P(OwnWorkCompareTest, EveryValueAnotherProgramChangedIsToldUnlessTheConversionWorksItOut) {
  const ConversionCase& c = GetParam();
  const OwnWork work = Work();
  for (const auto& property : FluidSet::Properties().Properties()) {
    if (std::ranges::find(kNotValues, property.name) != kNotValues.end()) continue;
    SCOPED_TRACE(std::string(property.name));
    auto oHeld = Held(work);
    std::visit([&](auto member) { (*oHeld).*member = Other((*oHeld).*member); }, property.member);
    const bool bLimits = std::ranges::find(kCapacityLimits, property.name) != kCapacityLimits.end();
    const bool bItsOwn = std::ranges::find(kRanges, property.name) != kRanges.end() ? c.bRangesItsOwn
                         : bLimits ? c.bRangesItsOwn && c.lRangeMethod != kRangeOfTheCapacities
                                   : property.name == "dHeatCap" && c.bPropertiesItsOwn;
    const std::vector<std::string> asOther = ValuesNotLeftByOwnWork(*oHeld, work);
    EXPECT_EQ(asOther,
              bItsOwn ? std::vector<std::string>{} : std::vector<std::string>{std::string(property.name)});
  }
}

TEST_P(OwnWorkCompareTest, TheCurveAndADensityAnotherProgramChangedAreToldUnlessTheConversionWorksItOut) {
  const ConversionCase& c = GetParam();
  const OwnWork work = Work();
  auto oCurve = Held(work);
  std::string sWarning;
  oCurve->ClearLUTElements();
  oCurve->AddLUTElement(0, 0, sWarning);
  oCurve->AddLUTElement(1, 0.8, sWarning);
  EXPECT_EQ(ValuesNotLeftByOwnWork(*oCurve, work), std::vector<std::string>{"look-up table"});

  auto oDensity = Held(work);
  oDensity->SetCapUnitType("Normal Volume Flow", 1.9, 0, 1.01325);
  EXPECT_EQ(ValuesNotLeftByOwnWork(*oDensity, work), c.bPropertiesItsOwn
                                                         ? std::vector<std::string>{}
                                                         : std::vector<std::string>{"capacity unit types"});
}

// A write of a pure fluid, a give-back of a kept one among them, leaves the mixture's fraction type and
// conditions at none, whatever its record holds; the give-back writes the kept mixture words raw after
// that. A fraction type no write leaves is a change by other means.
TEST(MixtureLeftByOwnWorkTest, APureFluidsWriteLeavesNoFractionTypeAndNoConditions) {
  const auto withMixture = [](double dTemperature) {
    auto oFluidSet = Fluidset("Mix", 11, "SSSSSSSS", 1.0);
    oFluidSet->oMix()->lMixFractionType = 1;
    oFluidSet->oMix()->dMixVolumeTemperature = dTemperature;
    const std::int32_t lIndex = oFluidSet->oMix()->AddMixComponent();
    oFluidSet->oMix()->aoMixComponent(lIndex)->sMixComponentFluidName = "He";
    oFluidSet->oMix()->aoMixComponent(lIndex)->dMixComponentFraction = 1;
    return oFluidSet;
  };
  auto oPure = Fluidset("He", 11, "SSSSSSSS", 1.0);
  oPure->oMix()->lMixFractionType = 2;
  oPure->oMix()->dMixVolumeTemperature = 1.5;
  struct Case {
    const char* sWhat;
    std::shared_ptr<FluidSet> oBefore;
    std::shared_ptr<FluidSet> oWritten;
    std::int32_t lHeldFractionType;
    bool bLeft;
  };
  const Case cases[] = {
      {"the give-back of a kept pure fluid began", oPure, withMixture(20), 0, true},
      {"a lending of a pure fluid began", withMixture(20), oPure, 0, true},
      {"as the mixture written", oPure, withMixture(20), 1, true},
      {"a fraction type nobody wrote", oPure, withMixture(20), 3, false},
      {"none where both hold a mixture", withMixture(15), withMixture(20), 0, false},
  };
  for (const Case& c : cases) {
    OwnWork work;
    work.before.push_back(c.oBefore);
    work.written.push_back(c.oWritten);
    auto oHeld = withMixture(20);
    oHeld->oMix()->lMixFractionType = c.lHeldFractionType;
    const std::vector<std::string> asOther = ValuesNotLeftByOwnWork(*oHeld, work);
    const bool bMixtureLeft = std::ranges::find(asOther, "mixture") == asOther.end();
    EXPECT_EQ(bMixtureLeft, c.bLeft) << c.sWhat << ": " << ::testing::PrintToString(asOther);
  }
}

// Only a value the conversion works out, held otherwise than every fluidset of the work holds it, shows
// that the conversion ran.
TEST(ConversionShowsItsWorkTest, OnlyAValueTheConversionWorksOutHeldOtherwiseShowsIt) {
  struct Case {
    const char* sWhat;
    bool bSwitchedOn;
    void (*change)(FluidSet&);
    bool bShows;
  };
  const Case cases[] = {
      {"held as written", true, [](FluidSet&) {}, false},
      {"a valve range otherwise", true, [](FluidSet& o) { o.dCapMaxValve = 1.87; }, true},
      {"a valve range otherwise, the switch never sent", false, [](FluidSet& o) { o.dCapMaxValve = 1.87; },
       false},
      {"a capacity limit otherwise", true, [](FluidSet& o) { o.dCapMax = 1.5; }, true},
      {"a density left to it otherwise", true,
       [](FluidSet& o) { o.SetCapUnitType("Normal Volume Flow", 1.9, 0, 1.01325); }, true},
      {"a capacity unit type's pressure otherwise", true,
       [](FluidSet& o) { o.SetCapUnitType("Normal Volume Flow", 1.78, 0, 2.5); }, false},
      {"the capacity otherwise", true, [](FluidSet& o) { o.dCapacity = 0.9; }, false},
      {"the kept valve range", true, [](FluidSet& o) { o.dCapMaxValve = 1.8855; }, false},
  };
  for (const Case& c : cases) {
    OwnWork work;
    auto oBefore = Fluidset("AiR", 11, "SSSSSSSS", 1.0);
    oBefore->dCapMaxValve = 1.8855;
    work.before.push_back(oBefore);
    work.written.push_back(Fluidset("AiR", kInInstrumentConversion | 19, "IIIIIIII", 1.0));
    work.bConversionSwitchedOn = c.bSwitchedOn;
    auto oHeld = CopyOf(*work.written.front());
    c.change(*oHeld);
    EXPECT_EQ(ConversionShowsItsWork(*oHeld, work), c.bShows) << c.sWhat;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStageOfTheConversion, OwnWorkCompareTest,
                         ::testing::ValuesIn(kConversionCases));

}  // namespace
}  // namespace KVNFluidConfigDLL
