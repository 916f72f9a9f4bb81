// This window left the gas controller idle (the line lost at the poll, Cancel) and is no longer
// connected; another copy of the program, in a process of its own sharing the records folder, then
// works on the instrument and lets go. The window's close asks what the records file owes, not what this run
// remembers of how it left the controller: the return question only where the file owes the mode, and then
// the mode it owes; everything else the file owes named; and each answer leaves what it says. A Yes at the
// return question stands for that mode alone: where the other copy took the instrument while the
// question was open, the connection that follows asks what the file then owes. Judged by the
// simulator's words, the records file on disk and the questions asked.
#include <gtest/gtest.h>

#include <QTest>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/core/adv_msg_box_layout.h"
#include "app/core/adv_prompter.h"
#include "app/core/safe_state_texts.h"
#include "automation/bindings.h"
#include "automation/headless_prompter.h"
#include "config/owed/owed_fluidsets_file.h"
#include "platform/known_folders.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/session_line_lost.h"
#include "tests/app/session_process.h"
#include "tests/app/stage_line.h"

namespace Mervane {
namespace {

using automation::PromptAnswer;

constexpr const char* kSerialNr = "SIM00003";
constexpr const char* kOwedAtClose = "The program did not finish its work on the instrument";

// The questions under the yellow banner, answered in the order they come, each after its action ran
// (as a modal box runs the program's events while it is open: another copy's work, say); every other
// box as its close box.
class StateChangeQuestions final : public AdvPrompter {
 public:
  struct Queued {
    std::int32_t nAnswer;
    std::function<void()> whileShown = {};
  };
  void Queue(std::int32_t nAnswer, std::function<void()> whileShown = {}) {
    answers_.push_back({nAnswer, std::move(whileShown)});
  }
  AdvAnswer Answer(const AdvPrompt& prompt) override {
    if (prompt.sWarning != kStateChangeBanner) return CloseBoxAnswer(prompt);
    asAsked.push_back(prompt.sText);
    if (answers_.empty()) {
      ADD_FAILURE() << "not expected: " << prompt.sText;
      return {kResultNo, false};
    }
    Queued answer = std::move(answers_.front());
    answers_.pop_front();
    if (answer.whileShown) answer.whileShown();
    return {answer.nAnswer, false};
  }
  std::vector<std::string> asAsked;

 private:
  std::deque<Queued> answers_;
};

// Cancel at the connection's "Instrument disconnected.", the question about the work owed at the close
// as told; every other box as no user is there to answer. Every text kept.
class Boxes final : public automation::HeadlessPrompter {
 public:
  PromptAnswer Answer(const automation::Prompt& prompt) override {
    shown.push_back(prompt.text);
    if (prompt.text.starts_with("Instrument disconnected.")) return PromptAnswer::Cancel;
    if (prompt.text.starts_with(kOwedAtClose)) {
      asOwedAtClose.push_back(prompt.text);
      return owedAtClose;
    }
    return HeadlessPrompter::Answer(prompt);
  }
  std::string Shown() const {
    std::string sAll;
    for (const std::string& sText : shown) sAll += sText + "\n";
    return sAll;
  }
  PromptAnswer owedAtClose = PromptAnswer::No;
  std::vector<std::string> shown;
  std::vector<std::string> asOwedAtClose;
};

// The safe-state question of a connection to the gas controller, whose valve closes.
bool IsEntryQuestion(const std::string& sAsked) {
  return sAsked.starts_with("The instrument will change its state. ") &&
         sAsked.find("the valve will be completely closed") != std::string::npos;
}

class CloseAfterAnotherCopyTest : public testing::DefaultSimulatorTest {
 public:
  CloseAfterAnotherCopyTest() {
    std::filesystem::create_directories(sSessionTemporary_);
    ProgramSettings("[Program Settings]\nPollInstrument=True\n");
    simulator.SetValue(kNode, "ControlMode", std::int64_t{kControlModeDigital});
  }

