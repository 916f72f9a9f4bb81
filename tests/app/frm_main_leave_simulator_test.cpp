// The leave of the safe state, by the switch turned off or by the window's close, with the controller held
// (control mode 0 before, 4 held). Giving the controller back writes no protected parameter: an
// "InitReset" 73 or 64 another program holds is neither asked about nor written, and the controller gets
// its mode back. A leave that cannot give it back (the line lost and Cancel, No at the return question)
// says so plainly (disabled, or where the line was lost that it may be, the mode it gets back, and when)
// while the window is still connected. The close holds the poll and a second close off while it waits
// inside the leave. The leave's write of the mode, refused, ignored or met by silence, is told as fact
// only where a read of the mode showed it, and the records file keeps the mode to give back until a read
// shows it given back; Cancel at the connection check names that mode. The close of a window this run
// left with the controller idle asks the return question itself. Judged by the simulator's words, the
// records file and the boxes shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "app/core/adv_msg_box_layout.h"
#include "app/core/adv_prompter.h"
#include "app/core/connection_rules.h"
#include "app/core/safe_state_texts.h"
#include "automation/bindings.h"
#include "automation/headless_prompter.h"
#include "bus/messaging/parameter_table.h"
#include "config/owed/owed_fluidsets_file.h"
#include "platform/known_folders.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/fluidset_list_rows.h"
#include "tests/app/modal_dialog_driver.h"
#include "tests/app/received_telegrams.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {

using automation::PromptAnswer;

enum class LeaveBy { kSwitchOff, kClose };
enum class LeaveObstacle {
  kNone,
  // Every request lost from the leave on, as when the cable is pulled; Cancel at "Instrument
  // disconnected.".
  kLineLost,
  // No at the return question.
  kReturnDeclined,
};

struct LeaveCase {
  const char* sName;
  LeaveBy leave;
  // What another program set "InitReset" to while this one holds the instrument; 0 for nothing.
  std::int64_t lSetByOther;
  LeaveObstacle obstacle;
  // Why the controller does not get its mode back, as the user is told; none where it does.
  const char* sWhyNot;
  // What the user is told of the controller then: as fact only where a read showed it.
  const char* sState;
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.sName; }

const LeaveCase kLeaveCases[] = {
    {"SwitchOffOthersGroup", LeaveBy::kSwitchOff, 73, LeaveObstacle::kNone, nullptr, nullptr},
    {"SwitchOffOthersProtectedWrite", LeaveBy::kSwitchOff, 64, LeaveObstacle::kNone, nullptr, nullptr},
    {"CloseOthersGroup", LeaveBy::kClose, 73, LeaveObstacle::kNone, nullptr, nullptr},
    {"CloseOthersProtectedWrite", LeaveBy::kClose, 64, LeaveObstacle::kNone, nullptr, nullptr},
    // A line lost is often the instrument's power lost: it may run in the mode it powers up in.
    {"SwitchOffLineLost", LeaveBy::kSwitchOff, 0, LeaveObstacle::kLineLost, "could not reach the instrument",
     " may still be disabled: it does nothing until it is enabled again, unless it was powered up again "
     "since, which leaves it in the control mode it powers up in."},
    {"CloseLineLost", LeaveBy::kClose, 0, LeaveObstacle::kLineLost, "could not reach the instrument",
     " may still be disabled: it does nothing until it is enabled again, unless it was powered up again "
     "since, which leaves it in the control mode it powers up in."},
    {"SwitchOffReturnDeclined", LeaveBy::kSwitchOff, 0, LeaveObstacle::kReturnDeclined, "As you chose",
     " stays disabled: it does nothing until it is enabled again."},
    {"CloseOthersGroupReturnDeclined", LeaveBy::kClose, 73, LeaveObstacle::kReturnDeclined, "As you chose",
     " stays disabled: it does nothing until it is enabled again."},
};

// A box as the user saw it: its text, and whether the window was still connected to the instrument
// then.
struct SeenBox {
  std::string sText;
  bool bWhileConnected;
};

// The standard boxes: Cancel at the connection's Retry/Cancel box, every other box as no user is
// there to answer; each kept with the state of the window when it opened.
class LeavePrompter final : public automation::HeadlessPrompter {
 public:
  explicit LeavePrompter(frmMain& window) : window_(window) {}
  PromptAnswer Answer(const automation::Prompt& prompt) override {
    seen.push_back({prompt.text, frmMainProbe::Conversation(window_) != nullptr && window_.isVisible()});
    if (prompt.text.starts_with("Instrument disconnected.")) return PromptAnswer::Cancel;
    return HeadlessPrompter::Answer(prompt);
  }
  std::vector<SeenBox> seen;

