// The connect switch of the program's main window over the real configuration engine against the
// simulated instrument: the safe state's questions on entry and leave, with the control mode and
// valve output the instrument holds read back after each case; instruments that refuse, swap or
// vanish; and an interface without instruments.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/adv_msg_box_layout.h"
#include "app/core/connection_rules.h"
#include "app/core/safe_state_texts.h"
#include "app/switch_led.h"
#include "automation/prompter.h"
#include "automation/regional_settings.h"
#include "config/owed/unexplained_group_texts.h"
#include "tests/app/simulator_program_fixture.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {

using instrument_sim::FaultKind;
using testing::SimulatorProgramTest;

using testing::kYes;
constexpr AdvAnswer kNo{kResultNo, false};
constexpr std::int32_t kControlModeNr = 12;

class MainWindowSimulatorTest : public SimulatorProgramTest {
 protected:
  // Turns the switch on with the entry question answered as given.
  void SwitchOn(frmMain& window, std::vector<AdvAnswer> answers) {
    for (const AdvAnswer& answer : answers) advPrompter->Queue(answer);
    Switch(window).setChecked(true);
  }
  // Turns the switch off with the return question answered as given.
  void SwitchOff(frmMain& window, std::vector<AdvAnswer> answers = {kYes}) {
    for (const AdvAnswer& answer : answers) advPrompter->Queue(answer);
    Switch(window).setChecked(false);
  }
  // What the simulated instrument holds: "ControlMode 4, ValveOut 0".
  std::string Held() {
    return "ControlMode " + std::to_string(std::get<std::int64_t>(Value("ControlMode"))) + ", ValveOut " +
           std::to_string(std::get<std::int64_t>(Value("ValveOut")));
  }
  // The engine's warning after a cancelled check of a swapped instrument.
  static std::string IdleText() {
    return std::string("The instrument with serial number ") + kSerialNr +
           " is still in idle state. The program keeps this for the next connection to it. That connection "
           "reads its control mode first and, where it is still idle, offers to return its controller to "
           "control mode 0 (digital operated), the mode it had before the program held it in its safe state.";
  }
  // Every failed connect and every switch-off ends with the switch off and the line closed.
  void ExpectOffAndClosed(frmMain& window) {
    EXPECT_FALSE(Switch(window).isChecked());
    EXPECT_FALSE(frmMainProbe::bConnected(window));
    EXPECT_FALSE(line->bOpen());
  }
};