  // The other copy of the program, in a process of its own, connects (Yes at its safe-state
  // question) and, at its switch-off, gives the controller the mode the file owes back (Yes): the
  // controller runs again.
  void OtherCopyGivesTheModeBack() {
    testing::SessionProcess other = OtherCopy("OtherCopySession.GivesTheModeBack");
    ASSERT_EQ(other.ExitCode(testing::kSessionStepLimit), 0) << "the other copy saw what a user should";
    ASSERT_EQ(Held("ControlMode"), kControlModeDigital);
    ASSERT_FALSE(RecordsOnDisk().has_value()) << "nothing owed once the mode is back";
  }

  // The other copy finds the controller running in control mode 1 (powered up again since it was
  // left), connects, and loses the line at its poll: Cancel. It leaves the controller idle, the file
  // owing the mode it found, and closes leaving that owed.
  void OtherCopyLeavesItIdleInAnotherMode() {
    simulator.SetValue(kNode, "ControlMode", std::int64_t{kControlModeAnalog});
    testing::SessionProcess other = OtherCopy("OtherCopySession.LosesTheLineAtThePoll");
    ASSERT_EQ(other.Line().Hear(testing::kSessionStepLimit), testing::kConnected);
    simulator.InjectFault({.kind = instrument_sim::FaultKind::kNoAnswer, .iTimes = 0});
    ASSERT_TRUE(other.Line().Say(testing::kGoOn));
    ASSERT_EQ(other.Line().Hear(testing::kSessionStepLimit), testing::kToldTheLineIsLost);
    simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearFaults(); });
    ASSERT_TRUE(other.Line().Say(testing::kGoOn));
    ASSERT_EQ(other.ExitCode(testing::kSessionStepLimit), 0) << "the other copy saw what a user should";
    ASSERT_EQ(Held("ControlMode"), kControlModeDisabled);
    const auto records = RecordsOnDisk();
    ASSERT_TRUE(records && records->lControlMode == kControlModeAnalog) << "the file owes the mode found";
  }

 protected:
  std::int64_t Held(const char* sName) { return std::get<std::int64_t>(simulator.GetValue(kNode, sName)); }
  std::string OwedFolder() const { return LocalAppData() + "/Kravenor/Mervane/Owed fluidsets"; }
  std::string LocalAppData() const { return temp_.Path(Root(platform::KnownFolders::kLocalAppData)); }
  std::optional<KVNFluidConfigDLL::OwedRecords> RecordsOnDisk() const {
    return KVNFluidConfigDLL::OwedFluidsetsFile(OwedFolder()).Load(kSerialNr, std::nullopt);
  }

  // This window connects, holds the controller idle, and loses the line at the poll: Cancel. The
  // file then owes the mode the controller had, digital operated.
  std::unique_ptr<frmMain> LeftIdle() {
    auto window = Start();
    if (!window) return window;
    questions->Queue(kResultYes);
    Switch(*window).setChecked(true);
    EXPECT_TRUE(frmMainProbe::bConnected(*window)) << boxes->Shown();
    simulator.InjectFault({.kind = instrument_sim::FaultKind::kNoAnswer, .iTimes = 0});
    frmMainProbe::TimerTick(*window);
    simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearFaults(); });
    EXPECT_FALSE(frmMainProbe::bConnected(*window));
    EXPECT_EQ(Held("ControlMode"), kControlModeDisabled);
    const auto records = RecordsOnDisk();
    EXPECT_TRUE(records && records->lControlMode == kControlModeDigital) << "the file owes the mode";
    return window;
  }

  // What the other copy's activation of fluidset 2, cut short, left the file owing once it had given
  // the controller its mode back: fluidset 1 to be activated again, the instrument measuring with
  // fluidset 2.
  void OtherCopyLeavesAnActivationOwed() {
    KVNFluidConfigDLL::OwedRecords records;
    records.writes.push_back({kSerialNr, "ActivateFluidset", 1, 0, nullptr});
    KVNFluidConfigDLL::OwedFluidsetsFile(OwedFolder()).Save(kSerialNr, records);
    simulator.SetValue(kNode, "FluidNr", std::int64_t{1});
  }

  // The other copy's session, sharing this window's records folder, with its temporary files among
  // this test's.
  testing::SessionProcess OtherCopy(const char* sSession) const {
    return {MERVANE_LENDING_USER_SESSION,
            {std::string("--gtest_filter=") + sSession, LocalAppData()},
            {"TMPDIR=" + sSessionTemporary_}};
  }

  std::shared_ptr<StateChangeQuestions> questions = std::make_shared<StateChangeQuestions>();
  std::shared_ptr<Boxes> boxes = std::make_shared<Boxes>();

 private:
  std::string sSessionTemporary_ = temp_.Path("session");
  ScopedAdvPrompter questionsBound_{questions};
  automation::ScopedBinding<automation::Prompter> boxesBound_{boxes};
};