 private:
  frmMain& window_;
};

// The question before the instrument changes its state, answered as given after `whileShown` ran,
// as a modal box runs the window's events while it is open; every other box as its close box.
class StateChangeAnswer final : public AdvPrompter {
 public:
  StateChangeAnswer(std::int32_t nAnswer, std::function<void()> whileShown = {})
      : nAnswer_(nAnswer), whileShown_(std::move(whileShown)) {}
  AdvAnswer Answer(const AdvPrompt& prompt) override {
    if (prompt.sWarning != kStateChangeBanner) return CloseBoxAnswer(prompt);
    ++iAsked;
    asAsked.push_back(prompt.sText);
    if (whileShown_) whileShown_();
    return {nAnswer_, false};
  }
  int iAsked = 0;
  std::vector<std::string> asAsked;

 private:
  std::int32_t nAnswer_;
  std::function<void()> whileShown_;
};

class LeaveTest : public testing::DefaultSimulatorTest {
 protected:
  std::int64_t Held(const char* sName) { return std::get<std::int64_t>(simulator.GetValue(kNode, sName)); }
  std::unique_ptr<frmMain> ConnectedAndHeld() {
    auto window = Start();
    if (!window) return window;
    SwitchOn(*window);
    EXPECT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
    EXPECT_EQ(Held("ControlMode"), kControlModeDisabled);
    return window;
  }
  // The control mode the records file on disk keeps to give back to the instrument; none where it
  // keeps none.
  std::optional<std::int32_t> RecordedControlMode() const {
    const auto records = RecordsOnDisk();
    return records ? records->lControlMode : std::nullopt;
  }
  // Whether the records file keeps the controller known idle; none where it keeps no mode.
  std::optional<bool> RecordedKnownIdle() const {
    const auto records = RecordsOnDisk();
    if (!records || !records->lControlMode) return std::nullopt;
    return records->bControllerKnownIdle;
  }
  std::optional<KVNFluidConfigDLL::OwedRecords> RecordsOnDisk() const {
    const std::string sFolder =
        temp_.Path(Root(platform::KnownFolders::kLocalAppData)) + "/Kravenor/Mervane/Owed fluidsets";
    return KVNFluidConfigDLL::OwedFluidsetsFile(sFolder).Load(kSerialNr, std::nullopt);
  }
  // Its power dips: it powers up in control mode 1, its valve output released; booted at once unless
  // bStillBooting.
  void PowerDip(bool bStillBooting) {
    simulator.SetValue(kNode, "ControlMode", std::int64_t{kControlModeAnalog});
    simulator.WithSimulator([bStillBooting](instrument_sim::Simulator& s) {
      s.Node(kNode).PowerUpAgain(bStillBooting ? std::chrono::hours(1) : std::chrono::seconds(0));
    });
  }
  static constexpr const char* kSerialNr = "SIM00003";
  // How often the program asked the instrument its serial number since the frames were cleared.
  int SerialNrReads() {
    const std::int32_t lSerialNr = *KVNBusComTalnetDLL::ParameterTable::FindNumberByName("SerialNr");
    int iReads = 0;
    for (const auto& telegram : testing::ReceivedTelegrams(simulator))
      if (telegram.kind == instrument_sim::TelegramKind::kRequest && telegram.lNr == lSerialNr) ++iReads;
    return iReads;
  }
};