// What the engine reads at connect decides the outcome; a failed connect leaves the instrument as
// it was. The valve is judged only on an instrument that does not convert its fluidsets itself
// (parameter 345 absent).
TEST_F(MainWindowSimulatorTest, EachKindOfInstrumentConnectsOrIsRefusedWithItsMessage) {
  constexpr std::int32_t kOwnConversionNr = 345;
  const std::string sValve = "The valve of this instrument is not supported by this application.";
  struct Case {
    const char* sWhat;
    std::vector<std::pair<const char*, instrument_sim::ParameterValue>> values;
    bool bConvertsItself;
    bool bEntryAsked;
    bool bConnected;
    bool bMRMF;
    std::vector<std::string> asBoxes;  // the boxes shown, in order
    std::string sHeldWhileConnected;
  };
  const std::vector<Case> cases{
      {"multi-range/multi-fluid controller", {}, true, true, true, true, {}, "ControlMode 4, ValveOut 0"},
      {"unsupported valve",
       {{"ValveCode", std::int64_t{99}}},
       false,
       true,
       true,
       false,
       {ActivationOnlyWarning(sValve)},
       "ControlMode 4, ValveOut 0"},
      {"unsupported valve, single fluid",
       {{"ValveCode", std::int64_t{99}}, {"InstrumentProperties", std::int64_t{0}}},
       false,
       true,
       true,
       false,
       {},
       "ControlMode 4, ValveOut 0"},
      {"interface only",
       {{"IdentNr", std::int64_t{24}}},
       true,
       false,
       true,
       false,
       {},
       "ControlMode 0, ValveOut 5"},
      {"identity 1", {{"IdentNr", std::int64_t{1}}}, true, false, false, false, {NotSupportedWarning()}, ""},
      // Still answering 73 after the program waited, with no record to explain it: the user, asked
      // whether to close the group, answers as no one there would (No).
      {"booting",
       {{"InitReset", std::int64_t{73}}},
       true,
       false,
       false,
       false,
       {KVNFluidConfigDLL::UnexplainedGroupQuestion(kSerialNr, KVNFluidConfigDLL::OwnRecordOfTheGroup::kNone),
        "The instrument is booting or not in normal operating state. Please wait until the instrument has "
        "booted (green LED is continuously on) or set the instrument to its normal operating state.\r\n" +
            KVNFluidConfigDLL::UnexplainedGroupWarning(KVNFluidConfigDLL::OwnRecordOfTheGroup::kNone)},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    SetValue("ValveOut", std::int64_t{5});
    // What the case changes, given back before the next case.
    std::vector<std::pair<const char*, instrument_sim::ParameterValue>> before;
    for (const auto& [sName, value] : c.values) {
      before.emplace_back(sName, Value(sName));
      SetValue(sName, value);
    }
    SetPresent(kOwnConversionNr, c.bConvertsItself);
    auto window = Start();
    ASSERT_NE(window, nullptr);
    const auto uBoxesBefore = BoxTexts().size();
    const auto uQuestionsBefore = advPrompter->Shown().size();
    SwitchOn(*window, c.bEntryAsked ? std::vector{kYes} : std::vector<AdvAnswer>{});
    EXPECT_EQ(advPrompter->Shown().size() - uQuestionsBefore, c.bEntryAsked ? 1U : 0U);
    EXPECT_EQ(frmMainProbe::bConnected(*window), c.bConnected);
    EXPECT_EQ(frmMainProbe::bMRMF(*window), c.bMRMF);
    EXPECT_EQ(BoxTextsSince(uBoxesBefore), c.asBoxes);
    if (c.bConnected) {
      EXPECT_EQ(Held(), c.sHeldWhileConnected);
      EXPECT_EQ(window->findChild<QWidget*>("fraFluidsets")->isVisible(),
                std::string(c.sWhat) != "interface only");
      SwitchOff(*window, c.bEntryAsked ? std::vector{kYes} : std::vector<AdvAnswer>{});
    }
    ExpectOffAndClosed(*window);
    EXPECT_EQ(Held(), "ControlMode 0, ValveOut " + std::string(c.bEntryAsked ? "0" : "5"));
    window->close();
    for (const auto& [sName, value] : before) SetValue(sName, value);
  }
}

TEST_F(MainWindowSimulatorTest, EachValveDefaultIsNamedBeforeTheInstrumentIsHeldAndNoLeavesItAlone) {
  const std::vector<const char*> behaviours{"be completely closed", "be completely opened",
                                            "be completely closed", "be completely opened",
                                            "remain its position",  "go to its safe state"};
  auto window = Start();
  ASSERT_NE(window, nullptr);
  for (std::int32_t lValveDefault = 0; lValveDefault <= 5; ++lValveDefault) {
    SCOPED_TRACE(lValveDefault);
    SetValue("ValveDefault", std::int64_t{lValveDefault});
    SetValue("ValveOut", std::int64_t{5});
    SwitchOn(*window, {kNo});
    const AdvPrompt& declined = advPrompter->Shown().back();
    EXPECT_EQ(declined.sText, EntryQuestionWithValve(lValveDefault));
    EXPECT_NE(declined.sText.find(behaviours[static_cast<std::size_t>(lValveDefault)]), std::string::npos);
    EXPECT_EQ(declined.vbButtons, 308);
    EXPECT_EQ(declined.sWarning, kStateChangeBanner);
    ExpectOffAndClosed(*window);
    EXPECT_EQ(Held(), "ControlMode 0, ValveOut 5") << "No writes nothing";

    SwitchOn(*window, {kYes});
    EXPECT_EQ(advPrompter->Shown().back().sText, EntryQuestionWithValve(lValveDefault));
    ASSERT_TRUE(frmMainProbe::bConnected(*window));
    EXPECT_TRUE(frmMainProbe::bMRMF(*window));
    EXPECT_TRUE(frmMainProbe::bSafeState(*window));
    EXPECT_TRUE(line->bOpen());
    EXPECT_EQ(Held(), "ControlMode 4, ValveOut 0");
    SwitchOff(*window);
    ExpectOffAndClosed(*window);
    EXPECT_EQ(Held(), "ControlMode 0, ValveOut 0");
  }
  EXPECT_TRUE(BoxTexts().empty());
}

// On leaving, the controller goes back to the mode it had at connect once the questions are
// answered; what the instrument holds afterwards.
TEST_F(MainWindowSimulatorTest, LeavingPutsTheInstrumentBackInTheModeReadAtConnect) {
  constexpr std::int32_t kSetpointNr = 9;
  struct Case {
    const char* sWhat;
    std::int64_t lControlMode;
    std::int64_t lIOStatus;
    std::optional<instrument_sim::Fault> faultWhileHeld;
    AdvAnswer returnAnswer;
    std::string sReturnQuestion;  // empty: none asked
    std::vector<std::string> asBoxes;
    std::int32_t lRecordModeAfter;
    std::string sHeldAfter;
  };
  const std::string sNotReturned =
      "Unable to change instrument control mode. The instrument did not return to its original operation "
      "mode.";
  const std::vector<Case> cases{
      {"digital",
       0,
       0,
       {},
       kYes,
       ReturnQuestion("digital operated", 16000),
       {},
       0,
       "ControlMode 0, ValveOut 0"},
      {"analog",
       1,
       64,
       {},
       kYes,
       ReturnQuestion("analog operated", 16000),
       {},
       1,
       "ControlMode 1, ValveOut 0"},
      {"setpoint unread",
       0,
       0,
       instrument_sim::Fault{
           .kind = FaultKind::kErrorStatus, .iTimes = 0, .lParameter = kSetpointNr, .bytStatus = 6},
       kYes,
       ReturnQuestion("digital operated", std::nullopt),
       {},
       0,
       "ControlMode 0, ValveOut 0"},
      // Found disabled: one question decides.
      {"disabled before, repaired to analog",
       4,
       64,
       {},
       kYes,
       RepairQuestion("Mervane", "analog operated", 16000),
       {},
       1,
       "ControlMode 1, ValveOut 0"},
      {"disabled before and kept",
       4,
       64,
       {},
       kNo,
       RepairQuestion("Mervane", "analog operated", 16000),
       {},
       4,
       "ControlMode 4, ValveOut 0"},
      {"return refused",
       0,
       0,
       {},
       kNo,
       ReturnQuestion("digital operated", 16000),
       {ControllerAtLeaveText("Mervane", kSerialNr, {ControllerShown::kIdle, ReturnAnswered::kDeclined, 0},
                              true)
            .sText},
       0,
       "ControlMode 4, ValveOut 0"},
      {"the instrument keeps mode 4",
       0,
       0,
       instrument_sim::Fault{.kind = FaultKind::kIgnoredWrite, .iTimes = 0, .lParameter = kControlModeNr},
       kYes,
       ReturnQuestion("digital operated", 16000),
       {sNotReturned + "\r\n" +
        ControllerAtLeaveText("Mervane", kSerialNr, {ControllerShown::kIdle, ReturnAnswered::kModeWritten, 0},
                              true)
            .sText},
       4,
       "ControlMode 4, ValveOut 0"},
  };
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SetValue("Setpoint", std::int64_t{16000});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    SetValue("ControlMode", c.lControlMode);
    SetValue("IOStatus", c.lIOStatus);
    SetValue("ValveOut", std::int64_t{5});
    SwitchOn(*window, {kYes});
    ASSERT_TRUE(frmMainProbe::bSafeState(*window));
    EXPECT_EQ(Held(), "ControlMode 4, ValveOut 0");
    if (c.faultWhileHeld) InjectFault(*c.faultWhileHeld);
    const auto uBoxesBefore = BoxTexts().size();
    const auto uQuestionsBefore = advPrompter->Shown().size();
    SwitchOff(*window, c.sReturnQuestion.empty() ? std::vector<AdvAnswer>{} : std::vector{c.returnAnswer});
    ClearFaults();
    EXPECT_EQ(BoxTextsSince(uBoxesBefore), c.asBoxes);
    if (c.sReturnQuestion.empty()) {
      EXPECT_EQ(advPrompter->Shown().size(), uQuestionsBefore);
    } else {
      ASSERT_EQ(advPrompter->Shown().size(), uQuestionsBefore + 1);
      EXPECT_EQ(advPrompter->Shown().back().sText, c.sReturnQuestion);
      EXPECT_EQ(advPrompter->Shown().back().vbButtons, 308);
    }
    EXPECT_EQ(realEngine->oData()->oInstrData()->lControlMode, c.lRecordModeAfter);
    EXPECT_EQ(Held(), c.sHeldAfter);
    EXPECT_FALSE(frmMainProbe::bSafeState(*window));
    ExpectOffAndClosed(*window);
  }
}

