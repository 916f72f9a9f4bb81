// Every kind of the program's own work on the family instrument, the fluidset it measures with
// being fluidset 2 (AiR): an activation, the fluidset editor's whole write (temperature 25, its range
// calculated, OK), its write of the capacity alone and of the controller speed alone, the removal of
// fluidset 2 once the factory's nitrogen is active, the instrument's calculation of fluidset 2 at
// temperature 25, and the give-back at connect of what such a calculation cut short lent. The line
// is lost as a stopped process loses it: every request from the case's point on kept unread until
// the process goes on, then carried out after the program gave their answers up. The user cancels
// the box that says the instrument is gone (and the editor), and connects again once the line is
// back, agreeing to the safe state.
//
// Nothing but this program touched the instrument: whatever its work left there is its own. Judged
// by the boxes and the simulator's store, against what the instrument held before the work (B) and
// after the same work with nothing lost (C): no box calls anything a change by other means; the
// instrument holds B or C, every word of every fluidset and the active one.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/family_own_work_fixture.h"

namespace Mervane {
namespace {

using instrument_sim::TelegramKind;
using testing::kCapUnitTypeTemperatureNr;
using testing::kCustomerSlot;
using testing::kFormulaTypeNr;
using testing::kSwitchOfItsOwnConversion;
using testing::Work;

// Where the line stops: at the first telegram of that kind to that parameter once the work's last
// click comes, where given only one that writes that raw value.
struct StopCase {
  const char* sName;
  Work work;
  TelegramKind kind;
  std::int32_t lNr;
  std::optional<instrument_sim::Bytes> abyWritten = std::nullopt;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.sName; }

constexpr std::int32_t kErrorWordNr = 62;

const StopCase kStopCases[] = {
    {"Activation", Work::kActivation, TelegramKind::kSend, testing::kFluidNrNr},
    {"WholeWriteAtTheCapacityUnitTypes", Work::kWholeWrite, TelegramKind::kSend, kCapUnitTypeTemperatureNr},
    {"WholeWriteAtTheSwitchOfItsOwnConversion", Work::kWholeWrite, TelegramKind::kSend, kFormulaTypeNr,
     kSwitchOfItsOwnConversion},
    {"CapacitiesWrite", Work::kCapacitiesWrite, TelegramKind::kSend, testing::kCapacityNr},
    {"SpeedWrite", Work::kSpeedWrite, TelegramKind::kSend, testing::kKspeedNr},
    {"Removal", Work::kRemoval, TelegramKind::kSend, testing::kFluidSetPropertiesNr},
    {"CalculationAtTheCapacityUnitTypes", Work::kCalculation, TelegramKind::kSend, kCapUnitTypeTemperatureNr},
    {"CalculationAtTheSwitchOfItsOwnConversion", Work::kCalculation, TelegramKind::kSend, kFormulaTypeNr,
     kSwitchOfItsOwnConversion},
    {"CalculationAtTheReadBackAfterItConverted", Work::kCalculation, TelegramKind::kRequest, kErrorWordNr},
    {"GiveBackAtTheCapacityUnitTypes", Work::kGiveBack, TelegramKind::kSend, kCapUnitTypeTemperatureNr},
};

class OwnWorkStoppedTest : public testing::FamilyOwnWorkTest, public ::testing::WithParamInterface<StopCase> {
 protected:
  // The line stopped at the case's point; the user cancels the box that says the instrument is
  // gone, and the process goes on.
  void StopTheLineAtTheCase(const std::function<void(const std::function<void()>&)>& act) {
    const StopCase& c = GetParam();
    const std::size_t uBoxesBefore = BoxTexts().size();
    prompter->Queue(automation::PromptAnswer::Cancel);
    act([&] {
      simulator.InjectFault({.kind = instrument_sim::FaultKind::kNoAnswer,
                             .lParameter = c.lNr,
                             .telegramKind = c.kind,
                             .abyWrittenValue = c.abyWritten,
                             .lineAfter = instrument_sim::LineAfter::kStopped});
    });
    std::string sTold;
    for (const std::string& sBox : BoxTextsSince(uBoxesBefore)) sTold += sBox + "\n";
    EXPECT_NE(sTold.find("Instrument disconnected."), std::string::npos) << sTold;
    simulator.WithSimulator([](instrument_sim::Simulator& s) {
      s.ClearFaults();
      s.Resume();
    });
  }
};

TEST_P(OwnWorkStoppedTest, TheNextConnectionPutsItRightWithoutCallingItOtherMeans) {
  const StopCase& c = GetParam();
  // What the work leaves with nothing lost, from the same start; the give-back gives back what a
  // calculation lent, which leaves it as it was.
  std::optional<instrument_sim::Instrument> start;
  std::vector<std::string> asBefore;
  std::vector<std::string> asChosen;
  std::int64_t lChosen = kCustomerSlot;
  {
    auto window = ConnectedOnFluidset2();
    ASSERT_NE(window, nullptr);
    start = Node();
    asBefore = Words();
    if (c.work != Work::kGiveBack) Act(*window, c.work, [] {});
    asChosen = Words();
    lChosen = Active();
    EXPECT_EQ(BoxTextsJoined().find("Instrument disconnected."), std::string::npos) << BoxTextsJoined();
    Disconnected(std::move(window));
  }
  PutBack(*start);

  auto window = ConnectedOnFluidset2();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(Words(), asBefore);
  if (c.work == Work::kGiveBack) {
    // A calculation cut short where the instrument goes on converting after the program gave up.
    simulator.InjectFault({.kind = instrument_sim::FaultKind::kNoAnswer,
                           .lParameter = kFormulaTypeNr,
                           .telegramKind = TelegramKind::kSend,
                           .abyWrittenValue = kSwitchOfItsOwnConversion,
                           .lineAfter = instrument_sim::LineAfter::kStopped});
    prompter->Queue(automation::PromptAnswer::Cancel);
    Calculate(*window, [] {});
    simulator.WithSimulator([](instrument_sim::Simulator& s) {
      s.ClearFaults();
      s.Resume();
    });
    if (frmMainProbe::bConnected(*window)) SwitchOff(*window);
  }
  const std::size_t uBoxesBefore = BoxTexts().size();
  StopTheLineAtTheCase([&](const std::function<void()>& lose) { Act(*window, c.work, lose); });
  if (frmMainProbe::bConnected(*window)) SwitchOff(*window);
  const std::string sAfter = Connect(*window);

  for (const std::string& sBox : BoxTextsSince(uBoxesBefore))
    EXPECT_EQ(sBox.find("other means"), std::string::npos) << sBox;
  const std::vector<std::string> asAfter = Words();
  ASSERT_EQ(asAfter.size(), asBefore.size());
  EXPECT_TRUE(asAfter == asBefore || asAfter == asChosen)
      << "neither as before:\n"
      << ::testing::PrintToString(testing::ChangedWords(asBefore, asAfter))
      << "\nnor as the work leaves it:\n"
      << ::testing::PrintToString(testing::ChangedWords(asChosen, asAfter)) << "\n"
      << sAfter;
  EXPECT_TRUE(Active() == kCustomerSlot || Active() == lChosen) << Active();
  Disconnected(std::move(window));
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfWork, OwnWorkStoppedTest, ::testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace Mervane
