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
#include <set>
#include <string>
#include <string_view>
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
  // What the question's sentence names as changed by other means, where it names one value alone.
  const char* sNamed;
};

void PrintTo(const OtherHomesEdit& c, std::ostream* os) { *os << c.sName; }

const OtherHomesEdit kOtherHomesEdits[] = {
    // A scalar of the fluidset that home A's write did not touch.
    {"ControllerSpeed",
     {{"txtKspeed", "2"}},
     false,
     {"parameter 254 (Kspeed): 2 where the program kept 1 (changed since by other means)"},
     {"parameter 254 (Kspeed)"},
     "parameter 254 (Kspeed) now holds what"},
    // The very value home A wrote.
    {"Capacity",
     {{"txtCapacity", "0.5"}},
     false,
     {"parameter 21 (Capacity): 0.5 ln/min where the program kept 1.2 ln/min (changed since by other means)"},
     {"parameter 21 (Capacity)"},
     "parameter 21 (Capacity) now holds what"},
    // A condition, recalculated: the temperature, the capacity and the curve among what changes.
    {"TemperatureAndCurve",
     {{"txtCapacity", "0.5"}, {"txtTemperature", "25"}},
     true,
     {"parameter 181 (FluidTemperature): 25 °C where the program kept 20 °C (changed since by other means)",
      "parameter 21 (Capacity): 0.5 ln/min where the program kept 1.2 ln/min (changed since by other means)"},
     {"parameter 181 (FluidTemperature)", "parameter 21 (Capacity)",
      "parameter 227 (LookX), parameter 228 (LookY)"},
     nullptr},
};

// The numbers of the parameters a text names ("parameter 227 (LookX), parameter 228 (LookY): ...").
std::vector<std::string> ParametersOf(const std::string& sText) {
  std::vector<std::string> asNumbers;
  const std::string sHead = sText.substr(0, sText.find(": "));
  for (std::size_t uAt = sHead.find("parameter "); uAt != std::string::npos;
       uAt = sHead.find("parameter ", uAt + 1)) {
    const std::size_t uNumber = uAt + std::string_view("parameter ").size();
    asNumbers.push_back(sHead.substr(uNumber, sHead.find_first_not_of("0123456789", uNumber) - uNumber));
  }
  return asNumbers;
}

// Every line of the question's list, without its "- ".
std::vector<std::string> ListedLines(const std::string& sQuestion) {
  std::vector<std::string> asLines;
  for (std::size_t uLine = sQuestion.find("\r\n- "); uLine != std::string::npos;
       uLine = sQuestion.find("\r\n- ", uLine + 1))
    asLines.push_back(sQuestion.substr(uLine + 4, sQuestion.find("\r\n", uLine + 4) - uLine - 4));
  return asLines;
}

// Answers the group questions Yes at home B and "Fluidset changed" as told (Yes unless told otherwise)
// at home A, keeping the texts of every box; every other box as no user is there to answer.
class Answers final : public automation::HeadlessPrompter {
 public:
  explicit Answers(PromptAnswer changed = PromptAnswer::Yes) : changed_(changed) {}
  PromptAnswer Answer(const automation::Prompt& prompt) override {
    shown.push_back(prompt.text);
    if (prompt.title == "Fluidset changed") {
      questions.push_back(prompt.text);
      return changed_;
    }
    // The group a cut write left open, 64 or 73: home B closes it.
    for (const char* sCloseGroup :
         {"Set \"InitReset\" to 0 now?", "Close the group of protected parameters now?"})
      if (prompt.text.find(sCloseGroup) != std::string::npos) return PromptAnswer::Yes;
    return HeadlessPrompter::Answer(prompt);
  }
  std::string Shown() const {
    std::string sAll;
    for (const std::string& sText : shown) sAll += sText + "\n";
    return sAll;
  }
  std::vector<std::string> shown;
  std::vector<std::string> questions;

 private:
  PromptAnswer changed_;
};

// Two homes, each with its own records folder, at one gas controller.
class TwoHomesTest : public testing::DefaultSimulatorTest {
 protected:
  TwoHomesTest() { std::filesystem::create_directories(sSessionTemporary_); }

  std::vector<std::string> CustomerWords() {
    std::vector<std::string> asWords;
    for (const std::string& sWord : testing::InstrumentWords(simulator, kNode))
      if (sWord.starts_with(std::to_string(kCustomerSlot + 1) + "/")) asWords.push_back(sWord);
    return asWords;
  }