class LeaveCaseTest : public LeaveTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveCaseTest, TheControllerIsGivenBackOrTheUserIsToldWhyNotAndWhen) {
  const LeaveCase& c = GetParam();
  simulator.SetValue(kNode, "ControlMode", std::int64_t{kControlModeDigital});
  auto window = ConnectedAndHeld();
  ASSERT_NE(window, nullptr);
  const std::string sSerialNr = std::get<std::string>(simulator.GetValue(kNode, "SerialNr"));
  if (c.lSetByOther != 0) simulator.SetValue(kNode, "InitReset", c.lSetByOther);
  if (c.obstacle == LeaveObstacle::kLineLost)
    simulator.InjectFault({.kind = instrument_sim::FaultKind::kNoAnswer, .iTimes = 0});
  const auto boxes = std::make_shared<LeavePrompter>(*window);
  {
    const automation::ScopedBinding<automation::Prompter> binding(boxes);
    const ScopedAdvPrompter questions(std::make_shared<StateChangeAnswer>(
        c.obstacle == LeaveObstacle::kReturnDeclined ? kResultNo : kResultYes));
    if (c.leave == LeaveBy::kSwitchOff) {
      Switch(*window).setChecked(false);
    } else {
      window->close();
    }
  }
  simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearFaults(); });
  std::string sShown;
  for (const SeenBox& box : boxes->seen) sShown += box.sText + "\n";
  EXPECT_EQ(sShown.find("\"InitReset\""), std::string::npos) << "nothing asked or told about it:\n" << sShown;
  EXPECT_EQ(Held("InitReset"), c.lSetByOther) << "left as the other program set it";
  EXPECT_EQ(Held("ControlMode"), c.sWhyNot ? kControlModeDisabled : kControlModeDigital) << sShown;
  // The plain word on the controller not given back: disabled, why, the mode it gets back and when,
  // while the window is still connected to the instrument.
  int iToldWhileConnected = 0;
  for (const SeenBox& box : boxes->seen) {
    const auto has = [&](const std::string& sPart) { return box.sText.find(sPart) != std::string::npos; };
    if (c.sWhyNot && has("The controller of the instrument with serial number " + sSerialNr + c.sState) &&
        has(c.sWhyNot) && has("at its next connection to this instrument") && has("(digital operated)") &&
        box.bWhileConnected)
      ++iToldWhileConnected;
  }
  EXPECT_EQ(iToldWhileConnected, c.sWhyNot ? 1 : 0) << sShown;
  EXPECT_FALSE(frmMainProbe::bConnected(*window));
  window->close();
}

INSTANTIATE_TEST_SUITE_P(EveryLeave, LeaveCaseTest, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.sName); });

// The leave's write of the mode as the instrument meets it. The user is told as fact only what a
// read of the mode showed, else that the controller may still be disabled; the records file keeps
// the mode to give back until a read shows it given back, and the next connection reads the mode
// before it asks anything: at its first question the file no longer keeps a mode the instrument
// holds again, and still keeps the one it is to get back.
struct LeaveWriteCase {
  const char* sName;
  // On the leave's "ControlMode" write or its read-back.
  instrument_sim::Fault fault;
  // What the instrument holds afterwards.
  std::int64_t lModeAfter;
  // What the user is told of the controller, after its name.
  const char* sTold;
};

void PrintTo(const LeaveWriteCase& c, std::ostream* os) { *os << c.sName; }

const std::int32_t kControlModeNr = *KVNBusComTalnetDLL::ParameterTable::FindNumberByName("ControlMode");
constexpr const char* kMayStillBeDisabled = " may still be disabled";
constexpr const char* kStaysDisabled = " stays disabled";

const LeaveWriteCase kLeaveWriteCases[] = {
    {"CarriedOutEveryAnswerLost",
     {.kind = instrument_sim::FaultKind::kLostAnswer,
      .iTimes = 0,
      .lParameter = kControlModeNr,
      .telegramKind = instrument_sim::TelegramKind::kSend,
      .lineAfter = instrument_sim::LineAfter::kSilent},
     kControlModeDigital,
     kMayStillBeDisabled},
    {"CarriedOutReadBackLost",
     // The read of the controller before the return question is answered.
     {.kind = instrument_sim::FaultKind::kNoAnswer,
      .iTimes = 0,
      .iAfter = 1,
      .lParameter = kControlModeNr,
      .telegramKind = instrument_sim::TelegramKind::kRequest,
      .lineAfter = instrument_sim::LineAfter::kSilent},
     kControlModeDigital,
     kMayStillBeDisabled},
    {"AnsweredAndIgnored",
     {.kind = instrument_sim::FaultKind::kIgnoredWrite,
      .iTimes = 0,
      .lParameter = kControlModeNr,
      .telegramKind = instrument_sim::TelegramKind::kSend},
     kControlModeDisabled,
     kStaysDisabled},
    {"Refused",
     {.kind = instrument_sim::FaultKind::kErrorStatus,
      .iTimes = 0,
      .lParameter = kControlModeNr,
      .bytStatus = 6,
      .telegramKind = instrument_sim::TelegramKind::kSend},
     kControlModeDisabled,
     kStaysDisabled},
};

class LeaveWriteTest : public LeaveTest, public ::testing::WithParamInterface<LeaveWriteCase> {};