TEST_F(MainWindowSimulatorTest,
       AnInstrumentWithoutValveIsAskedAboutItsSignalsAndCautionedAtLeaveButNotWritten) {
  SetValue("SensorType", std::int64_t{131});
  SetValue("ValveOut", std::int64_t{5});
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window, {kYes});
  ASSERT_TRUE(frmMainProbe::bConnected(*window));
  EXPECT_EQ(advPrompter->Shown().back().sText, EntryQuestionWithoutValve());
  EXPECT_EQ(Held(), "ControlMode 0, ValveOut 5");
  SwitchOff(*window, {});
  const AdvPrompt& caution = advPrompter->Shown().back();
  EXPECT_EQ(caution.sText, InstrumentLimitsCaution());
  EXPECT_EQ(caution.sWarning, kCautionBanner);
  EXPECT_EQ(caution.vbButtons, 48);
  EXPECT_EQ(Held(), "ControlMode 0, ValveOut 5");
  ExpectOffAndClosed(*window);
}

// The engine undoes an entry the instrument refuses half-way; the window only reports it.
TEST_F(MainWindowSimulatorTest, ARefusedValveOutputEndsTheConnectWithTheInstrumentInItsFormerMode) {
  constexpr std::int32_t kValveOutNr = 55;
  SetValue("ControlMode", std::int64_t{1});
  SetValue("ValveOut", std::int64_t{5});
  InjectFault({.kind = FaultKind::kIgnoredWrite, .iTimes = 0, .lParameter = kValveOutNr});
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window, {kYes});
  EXPECT_EQ(BoxTexts(),
            std::vector<std::string>{"The valve output cannot be set to zero. The instrument cannot "
                                     "go to its safe state."});
  EXPECT_FALSE(frmMainProbe::bSafeState(*window));
  ExpectOffAndClosed(*window);
  EXPECT_EQ(Held(), "ControlMode 1, ValveOut 5");
}