  testing::SessionProcess HomeASession(const std::string& sHome, const char* sSession = kHomeASession) {
    return {MERVANE_LENDING_USER_SESSION,
            {std::string("--gtest_filter=") + sSession, sHome},
            {"TMPDIR=" + sSessionTemporary_}};
  }

  // What fluidset 2 holds once home A's write ended as the user confirmed it; the instrument is then
  // set as fresh again.
  std::vector<std::string> AsConfirmedAtHomeA(const char* sSession = kHomeASession) {
    {
      testing::SessionProcess session = HomeASession(temp_.Path("home A, written whole"), sSession);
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
  std::unique_ptr<frmMain> StartAndConnect(const Answers& answers) {
    auto window = Start();
    if (window == nullptr) return nullptr;
    SwitchOn(*window);
    if (frmMainProbe::bConnected(*window)) return window;
    ADD_FAILURE() << "not connected: " << answers.Shown();
    return nullptr;
  }

  // Home B, whose records folder is the test's own, connects and edits fluidset 2 as the case says.
  void HomeBEdits(const OtherHomesEdit& c) {
    auto answers = std::make_shared<Answers>();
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

class FinishOverChangedWriteTest : public TwoHomesTest,
                                   public ::testing::WithParamInterface<OtherHomesEdit> {};

TEST_P(FinishOverChangedWriteTest, YesLeavesTheFluidsetAsTheUserConfirmedItAndSaysSo) {
  const OtherHomesEdit& c = GetParam();
  const std::vector<std::string> asConfirmed = AsConfirmedAtHomeA();
  ASSERT_NO_FATAL_FAILURE(HomeAKilledWritingTheCapacities());
  ASSERT_NO_FATAL_FAILURE(HomeBEdits(c));
  const std::vector<std::string> asAtHomeB = CustomerWords();
  ASSERT_NE(asAtHomeB, asConfirmed) << "home B changed nothing";

  const mervane_test::ScopedEnvironment homeA(KnownFolders::OverrideVariable(KnownFolders::kLocalAppData),
                                              sHomeA_);
  auto answers = std::make_shared<Answers>();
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
                       "differ from the 14 the program kept (changed since by other means)\r\n"),
        std::string::npos)
        << sQuestion;
  }
  EXPECT_NE(sQuestion.find("Yes: finish writing it: the program writes every value above as you confirmed it "
                           "for the write."),
            std::string::npos)
      << sQuestion;
  // The sentence names what the list names, nothing the program's record explains: no marks, which
  // are as home A's program kept and wrote them.
  const std::size_t uSentence = sQuestion.find("confirmed it. Its ");
  ASSERT_NE(uSentence, std::string::npos) << sQuestion;
  const std::string sSentence = sQuestion.substr(uSentence, sQuestion.find("\r\n", uSentence) - uSentence);
  EXPECT_TRUE(sSentence.ends_with(
      " neither it held before nor writing it can have left there: it was changed since by other means."))
      << sSentence;
  if (c.sNamed != nullptr) {
    EXPECT_TRUE(sSentence.starts_with(std::string("confirmed it. Its ") + c.sNamed)) << sSentence;
  }
  for (const std::string sMark : {"parameter 25 ", "parameter 249 ", "parameter 172 "}) {
    EXPECT_EQ(sSentence.find(sMark) != std::string::npos,
              sQuestion.find("\r\n- " + sMark) != std::string::npos)
        << sMark << "in " << sQuestion;
  }
  std::set<std::string> listed;
  for (const std::string& sLine : ListedLines(sQuestion))
    for (const std::string& sParameter : ParametersOf(sLine)) listed.insert(sParameter);
  for (const std::string& sParameter : ParametersOf(sSentence + ": "))
    EXPECT_TRUE(listed.contains(sParameter)) << sParameter << " in " << sSentence;

  const std::vector<std::string> asAfter = CustomerWords();
  EXPECT_EQ(asAfter, asConfirmed) << "other than the user confirmed at home A: "
                                  << ::testing::PrintToString(testing::ChangedWords(asConfirmed, asAfter));
  const std::string sShown = answers->Shown();
  EXPECT_NE(sShown.find("The program finished writing it: it now holds AiR with a capacity of 1.2 ln/min."),
            std::string::npos)
      << sShown;
  const std::size_t uBack = sShown.find(" Every value the question listed is written as you confirmed it: ");
  ASSERT_NE(uBack, std::string::npos) << sShown;
  const std::string sBack = sShown.substr(uBack, sShown.find('\n', uBack) - uBack);
  for (const std::string& sParameters : c.asBack)
    EXPECT_NE(sBack.find(sParameters), std::string::npos) << sBack;
  SwitchOff(*window);
  window->close();
}

// Each kind of write of the user's at home A, cut short where the line to the instrument is lost at
// one parameter (that write not taken) and the program killed; home B then writes a capacity of 0.6
// ln/min into fluidset 2. Home A connects: the question lists every value that Yes writes and that
// differs from what fluidset 2 holds now, the fluid first, and names as changed by other means the
// capacity alone. Yes leaves what home A's write leaves (a removal, the fluidset disabled over home
// B's capacity); No leaves what home B left. Judged by every word of the simulator's store.
struct CutWrite {
  const char* sName;
  const char* sSession;
  std::int32_t lLostAt;
  // Finished over a change, the write leaves every word as the user confirmed it at home A; a
  // removal writes only what disables the fluidset.
  bool bWritesEveryWord;
  const char* sDoing;
  // The first line of the list.
  const char* sFirstListed;
  PromptAnswer answer;
};

void PrintTo(const CutWrite& c, std::ostream* os) { *os << c.sName; }

constexpr const char* kCapacityListed = "parameter 21 (Capacity): 0.6 ln/min where the program kept ";
constexpr const char* kSpeedListed = "parameter 254 (Kspeed): 1 where the program kept 2";

const CutWrite kCutWrites[] = {
    {"WholeWrite_Yes", "UserWriteSession.WritesAFluidsetWhole", testing::kFluidNameNr, true, "writing",
     "parameter 25 (FluidName): \"AiR\" where the program kept \"N2\"", PromptAnswer::Yes},
    {"WholeWrite_No", "UserWriteSession.WritesAFluidsetWhole", testing::kFluidNameNr, true, "writing",
     "parameter 25 (FluidName): \"AiR\" where the program kept \"N2\"", PromptAnswer::No},
    {"CapacitiesWrite_Yes", kHomeASession, testing::kCapacityNr, true, "writing", kCapacityListed,
     PromptAnswer::Yes},
    {"SpeedWrite_Yes", "UserWriteSession.WritesTheControllerSpeed", testing::kKspeedNr, true, "writing",
     kSpeedListed, PromptAnswer::Yes},
    {"SpeedWrite_No", "UserWriteSession.WritesTheControllerSpeed", testing::kKspeedNr, true, "writing",
     kSpeedListed, PromptAnswer::No},
    {"Removal_Yes", "UserWriteSession.RemovesAFluidset", testing::kFluidSetPropertiesNr, false, "removing",
     kCapacityListed, PromptAnswer::Yes},
};

// The parameter of a word of the store, "2/21[-1]: ...".
std::string ParameterOf(const std::string& sWord) {
  const std::size_t uSlash = sWord.find('/');
  return sWord.substr(uSlash + 1, sWord.find('[') - uSlash - 1);
}

// The words of `asBase` with each word that differs between `asFrom` and `asTo` as in `asTo`.
std::vector<std::string> WithTheChanges(std::vector<std::string> asBase,
                                        const std::vector<std::string>& asFrom,
                                        const std::vector<std::string>& asTo) {
  for (std::size_t i = 0; i < asBase.size() && i < asFrom.size() && i < asTo.size(); ++i)
    if (asFrom[i] != asTo[i]) asBase[i] = asTo[i];
  return asBase;
}

class CutWriteQuestionTest : public TwoHomesTest, public ::testing::WithParamInterface<CutWrite> {
 protected:
  // Home A's write killed once the program told the user the line is lost at the case's parameter,
  // whose write the instrument did not take.
  void HomeAKilledWhereTheLineIsLost(const CutWrite& c) {
    testing::SessionProcess session = HomeASession(sHomeA_, c.sSession);
    ASSERT_EQ(session.Line().Hear(testing::kSessionStepLimit), testing::kWriting);
    simulator.InjectFault({.kind = instrument_sim::FaultKind::kNoAnswer,
                           .bytNode = kNode,
                           .lParameter = c.lLostAt,
                           .telegramKind = instrument_sim::TelegramKind::kSend,
                           .lineAfter = instrument_sim::LineAfter::kSilent});
    ASSERT_TRUE(session.Line().Say(testing::kGoOnAndGiveUpALostInstrument));
    ASSERT_EQ(session.Line().Hear(testing::kSessionStepLimit), testing::kToldTheLineIsLost);
    session.Kill();
    simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearFaults(); });
    ASSERT_TRUE(std::filesystem::exists(sHomeA_ + "/Kravenor/Mervane/Owed fluidsets/SIM00003.json"));
  }
};