TEST_P(LeaveWriteTest, OnlyAReadIsSaidAsFactAndTheRecordStaysUntilAReadShowsTheModeBack) {
  const LeaveWriteCase& c = GetParam();
  simulator.SetValue(kNode, "ControlMode", std::int64_t{kControlModeDigital});
  auto window = ConnectedAndHeld();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(RecordedControlMode(), kControlModeDigital) << "kept while held";
  simulator.InjectFault(c.fault);
  const auto boxes = std::make_shared<LeavePrompter>(*window);
  {
    const automation::ScopedBinding<automation::Prompter> binding(boxes);
    const ScopedAdvPrompter questions(std::make_shared<StateChangeAnswer>(kResultYes));
    Switch(*window).setChecked(false);
  }
  simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearFaults(); });
  std::string sShown;
  for (const SeenBox& box : boxes->seen) sShown += box.sText + "\n";
  EXPECT_EQ(Held("ControlMode"), c.lModeAfter);
  EXPECT_NE(
      sShown.find(std::string("The controller of the instrument with serial number ") + kSerialNr + c.sTold),
      std::string::npos)
      << sShown;
  if (c.sTold == kMayStillBeDisabled) {
    EXPECT_EQ(sShown.find(kStaysDisabled), std::string::npos) << sShown;
    EXPECT_EQ(sShown.find("did not return"), std::string::npos) << sShown;
    // Only the connection's Retry/Cancel box, asked before anything was known, says it.
    for (const SeenBox& box : boxes->seen) {
      if (!box.sText.starts_with("Instrument disconnected.")) {
        EXPECT_EQ(box.sText.find("still in idle state"), std::string::npos) << box.sText;
      }
    }
  }
  EXPECT_EQ(RecordedControlMode(), kControlModeDigital) << "the mode to give back is kept";
  EXPECT_FALSE(frmMainProbe::bConnected(*window));

  // What the file keeps when the next connection asks its first question.
  std::vector<std::optional<std::int32_t>> recordedWhenAsked;
  const auto questions = std::make_shared<StateChangeAnswer>(
      kResultYes, [&] { recordedWhenAsked.push_back(RecordedControlMode()); });
  const ScopedAdvPrompter binding(questions);
  Switch(*window).setChecked(true);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  ASSERT_FALSE(recordedWhenAsked.empty());
  EXPECT_EQ(recordedWhenAsked.front(), c.lModeAfter == kControlModeDigital
                                           ? std::nullopt
                                           : std::optional<std::int32_t>(kControlModeDigital));
  Switch(*window).setChecked(false);
  ASSERT_FALSE(questions->asAsked.empty());
  const std::string& sReturnQuestion = questions->asAsked.back();
  EXPECT_EQ(sReturnQuestion.starts_with("The controller of the instrument was disabled because"),
            c.lModeAfter == kControlModeDisabled)
      << sReturnQuestion;
  EXPECT_NE(sReturnQuestion.find("(digital operated)"), std::string::npos) << sReturnQuestion;
  EXPECT_EQ(Held("ControlMode"), kControlModeDigital);
  EXPECT_EQ(RecordedControlMode(), std::nullopt);
  window->close();
}

// The close that follows asks the return question itself, as for every controller this run left
// idle; No keeps the mode to give back.
TEST_P(LeaveWriteTest, TheCloseAsksTheReturnQuestionAndNoKeepsTheModeToGiveBack) {
  const LeaveWriteCase& c = GetParam();
  simulator.SetValue(kNode, "ControlMode", std::int64_t{kControlModeDigital});
  auto window = ConnectedAndHeld();
  ASSERT_NE(window, nullptr);
  simulator.InjectFault(c.fault);
  {
    const automation::ScopedBinding<automation::Prompter> binding(std::make_shared<LeavePrompter>(*window));
    const ScopedAdvPrompter questions(std::make_shared<StateChangeAnswer>(kResultYes));
    Switch(*window).setChecked(false);
  }
  simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearFaults(); });
  ASSERT_FALSE(frmMainProbe::bConnected(*window));
  const std::size_t uBoxesBefore = BoxTexts().size();
  const auto question = std::make_shared<StateChangeAnswer>(kResultNo);
  {
    const ScopedAdvPrompter questions(question);
    window->close();
  }
  EXPECT_EQ(question->asAsked,
            std::vector<std::string>{ReturnQuestion(ControlModeText(kControlModeDigital), std::nullopt)});
  EXPECT_EQ(BoxTextsSince(uBoxesBefore), std::vector<std::string>{}) << BoxTextsJoined();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(Held("ControlMode"), c.lModeAfter);
  EXPECT_EQ(RecordedControlMode(), kControlModeDigital) << "the mode to give back is kept";
}

