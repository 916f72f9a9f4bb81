// A connect whose reads the instrument leaves unanswered or refuses, as a user meets it through the
// real bus facade over the paced line: whichever read of the connection fails, the one box says
// that the instrument could not be read and what to check, never that it is not supported (it was
// never judged), and the window is left switched off with nothing enabled that needs an
// instrument. An instrument that answers every read and is no flow meter or controller is still
// told that it is not supported.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <cstdint>
#include <string>
#include <vector>

#include "app/core/connection_rules.h"
#include "automation/prompter.h"
#include "bus/messaging/parameter_table.h"
#include "tests/app/default_simulator_fixture.h"

namespace Mervane {
namespace {

using testing::DefaultSimulatorTest;

class ConnectReadSimulatorTest : public DefaultSimulatorTest {
 protected:
  // The switch is off, the controls are those of a switched-off window and no fluidset can be
  // worked on.
  static void ExpectSwitchedOff(frmMain& window) {
    EXPECT_FALSE(frmMainProbe::bConnected(window));
    EXPECT_FALSE(Switch(window).isChecked());
    EXPECT_EQ(Switch(window).text().toStdString(), kSwitchCaptionOff);
    const ControlStates states = ControlStatesOf(ConnectionStage::kSwitchedOff);
    EXPECT_EQ(window.findChild<QComboBox*>("cboCom")->isEnabled(), states.bInterfaceList);
    EXPECT_EQ(window.findChild<QComboBox*>("cboInstrument")->isEnabled(), states.bAddressList);
    EXPECT_EQ(Action(window, "&Open communication")->isEnabled(), states.bOpenCommunication);
    EXPECT_EQ(Action(window, "&Close communication")->isEnabled(), states.bCloseCommunication);
    EXPECT_EQ(Action(window, "Change &fieldbus settings")->isEnabled(), states.bChangeFieldbus);
    EXPECT_EQ(Action(window, "&Print label")->isEnabled(), states.bPrintLabel);
    EXPECT_EQ(Action(window, "&Save fluidset file")->isEnabled(), states.bSaveFluidsetFile);
    EXPECT_EQ(window.findChild<QCheckBox*>("chkDemo")->isEnabled(), *states.bDemoBox);
    for (const char* sButton : {"cmdActivate", "cmdEdit", "cmdAdd", "cmdRemove"})
      EXPECT_FALSE(window.findChild<QPushButton*>(sButton)->isEnabled()) << sButton;
  }
};

// One read of each step of the connection (the start word, the identity group, the valve group, the
// control mode the safe state keeps, the fluidsets' basic values), left unanswered or refused.
struct FailedRead {
  const char* sParameter;
  bool bEntryAsked;  // whether the read comes after the safe-state question
  bool bHeld;        // whether the instrument is held in its safe state when the read fails
  instrument_sim::FaultKind kind = instrument_sim::FaultKind::kNoAnswer;
};

std::string NameOf(const ::testing::TestParamInfo<FailedRead>& info) {
  return std::string(info.param.sParameter) +
         (info.param.kind == instrument_sim::FaultKind::kNoAnswer ? "Unanswered" : "Refused");
}

std::vector<FailedRead> FailedReads() {
  const std::vector<FailedRead> reads{
      {"InitReset", false, false}, {"IdentNr", false, false},    {"SerialNr", false, false},
      {"Orifice", false, false},   {"ControlMode", true, false}, {"Capacity", true, true},
      {"FluidName", true, true},
  };
  std::vector<FailedRead> all;
  for (FailedRead read : reads) {
    for (const auto kind : {instrument_sim::FaultKind::kNoAnswer, instrument_sim::FaultKind::kErrorStatus}) {
      read.kind = kind;
      all.push_back(read);
    }
  }
  return all;
}

class ConnectFailedReadTest : public ConnectReadSimulatorTest,
                              public ::testing::WithParamInterface<FailedRead> {};

TEST_P(ConnectFailedReadTest, SaysTheInstrumentCouldNotBeReadAndLeavesTheWindowOff) {
  const FailedRead& read = GetParam();
  const auto lNr = KVNBusComTalnetDLL::ParameterTable::FindNumberByName(read.sParameter);
  ASSERT_TRUE(lNr.has_value());
  auto window = Start();
  ASSERT_NE(window, nullptr);
  window->show();
  const auto uBoxesBefore = prompter->Shown().size();
  const auto uQuestionsBefore = advPrompter->Shown().size();
  const instrument_sim::ParameterValue controlModeBefore = simulator.GetValue(kNode, "ControlMode");
  const bool bUnanswered = read.kind == instrument_sim::FaultKind::kNoAnswer;
  if (read.bEntryAsked) advPrompter->Queue({kResultYes, false});
  // An instrument held that still answers is asked back to its operation by the leave.
  if (read.bHeld && !bUnanswered) advPrompter->Queue({kResultYes, false});
  simulator.InjectFault({.kind = read.kind,
                         .iTimes = 0,
                         .lParameter = *lNr,
                         .bytStatus = 6,
                         .telegramKind = instrument_sim::TelegramKind::kRequest});
  Switch(*window).setChecked(true);
  simulator.WithSimulator([](instrument_sim::Simulator& all) { all.ClearFaults(); });

  EXPECT_EQ(advPrompter->Shown().size() > uQuestionsBefore, read.bEntryAsked);
  // An instrument already held in its idle state that went silent is asked back by the leave
  // before the report. Where the entry wrote the held mode back and no read confirmed it, the box
  // says only that it may still idle.
  const bool bAskedBack = bUnanswered && read.bEntryAsked;
  const auto& boxes = prompter->Shown();
  ASSERT_EQ(boxes.size(), uBoxesBefore + (bAskedBack ? 2 : 1)) << BoxTextsJoined();
  if (bAskedBack) {
    const std::string& sQuestion = boxes[uBoxesBefore].text;
    const bool bHeldModeWrittenBack = std::string(read.sParameter) == "ControlMode";
    EXPECT_NE(
        sQuestion.find(bHeldModeWrittenBack ? "may still be in idle state." : "is still in idle state."),
        std::string::npos)
        << sQuestion;
  }
  const std::string& sBox = boxes.back().text;
  EXPECT_EQ(sBox.substr(0, ReadErrorWarning().size()), ReadErrorWarning()) << sBox;
  EXPECT_EQ(sBox.find("not supported"), std::string::npos) << sBox;
  const std::size_t uTechnical = sBox.find("Technical error message:");
  EXPECT_NE(uTechnical, std::string::npos) << sBox;
  if (bUnanswered) {
    EXPECT_NE(sBox.substr(0, uTechnical).find("Check that the instrument is switched on"), std::string::npos)
        << sBox;
  }
  ExpectSwitchedOff(*window);
  if (bAskedBack) {
    // The instrument left idle is given its control mode back at the next connect, after it is told
    // that the fluidset active before, left while the fluidsets were read, is active again.
    if (read.bHeld) prompter->Queue(automation::PromptAnswer::Ok);
    prompter->Queue(automation::PromptAnswer::Yes);
    SwitchOn(*window);
    ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
    SwitchOff(*window);
  }
  EXPECT_EQ(simulator.GetValue(kNode, "ControlMode"), controlModeBefore);
  window->close();
}

INSTANTIATE_TEST_SUITE_P(EveryReadOfTheConnection, ConnectFailedReadTest, ::testing::ValuesIn(FailedReads()),
                         NameOf);

// An instrument that answers and is no flow meter or controller: by the engine's judgement, and by
// an identity the program never configures.
TEST_F(ConnectReadSimulatorTest, AnInstrumentThatAnswersAndIsNoFlowMeterOrControllerIsNotSupported) {
  for (const std::int64_t lIdentNr : {std::int64_t{5}, std::int64_t{1}}) {
    SCOPED_TRACE(lIdentNr);
    simulator.SetValue(kNode, "IdentNr", lIdentNr);
    auto window = Start();
    ASSERT_NE(window, nullptr);
    window->show();
    const auto uBoxesBefore = prompter->Shown().size();
    Switch(*window).setChecked(true);

    ASSERT_EQ(prompter->Shown().size(), uBoxesBefore + 1) << BoxTextsJoined();
    EXPECT_EQ(prompter->Shown().back().text, NotSupportedWarning());
    ExpectSwitchedOff(*window);
    window->close();
  }
}

}  // namespace
}  // namespace Mervane
