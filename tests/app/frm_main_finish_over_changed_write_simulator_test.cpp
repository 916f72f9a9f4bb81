// Two homes at one gas controller, each with its own records folder. At home A the user types another
// capacity of the customer's air (fluidset 2) in the fluidset editor and presses OK; the program is
// killed while it writes the capacities. Home B, which has no record of it, connects (Yes at the
// "InitReset" 64 that home A left) and edits fluidset 2 in its own way. Home A connects again: the
// question "Fluidset changed" lists, a line each, every value home B changed beside what home A's
// program kept of it (the curve in one line that counts its points), and Yes leaves fluidset 2
// exactly as the user confirmed it at home A, every value listed back to what the program kept,
// which the report says. Judged by the instrument's words against those a whole write at home A
// leaves, and by the texts.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "automation/bindings.h"
#include "automation/headless_prompter.h"
#include "platform/known_folders.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/editor_opening.h"
#include "tests/app/instrument_words.h"
#include "tests/app/session_line_lost.h"
#include "tests/app/session_process.h"
#include "tests/app/simulator_test_names.h"
#include "tests/app/stage_line.h"

namespace Mervane {
namespace {

using automation::PromptAnswer;
using platform::KnownFolders;
using testing::kCustomerSlot;

constexpr const char* kHomeASession = "UserWriteSession.WritesTheCapacityInTheFluidsetEditor";

// What the user at home B changes in fluidset 2: each kind of value that can differ from what home
// A's program kept.
struct OtherHomesEdit {
  const char* sName;
  // The boxes typed, in this order, then "Calculate range" where told, then OK.
  std::vector<std::pair<const char*, const char*>> typed;
  bool bCalculate;
  // The lines the question lists, each a line of its own.
  std::vector<std::string> asListed;
  // Parameters the report names back to what the program kept, among others.
  std::vector<std::string> asBack;
};

void PrintTo(const OtherHomesEdit& c, std::ostream* os) { *os << c.sName; }

const OtherHomesEdit kOtherHomesEdits[] = {
    // A scalar of the fluidset that home A's write did not touch.
    {"ControllerSpeed",
     {{"txtKspeed", "2"}},
     false,
     {"parameter 254 (Kspeed): 2 where the program kept 1"},
     {"parameter 254 (Kspeed)"}},
    // The very value home A wrote.
    {"Capacity",
     {{"txtCapacity", "0.5"}},
     false,
     {"parameter 21 (Capacity): 0.5 where the program kept 1.2"},
     {"parameter 21 (Capacity)"}},
    // A condition, recalculated: the temperature, the capacity and the curve among what changes.
    {"TemperatureAndCurve",
     {{"txtCapacity", "0.5"}, {"txtTemperature", "25"}},
     true,
     {"parameter 181 (FluidTemperature): 25 where the program kept 20",
      "parameter 21 (Capacity): 0.5 where the program kept 1.2"},
     {"parameter 181 (FluidTemperature)", "parameter 21 (Capacity)",
      "parameter 227 (LookX), parameter 228 (LookY)"}},
};

// Answers the group question Yes at home B and "Fluidset changed" Yes at home A, keeping the texts of
// every box; every other box as no user is there to answer.
class YesAnswers final : public automation::HeadlessPrompter {
 public:
  PromptAnswer Answer(const automation::Prompt& prompt) override {
    shown.push_back(prompt.text);
    if (prompt.title == "Fluidset changed") {
      questions.push_back(prompt.text);
      return PromptAnswer::Yes;
    }
    if (prompt.text.find("Set \"InitReset\" to 0 now?") != std::string::npos) return PromptAnswer::Yes;
    return HeadlessPrompter::Answer(prompt);
  }
  std::string Shown() const {
    std::string sAll;
    for (const std::string& sText : shown) sAll += sText + "\n";
    return sAll;
  }
  std::vector<std::string> shown;
  std::vector<std::string> questions;
};

class FinishOverChangedWriteTest : public testing::DefaultSimulatorTest,
                                   public ::testing::WithParamInterface<OtherHomesEdit> {
 protected:
  FinishOverChangedWriteTest() { std::filesystem::create_directories(sSessionTemporary_); }

  std::vector<std::string> CustomerWords() {
    std::vector<std::string> asWords;
    for (const std::string& sWord : testing::InstrumentWords(simulator, kNode))
      if (sWord.starts_with(std::to_string(kCustomerSlot + 1) + "/")) asWords.push_back(sWord);
    return asWords;
  }

  testing::SessionProcess HomeASession(const std::string& sHome) {
    return {MERVANE_LENDING_USER_SESSION,
            {std::string("--gtest_filter=") + kHomeASession, sHome},
            {"TMPDIR=" + sSessionTemporary_}};
  }

  // What fluidset 2 holds once home A's write ended as the user confirmed it; the instrument is then
  // set as fresh again.
  std::vector<std::string> AsConfirmedAtHomeA() {
    {
      testing::SessionProcess session = HomeASession(temp_.Path("home A, written whole"));
      EXPECT_EQ(session.Line().Hear(testing::kSessionStepLimit), testing::kWriting);
      EXPECT_TRUE(session.Line().Say(testing::kGoOn));
      EXPECT_EQ(session.ExitCode(testing::kSessionStepLimit), 0) << "the session saw what a user should";
    }
    std::vector<std::string> asConfirmed = CustomerWords();
    simulator.Reset();
    return asConfirmed;
  }

  // Home A's write killed as it writes the capacity: the instrument takes that write once the session
  // is gone, and "InitReset" stays 64.
  void HomeAKilledWritingTheCapacities() {
    testing::SessionProcess session = HomeASession(sHomeA_);
    ASSERT_EQ(session.Line().Hear(testing::kSessionStepLimit), testing::kWriting);
    simulator.InjectFault({.kind = instrument_sim::FaultKind::kNoAnswer,
                           .bytNode = kNode,
                           .lParameter = testing::kCapacityNr,
                           .telegramKind = instrument_sim::TelegramKind::kSend,
                           .lineAfter = instrument_sim::LineAfter::kStopped});
    ASSERT_TRUE(session.Line().Say(testing::kGoOnAndGiveUpALostInstrument));
    ASSERT_TRUE(session.WaitWhileRunning(
        [&] { return simulator.WithSimulator([](instrument_sim::Simulator& s) { return s.bStopped(); }); },
        testing::kSessionStepLimit))
        << "the session did not reach the capacity";
    session.Kill();
    simulator.WithSimulator([](instrument_sim::Simulator& s) {
      s.ClearFaults();
      s.ResumeWithTheFirstKeptOnly();
    });
    ASSERT_TRUE(std::filesystem::exists(sHomeA_ + "/Kravenor/Mervane/Owed fluidsets/SIM00003.json"));
  }

  // The program started and connected, its boxes answered by `answers`; nothing where it did not
  // connect.
  std::unique_ptr<frmMain> StartAndConnect(const YesAnswers& answers) {
    auto window = Start();
    if (window == nullptr) return nullptr;
    SwitchOn(*window);
    if (frmMainProbe::bConnected(*window)) return window;
    ADD_FAILURE() << "not connected: " << answers.Shown();
    return nullptr;
  }

  // Home B, whose records folder is the test's own, connects and edits fluidset 2 as the case says.
  void HomeBEdits(const OtherHomesEdit& c) {
    auto answers = std::make_shared<YesAnswers>();
    const automation::ScopedBinding<automation::Prompter> answering(answers);
    auto window = StartAndConnect(*answers);
    ASSERT_NE(window, nullptr);
    testing::OpenEditor(
        *window, *advPrompter, "cmdEdit", kCustomerSlot,
        [&](frmEditFluidset& form) {
          frmEditFluidsetProbe probe(form);
          for (const auto& [sBox, sValue] : c.typed) {
            QLineEdit* box = probe.Box(sBox);
            box->selectAll();
            QTest::keyClicks(box, sValue);
            QTest::keyClick(box, Qt::Key_Return);
          }
          if (c.bCalculate) QTest::mouseClick(probe.Button("cmdCalculate"), Qt::LeftButton);
          ASSERT_TRUE(probe.bCalcValid()) << probe.sStatus();
          probe.PressOk();
        },
        [&] { return answers->Shown(); });
    SwitchOff(*window);
    window->close();
  }

  std::string sHomeA_ = temp_.Path("home A");

 private:
  std::string sSessionTemporary_ = temp_.Path("session");
};

TEST_P(FinishOverChangedWriteTest, YesLeavesTheFluidsetAsTheUserConfirmedItAndSaysSo) {
  const OtherHomesEdit& c = GetParam();
  const std::vector<std::string> asConfirmed = AsConfirmedAtHomeA();
  ASSERT_NO_FATAL_FAILURE(HomeAKilledWritingTheCapacities());
  ASSERT_NO_FATAL_FAILURE(HomeBEdits(c));
  const std::vector<std::string> asAtHomeB = CustomerWords();
  ASSERT_NE(asAtHomeB, asConfirmed) << "home B changed nothing";

  const mervane_test::ScopedEnvironment homeA(KnownFolders::OverrideVariable(KnownFolders::kLocalAppData),
                                              sHomeA_);
  auto answers = std::make_shared<YesAnswers>();
  const automation::ScopedBinding<automation::Prompter> answering(answers);
  auto window = StartAndConnect(*answers);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(answers->questions.size(), 1U) << answers->Shown();
  const std::string& sQuestion = answers->questions.front();
  for (const std::string& sListed : c.asListed)
    EXPECT_NE(sQuestion.find("\r\n- " + sListed + "\r\n"), std::string::npos) << sQuestion;
  EXPECT_EQ(sQuestion.find("where the program kept none"), std::string::npos) << sQuestion;
  // One value a line: none runs into the next.
  for (std::size_t uLine = sQuestion.find("\r\n- "); uLine != std::string::npos;
       uLine = sQuestion.find("\r\n- ", uLine + 1)) {
    const std::string sLine = sQuestion.substr(uLine, sQuestion.find("\r\n", uLine + 2) - uLine);
    EXPECT_EQ(sLine.find("; "), std::string::npos) << sLine;
  }
  // Recalculated, the curve differs in one line that counts its points that differ (all but the first,
  // at zero flow) beside those the program kept.
  if (c.bCalculate) {
    EXPECT_NE(
        sQuestion.find("\r\n- parameter 227 (LookX), parameter 228 (LookY): 13 of the 14 points it holds "
                       "differ from the 14 the program kept\r\n"),
        std::string::npos)
        << sQuestion;
  }
  EXPECT_NE(sQuestion.find("Yes: finish writing it: every value above goes back to what the program kept."),
            std::string::npos)
      << sQuestion;

  const std::vector<std::string> asAfter = CustomerWords();
  EXPECT_EQ(asAfter, asConfirmed) << "other than the user confirmed at home A: "
                                  << ::testing::PrintToString(testing::ChangedWords(asConfirmed, asAfter));
  const std::string sShown = answers->Shown();
  EXPECT_NE(sShown.find("The program finished writing it: it now holds AiR with a capacity of 1.2 ln/min."),
            std::string::npos)
      << sShown;
  const std::size_t uBack =
      sShown.find(" Every value changed by other means is back to what the program kept: ");
  ASSERT_NE(uBack, std::string::npos) << sShown;
  const std::string sBack = sShown.substr(uBack, sShown.find('\n', uBack) - uBack);
  for (const std::string& sParameters : c.asBack)
    EXPECT_NE(sBack.find(sParameters), std::string::npos) << sBack;
  SwitchOff(*window);
  window->close();
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfValue, FinishOverChangedWriteTest, ::testing::ValuesIn(kOtherHomesEdits),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace Mervane