INSTANTIATE_TEST_SUITE_P(EveryWriteOfTheMode, LeaveWriteTest, ::testing::ValuesIn(kLeaveWriteCases),
                         [](const auto& info) { return std::string(info.param.sName); });

// A controller found idle at connect, the window closed: one question decides whether it is enabled,
// and names the mode and the setpoint it gets; Yes enables it, No leaves it idle with nothing more
// asked.
struct FoundIdleCase {
  const char* sName;
  automation::PromptAnswer answer;
  std::int64_t lModeAfter;
};

void PrintTo(const FoundIdleCase& c, std::ostream* os) { *os << c.sName; }

const FoundIdleCase kFoundIdleCases[] = {
    {"Enabled", automation::PromptAnswer::Yes, kControlModeDigital},
    {"KeptIdle", automation::PromptAnswer::No, kControlModeDisabled},
};

// Every box and every question, answered alike.
class EveryQuestionAnswered final : public automation::HeadlessPrompter {
 public:
  explicit EveryQuestionAnswered(PromptAnswer answer) : answer_(answer) {}
  PromptAnswer Answer(const automation::Prompt& prompt) override {
    asked.push_back(prompt.text);
    return answer_;
  }
  std::vector<std::string> asked;

 private:
  PromptAnswer answer_;
};

class FoundIdleTest : public LeaveTest, public ::testing::WithParamInterface<FoundIdleCase> {};

TEST_P(FoundIdleTest, OneQuestionAtCloseDecidesWhetherItIsEnabled) {
  const FoundIdleCase& c = GetParam();
  simulator.SetValue(kNode, "ControlMode", std::int64_t{kControlModeDisabled});
  simulator.SetValue(kNode, "Setpoint", std::int64_t{16000});
  auto window = ConnectedAndHeld();
  ASSERT_NE(window, nullptr);
  const auto boxes = std::make_shared<EveryQuestionAnswered>(c.answer);
  const auto questions =
      std::make_shared<StateChangeAnswer>(c.answer == PromptAnswer::Yes ? kResultYes : kResultNo);
  {
    const automation::ScopedBinding<automation::Prompter> binding(boxes);
    const ScopedAdvPrompter asking(questions);
    window->close();
  }
  std::vector<std::string> asAsked = boxes->asked;
  asAsked.insert(asAsked.end(), questions->asAsked.begin(), questions->asAsked.end());
  ASSERT_EQ(asAsked.size(), 1U) << ::testing::PrintToString(asAsked);
  EXPECT_NE(asAsked.front().find("the controller of the instrument was disabled"), std::string::npos)
      << asAsked.front();
  EXPECT_NE(asAsked.front().find("normal controlling mode (digital operated)"), std::string::npos)
      << asAsked.front();
  EXPECT_NE(asAsked.front().find(" at setpoint "), std::string::npos) << asAsked.front();
  EXPECT_EQ(Held("ControlMode"), c.lModeAfter);
  EXPECT_FALSE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(EveryAnswer, FoundIdleTest, ::testing::ValuesIn(kFoundIdleCases),
                         [](const auto& info) { return std::string(info.param.sName); });

// Cancel at the connection check while the program holds the controller idle, at the poll and before
// an action of the user's: the user is told which mode the next connection offers to give back, and
// the records file keeps it.
struct CancelCase {
  const char* sName;
  void (*check)(frmMain& window);
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.sName; }

const CancelCase kCancelCases[] = {
    {"AtThePoll", [](frmMain& window) { frmMainProbe::TimerTick(window); }},
    {"BeforeAnActivation",
     [](frmMain& window) {
       testing::SelectFluidsetRow(window, testing::kCustomerSlot);
       window.findChild<QPushButton*>("cmdActivate")->click();
     }},
};

class CancelAtTheCheckTest : public LeaveTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelAtTheCheckTest, NamesTheModeTheControllerGetsBack) {
  ProgramSettings("[Program Settings]\nPollInstrument=True\n");
  simulator.SetValue(kNode, "ControlMode", std::int64_t{kControlModeDigital});
  auto window = ConnectedAndHeld();
  ASSERT_NE(window, nullptr);
  simulator.InjectFault({.kind = instrument_sim::FaultKind::kNoAnswer, .iTimes = 0});
  const auto boxes = std::make_shared<LeavePrompter>(*window);
  {
    const automation::ScopedBinding<automation::Prompter> binding(boxes);
    const ScopedAdvPrompter questions(std::make_shared<StateChangeAnswer>(kResultYes));
    GetParam().check(*window);
  }
  simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearFaults(); });
  std::string sShown;
  for (const SeenBox& box : boxes->seen) sShown += box.sText + "\n";
  EXPECT_NE(
      sShown.find(std::string("The instrument with serial number ") + kSerialNr +
                  " is still in idle state. The program keeps this for the next connection to it. That "
                  "connection reads its control mode first and, where it is still idle, offers to return "
                  "its controller to control mode 0 (digital operated), the mode it had before the program "
                  "held it in its safe state."),
      std::string::npos)
      << sShown;
  EXPECT_EQ(Held("ControlMode"), kControlModeDisabled);
  EXPECT_EQ(RecordedControlMode(), kControlModeDigital);
  window->close();
}

