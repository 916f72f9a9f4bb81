// The connection check, held in the safe state, finds the instrument's "InitReset" holding it open:
// 73 (the group of protected parameters) or 64 (a single protected parameter). Where another program
// set it, a user's action (an activation) asks before anything is written, No the default: No writes
// nothing and the action is not done; Yes asks the instrument again and closes it, and the action is
// done, unless the other program changed it meanwhile: then nothing is written and the action is not
// done, unless the other program changed it meanwhile to another value that holds something open:
// then nothing is written and the action is not done; a value that holds nothing open by then lets
// the action go on, nothing written. The window's poll writes nothing and tells it once, after the
// time an instrument needs to boot. An instrument powered up again, with no other program at work,
// is waited for and not asked about once it has booted, and its controller, running again, idles
// again at once, at an action or at the poll. Where the program's own write, cut short by a lost
// line, left it so, the check after the user's Retry closes it unasked and the action is done. The
// instrument stays in its safe state throughout. Judged by the simulator's words and the boxes shown.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "automation/bindings.h"
#include "automation/headless_prompter.h"
#include "config/booting_wait.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/nitrogen_write_cut.h"
#include "tests/app/received_telegrams.h"
#include "tests/app/simulator_test_names.h"
#include "tests/tools/instrument-sim/instrument_time_clock.h"

namespace Mervane {
namespace {

using automation::PromptAnswer;
using testing::kFirstEmptySlot;
using testing::kFluidNrNr;
using testing::kInitResetNr;

constexpr std::int32_t kAirSlot = 1;
constexpr const char* kQuestion = "now?\r\nYes: where the instrument still answers";

enum class Trigger {
  // The user activates the air fluidset.
  kActivate,
  // Two polls of the main window.
  kPoll,
  // The user activates the air fluidset; the line is lost at its activation (after "InitReset" 64).
  kOwnActivationCut,
  // The user adds nitrogen; the line is lost at the kind of fluidset (inside the protected group, 73).
  kOwnAddCut,
  // The instrument powered up again, booting for less than the program's wait, and the user activates
  // the air fluidset.
  kPoweredUpActivate,
  // The instrument powered up again, booting for less than the program's wait; three polls of the main
  // window, that wait apart.
  kPoweredUpPoll,
};

struct InitResetCheckCase {
  const char* sName;
  Trigger trigger;
  // What another program set "InitReset" to while this one holds the instrument; 0 for nothing.
  std::int64_t lSetByOther;
  // The answer to the question, where one is expected.
  std::optional<PromptAnswer> answer;
  // What the other program set "InitReset" to while the user was asked; none where it did nothing.
  std::optional<std::int64_t> lSetByOtherWhileAsked;
  // The first value the program writes to "InitReset" after that, or after the line is back; none
  // where it writes none.
  std::optional<std::int64_t> lFirstWritten;
  // What the program's own write left in "InitReset" where the line was lost.
  std::optional<std::int64_t> lLeftAtLoss;
  // Whether the activation or the add was done.
  bool bDone;
};

void PrintTo(const InitResetCheckCase& c, std::ostream* os) { *os << c.sName; }

constexpr std::optional<std::int64_t> kNothing = std::nullopt;

const InitResetCheckCase kCases[] = {
    {"OthersGroupActivateNo", Trigger::kActivate, 73, PromptAnswer::No, kNothing, kNothing, kNothing, false},
    {"OthersGroupActivateYes", Trigger::kActivate, 73, PromptAnswer::Yes, kNothing, 82, kNothing, true},
    {"OthersGroupActivateYesClosedMeanwhile", Trigger::kActivate, 73, PromptAnswer::Yes, 82, 64, kNothing,
     true},
    {"OthersProtectedWriteActivateNo", Trigger::kActivate, 64, PromptAnswer::No, kNothing, kNothing, kNothing,
     false},
    {"OthersProtectedWriteActivateYes", Trigger::kActivate, 64, PromptAnswer::Yes, kNothing, 0, kNothing,
     true},
    {"OthersProtectedWriteActivateYesGroupOpenedMeanwhile", Trigger::kActivate, 64, PromptAnswer::Yes, 73,
     kNothing, kNothing, false},
    {"OthersGroupAtPoll", Trigger::kPoll, 73, std::nullopt, kNothing, kNothing, kNothing, false},
    {"OthersProtectedWriteAtPoll", Trigger::kPoll, 64, std::nullopt, kNothing, kNothing, kNothing, false},
    {"OwnActivationCut", Trigger::kOwnActivationCut, 0, std::nullopt, kNothing, 0, 64, true},
    {"OwnAddCutInTheGroup", Trigger::kOwnAddCut, 0, std::nullopt, kNothing, 82, 73, true},
    {"PoweredUpBootsWhileTheProgramWaits", Trigger::kPoweredUpActivate, 0, std::nullopt, kNothing, 64,
     kNothing, true},
    {"PoweredUpAtPoll", Trigger::kPoweredUpPoll, 0, std::nullopt, kNothing, kNothing, kNothing, false},
};

// Answers the question about "InitReset" as the case says, and the connection's Retry/Cancel box,
// once the line is back, with Retry; every other box as no user is there to answer. Keeps what the
// instrument held when the Retry/Cancel box opened, and the words received from then on.
class InitResetCheckAnswer final : public automation::HeadlessPrompter {
 public:
  InitResetCheckAnswer(instrument_sim::PtySimulator& simulator, std::uint8_t bytNode,
                       const InitResetCheckCase& c)
      : simulator_(simulator), bytNode_(bytNode), case_(c) {}
  PromptAnswer Answer(const automation::Prompt& prompt) override {
    shown.push_back(prompt.text);
    if (prompt.text.find(kQuestion) != std::string::npos) {
      ++iQuestions;
      bDefaultNo = (prompt.style & automation::msgbox::kDefaultButton2) != 0;
      if (case_.lSetByOtherWhileAsked)
        simulator_.SetValue(bytNode_, "InitReset", *case_.lSetByOtherWhileAsked);
      return case_.answer.value_or(PromptAnswer::No);
    }
    if (prompt.text.starts_with("Instrument disconnected.")) {
      lAtLoss = std::get<std::int64_t>(simulator_.GetValue(bytNode_, "InitReset"));
      simulator_.WithSimulator([](instrument_sim::Simulator& s) {
        s.ClearFaults();
        s.ClearReceivedFrames();
      });
      return PromptAnswer::Retry;
    }
    return HeadlessPrompter::Answer(prompt);
  }
  std::vector<std::string> shown;
  int iQuestions = 0;
  bool bDefaultNo = false;
  std::optional<std::int64_t> lAtLoss;