// The other copy gave the mode back and left an activation owed, the file's only record: the close
// asks no return question and names the activation alone. No closes and leaves the instrument as it
// is; Yes connects, asking the safe-state question of a controller that runs, activates fluidset 1
// again, and nothing is owed once the user has switched off.
class OwedActivationAtCloseTest : public CloseAfterAnotherCopyTest,
                                  public ::testing::WithParamInterface<PromptAnswer> {};

TEST_P(OwedActivationAtCloseTest, TheCloseNamesWhatTheFileOwesAndDoesAsAnswered) {
  const PromptAnswer answer = GetParam();
  auto window = LeftIdle();
  ASSERT_NE(window, nullptr);
  ASSERT_NO_FATAL_FAILURE(OtherCopyGivesTheModeBack());
  OtherCopyLeavesAnActivationOwed();

  const std::size_t uAskedBefore = questions->asAsked.size();
  boxes->owedAtClose = answer;
  if (answer == PromptAnswer::Yes) questions->Queue(kResultYes);
  window->close();
  ASSERT_EQ(boxes->asOwedAtClose.size(), 1U) << boxes->Shown();
  EXPECT_EQ(boxes->asOwedAtClose.front().find(kOwedAtClose + std::string(" with serial number ") + kSerialNr +
                                              ": activating fluidset 1 again. "),
            0U)
      << boxes->asOwedAtClose.front();
  if (answer == PromptAnswer::No) {
    EXPECT_FALSE(window->isVisible()) << "the program did not close";
    EXPECT_EQ(questions->asAsked.size(), uAskedBefore) << questions->asAsked.back();
    EXPECT_EQ(Held("ControlMode"), kControlModeDigital);
    EXPECT_EQ(Held("FluidNr"), 1);
    const auto records = RecordsOnDisk();
    ASSERT_TRUE(records.has_value());
    EXPECT_EQ(records->lControlMode, std::nullopt);
    EXPECT_EQ(records->writes.size(), 1U);
    return;
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return frmMainProbe::bConnected(*window); }, 60000)) << boxes->Shown();
  ASSERT_EQ(questions->asAsked.size(), uAskedBefore + 1);
  EXPECT_TRUE(IsEntryQuestion(questions->asAsked.back())) << questions->asAsked.back();
  EXPECT_EQ(Held("FluidNr"), 0) << boxes->Shown();
  questions->Queue(kResultYes);
  Switch(*window).setChecked(false);
  EXPECT_EQ(Held("ControlMode"), kControlModeDigital);
  EXPECT_FALSE(RecordsOnDisk().has_value());
  const std::size_t uBoxesBefore = boxes->shown.size();
  window->close();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(boxes->shown.size(), uBoxesBefore) << boxes->Shown();
}

INSTANTIATE_TEST_SUITE_P(EveryAnswer, OwedActivationAtCloseTest,
                         ::testing::Values(PromptAnswer::Yes, PromptAnswer::No),
                         [](const auto& info) { return info.param == PromptAnswer::Yes ? "Yes" : "No"; });