INSTANTIATE_TEST_SUITE_P(EveryCheck, CancelAtTheCheckTest, ::testing::ValuesIn(kCancelCases),
                         [](const auto& info) { return std::string(info.param.sName); });

// The controller this run left idle, the window no longer connected (the line lost at the poll's
// check or before an activation, Cancel; or No at the return question of the switch-off): the close
// asks the return question itself. Yes connects, gives the controller its mode back with no other
// question and closes; No closes and leaves it idle, the records file keeping its mode.
struct IdleAtCloseCase {
  const char* sName;
  void (*leftIdle)(frmMain& window, instrument_sim::PtySimulator& simulator);
};

void PrintTo(const IdleAtCloseCase& c, std::ostream* os) { *os << c.sName; }

// Every request lost while `check` runs; Cancel at the check's question.
void LostAtTheCheck(frmMain& window, instrument_sim::PtySimulator& simulator,
                    const std::function<void()>& check) {
  simulator.InjectFault({.kind = instrument_sim::FaultKind::kNoAnswer, .iTimes = 0});
  const automation::ScopedBinding<automation::Prompter> binding(std::make_shared<LeavePrompter>(window));
  check();
  simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearFaults(); });
}

const IdleAtCloseCase kIdleAtCloseCases[] = {
    {"LostAtThePoll",
     [](frmMain& window, instrument_sim::PtySimulator& simulator) {
       LostAtTheCheck(window, simulator, [&] { frmMainProbe::TimerTick(window); });
     }},
    {"LostBeforeAnActivation",
     [](frmMain& window, instrument_sim::PtySimulator& simulator) {
       LostAtTheCheck(window, simulator, [&] {
         testing::SelectFluidsetRow(window, testing::kCustomerSlot);
         window.findChild<QPushButton*>("cmdActivate")->click();
       });
     }},
    {"ReturnDeclinedAtTheSwitchOff",
     [](frmMain& window, instrument_sim::PtySimulator&) {
       const ScopedAdvPrompter questions(std::make_shared<StateChangeAnswer>(kResultNo));
       window.findChild<SwitchLed*>("iSwitchLedConnect")->setChecked(false);
     }},
};

class IdleAtCloseTest : public LeaveTest,
                        public ::testing::WithParamInterface<std::tuple<IdleAtCloseCase, std::int32_t>> {};