// The instrument goes back to the control mode read at connect before the window is cleared.
TEST_F(MainWindowSimulatorTest, AFluidsetReadFailingAfterTheEntryLeavesTheInstrumentInItsFormerMode) {
  constexpr std::int32_t kFluidNrNr = 24;
  SetValue("ControlMode", std::int64_t{1});
  auto window = Start();
  ASSERT_NE(window, nullptr);
  // The fluidsets are read by activating each in turn, which the instrument now refuses.
  InjectFault({.kind = FaultKind::kErrorStatus,
               .iTimes = 0,
               .lParameter = kFluidNrNr,
               .bytStatus = 6,
               .telegramKind = instrument_sim::TelegramKind::kSend});
  SwitchOn(*window, {kYes, kYes});
  ASSERT_EQ(advPrompter->Shown().size(), 2U);
  EXPECT_EQ(advPrompter->Shown()[1].sText, ReturnQuestion("analog operated", 0));
  ASSERT_EQ(BoxTexts().size(), 1U);
  EXPECT_EQ(BoxTexts()[0].substr(0, ReadErrorWarning().size()), ReadErrorWarning());
  ExpectOffAndClosed(*window);
  EXPECT_EQ(Held(), "ControlMode 1, ValveOut 0");
}

// The user answers the engine's box of the wrong instrument with Cancel.
TEST_F(MainWindowSimulatorTest, AnInstrumentSwappedBeforeTheLeaveBringsUpTheEnginesBoxAndIsNotWritten) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window, {kYes});
  ASSERT_TRUE(frmMainProbe::bSafeState(*window));
  SetValue("SerialNr", std::string("SIM00099"));
  SetValue("ControlMode", std::int64_t{1});
  SetValue("ValveOut", std::int64_t{5});
  prompter->Queue(automation::PromptAnswer::Cancel);
  SwitchOff(*window, {});
  const auto asBoxes = BoxTexts();
  ASSERT_EQ(asBoxes.size(), 2U);
  EXPECT_EQ(asBoxes[0].substr(0, 42), "Incorrect instrument connected (SIM00099).");
  EXPECT_EQ(prompter->Shown()[0].style & 0xF, automation::msgbox::kRetryCancel);
  EXPECT_EQ(asBoxes[1], ControllerAtLeaveText("Mervane", kSerialNr,
                                              {ControllerShown::kUnread, ReturnAnswered::kNotAsked, 0}, true)
                            .sText);
  EXPECT_EQ(Held(), "ControlMode 1, ValveOut 5");
  EXPECT_FALSE(frmMainProbe::bSafeState(*window));
  ExpectOffAndClosed(*window);
}

