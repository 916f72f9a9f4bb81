// The connect switch over the recording engine and bus: the outcomes of a connect with their
// messages, the safe state's questions on entry and leave, the connection-check timer, the busy
// guard, the demonstration data, and screenshots whose switch lamp and "DEMO" label are sampled.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/adv_msg_box_layout.h"
#include "app/core/connection_rules.h"
#include "app/core/safe_state_texts.h"
#include "automation/prompter.h"
#include "tests/app/main_window_fixture.h"
#include "tests/app/screenshot_folder.h"

namespace Mervane {
namespace {

using testing::MainWindowTest;

// The box of a bus warning without a code: the warning and, beneath it, what it means.
std::string WithMeaning(const std::string& sWarning) {
  // The meaning is looked up through KVNBusComTalnetDLL and not spelled out here, so the
  // expectation pins the layout (warning, one blank line, meaning) and follows a change of the
  // wording by itself.
  return sWarning + "\r\n\r\n" + KVNBusComTalnetDLL::WarningMeaningOf(sWarning);
}

constexpr AdvAnswer kYes{kResultYes, false};
constexpr AdvAnswer kNo{kResultNo, false};

// Start() is called after a test has prepared or replaced engine and bus, and the tests that loop
// over cases give each window a new engine. The prompters live through the whole test, so a loop
// counts what they showed before and after a step.
class ConnectionTest : public MainWindowTest {
 protected:
  // The fixture's first engine gets the same setting as those from FillingEngine(); the tests read
  // serial number, control mode and fluids out of the record that a connect fills.
  ConnectionTest() { engine->bFillsRecord = true; }
  // A new engine starts with an empty call list and default values. Called() searches the whole
  // list, so an engine reused between cases would let a call from an earlier connect satisfy a
  // later check.
  static std::shared_ptr<testing::RecordingFluidConfig> FillingEngine() {
    auto fresh = std::make_shared<testing::RecordingFluidConfig>();
    fresh->bFillsRecord = true;
    return fresh;
  }
  // Qt reports a child as visible only while its ancestors are shown too, so the window must be on
  // screen. The name must belong to an existing widget, as the pointer is used without a check.
  static bool Visible(frmMain& window, const char* sName) {
    return window.findChild<QWidget*>(sName)->isVisible();
  }
  // The whole recorded string must match, argument included: "LeaveInstrumentSafeState 0" is not
  // found by a search for "LeaveInstrumentSafeState 1".
  bool Called(const std::string& sCall) const {
    return std::find(engine->calls.begin(), engine->calls.end(), sCall) != engine->calls.end();
  }
  // A fresh window connected (or not) by the switch, with the entry question answered as given.
  std::unique_ptr<frmMain> SwitchedOn(std::vector<AdvAnswer> answers = {kYes}) {
    // The answers are queued before the switch is set because the connect runs inside setChecked
    // and asks its questions there; when the call returns, the outcome stands and can be checked
    // at once.
    auto window = Start();
    EXPECT_NE(window, nullptr);
    for (const AdvAnswer& answer : answers) advPrompter->Queue(answer);
    Switch(*window).setChecked(true);
    return window;
  }
  // Every failed connect ends with the switch off and the bus closed.
  void ExpectSwitchedOff(frmMain& window) {
    EXPECT_FALSE(Switch(window).isChecked());
    EXPECT_EQ(Switch(window).text().toStdString(), kSwitchCaptionOff);
    EXPECT_FALSE(frmMainProbe::bConnected(window));
    // Reading back() of an empty list is undefined, so this check has to stop the helper. ASSERT
    // returns from the helper only; the calling test goes on.
    ASSERT_FALSE(bus->calls.empty());
    EXPECT_EQ(bus->calls.back(), "StopCommunication");
  }
};

TEST_F(ConnectionTest, EachOutcomeOfAConnectEndsConnectedOrOffWithItsMessage) {
  struct Case {
    // More than a label for the trace: the checks for a connected window compare it with
    // "interface only", so renaming that case means changing those comparisons too.
    const char* sWhat;
    std::function<void(testing::RecordingFluidConfig&, testing::FakeBusCom&)> setUp;
    // One answer for each question the case brings up, in the order they are asked. The case whose
    // fluidset read ends with a warning needs two: the entry question, then the one on the way
    // back out of the safe state.
    std::vector<AdvAnswer> answers;
    bool bConnected;
    // Expected true only for a supported controller with several fluids; an unsupported valve, a
    // single-fluid controller and a bare interface connect with it false.
    bool bMRMF;
    std::string sMessage;  // the start of the one box shown, or none
    bool bEntryAsked;
  };
  const std::string sValve = "The valve of this instrument is not supported by this application.";
  // The cases follow the course of a connect. First come those that end connected, then those that
  // fail before the entry question and so carry no answers, and last those that are asked and
  // still end switched off. A new case belongs at the stage where it stops.
  const std::vector<Case> cases{
      {"valid controller", [](auto&, auto&) {}, {kYes}, true, true, "", true},
      {"valid single-fluid controller",
       [](auto& e, auto&) { e.bMultiFluid = false; },
       {kYes},
       true,
       false,
       "",
       true},
      {"unsupported valve",
       [&](auto& e, auto&) { e.sValidation = sValve; },
       {kYes},
       true,
       false,
       ActivationOnlyWarning(sValve),
       true},
      {"interface only", [](auto& e, auto&) { e.lIdentNr = 24; }, {}, true, false, "", false},
      {"identity 1", [](auto& e, auto&) { e.lIdentNr = 1; }, {}, false, false, NotSupportedWarning(), false},
      {"not valid",
       [](auto& e, auto&) { e.bSupported = false; },
       {},
       false,
       false,
       NotSupportedWarning(),
       false},
      {"bus error",
       [](auto&, auto& b) { b.sStartError = "The port COM1 cannot be opened."; },
       {},
       false,
       false,
       ReadErrorWarning() + "\r\n\r\nTechnical error message:\r\nThe port COM1 cannot be opened.",
       false},
      {"bus warning",
       [](auto&, auto& b) { b.sStartWarning = "Unknown interface: COM1."; },
       {},
       false,
       false,
       WithMeaning("Unknown interface: COM1."),
       false},
      {"no instruments",
       [](auto&, auto& b) { b.alAddresses.clear(); },
       {},
       false,
       false,
       WithMeaning(kNoInstrumentsWarning),
       false},
      {"properties undetermined",
       [](auto& e, auto&) { e.sDetermineError = "No answer from the instrument."; },
       {},
       false,
       false,
       ReadErrorWarning() + "\r\n\r\nTechnical error message:\r\nNo answer from the instrument.",
       false},
      {"booting",
       [](auto& e, auto&) { e.sDetermineWarning = "The instrument is starting up."; },
       {},
       false,
       false,
       "The instrument is starting up.",
       false},
      {"entry declined", [](auto&, auto&) {}, {kNo}, false, false, "", true},
      {"fluidsets read with a warning",
       [](auto& e, auto&) { e.sReadFluidsetsWarning = "The instrument is busy."; },
       {kYes, kYes},
       false,
       false,
       "The instrument is busy.",
       true},
      {"entry blocked",
       [](auto& e, auto&) { e.sEnterWarning = "Invalid fluid number selected."; },
       {kYes},
       false,
       false,
       "Invalid fluid number selected.",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    // Engine and bus are replaced before the case's setUp changes them, so neither an error text
    // set for one case nor its recorded calls reach the next.
    engine = FillingEngine();
    bus = std::make_shared<testing::FakeBusCom>();
    c.setUp(*engine, *bus);
    // The prompters keep what earlier cases showed, so the counts taken here separate this case's
    // boxes and questions from those.
    const auto boxesBefore = prompter->Shown().size();
    const auto questionsBefore = advPrompter->Shown().size();
    auto window = SwitchedOn(c.answers);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(frmMainProbe::bConnected(*window), c.bConnected);
    EXPECT_EQ(frmMainProbe::bMRMF(*window), c.bMRMF);
    EXPECT_EQ(Switch(*window).isChecked(), c.bConnected);
    EXPECT_EQ(BoxTextsSince(boxesBefore),
              c.sMessage.empty() ? std::vector<std::string>{} : std::vector{c.sMessage});
    // This tells only whether something was asked, not how often; the case with two answers passes
    // with more than one question.
    EXPECT_EQ(advPrompter->Shown().size() > questionsBefore, c.bEntryAsked);
    // The order of the operands matters: cases without a question have an empty answer list, and
    // front() must not be reached for them. "entry declined" gives true and false, so no call is
    // expected; "entry blocked" gives true and true, as the engine is called and then answers with
    // its warning.
    EXPECT_EQ(Called("EnterInstrumentSafeState"), c.bEntryAsked && c.answers.front().nReturn == kResultYes);
    if (c.bConnected) {
      EXPECT_EQ(Switch(*window).text().toStdString(), kSwitchCaptionOn);
      // An interface without an instrument stays connected but has no fluidsets to read, so the
      // warning label takes the place of the fluidset frame.
      EXPECT_EQ(Called("ReadFluidsetsBasic"), std::string(c.sWhat) != "interface only");
      EXPECT_EQ(Visible(*window, "lblWarning"), std::string(c.sWhat) == "interface only");
      EXPECT_EQ(Visible(*window, "fraFluidsets"), std::string(c.sWhat) != "interface only");
    } else {
      ExpectSwitchedOff(*window);
    }
    window->close();
  }
}

TEST_F(ConnectionTest, TheEntryQuestionNamesWhatTheValveWillDoAndNoCallsNoEngine) {
  // The index is the valve default: 0 and 2 close, 1 and 3 open, 4 keeps the position, 5 goes to
  // the safe state. The loop below runs from 0 to 5 and needs an entry for each value.
  const std::vector<const char*> behaviours{"be completely closed", "be completely opened",
                                            "be completely closed", "be completely opened",
                                            "remain its position",  "go to its safe state"};
  for (std::int32_t lValveDefault = 0; lValveDefault <= 5; ++lValveDefault) {
    SCOPED_TRACE(lValveDefault);
    engine = FillingEngine();
    engine->lValveDefault = lValveDefault;
    auto window = SwitchedOn({kNo});
    const AdvPrompt& question = advPrompter->Shown().back();
    // The first comparison shows that the window passes the instrument's valve default on. The
    // search after it uses the phrases written out above, so a wrong mapping inside
    // EntryQuestionWithValve would fail as well.
    EXPECT_EQ(question.sText, EntryQuestionWithValve(lValveDefault));
    EXPECT_NE(question.sText.find(behaviours[static_cast<std::size_t>(lValveDefault)]), std::string::npos);
    EXPECT_EQ(question.sWarning, kStateChangeBanner);
    EXPECT_EQ(question.lWarningBackColor, kColorYellow);
    EXPECT_EQ(question.vbButtons, 308);
    // Declining has to stop the connect before the instrument is touched: no enter call is made
    // and the window does not count itself as in the safe state.
    EXPECT_FALSE(Called("EnterInstrumentSafeState"));
    EXPECT_FALSE(frmMainProbe::bSafeState(*window));
    window->close();
  }
}

// On leaving, the controller goes back to its mode after the questions; what the engine is given
// and what the record holds afterwards. Where it does not, the box says so and what it gets back.
TEST_F(ConnectionTest, LeavingRestoresTheControllerAfterTheQuestions) {
  struct Case {
    const char* sWhat;
    std::function<void(testing::RecordingFluidConfig&, testing::FakeBusCom&)> setUp;
    // What a no means depends on the question. Declining the return question sends nothing to the
    // engine; declining the repair question still leaves the safe state, writing back the disabled
    // mode 4 that was found.
    AdvAnswer returnAnswer;
    std::string sReturnQuestion;  // empty: none asked
    std::string sLeaveCall;       // empty: the engine's leave is not called
    // The mode in the record after the leave, which can differ from the mode asked for: in
    // "instrument keeps mode 4" the engine is called with 0, reads back 4, and the record must
    // hold 4.
    std::int32_t lControlModeAfter;
    std::string sMessage;  // the box after the questions, or none
  };
  const std::vector<Case> cases{
      {"digital", [](auto&, auto&) {}, kYes, ReturnQuestion("digital operated", 16000),
       "LeaveInstrumentSafeState 0", 0, ""},
      {"setpoint unread", [](auto&, auto& b) { b.lSetpoint.reset(); }, kYes,
       ReturnQuestion("digital operated", std::nullopt), "LeaveInstrumentSafeState 0", 0, ""},
      // Found disabled: one question decides.
      {"repaired to analog",
       [](auto& e, auto&) {
         // Mode 4 is what makes the window ask the repair question in place of the return
         // question. With status 64 as well, the question offers "analog operated" and a yes
         // leaves with mode 1; in the next case, without that status, it offers "digital
         // operated".
         e.lControlMode = 4;
         e.lIOStatus = 64;
       },
       kYes, RepairQuestion("Mervane", "analog operated", 16000), "LeaveInstrumentSafeState 1", 1, ""},
      {"kept disabled", [](auto& e, auto&) { e.lControlMode = 4; }, kNo,
       RepairQuestion("Mervane", "digital operated", 16000), "LeaveInstrumentSafeState 4", 4, ""},
      {"return refused", [](auto&, auto&) {}, kNo, ReturnQuestion("digital operated", 16000), "", 0,
       ControllerAtLeaveText("Mervane", "M1234567A", {ControllerShown::kIdle, ReturnAnswered::kDeclined, 0},
                             false)
           .sText},
      {"instrument keeps mode 4",
       [](auto& e, auto&) {
         // The warning alone also occurs in "leave blocked", where the record keeps 0. The
         // read-back of 4 is what sets this case apart: the same kind of box, but a record that
         // follows the instrument.
         e.sLeaveWarning = "Unable to change instrument control mode.";
         e.lLeaveReadBack = 4;
       },
       kYes, ReturnQuestion("digital operated", 16000), "LeaveInstrumentSafeState 0", 4,
       "Unable to change instrument control mode.\r\n" +
           ControllerAtLeaveText("Mervane", "M1234567A",
                                 {ControllerShown::kIdle, ReturnAnswered::kModeNotWritten, 0}, false)
               .sText},
      {"leave blocked", [](auto& e, auto&) { e.sLeaveWarning = "Invalid fluid number selected."; }, kYes,
       ReturnQuestion("digital operated", 16000), "LeaveInstrumentSafeState 0", 0,
       "Invalid fluid number selected.\r\n" +
           ControllerAtLeaveText("Mervane", "M1234567A",
                                 {ControllerShown::kIdle, ReturnAnswered::kModeNotWritten, 0}, false)
               .sText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    engine = FillingEngine();
    bus = std::make_shared<testing::FakeBusCom>();
    c.setUp(*engine, *bus);
    auto window = SwitchedOn({kYes});
    ASSERT_TRUE(frmMainProbe::bSafeState(*window));
    // Counted after the connect, so the entry question is left out and the comparison below sees
    // only what the switch-off asks.
    const auto questionsBefore = advPrompter->Shown().size();
    const auto boxesBefore = prompter->Shown().size();
    if (!c.sReturnQuestion.empty()) advPrompter->Queue(c.returnAnswer);
    Switch(*window).setChecked(false);
    std::vector<std::string> asExpectedBoxes;
    if (!c.sMessage.empty()) asExpectedBoxes.push_back(c.sMessage);
    EXPECT_EQ(BoxTextsSince(boxesBefore), asExpectedBoxes);
    if (c.sReturnQuestion.empty()) {
      EXPECT_EQ(advPrompter->Shown().size(), questionsBefore);
    } else {
      // Exactly one question may be added: a disabled controller gets the repair question alone,
      // not followed by the return question.
      ASSERT_EQ(advPrompter->Shown().size(), questionsBefore + 1);
      EXPECT_EQ(advPrompter->Shown().back().sText, c.sReturnQuestion);
      EXPECT_EQ(advPrompter->Shown().back().vbButtons, 308);
    }
    // Where a leave is expected it must be the engine's last call, with the control mode as its
    // argument. A call made after it would fail here.
    EXPECT_EQ(engine->calls.back() == c.sLeaveCall, !c.sLeaveCall.empty()) << engine->calls.back();
    EXPECT_EQ(engine->data->oInstrData()->lControlMode, c.lControlModeAfter);
    // The window gives up its safe state whether the leave worked, was refused or was blocked. The
    // box is what tells the user about a controller that did not go back.
    EXPECT_FALSE(frmMainProbe::bSafeState(*window));
    ExpectSwitchedOff(*window);
    window->close();
  }
}

TEST_F(ConnectionTest, ClosingTheWindowWhileConnectedLeavesTheSafeStateBeforeTheBusCloses) {
  auto window = SwitchedOn({kYes});
  ASSERT_TRUE(frmMainProbe::bSafeState(*window));
  // Closing a connected window takes the same way out as the switch and asks the return question,
  // so an answer must be waiting.
  advPrompter->Queue(kYes);
  // The connect has already used the bus. Without clearing its list, the exact comparison below
  // would also see those calls and could not show that closing makes just the one.
  bus->calls.clear();
  window->close();
  EXPECT_EQ(engine->calls.back(), "LeaveInstrumentSafeState 0");
  EXPECT_EQ(bus->calls, std::vector<std::string>{"StopCommunication"});
}

TEST_F(ConnectionTest, AnInstrumentWithoutValveIsAskedAboutItsSignalsAndCautionedAtLeave) {
  // Set before the connect, since the sensor type is read into the record there and decides which
  // entry question the window asks.
  engine->lSensorType = 131;
  auto window = SwitchedOn({kYes});
  ASSERT_TRUE(frmMainProbe::bConnected(*window));
  EXPECT_EQ(advPrompter->Shown().back().sText, EntryQuestionWithoutValve());
  // An instrument without a valve has no control mode to give back, so a caution appears where a
  // controller would get the return question, and the engine is asked neither to enter nor to
  // leave.
  Switch(*window).setChecked(false);
  const AdvPrompt& caution = advPrompter->Shown().back();
  EXPECT_EQ(caution.sText, InstrumentLimitsCaution());
  EXPECT_EQ(caution.sWarning, kCautionBanner);
  EXPECT_EQ(caution.lWarningBackColor, kColorRed);
  EXPECT_EQ(caution.lWarningTextColor, kColorWhite);
  EXPECT_EQ(caution.vbButtons, 48);
  for (const char* sCall : {"EnterInstrumentSafeState", "LeaveInstrumentSafeState 0"})
    EXPECT_FALSE(Called(sCall));
}

// The instrument goes back to the control mode read at connect before the record is cleared.
TEST_F(ConnectionTest, AFluidsetReadFailingAfterTheEntryLeavesTheSafeStateWithTheModeReadAtConnect) {
  // The other cases leave with 0 or set their own mode; 1 is chosen so that the leave call proves
  // the mode came from the connect and not from a record already cleared.
  engine->lControlMode = 1;
  engine->sReadFluidsetsError = "No answer from the instrument.";
  // The first yes enters the safe state. The second answers the question that comes when the
  // fluidset read fails and the window has to take the controller back out.
  auto window = SwitchedOn({kYes, kYes});
  ExpectSwitchedOff(*window);
  EXPECT_TRUE(Called("LeaveInstrumentSafeState 1"));
  EXPECT_EQ(prompter->Shown().back().text,
            ReadErrorWarning() + "\r\n\r\nTechnical error message:\r\nNo answer from the instrument.");
}

// A check cancelled at switch-off skips the leave; the next connection is a new one and asks again.
TEST_F(ConnectionTest, ACancelledCheckAtSwitchOffDoesNotCarryTheSafeStateIntoTheNextConnection) {
  auto window = SwitchedOn({kYes});
  ASSERT_TRUE(frmMainProbe::bSafeState(*window));
  // The connection is checked at switch-off before the controller is read. With this warning the
  // check fails, so the box reports the controller as unread and the question as not asked, and no
  // answer is queued for it.
  engine->sVerifyWarning = "The instrument does not answer.";
  Switch(*window).setChecked(false);
  EXPECT_EQ(prompter->Shown().back().text,
            "The instrument does not answer.\r\n" +
                ControllerAtLeaveText("Mervane", "M1234567A",
                                      {ControllerShown::kUnread, ReturnAnswered::kNotAsked, 0}, false)
                    .sText);
  EXPECT_FALSE(frmMainProbe::bSafeState(*window));
  // The check must succeed again for the second connect, and the call list is emptied so that the
  // enter call found below can only be the new one.
  engine->sVerifyWarning.clear();
  engine->calls.clear();
  const auto questionsBefore = advPrompter->Shown().size();
  advPrompter->Queue(kYes);
  Switch(*window).setChecked(true);
  // One more question shows that the new connection does not rely on the consent given for the
  // earlier one.
  EXPECT_EQ(advPrompter->Shown().size(), questionsBefore + 1);
  EXPECT_TRUE(Called("EnterInstrumentSafeState"));
  EXPECT_TRUE(frmMainProbe::bSafeState(*window));
}

TEST_F(ConnectionTest, ControlsFollowTheStagesOfTheSwitch) {
  auto window = SwitchedOn({kYes});
  // The flag is the enabled state expected while connected; after the switch-off the opposite is
  // expected. Only actions that change over with the connection fit in this table.
  struct Row {
    const char* sText;
    bool bConnected;
  };
  const std::vector<Row> actions{{"&Open communication", false},
                                 {"&Close communication", true},
                                 {"Change &fieldbus settings", true},
                                 {"&Print label", true}};
  for (const Row& row : actions)
    EXPECT_EQ(Action(*window, row.sText)->isEnabled(), row.bConnected) << row.sText;
  EXPECT_FALSE(window->findChild<QWidget*>("cboCom")->isEnabled());
  EXPECT_FALSE(window->findChild<QWidget*>("chkDemo")->isEnabled());
  Switch(*window).setChecked(false);
  for (const Row& row : actions)
    EXPECT_EQ(Action(*window, row.sText)->isEnabled(), !row.bConnected) << row.sText;
  EXPECT_TRUE(window->findChild<QWidget*>("cboCom")->isEnabled());
  EXPECT_TRUE(window->findChild<QWidget*>("chkDemo")->isEnabled());
}

// The status text follows the connect's stages while the wait cursor shows, and the bar beside it
// advances once per slot while the fluidsets are read; it is hidden again when the connect is done.
TEST_F(ConnectionTest, TheStatusBarShowsTheStagesAndTheBarAdvancesSlotBySlot) {
  auto window = Start();
  auto* status = window->findChild<QLabel*>("staStatus");
  auto* bar = window->findChild<QProgressBar*>("prgStatus");
  ASSERT_NE(bar, nullptr);
  std::vector<std::string> asSteps;
  bool bWaitCursor = true;
  // The engine calls this after each slot it has read, while setChecked is still running, so the
  // lambda sees the window in the middle of the connect. What it collects is compared after the
  // call returns.
  engine->afterSlot = [&] {
    // A hidden bar adds a suffix to the step, so the one comparison of the list covers value,
    // maximum and visibility: "3/9 hidden" would not match "3/9".
    asSteps.push_back(std::to_string(bar->value()) + "/" + std::to_string(bar->maximum()) +
                      (bar->isVisible() ? "" : " hidden"));
    // Once false, it stays false: a single slot read without the wait cursor fails the check at
    // the end.
    bWaitCursor = bWaitCursor && WaitCursorShown();
    // The fifth of nine slots catches the bar about half way for the picture, at a moment when the
    // status text must name the reading stage.
    if (asSteps.size() == 5) {
      const QImage shot = window->grab().toImage();
      EXPECT_TRUE(shot.save(
          QString::fromStdString((testing::ScreenshotFolder() / "main_window_reading.png").string())));
      EXPECT_EQ(status->text().toStdString(), "Reading fluidsets");
    }
  };
  advPrompter->Queue(kYes);
  Switch(*window).setChecked(true);
  ASSERT_TRUE(frmMainProbe::bConnected(*window));
  EXPECT_EQ(asSteps,
            (std::vector<std::string>{"1/9", "2/9", "3/9", "4/9", "5/9", "6/9", "7/9", "8/9", "9/9"}));
  EXPECT_TRUE(bWaitCursor);
  EXPECT_FALSE(bar->isVisible());
  // The test holds the engine as well as the window does, so the engine can outlive the window; an
  // observer left in place could then still be called.
  EXPECT_EQ(engine->progressObserver, nullptr) << "the observer is taken back after the read";
}

TEST_F(ConnectionTest, OpenCommunicationInProductionTestModeOnlySaysItIsNotNeeded) {
  // The setting is written before Start() so that the window comes up with production test mode
  // available.
  ProgramSettings("[Program Settings]\nProductionTestMode=True\n");
  auto window = Start();
  Action(*window, "Production &test mode")->trigger();
  Action(*window, "&Open communication")->trigger();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kNoNeedToOpenText});
  EXPECT_EQ(prompter->Shown().back().style, automation::msgbox::kExclamation);
  EXPECT_FALSE(Switch(*window).isChecked());
  // The box is the whole effect: the switch stays off and the engine is not called, though the
  // action normally starts a connect.
  EXPECT_TRUE(engine->calls.empty());
}

TEST_F(ConnectionTest, AChangeOfTheSwitchWhileBusyIsSetBack) {
  auto window = Start();
  // The flag is forced through the probe, since a connect runs to its end within one call and
  // leaves no moment for a second change of the switch.
  frmMainProbe::bBusy(*window, true);
  Switch(*window).setChecked(true);
  EXPECT_FALSE(Switch(*window).isChecked());
  EXPECT_TRUE(engine->calls.empty());
  frmMainProbe::bBusy(*window, false);
}

// A check the user cancelled leaves connected an instrument the engine still holds, and shows one it
// gave up disconnected.
TEST_F(ConnectionTest, TheCheckTimerRunsOnlyWhilePollingIsOnAndTheSwitchIsOn) {
  {
    // Without the setting, the timer exists after a connect but does not run. The window is closed
    // before the settings change, so the second one starts with polling on.
    auto window = SwitchedOn({kYes});
    EXPECT_FALSE(frmMainProbe::bPollInstrument(*window));
    ASSERT_NE(frmMainProbe::Timer(*window), nullptr);
    EXPECT_FALSE(frmMainProbe::Timer(*window)->IsRunning());
    window->close();
  }
  ProgramSettings("[Program Settings]\nPollInstrument=True\n");
  auto window = SwitchedOn({kYes});
  ASSERT_TRUE(frmMainProbe::Timer(*window)->IsRunning());
  EXPECT_EQ(frmMainProbe::Timer(*window)->Interval().count(), kVerifyIntervalMs);
  engine->calls.clear();
  engine->bVerifyCancels = true;
  // The tick is called directly, so the test does not wait for the interval. It must make one
  // check and nothing else, and a cancelled check must change the interval to the one for after a
  // cancel.
  frmMainProbe::TimerTick(*window);
  EXPECT_EQ(engine->calls, std::vector<std::string>{"VerifyConnectionBySerialNr"});
  EXPECT_EQ(frmMainProbe::Timer(*window)->Interval().count(), kVerifyIntervalAfterCancelMs);
  EXPECT_TRUE(frmMainProbe::bConnected(*window)) << "an instrument the engine still holds stays connected";
  // The window is still connected and its timer still set, but a tick must not reach the engine
  // when it no longer holds the instrument.
  engine->bHeld = false;
  engine->calls.clear();
  frmMainProbe::TimerTick(*window);
  EXPECT_TRUE(engine->calls.empty()) << "no check outside the safe state";
  // Both flags are put back before the switch-off, which checks the connection itself and then
  // asks the return question.
  engine->bHeld = true;
  engine->bVerifyCancels = false;
  advPrompter->Queue(kYes);
  Switch(*window).setChecked(false);
  EXPECT_FALSE(frmMainProbe::Timer(*window)->IsRunning());
  // An instrument the user gave up at the check is shown disconnected, and the timer stops.
  advPrompter->Queue(kYes);
  Switch(*window).setChecked(true);
  ASSERT_TRUE(frmMainProbe::Timer(*window)->IsRunning());
  engine->bVerifyCancels = true;
  // The difference from the first cancelled check: there the engine still held the instrument and
  // the window stayed connected; here the instrument is gone, so the same tick switches everything
  // off.
  engine->bGone = true;
  frmMainProbe::TimerTick(*window);
  EXPECT_FALSE(frmMainProbe::bConnected(*window));
  EXPECT_FALSE(Switch(*window).isChecked());
  EXPECT_FALSE(frmMainProbe::Timer(*window)->IsRunning());
}

// A connect that failed before any instrument was read leaves no serial number, and the instrument
// line names nothing (not a bare "SN").
TEST_F(ConnectionTest, AConnectThatReadNoInstrumentNamesNone) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  bus->sStartError = "TALNET start communication error: code 15";
  Switch(*window).setChecked(true);
  ExpectSwitchedOff(*window);
  EXPECT_EQ(window->findChild<QLabel*>("lblInstrInfo")->text().toStdString(), "");
  window->close();
}

// However long a silent instrument keeps the connect waiting, the switch says it is connecting, with
// an amber lamp; only a connection that stands turns the lamp lime with "Press to disconnect".
TEST_F(ConnectionTest, TheSwitchSaysItIsConnectingUntilTheConnectionStands) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  window->show();
  SwitchLed& led = Switch(*window);
  std::string sCaptionDuringRead;
  QColor lampDuringRead;
  // grab() paints the switch afresh, so the colour is right even inside the connect, when no event
  // loop has repainted it. The centre of the lamp is sampled to stay clear of its edge.
  const auto lampNow = [&] { return led.grab().toImage().pixelColor(led.LampRect().center().toPoint()); };
  // Caption and lamp are copied here because they last only as long as the read; once setChecked
  // returns, the switch already shows the finished state.
  engine->duringRead = [&] {
    sCaptionDuringRead = led.text().toStdString();
    lampDuringRead = lampNow();
  };
  advPrompter->Queue(kYes);
  led.setChecked(true);
  ASSERT_TRUE(frmMainProbe::bConnected(*window));
  EXPECT_EQ(sCaptionDuringRead, "Connecting ...");
  EXPECT_EQ(lampDuringRead, QColor(255, 191, 0));
  EXPECT_EQ(led.text().toStdString(), kSwitchCaptionOn);
  EXPECT_EQ(lampNow(), QColor(0, 255, 0));
  advPrompter->Queue(kYes);
  led.setChecked(false);
  EXPECT_EQ(led.text().toStdString(), kSwitchCaptionOff);
  window->close();
}