 private:
  instrument_sim::PtySimulator& simulator_;
  std::uint8_t bytNode_;
  const InitResetCheckCase& case_;
};

class InitResetCheckTest : public testing::DefaultSimulatorTest,
                           public ::testing::WithParamInterface<InitResetCheckCase> {
 protected:
  std::int64_t Held(const char* sName, std::int32_t lSlot = -1) {
    return std::get<std::int64_t>(simulator.GetValue(kNode, sName, {lSlot, -1}));
  }
  void LoseTheLineAt(std::int32_t lParameter) {
    simulator.InjectFault({.kind = instrument_sim::FaultKind::kNoAnswer,
                           .lParameter = lParameter,
                           .telegramKind = instrument_sim::TelegramKind::kSend,
                           .lineAfter = instrument_sim::LineAfter::kSilent});
  }
  void Activate(frmMain& window) {
    QTableWidget& grid = Grid(window);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualItemRect(grid.item(kAirSlot, 1)).center());
    window.findChild<QPushButton*>("cmdActivate")->click();
  }
  // Polls of the main window, the time an instrument needs to boot between each two.
  void PollAfterTheBootingWait(frmMain& window, int iPolls) {
    const auto clock = std::make_shared<instrument_sim::testing::InstrumentTimeClock>(simulator);
    const automation::ScopedBinding<automation::Clock> clockBinding(clock);
    for (int iPoll = 0; iPoll < iPolls; ++iPoll) {
      if (iPoll > 0) clock->SleepFor(KVNFluidConfigDLL::kBootingWait);
      frmMainProbe::TimerTick(window);
    }
  }
  // Booting for less than the program's wait.
  void PowerUpAgain() {
    simulator.WithSimulator([](instrument_sim::Simulator& s) {
      s.Node(kNode).PowerUpAgain(std::chrono::seconds(2));
      s.ClearReceivedFrames();
    });
  }
  void AddNitrogen(frmMain& window) {
    testing::AddNitrogenLosingTheLineAt(window, *advPrompter, simulator, testing::kFluidSetPropertiesNr,
                                        [this] { return BoxTextsJoined(); });
  }
};

TEST_P(InitResetCheckTest, OnlyTheProgramsOwnOpenValueIsClosedUnasked) {
  const InitResetCheckCase& c = GetParam();
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const std::int64_t lActiveBefore = Held("FluidNr");
  if (c.lSetByOther != 0) simulator.SetValue(kNode, "InitReset", c.lSetByOther);
  simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearReceivedFrames(); });
  const auto answering = std::make_shared<InitResetCheckAnswer>(simulator, kNode, c);
  {
    const automation::ScopedBinding<automation::Prompter> binding(answering);
    switch (c.trigger) {
      case Trigger::kActivate:
        Activate(*window);
        break;
      case Trigger::kPoll:
        PollAfterTheBootingWait(*window, 2);
        break;
      case Trigger::kPoweredUpPoll:
        PowerUpAgain();
        PollAfterTheBootingWait(*window, 3);
        break;
      case Trigger::kPoweredUpActivate:
        PowerUpAgain();
        Activate(*window);
        break;
      case Trigger::kOwnActivationCut:
        LoseTheLineAt(kFluidNrNr);
        Activate(*window);
        break;
      case Trigger::kOwnAddCut:
        AddNitrogen(*window);
        break;
    }
  }
  std::string sShown;
  for (const std::string& sBox : answering->shown) sShown += sBox + "\n";
  EXPECT_EQ(answering->iQuestions, c.answer ? 1 : 0) << sShown;
  if (c.answer) {
    EXPECT_TRUE(answering->bDefaultNo) << "the question's default is No";
  }
  const std::vector<std::int64_t> alWritten = testing::FirstBytesWritten(simulator, kInitResetNr);
  if (c.lFirstWritten) {
    ASSERT_FALSE(alWritten.empty()) << sShown;
    EXPECT_EQ(alWritten.front(), *c.lFirstWritten) << sShown;
  } else {
    EXPECT_TRUE(alWritten.empty()) << ::testing::PrintToString(alWritten) << "\n" << sShown;
  }
  EXPECT_EQ(answering->lAtLoss, c.lLeftAtLoss) << sShown;
  if (c.lSetByOtherWhileAsked && !c.bDone) {
    EXPECT_EQ(Held("InitReset"), *c.lSetByOtherWhileAsked) << "left as the other program set it";
  } else if (c.lSetByOther != 0 && !c.bDone) {
    EXPECT_EQ(Held("InitReset"), c.lSetByOther) << "left as the other program set it";
  } else {
    EXPECT_EQ(Held("InitReset"), 0) << sShown;
  }
  const std::string sLeftAsFound = "The instrument answers \"InitReset\" " + std::to_string(c.lSetByOther);
  EXPECT_EQ(sShown.find(sLeftAsFound + ": ") != std::string::npos, c.lSetByOther != 0) << sShown;
  if (c.trigger == Trigger::kPoll) {
    EXPECT_EQ(answering->shown.size(), 1U) << "told once, not at every poll:\n" << sShown;
  }
  if (c.trigger == Trigger::kPoweredUpPoll) {
    // Told once, that its controller ran until the program put it back.
    ASSERT_EQ(answering->shown.size(), 1U) << sShown;
    EXPECT_TRUE(answering->shown.front().starts_with("The instrument was found out of its safe state"))
        << sShown;
  }
  // Held in its safe state throughout, whatever happened to the instrument meanwhile.
  EXPECT_EQ(Held("ControlMode"), 4) << sShown;
  EXPECT_EQ(Held("ValveOut"), 0) << sShown;
  if (c.trigger == Trigger::kOwnAddCut) {
    EXPECT_EQ(
        std::get<std::string>(simulator.GetValue(kNode, "FluidName", {kFirstEmptySlot, -1})).substr(0, 2),
        "N2")
        << sShown;
  } else {
    EXPECT_EQ(Held("FluidNr"), c.bDone ? kAirSlot : lActiveBefore) << sShown;
  }
  if (c.lSetByOtherWhileAsked) {
    EXPECT_EQ(sShown.find(", no longer " + std::to_string(c.lSetByOther)) != std::string::npos, !c.bDone)
        << sShown;
  }
  if (!c.bDone && c.answer) {
    EXPECT_NE(sShown.find("did not do what you asked for"), std::string::npos) << sShown;
  }
  SwitchOff(*window);
  window->close();
}

INSTANTIATE_TEST_SUITE_P(EveryCheck, InitResetCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace Mervane