TEST_P(IdleAtCloseTest, TheCloseAsksTheReturnQuestionAndDoesAsAnswered) {
  const auto& [c, nAnswer] = GetParam();
  ProgramSettings("[Program Settings]\nPollInstrument=True\n");
  simulator.SetValue(kNode, "ControlMode", std::int64_t{kControlModeDigital});
  auto window = ConnectedAndHeld();
  ASSERT_NE(window, nullptr);
  c.leftIdle(*window, simulator);
  ASSERT_FALSE(frmMainProbe::bConnected(*window));
  ASSERT_EQ(Held("ControlMode"), kControlModeDisabled);
  ASSERT_EQ(RecordedControlMode(), kControlModeDigital);

  const auto boxes = std::make_shared<LeavePrompter>(*window);
  const auto question = std::make_shared<StateChangeAnswer>(nAnswer);
  {
    const automation::ScopedBinding<automation::Prompter> binding(boxes);
    const ScopedAdvPrompter questions(question);
    window->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 60000)) << "the program did not close";
  }
  std::string sShown;
  for (const SeenBox& box : boxes->seen) sShown += box.sText + "\n";
  EXPECT_EQ(question->asAsked,
            std::vector<std::string>{ReturnQuestion(ControlModeText(kControlModeDigital), std::nullopt)})
      << sShown;
  EXPECT_EQ(sShown.find("The program did not finish its work"), std::string::npos) << sShown;
  if (nAnswer == kResultYes) {
    EXPECT_EQ(Held("ControlMode"), kControlModeDigital) << sShown;
    EXPECT_EQ(RecordedControlMode(), std::nullopt);
  } else {
    EXPECT_EQ(Held("ControlMode"), kControlModeDisabled) << sShown;
    EXPECT_EQ(RecordedControlMode(), kControlModeDigital);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWayAndAnswer, IdleAtCloseTest,
                         ::testing::Combine(::testing::ValuesIn(kIdleAtCloseCases),
                                            ::testing::Values(kResultYes, kResultNo)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).sName) +
                                  (std::get<1>(info.param) == kResultYes ? "Yes" : "No");
                         });

// While the close waits inside the leave (the return question open, as a modal box handling the
// window's events for longer than the poll's interval), the poll is due and a second close comes:
// neither runs, and the close gives the controller back once.
// The leave reads the controller before it asks and again before it tells what it left. Held, the poll
// off, the power dips after the last action (its boot over, or still booting: the leave's own check then
// reads "InitReset" 73), or while the user reads the return question: the controller runs, and is said
// as found, not offered its mode as if it idled, never said to stay disabled, and the user is not sent
// back to the program, which keeps nothing of it; the records file keeps it known idle only where a
// read showed it so.
enum class DipAtLeave {
  kNone,
  kBootOver,
  kStillBooting,
  kWhileAsked,
  // Not a dip: the line lost at the leave's first read of the controller.
  kLineLostAtTheRead,
};

struct LeaveReadCase {
  const char* sName;
  DipAtLeave dip;
  std::int32_t nAnswer;
  // The return question is asked.
  bool bAsked;
  // What the user is told of the controller, after its name; none where it got its mode back.
  const char* sTold;
  std::int64_t lModeAfter;
  // Whether the records file keeps the controller known idle; none where it keeps no mode.
  std::optional<bool> bRecordKnownIdle;
};
void PrintTo(const LeaveReadCase& c, std::ostream* os) { *os << c.sName; }

constexpr const char* kFoundRunning =
    " was found out of its safe state, as after a power dip: it runs in control mode 1 with valve output 5.";

const LeaveReadCase kLeaveReadCases[] = {
    {"NoDipNo", DipAtLeave::kNone, kResultNo, true, " stays disabled", kControlModeDisabled, true},
    {"NoDipYes", DipAtLeave::kNone, kResultYes, true, nullptr, kControlModeDigital, std::nullopt},
    {"BootOverNo", DipAtLeave::kBootOver, kResultNo, false, kFoundRunning, kControlModeAnalog, std::nullopt},
    {"BootOverYes", DipAtLeave::kBootOver, kResultYes, false, kFoundRunning, kControlModeAnalog,
     std::nullopt},
    {"StillBootingNo", DipAtLeave::kStillBooting, kResultNo, false, kFoundRunning, kControlModeAnalog,
     std::nullopt},
    {"WhileAskedNo", DipAtLeave::kWhileAsked, kResultNo, true, kFoundRunning, kControlModeAnalog,
     std::nullopt},
    {"WhileAskedYes", DipAtLeave::kWhileAsked, kResultYes, true, nullptr, kControlModeDigital, std::nullopt},
    {"LineLostAtTheReadNo", DipAtLeave::kLineLostAtTheRead, kResultNo, true, " may still be disabled",
     kControlModeDisabled, false},
    {"LineLostAtTheReadYes", DipAtLeave::kLineLostAtTheRead, kResultYes, true, " may still be disabled",
     kControlModeDisabled, false},
};

class LeaveReadTest : public LeaveTest, public ::testing::WithParamInterface<LeaveReadCase> {};

