#pragma once
// A calculation in the instrument whose line is lost after one of its writes, nobody else at the
// instrument: the instrument takes the value, its answer is lost and the line stays silent. The
// program started again connects without the question "Fluidset changed", gives back what it owes
// and leaves every word of every fluidset as before the calculation.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "automation/prompter.h"
#include "tests/config/whole_instrument_test.h"
#include "tools/instrument-sim/instrument.h"

namespace KVNFluidConfigDLL::testing {

template <typename Cut>
class CalculationCutTest : public LineLostTest, public ::testing::WithParamInterface<Cut> {
 protected:
  // The calculation cut after the write that `write` selects (its parameter, and the value or the
  // writes before it), every box given the most cautious answer; then the next start's connection.
  void ExpectTheNextConnectionToGiveEverythingBack(instrument_sim::Fault write) {
    std::shared_ptr<Application> engine = ReadyToCalculate();
    const Strings asBefore = Instrument();
    write.kind = FaultKind::kLostAnswer;
    write.telegramKind = instrument_sim::TelegramKind::kSend;
    write.lineAfter = instrument_sim::LineAfter::kSilent;
    InjectFault(write);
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
};

}  // namespace KVNFluidConfigDLL::testing
