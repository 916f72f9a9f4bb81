// The line lost inside a calculation's write of a capacity unit type, nobody else at the instrument:
// the type holds some of its values as the calculation wrote them and the rest as before. The
// program started again connects without the question "Fluidset changed", gives back what it owes
// and leaves every word of every fluidset as before the calculation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "automation/prompter.h"
#include "tests/config/whole_instrument_test.h"
#include "tools/instrument-sim/instrument.h"

namespace KVNFluidConfigDLL {
namespace {

using testing::FaultKind;
using testing::Strings;

// A value of the type "Volume Flow" whose write the line is lost after: its parameter and the raw
// value the calculation writes there.
struct CutValue {
  const char* sName;
  std::int32_t lParameter;
  instrument_sim::Bytes abyWritten;
};
void PrintTo(const CutValue& value, std::ostream* os) { *os << value.sName; }

class CapacityUnitTypeCutTest : public testing::LineLostTest,
                                public ::testing::WithParamInterface<CutValue> {};

TEST_P(CapacityUnitTypeCutTest, NothingIsAskedAndEveryWordComesBack) {
  const CutValue& cut = GetParam();
  std::shared_ptr<Application> engine = ReadyToCalculate();
  const Strings asBefore = Instrument();
  // The instrument takes the value, its answer is lost and the line stays silent; every box gets the
  // most cautious answer.
  InjectFault({.kind = FaultKind::kLostAnswer,
               .lParameter = cut.lParameter,
               .telegramKind = instrument_sim::TelegramKind::kSend,
               .abyWrittenValue = cut.abyWritten,
               .lineAfter = instrument_sim::LineAfter::kSilent});
  ASSERT_NE(CalculateAgain(*engine), "");
  LineBack();
  engine.reset();

  const std::size_t uShownBefore = prompter->Shown().size();
  engine = Started();
  const std::string sReport = ConnectAgain(*engine);
  const auto& shown = prompter->Shown();
  EXPECT_TRUE(
      std::none_of(shown.begin() + static_cast<std::ptrdiff_t>(uShownBefore), shown.end(),
                   [](const automation::Prompt& prompt) { return prompt.title == "Fluidset changed"; }))
      << shown.back().text;
  EXPECT_EQ(Changed(asBefore, Instrument()), Strings{}) << sReport;
  EXPECT_EQ(engine->OwedInstruments(), Strings{}) << sReport;
}

INSTANTIATE_TEST_SUITE_P(
    VolumeFlow, CapacityUnitTypeCutTest,
    ::testing::Values(CutValue{"AfterItsDensity", 170, instrument_sim::Bytes{0x40, 0xbe, 0x79, 0x3e}},
                      CutValue{"AfterItsTemperature", 245, instrument_sim::Bytes{0x41, 0xa0, 0x00, 0x00}}),
    [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace KVNFluidConfigDLL