TEST_P(LeaveReadTest, TheControllerIsToldAsTheLastReadShowedIt) {
  const LeaveReadCase& c = GetParam();
  simulator.SetValue(kNode, "ControlMode", std::int64_t{kControlModeDigital});
  auto window = ConnectedAndHeld();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(RecordedControlMode(), kControlModeDigital) << "kept while held";
  if (c.dip == DipAtLeave::kBootOver || c.dip == DipAtLeave::kStillBooting)
    PowerDip(c.dip == DipAtLeave::kStillBooting);
  if (c.dip == DipAtLeave::kLineLostAtTheRead) {
    simulator.InjectFault({.kind = instrument_sim::FaultKind::kNoAnswer,
                           .lParameter = kControlModeNr,
                           .telegramKind = instrument_sim::TelegramKind::kRequest,
                           .lineAfter = instrument_sim::LineAfter::kSilent});
  }
  const auto boxes = std::make_shared<LeavePrompter>(*window);
  const auto questions = std::make_shared<StateChangeAnswer>(c.nAnswer, [&] {
    if (c.dip == DipAtLeave::kWhileAsked) PowerDip(false);
  });
  {
    const automation::ScopedBinding<automation::Prompter> binding(boxes);
    const ScopedAdvPrompter answers(questions);
    Switch(*window).setChecked(false);
  }
  simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearFaults(); });
  std::string sShown;
  for (const SeenBox& box : boxes->seen) sShown += box.sText + "\n";
  EXPECT_EQ(sShown.find("stays disabled") != std::string::npos, c.bRecordKnownIdle == true) << sShown;
  EXPECT_EQ(questions->iAsked > 0, c.bAsked) << sShown;
  EXPECT_EQ(Held("ControlMode"), c.lModeAfter) << sShown;
  const std::string sController =
      std::string("The controller of the instrument with serial number ") + kSerialNr;
  if (c.sTold) {
    EXPECT_NE(sShown.find(sController + c.sTold), std::string::npos) << sShown;
  } else {
    EXPECT_EQ(sShown.find(sController), std::string::npos) << sShown;
  }
  if (c.lModeAfter != kControlModeDisabled) {
    EXPECT_EQ(sShown.find("stays disabled"), std::string::npos) << sShown;
    EXPECT_EQ(sShown.find("idle"), std::string::npos) << sShown;
  }
  EXPECT_EQ(RecordedKnownIdle(), c.bRecordKnownIdle);
  // A program that keeps nothing of the controller does not send the user back to it.
  for (const SeenBox& box : boxes->seen) {
    EXPECT_FALSE(box.sText.find("keeps nothing") != std::string::npos &&
                 box.sText.find(" again") != std::string::npos)
        << box.sText;
  }
  EXPECT_FALSE(frmMainProbe::bConnected(*window));
  window->close();
}

INSTANTIATE_TEST_SUITE_P(EveryDip, LeaveReadTest, ::testing::ValuesIn(kLeaveReadCases),
                         [](const auto& info) { return std::string(info.param.sName); });

TEST_F(LeaveTest, TheCloseHoldsOffThePollAndASecondClose) {
  ProgramSettings("[Program Settings]\nPollInstrument=True\n");
  simulator.SetValue(kNode, "ControlMode", std::int64_t{kControlModeDigital});
  auto window = ConnectedAndHeld();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(frmMainProbe::Timer(*window) != nullptr && frmMainProbe::Timer(*window)->IsRunning());
  int iReadsWhileAsked = -1;
  bool bSecondCloseSent = false;
  bool bSecondCloseTaken = false;
  const auto question = std::make_shared<StateChangeAnswer>(kResultYes, [&] {
    simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearReceivedFrames(); });
    QTimer::singleShot(kVerifyIntervalMs / 2, window.get(), [&] {
      QCloseEvent secondClose;
      QApplication::sendEvent(window.get(), &secondClose);
      bSecondCloseTaken = secondClose.isAccepted();
      bSecondCloseSent = true;
    });
    // The poll comes due meanwhile; a machine that is slow to run the timers sends the second close
    // later still, and the question stays open until it has.
    QTest::qWait(kVerifyIntervalMs * 5 / 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bSecondCloseSent; }, testing::kDialogTimeoutMs));
    iReadsWhileAsked = SerialNrReads();
  });
  {
    const ScopedAdvPrompter questions(question);
    EXPECT_TRUE(window->close());
  }
  EXPECT_EQ(iReadsWhileAsked, 0) << "no poll while the close waits";
  EXPECT_FALSE(bSecondCloseTaken);
  EXPECT_EQ(question->iAsked, 1);
  EXPECT_EQ(Held("ControlMode"), kControlModeDigital);
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace Mervane