// The other copy left the controller idle owing the mode it found it in, analog operated: the close
// offers that mode, not the one this run left it in, and Yes gives it back with no other question.
TEST_F(CloseAfterAnotherCopyTest, TheReturnQuestionOffersTheModeTheFileOwes) {
  auto window = LeftIdle();
  ASSERT_NE(window, nullptr);
  ASSERT_NO_FATAL_FAILURE(OtherCopyGivesTheModeBack());
  ASSERT_NO_FATAL_FAILURE(OtherCopyLeavesItIdleInAnotherMode());

  const std::size_t uAskedBefore = questions->asAsked.size();
  questions->Queue(kResultYes);
  window->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 60000)) << "the program did not close";
  EXPECT_EQ(std::vector<std::string>(questions->asAsked.begin() + static_cast<std::ptrdiff_t>(uAskedBefore),
                                     questions->asAsked.end()),
            std::vector<std::string>{ReturnQuestion(ControlModeText(kControlModeAnalog), std::nullopt)});
  EXPECT_TRUE(boxes->asOwedAtClose.empty()) << boxes->Shown();
  EXPECT_EQ(Held("ControlMode"), kControlModeAnalog);
  EXPECT_FALSE(RecordsOnDisk().has_value());
}

// While the user reads the close's return question, the other copy takes the instrument: Yes stands
// for the mode the file owed when it was asked, and the connection that follows asks what the file
// owes then, before it idles a controller that runs or gives back another mode.
struct MeanwhileCase {
  const char* sName;
  // The other copy's work, in this order.
  std::vector<void (CloseAfterAnotherCopyTest::*)()> meanwhile;
  // The controller's mode at the connection that follows, and the mode the file owes then.
  std::int64_t lFound;
  std::optional<std::int32_t> lOwed;
};

void PrintTo(const MeanwhileCase& c, std::ostream* os) { *os << c.sName; }

const MeanwhileCase kMeanwhileCases[] = {
    {"GivenBack", {&CloseAfterAnotherCopyTest::OtherCopyGivesTheModeBack}, kControlModeDigital, std::nullopt},
    {"GivenBackThenLeftIdleInAnotherMode",
     {&CloseAfterAnotherCopyTest::OtherCopyGivesTheModeBack,
      &CloseAfterAnotherCopyTest::OtherCopyLeavesItIdleInAnotherMode},
     kControlModeDisabled,
     kControlModeAnalog},
};

class WhileTheReturnQuestionIsOpenTest : public CloseAfterAnotherCopyTest,
                                         public ::testing::WithParamInterface<MeanwhileCase> {};

TEST_P(WhileTheReturnQuestionIsOpenTest, TheConnectionAfterYesAsksWhatTheFileOwesThen) {
  const MeanwhileCase& c = GetParam();
  auto window = LeftIdle();
  ASSERT_NE(window, nullptr);
  const std::size_t uAskedBefore = questions->asAsked.size();
  std::size_t uAskedMeanwhile = 0;
  questions->Queue(kResultYes, [&] {
    for (const auto step : c.meanwhile) {
      ASSERT_NO_FATAL_FAILURE((this->*step)());
    }
    uAskedMeanwhile = questions->asAsked.size();
    // The safe-state question of the connection that follows: No.
    questions->Queue(kResultNo);
  });
  window->close();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return !window->isVisible() || (uAskedMeanwhile > 0 && questions->asAsked.size() > uAskedMeanwhile);
      },
      60000))
      << boxes->Shown();
  ASSERT_GE(questions->asAsked.size(), uAskedBefore + 1);
  EXPECT_EQ(questions->asAsked[uAskedBefore],
            ReturnQuestion(ControlModeText(kControlModeDigital), std::nullopt));
  ASSERT_EQ(questions->asAsked.size(), uAskedMeanwhile + 1) << "the connection asked nothing";
  EXPECT_TRUE(IsEntryQuestion(questions->asAsked.back())) << questions->asAsked.back();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return Switch(*window).isEnabled() && !Switch(*window).isChecked(); }, 60000));
  EXPECT_EQ(Held("ControlMode"), c.lFound) << boxes->Shown();
  const auto records = RecordsOnDisk();
  EXPECT_EQ(records ? records->lControlMode : std::nullopt, c.lOwed);
  EXPECT_TRUE(window->isVisible()) << "No at the safe-state question leaves the program open";
  if (c.lOwed) questions->Queue(kResultNo);
  window->close();
}

INSTANTIATE_TEST_SUITE_P(EveryWorkOfTheOtherCopy, WhileTheReturnQuestionIsOpenTest,
                         ::testing::ValuesIn(kMeanwhileCases),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace Mervane
