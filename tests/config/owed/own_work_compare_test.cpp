// Once the instrument's own conversion began (the work switched it on and the fluidset holds the fluid
// written with the switch), only what that conversion works out from what was written is the work's
// whatever its value: the sensor's and the valve's ranges, and the heat capacity and the capacity unit
// types' densities where what was written leaves them to it. Every other value the program wrote is
// compared with what it wrote: another value of it is a change by other means. Before the conversion
// began, or with another fluid held, nothing is that conversion's.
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
};

const ConversionCase kConversionCases[] = {
    {"ConvertedThePropertiesLeftToIt", true, "Ar", "IIIIIIII", true, true},
    {"ConvertedThePropertiesSpecified", true, "Ar", "SSSSSSSS", false, true},
    {"TheSwitchNotSent", false, "Ar", "IIIIIIII", false, false},
    {"AnotherFluidHeld", true, "RECAL", "IIIIIIII", false, false},
};

void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.sName; }

class OwnWorkCompareTest : public ::testing::TestWithParam<ConversionCase> {
 protected:
  OwnWork Work() const {
    const ConversionCase& c = GetParam();
    OwnWork work;
    work.before.push_back(Fluidset("AiR", 11, "SSSSSSSS", 1.0));
    work.written.push_back(Fluidset("Ar", kInInstrumentConversion | 19, c.sWrittenInfo, 1.0));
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
    const bool bItsOwn = std::ranges::find(kRanges, property.name) != kRanges.end()
                             ? c.bRangesItsOwn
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

INSTANTIATE_TEST_SUITE_P(EveryStageOfTheConversion, OwnWorkCompareTest,
                         ::testing::ValuesIn(kConversionCases));

}  // namespace
}  // namespace KVNFluidConfigDLL