// A check cancelled at switch-off skips the leave; the next connection is a new one and asks again.
TEST_F(MainWindowSimulatorTest, ACancelledCheckAtSwitchOffDoesNotCarryTheSafeStateIntoTheNextConnection) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window, {kYes});
  SetValue("SerialNr", std::string("SIM00099"));
  prompter->Queue(automation::PromptAnswer::Cancel);
  SwitchOff(*window, {});
  EXPECT_EQ(Held(), "ControlMode 4, ValveOut 0") << "left held";
  SetValue("SerialNr", std::string(kSerialNr));
  SetValue("ValveOut", std::int64_t{5});
  const auto uQuestionsBefore = advPrompter->Shown().size();
  SwitchOn(*window, {kYes});
  ASSERT_EQ(advPrompter->Shown().size(), uQuestionsBefore + 1);
  EXPECT_EQ(advPrompter->Shown().back().sText, EntryQuestionWithValve(0));
  EXPECT_TRUE(frmMainProbe::bSafeState(*window));
  EXPECT_EQ(Held(), "ControlMode 4, ValveOut 0");
}

TEST_F(MainWindowSimulatorTest, AnInterfaceWithoutInstrumentsIsReportedAndClosed) {
  line->abyNodes.clear();
  SetValue("ValveOut", std::int64_t{5});
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window, {});
  EXPECT_EQ(BoxTexts(),
            std::vector<std::string>{std::string(kNoInstrumentsWarning) + "\r\n\r\n" +
                                     KVNBusComTalnetDLL::WarningMeaningOf(kNoInstrumentsWarning)});
  EXPECT_TRUE(advPrompter->Shown().empty());
  ExpectOffAndClosed(*window);
  EXPECT_EQ(line->iOpened(), 1);
  EXPECT_EQ(Held(), "ControlMode 0, ValveOut 5");
}

// The connection check finds another instrument on the node; after a cancelled retry the window
// shows itself disconnected, as after an action that met the other instrument, and writes nothing
// to it. The right instrument, back on the line in the safe state the program left it in, is taken
// by the next connection, and the switch-off offers to return it to its mode, saying why it was
// left so.
TEST_F(MainWindowSimulatorTest, AnotherInstrumentAnsweringDuringThePollBringsUpTheEnginesBox) {
  ProgramSettings("[Program Settings]\nPollInstrument=True\n");
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window, {kYes});
  ASSERT_TRUE(frmMainProbe::Timer(*window)->IsRunning());
  SetValue("SerialNr", std::string("SIM00099"));
  SetValue("ControlMode", std::int64_t{1});
  SetValue("ValveOut", std::int64_t{5});
  prompter->Queue(automation::PromptAnswer::Cancel);
  frmMainProbe::TimerTick(*window);
  ASSERT_EQ(BoxTexts().size(), 2U);
  EXPECT_EQ(BoxTexts()[0].substr(0, 42), "Incorrect instrument connected (SIM00099).");
  EXPECT_EQ(BoxTexts()[1], IdleText());
  EXPECT_FALSE(frmMainProbe::Timer(*window)->IsRunning());
  ExpectOffAndClosed(*window);
  EXPECT_EQ(Held(), "ControlMode 1, ValveOut 5");

  SetValue("SerialNr", std::string(kSerialNr));
  SetValue("ControlMode", std::int64_t{4});
  SetValue("ValveOut", std::int64_t{0});
  SwitchOn(*window, {kYes});
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  SwitchOff(*window);
  EXPECT_EQ(Held(), "ControlMode 0, ValveOut 0");
  EXPECT_EQ(BoxTexts().size(), 2U) << BoxTextsJoined();
  EXPECT_TRUE(advPrompter->Shown().back().sText.starts_with(
      "The controller of the instrument was disabled because Mervane held the instrument in its safe state "
      "when it lost the connection"))
      << advPrompter->Shown().back().sText;
  ExpectOffAndClosed(*window);
}