TEST_P(CutWriteQuestionTest, ListsEveryValueTheAnswerWritesAndLeavesWhatItSays) {
  const CutWrite& c = GetParam();
  const std::vector<std::string> asFresh = CustomerWords();
  const std::vector<std::string> asConfirmed = AsConfirmedAtHomeA(c.sSession);
  ASSERT_NO_FATAL_FAILURE(HomeAKilledWhereTheLineIsLost(c));
  ASSERT_NO_FATAL_FAILURE(HomeBEdits({"Capacity", {{"txtCapacity", "0.6"}}, false, {}, {}, ""}));
  const std::vector<std::string> asAtHomeB = CustomerWords();
  const std::vector<std::string> asAfterYes =
      c.bWritesEveryWord ? asConfirmed : WithTheChanges(asAtHomeB, asFresh, asConfirmed);

  const mervane_test::ScopedEnvironment homeA(KnownFolders::OverrideVariable(KnownFolders::kLocalAppData),
                                              sHomeA_);
  auto answers = std::make_shared<Answers>(c.answer);
  const automation::ScopedBinding<automation::Prompter> answering(answers);
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window));
  ASSERT_EQ(answers->questions.size(), 1U) << ::testing::PrintToString(answers->shown);
  const std::string& sQuestion = answers->questions.front();
  EXPECT_NE(sQuestion.find(std::string("confirmed it. Its parameter 21 (Capacity) now holds what neither it "
                                       "held before nor ") +
                           c.sDoing + " it can have left there: it was changed since by other means.\r\n"),
            std::string::npos)
      << sQuestion;
  const std::vector<std::string> asListed = ListedLines(sQuestion);
  ASSERT_FALSE(asListed.empty()) << sQuestion;
  EXPECT_TRUE(asListed.front().starts_with(c.sFirstListed)) << sQuestion;
  // Every word Yes writes over what the fluidset holds is in the list, and each line names words
  // that Yes changes or that home B changed.
  std::set<std::string> listed;
  for (const std::string& sLine : asListed) {
    const std::vector<std::string> asParameters = ParametersOf(sLine);
    EXPECT_FALSE(asParameters.empty()) << sLine << " names no parameter of the instrument";
    listed.insert(asParameters.begin(), asParameters.end());
  }
  for (const std::string& sChanged : testing::ChangedWords(asAtHomeB, asAfterYes))
    EXPECT_TRUE(listed.contains(ParameterOf(sChanged))) << sChanged << " is not in: " << sQuestion;
  std::set<std::string> changed;
  for (const auto* pChanged : {&asAfterYes, &asFresh}) {
    for (const std::string& sChanged : testing::ChangedWords(asAtHomeB, *pChanged))
      changed.insert(ParameterOf(sChanged));
  }
  for (const std::string& sParameter : listed)
    EXPECT_TRUE(changed.contains(sParameter))
        << sParameter << " is listed, yet neither Yes nor home B changes it";

  const std::vector<std::string> asAfter = CustomerWords();
  const std::vector<std::string>& asExpected = c.answer == PromptAnswer::Yes ? asAfterYes : asAtHomeB;
  EXPECT_EQ(asAfter, asExpected) << ::testing::PrintToString(testing::ChangedWords(asExpected, asAfter));
  SwitchOff(*window);
  window->close();
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfWrite, CutWriteQuestionTest, ::testing::ValuesIn(kCutWrites),
                         [](const auto& info) { return std::string(info.param.sName); });

INSTANTIATE_TEST_SUITE_P(EveryKindOfValue, FinishOverChangedWriteTest, ::testing::ValuesIn(kOtherHomesEdits),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace Mervane
