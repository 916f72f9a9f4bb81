// What the instrument's own conversion works out, whatever was written, is the program's own work
// once that conversion began: the work switched it on and the fluidset holds the fluid written with
// the switch. Before that, or with another fluid held, the same values are a change by other means.
#include "config/owed/own_work_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "config/engine_numbers.h"

namespace KVNFluidConfigDLL {
namespace {

using KVNDataClassic::FluidSet;

std::shared_ptr<FluidSet> Fluidset(const char* sFluid, std::int32_t lFormulaType, const char* sCalDate,
                                   double dCurveY) {
  auto oFluidSet = std::make_shared<FluidSet>();
  oFluidSet->sFluid = sFluid;
  oFluidSet->lFormulaType = lFormulaType;
  oFluidSet->sCalDate = sCalDate;
  std::string sWarning;
  oFluidSet->AddLUTElement(0, 0, sWarning);
  oFluidSet->AddLUTElement(1, dCurveY, sWarning);
  return oFluidSet;
}

struct ConversionCase {
  const char* sWhat;
  bool bSwitchedOn;
  const char* sHeldFluid;
  bool bOwn;
};

TEST(OwnWorkCompareTest, WhatTheInstrumentsOwnConversionWorksOutIsTheWorksOnceItBegan) {
  const ConversionCase cases[] = {
      {"the conversion switched on, the fluid written held", true, "Ar", true},
      {"the switch not sent", false, "Ar", false},
      {"another fluid held", true, "RECAL", false},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.sWhat);
    OwnWork work;
    work.before.push_back(Fluidset("AiR", 11, "20261201", 1.0));
    work.written.push_back(Fluidset("Ar", kInInstrumentConversion | 19, "20261225", 1.0));
    work.bConversionSwitchedOn = c.bSwitchedOn;
    // The instrument's curve and its stamp, neither kept nor written.
    const auto oHeld = Fluidset(c.sHeldFluid, kInInstrumentConversion | 17, "20261226", 0.8);
    const std::vector<std::string> asOther = ValuesNotLeftByOwnWork(*oHeld, work);
    EXPECT_EQ(std::ranges::find(asOther, "look-up table") == asOther.end(), c.bOwn);
    EXPECT_EQ(MarksWorkedOutByTheInstrument(*oHeld, work), c.bOwn);
  }
}

}  // namespace
}  // namespace KVNFluidConfigDLL