// A controller the program left idling at an earlier connection of this run, because it lost the
// instrument while holding it or because the user chose not to return it at the switch-off, is
// offered back at the next switch-off in one question that says which, with the mode and setpoint
// it returns to; once returned, the switch-off after that asks only the usual return question.
TEST_F(MainWindowSimulatorTest, AControllerLeftIdleIsOfferedBackOnceSayingWhy) {
  using KVNFluidConfigDLL::ControlModeLeftBy;
  struct Case {
    const char* sWhat;
    std::function<void(frmMain&)> leaveIdle;
    ControlModeLeftBy by;
  };
  const std::vector<Case> cases{
      {"lost while held",
       [&](frmMain& window) {
         InjectFault({.kind = FaultKind::kNoAnswer, .iTimes = 0});
         prompter->Queue(automation::PromptAnswer::Cancel);
         frmMainProbe::TimerTick(window);
         ClearFaults();
         EXPECT_EQ(BoxTexts().back(), IdleText());
       },
       ControlModeLeftBy::kLostConnection},
      {"the return declined",
       [&](frmMain& window) {
         SwitchOff(window, {kNo});
         EXPECT_EQ(BoxTexts().back(),
                   ControllerAtLeaveText("Mervane", kSerialNr,
                                         {ControllerShown::kIdle, ReturnAnswered::kDeclined, 0}, true)
                       .sText);
       },
       ControlModeLeftBy::kUserKept},
  };
  ProgramSettings("[Program Settings]\nPollInstrument=True\n");
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SetValue("Setpoint", std::int64_t{16000});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    SetValue("ControlMode", std::int64_t{0});
    SwitchOn(*window, {kYes});
    ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
    c.leaveIdle(*window);
    ExpectOffAndClosed(*window);
    EXPECT_EQ(Held(), "ControlMode 4, ValveOut 0");

    // Each later connection is switched off with the question answered Yes: the questions of each
    // switch-off, in order, and no other box.
    for (const std::string& sAsked : {LeftInSafeStateQuestion("Mervane", c.by, "digital operated", 16000),
                                      ReturnQuestion("digital operated", 16000)}) {
      SwitchOn(*window, {kYes});
      ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
      const std::size_t uBoxesBefore = BoxTexts().size();
      const std::size_t uQuestionsBefore = advPrompter->Shown().size();
      SwitchOff(*window, {kYes});
      EXPECT_EQ(BoxTextsSince(uBoxesBefore), std::vector<std::string>{});
      ASSERT_EQ(advPrompter->Shown().size(), uQuestionsBefore + 1);
      EXPECT_EQ(advPrompter->Shown().back().sText, sAsked);
      EXPECT_EQ(advPrompter->Shown().back().vbButtons, 308);
      EXPECT_EQ(Held(), "ControlMode 0, ValveOut 0");
      ExpectOffAndClosed(*window);
    }
  }
}