// Every error the user is shown is in the log's error category as well, whoever showed it: the
// window's report of a failed connect or of a failed production test, the engine's own box about a
// silent instrument while the connection is checked.
TEST_F(ConnectionTest, EveryErrorShownIsLoggedInTheErrorCategory) {
  struct Case {
    const char* sWhat;
    // Appended to the [Program Settings] section written below, so it holds complete lines, each
    // with its line break, or nothing.
    std::string sProgramSettings;
    std::function<void(frmMain&)> act;
    std::string sShown;  // a part of the box's text
  };
  const std::string kSilent = "Instrument disconnected.\r\nPlease check the connection.";
  const std::vector<Case> cases{
      {"failed connect", "",
       [&](frmMain& window) {
         bus->sStartError = "TALNET start communication error: code 15";
         Switch(window).setChecked(true);
       },
       "TALNET start communication error: code 15"},
      {"production test", "ProductionTestMode=True\n",
       [&](frmMain& window) {
         bus->sStartError = "Not ready to communicate (code 15)";
         Action(window, "Production &test mode")->trigger();
         QTest::mouseClick(window.findChild<QPushButton*>("cmdFieldbusAddress1"), Qt::LeftButton);
       },
       "Not ready to communicate (code 15)"},
      {"silent instrument while polling", "PollInstrument=True\n",
       [&](frmMain& window) {
         advPrompter->Queue(kYes);
         Switch(window).setChecked(true);
         // The recording engine has no box of its own, so the hook puts one up from inside the
         // check, as the caller that is not the window. The log must catch it all the same.
         engine->duringVerify = [&] {
           automation::MsgBox(kSilent, automation::msgbox::kRetryCancel | automation::msgbox::kCritical,
                              "Instrument connection");
         };
         frmMainProbe::TimerTick(window);
         // Closing the window checks the connection again; with the hook still set, the box would
         // come up a second time.
         engine->duringVerify = nullptr;
       },
       kSilent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    // Each case logs into its own folder, named after the case, so an error found in the log
    // cannot come from an earlier one. The names must therefore be unique and usable in a path.
    const std::string sLogs = temp_.Path(std::string("logs ") + c.sWhat);
    std::filesystem::create_directories(sLogs);
    ProgramSettings("[Log Settings]\nEnable=True\nLogDir=" + sLogs + "\n\n[Program Settings]\n" +
                    c.sProgramSettings);
    bus->sStartError.clear();
    auto window = Start();
    ASSERT_NE(window, nullptr);
    window->show();
    const auto uBefore = prompter->Shown().size();
    c.act(*window);
    std::vector<std::string> asErrors;
    for (auto i = uBefore; i < prompter->Shown().size(); ++i) {
      // The mask removes the bits for the buttons: a box of kRetryCancel and kCritical counts as
      // an error just like one of kCritical alone, while warnings and notes are passed over.
      if ((prompter->Shown()[i].style & 0x70) == automation::msgbox::kCritical)
        asErrors.push_back(prompter->Shown()[i].text);
    }
    // One failure must give one error box; a second report of the same failure by another layer
    // would fail here.
    ASSERT_EQ(asErrors.size(), 1u) << BoxTextsJoined();
    EXPECT_NE(asErrors.front().find(c.sShown), std::string::npos) << asErrors.front();
    // The log is read while the window is still open, so the entry must already be in the file and
    // not wait for the close. It must contain the text exactly as the box showed it.
    const std::string sLog = ReadText(sLogs + "/Mervane.log");
    EXPECT_NE(sLog.find("Error   : " + asErrors.front()), std::string::npos) << sLog;
    bus->sStartError.clear();
    advPrompter->Queue(kYes);
    window->close();
  }
}

TEST_F(ConnectionTest, F3ConnectsF4DisconnectsAndSpaceTogglesTheFocusedSwitch) {
  auto window = Start();
  window->activateWindow();
  // Key events for shortcuts and focus need an active window, and activation is granted by the
  // platform some time after it is requested.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  // Each connect and each disconnect asks its own question, so a yes is queued before every key.
  advPrompter->Queue(kYes);
  QTest::keyClick(window.get(), Qt::Key_F3);
  EXPECT_TRUE(frmMainProbe::bConnected(*window));
  advPrompter->Queue(kYes);
  QTest::keyClick(window.get(), Qt::Key_F4);
  EXPECT_FALSE(Switch(*window).isChecked());
  Switch(*window).setFocus();
  advPrompter->Queue(kYes);
  QTest::keyClick(&Switch(*window), Qt::Key_Space);
  EXPECT_TRUE(frmMainProbe::bConnected(*window));
}

TEST_F(ConnectionTest, TabReachesTheDemonstrationBoxAndSpaceTicksIt) {
  auto window = Start(true);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  Switch(*window).setFocus();
  // The demonstration box is disabled while connected, so Tab could not reach it; Space first
  // switches the demonstration connection off.
  QTest::keyClick(&Switch(*window), Qt::Key_Space);
  ASSERT_FALSE(frmMainProbe::bConnected(*window));
  // If switching off moved the focus, the Tab that follows would start from another control and
  // the check after it would say nothing about the tab order.
  ASSERT_EQ(QApplication::focusWidget(), &Switch(*window)) << "the switch keeps the focus";
  QTest::keyClick(&Switch(*window), Qt::Key_Tab);
  auto* demo = window->findChild<QCheckBox*>("chkDemo");
  ASSERT_EQ(QApplication::focusWidget(), demo);
  QTest::keyClick(demo, Qt::Key_Space);
  // Started with the demonstration data the box is already ticked, so one Space clears it.
  EXPECT_FALSE(demo->isChecked());
}

// Started with --demo the window comes up connected to the demonstration data, which the fluidset
// actions change alone; a real connection afterwards reaches the instrument again.
TEST_F(ConnectionTest, TheDemonstrationDataConnectAtStartAndActOnTheDataOnly) {
  auto window = Start(true);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(frmMainProbe::bConnected(*window));
  EXPECT_TRUE(frmMainProbe::bDemo(*window));
  EXPECT_TRUE(frmMainProbe::bMRMF(*window));
  EXPECT_TRUE(Switch(*window).isChecked());
  EXPECT_TRUE(Visible(*window, "lblDemo"));
  EXPECT_TRUE(prompter->Shown().empty()) << "the demonstration data load without a warning";
  EXPECT_EQ(engine->data->oInstrData()->sSerialNr, "_DEMO");
  EXPECT_TRUE(window->IsControllerInstrument());
  window->findChild<QPushButton*>("cmdActivate")->click();
  EXPECT_TRUE(engine->calls.empty()) << "the demonstration data have no instrument";
  // Pending layout and paint events are handled first, so the picture shows the window as it looks
  // after the click.
  QApplication::processEvents();
  const QImage shot = window->grab().toImage();
  EXPECT_TRUE(
      shot.save(QString::fromStdString((testing::ScreenshotFolder() / "main_window_demo.png").string())));
  // The lamp right of the slide switch is lime, and the label "DEMO" is drawn.
  SwitchLed& led = Switch(*window);
  // The picture is of the whole window, so the lamp's centre is converted from the switch's
  // coordinates to the window's before the pixel is read.
  EXPECT_EQ(shot.pixelColor(led.mapTo(window.get(), led.LampRect().center().toPoint())), QColor(0, 255, 0));
  // The whole caption fits beside the lamp.
  EXPECT_LE(led.LampRect().right() + 6 + led.fontMetrics().horizontalAdvance(kSwitchCaptionOn), led.width());
  auto* demo = window->findChild<QLabel*>("lblDemo");
  // Counts the pixels of the label darker than a lightness of 100. An empty label on a light
  // background would give none; more than ten means that letters were drawn.
  int iDark = 0;
  for (int y = 0; y < demo->height(); ++y)
    for (int x = 0; x < demo->width(); ++x)
      iDark += shot.pixelColor(demo->mapTo(window.get(), QPoint(x, y))).lightness() < 100;
  EXPECT_GT(iDark, 10) << "DEMO is written";

  Switch(*window).setChecked(false);
  // The flag belongs to the connection, not to the tick box: it drops at the switch-off although
  // the box is still ticked, which is why the box is cleared separately before the real connect.
  EXPECT_FALSE(frmMainProbe::bDemo(*window));
  window->findChild<QCheckBox*>("chkDemo")->setChecked(false);
  advPrompter->Queue(kYes);
  Switch(*window).setChecked(true);
  ASSERT_TRUE(frmMainProbe::bConnected(*window));
  EXPECT_FALSE(frmMainProbe::bDemo(*window));
  window->findChild<QPushButton*>("cmdActivate")->click();
  // The same button that left the engine untouched under the demonstration data now reaches it,
  // with the first slot as index 0.
  EXPECT_TRUE(Called("ActivateFluidset 0"));
}

// Switched off, the window still shows the demonstration data, as it shows an instrument after the
// switch; turned off, they leave with their instrument line and fluidsets, whichever way the switch
// went off, and do not wait for the next connect.
TEST_F(ConnectionTest, TurningTheDemonstrationDataOffTakesThemOffTheWindow) {
  const std::pair<const char*, std::function<void(frmMain&)>> switchOffs[] = {
      {"F4", [](frmMain& window) { QTest::keyClick(&window, Qt::Key_F4); }},
      {"the switch", [](frmMain& window) { Switch(window).setChecked(false); }},
  };
  for (const auto& [sWay, switchOff] : switchOffs) {
    SCOPED_TRACE(sWay);
    auto window = Start(true);
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    switchOff(*window);
    ASSERT_FALSE(frmMainProbe::bConnected(*window));
    const auto* line = window->findChild<QLabel*>("lblInstrInfo");
    const auto* grid = window->findChild<QTableWidget*>("grdFluidsets");
    // Switching off alone must leave the line and the grid filled; these checks make sure that
    // what is found empty below was emptied by the tick box.
    EXPECT_TRUE(line->text().startsWith("SN_DEMO, Z-645KR-")) << line->text().toStdString();
    EXPECT_EQ(grid->item(0, 3)->text().toStdString(), "N2");
    // No connect follows: clearing the box must itself empty the instrument line and the fluid
    // column and disable the buttons that act on a fluidset.
    window->findChild<QCheckBox*>("chkDemo")->setChecked(false);
    EXPECT_EQ(line->text().toStdString(), "");
    for (int iRow = 0; iRow < grid->rowCount(); ++iRow)
      EXPECT_EQ(grid->item(iRow, 3)->text().toStdString(), "") << "row " << iRow + 1;
    for (const char* sButton : {"cmdActivate", "cmdEdit", "cmdAdd", "cmdRemove"})
      EXPECT_FALSE(window->findChild<QPushButton*>(sButton)->isEnabled()) << sButton;
  }
}

TEST_F(ConnectionTest, ScreenshotsOfTheConnectionsStages) {
  struct Case {
    const char* sFile;
    std::function<void(testing::RecordingFluidConfig&)> setUp;
  };
  for (const Case& c :
       {Case{"main_window_connected.png", [](auto&) {}},
        Case{"main_window_activation_only.png",
             [](auto& e) { e.sValidation = "The valve of this instrument is not supported."; }},
        Case{"main_window_interface_only.png", [](auto& e) { e.lIdentNr = 24; }}}) {
    // Only the engine is replaced, as none of these cases changes the bus.
    engine = FillingEngine();
    c.setUp(*engine);
    auto window = SwitchedOn({kYes});
    ASSERT_TRUE(frmMainProbe::bConnected(*window)) << c.sFile;
    QApplication::processEvents();
    const QImage shot = window->grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString((testing::ScreenshotFolder() / c.sFile).string())));
    // Meant for the return question at close. The queue is filled alike for each picture, though
    // an interface without an instrument asks no entry question.
    advPrompter->Queue(kYes);
    window->close();
  }
}

}  // namespace
}  // namespace Mervane