// A controller the program left idling when it lost the instrument while holding it, nothing else
// owed: closing the program asks the return question to the mode from before its safe state, and No
// closes. One that was disabled before, which the user kept disabled at the repair question of a
// later connection, is named in the question about what is owed, not promised a mode. A controller the
// program holds now is given back by the close itself, which asks then, and is not named.
struct ControllerLeftIdleCase {
  const char* sName;
  std::int64_t lModeBefore;
  bool bRepairDeclined;
  // What the question about what is owed names; none where the close asks the return question.
  const char* sWork;
};

class ControllerLeftIdleTest : public MainWindowSimulatorTest,
                               public ::testing::WithParamInterface<ControllerLeftIdleCase> {};

TEST_P(ControllerLeftIdleTest, ClosingNamesAControllerLeftIdleWithTheModeItGetsBack) {
  const ControllerLeftIdleCase& c = GetParam();
  ProgramSettings("[Program Settings]\nPollInstrument=True\n");
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SetValue("ControlMode", c.lModeBefore);
  SwitchOn(*window, {kYes});
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  InjectFault({.kind = FaultKind::kNoAnswer, .iTimes = 0});
  prompter->Queue(automation::PromptAnswer::Cancel);
  frmMainProbe::TimerTick(*window);
  ClearFaults();
  ExpectOffAndClosed(*window);
  ASSERT_EQ(Held(), "ControlMode 4, ValveOut 0");
  if (c.bRepairDeclined) {
    SwitchOn(*window, {kYes});
    ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
    SwitchOff(*window, {kNo});
    ASSERT_NE(
        advPrompter->Shown().back().sText.find("Do you want to change its state to normal controlling mode"),
        std::string::npos)
        << advPrompter->Shown().back().sText;
    ASSERT_EQ(Held(), "ControlMode 4, ValveOut 0");
  }

  const std::size_t uBoxesBefore = BoxTexts().size();
  const std::size_t uQuestionsBefore = advPrompter->Shown().size();
  if (c.bRepairDeclined) {
    prompter->Queue(automation::PromptAnswer::No);
  } else {
    advPrompter->Queue(kNo);
  }
  window->close();
  const std::vector<std::string> asAsked = BoxTextsSince(uBoxesBefore);
  if (c.bRepairDeclined) {
    ASSERT_EQ(asAsked.size(), 1U) << BoxTextsJoined();
    EXPECT_TRUE(asAsked.front().starts_with(
        std::string("The program did not finish its work on the instrument with serial number ") + kSerialNr +
        ": " + c.sWork))
        << asAsked.front();
    return;
  }
  EXPECT_EQ(asAsked, std::vector<std::string>{}) << BoxTextsJoined();
  ASSERT_EQ(advPrompter->Shown().size(), uQuestionsBefore + 1);
  EXPECT_EQ(advPrompter->Shown().back().sText, ReturnQuestion(ControlModeText(0), std::nullopt));
  ASSERT_EQ(Held(), "ControlMode 4, ValveOut 0");

  auto again = Start();
  ASSERT_NE(again, nullptr);
  SwitchOn(*again, {kYes});
  ASSERT_TRUE(frmMainProbe::bConnected(*again)) << BoxTextsJoined();
  const std::size_t uBoxesConnected = BoxTexts().size();
  advPrompter->Queue(kYes);
  again->close();
  EXPECT_EQ(Held(), "ControlMode 0, ValveOut 0") << "the close gave it back";
  for (const std::string& sBox : BoxTextsSince(uBoxesConnected))
    EXPECT_FALSE(sBox.starts_with("The program did not finish")) << sBox;
}

INSTANTIATE_TEST_SUITE_P(EveryModeBefore, ControllerLeftIdleTest,
                         ::testing::Values(
                             // The line lost while held: the controller may have been powered up since.
                             // The close asks the return question instead.
                             ControllerLeftIdleCase{"DigitalOperated", 0, false, nullptr},
                             // Kept disabled at a later connection, which read it so.
                             ControllerLeftIdleCase{
                                 "DisabledKeptSoAtTheRepairQuestion", 4, true,
                                 "asking whether to enable its controller, disabled (control mode 4) already "
                                 "before the program held it in its safe state."}),
                         [](const auto& info) { return std::string(info.param.sName); });

// A controller the program left idling, found so at a connection whose safe state cannot be entered
// (the valve output is refused): the idle mode the instrument was found in goes back to it, and the
// mode it had before the program left it idling stays owed, so that the switch-off of the next
// connection still offers that mode and says why, instead of asking the user to repair a mode he
// did not disable.
TEST_F(MainWindowSimulatorTest, AControllerLeftIdleStaysOwedWhereTheSafeStateCannotBeEnteredAgain) {
  constexpr std::int32_t kValveOutNr = 55;
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SetValue("Setpoint", std::int64_t{16000});
  SetValue("ControlMode", std::int64_t{0});
  SwitchOn(*window, {kYes});
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  SwitchOff(*window, {kNo});
  ASSERT_EQ(Held(), "ControlMode 4, ValveOut 0");

  InjectFault({.kind = FaultKind::kErrorStatus,
               .iTimes = 0,
               .lParameter = kValveOutNr,
               .bytStatus = 6,
               .telegramKind = instrument_sim::TelegramKind::kSend});
  SwitchOn(*window, {kYes});
  ClearFaults();
  if (frmMainProbe::bConnected(*window)) SwitchOff(*window, {});
  ExpectOffAndClosed(*window);
  EXPECT_EQ(std::get<std::int64_t>(Value("ControlMode")), 4) << "left idling as it was found";

  SwitchOn(*window, {kYes});
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  SwitchOff(*window, {kYes});
  EXPECT_EQ(advPrompter->Shown().back().sText,
            LeftInSafeStateQuestion("Mervane", KVNFluidConfigDLL::ControlModeLeftBy::kUserKept,
                                    "digital operated", 16000));
  EXPECT_EQ(Held(), "ControlMode 0, ValveOut 0");
  const std::string sAll = BoxTextsJoined();
  EXPECT_EQ(sAll.find("incorrect way"), std::string::npos) << sAll;
}

TEST_F(MainWindowSimulatorTest, UnderADecimalCommaTheReturnQuestionShowsTheSetpointWithIt) {
  SetValue("Setpoint", std::int64_t{16000});
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window, {kYes});
  automation::RegionalSettings::OverrideUser(automation::NumberSeparators{",", "."});
  SwitchOff(*window);
  automation::RegionalSettings::OverrideUser(std::nullopt);
  EXPECT_NE(advPrompter->Shown().back().sText.find(" at setpoint 50,0%. "), std::string::npos)
      << advPrompter->Shown().back().sText;
  EXPECT_EQ(Held(), "ControlMode 0, ValveOut 0");
}

// Connected to the demonstration data at start, the window acts on the data alone; switched off and
// connected to the instrument, activation and removal reach the instrument again.
TEST_F(MainWindowSimulatorTest, AfterTheDemonstrationDataActivateAndRemoveReachTheInstrument) {
  for (const int iFluidset : {1, 2})
    Simulator().SetValue(kNode, "FluidSetProperties", std::int64_t{1}, {iFluidset, -1});
  auto window = Start(true);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(frmMainProbe::bDemo(*window));
  EXPECT_EQ(line->iOpened(), 0);
  Switch(*window).setChecked(false);
  window->findChild<QCheckBox*>("chkDemo")->setChecked(false);
  SwitchOn(*window, {kYes});
  ASSERT_TRUE(frmMainProbe::bConnected(*window));
  ASSERT_FALSE(frmMainProbe::bDemo(*window));
  ASSERT_TRUE(frmMainProbe::bMRMF(*window));
  auto& grid = *window->findChild<QTableWidget*>("grdFluidsets");
  const auto click = [&](int iRow, const char* sButton) {
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(iRow, 1)).center());
    QTest::mouseClick(window->findChild<QPushButton*>(sButton), Qt::LeftButton);
  };
  click(1, "cmdActivate");
  EXPECT_EQ(Value("FluidNr"), instrument_sim::ParameterValue(std::int64_t{1}));
  click(2, "cmdRemove");
  EXPECT_EQ(Simulator().GetValue(kNode, "FluidSetProperties", {2, -1}),
            instrument_sim::ParameterValue(std::int64_t{0}));
  EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
  SwitchOff(*window);
  EXPECT_EQ(Held(), "ControlMode 0, ValveOut 0");
}

}  // namespace
}  // namespace Mervane
