// The connection's window-free rules: the instrument kinds, the controls of each stage of the
// connect switch, and the safe state's texts.
#include "app/core/connection_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/core/safe_state_texts.h"
#include "automation/regional_settings.h"

namespace Mervane {
namespace {

// Compares pure rules and message builders with literal tables, so no window or instrument is
// needed. The first tests classify instruments by number and sensor type and read the controls
// each connection stage enables. The later ones compare whole texts, in which a control mode first
// becomes words and is then placed in a question, with a setpoint if one was read. Percentages
// follow the user's decimal separator, a setting shared by the process, so the test that overrides
// it has to reset it before it ends.
TEST(ConnectionRulesTest, TheInstrumentKindFollowsIdentityAndSensorType) {
  struct Case {
    std::int32_t lIdentNr;
    std::int32_t lSensorType;
    bool bInterfaceOnly;
    bool bUnsupported;
    bool bController;
  };
  // Identity is judged before sensor type: 24 and 0 both come with sensor type 3, which makes 7 a
  // controller, yet neither counts as one. For an accepted identity the sensor type decides, as 7
  // with 131 is no controller while 25 with 127 is.
  for (const Case& c :
       {Case{7, 3, false, false, true}, Case{7, 131, false, false, false}, Case{24, 3, true, false, false},
        Case{38, 0, true, false, false}, Case{0, 3, false, true, false}, Case{1, 3, false, true, false},
        Case{2, 3, false, true, false}, Case{3, 3, false, false, true}, Case{25, 127, false, false, true}}) {
    EXPECT_EQ(IsInterfaceOnlyIdentNr(c.lIdentNr), c.bInterfaceOnly) << c.lIdentNr;
    EXPECT_EQ(IsUnsupportedIdentNr(c.lIdentNr), c.bUnsupported) << c.lIdentNr;
    EXPECT_EQ(IsControllerInstrument(c.lIdentNr, c.lSensorType), c.bController)
        << c.lIdentNr << " " << c.lSensorType;
  }
}

TEST(ConnectionRulesTest, EachStageOffersItsControls) {
  struct Control {
    const char* sName;
    // A pointer to member lets each row name the flag it checks, so one loop covers flags that
    // have no common index.
    bool ControlStates::*member;
    bool bConnecting, bConnected, bSwitchedOff;
  };
  // Opening and closing are never offered together: opening belongs to the switched-off stage,
  // closing to the connected one. While connecting, only the production test mode is on among
  // these rows, and the address list stays off in all three stages.
  for (const Control& c :
       {Control{"cboCom", &ControlStates::bInterfaceList, false, false, true},
        Control{"cboInstrument", &ControlStates::bAddressList, false, false, false},
        Control{"mnuComOpen", &ControlStates::bOpenCommunication, false, false, true},
        Control{"mnuComClose", &ControlStates::bCloseCommunication, false, true, false},
        Control{"mnuChangeFieldbusAddress", &ControlStates::bChangeFieldbus, false, true, false},
        Control{"mnuProductionTestMode", &ControlStates::bProductionTestMode, true, false, true},
        Control{"mnuPrintLabel", &ControlStates::bPrintLabel, false, true, false},
        Control{"mnuSaveFluidsetFile", &ControlStates::bSaveFluidsetFile, false, true, false}}) {
    EXPECT_EQ(ControlStatesOf(ConnectionStage::kConnecting).*c.member, c.bConnecting) << c.sName;
    EXPECT_EQ(ControlStatesOf(ConnectionStage::kConnected).*c.member, c.bConnected) << c.sName;
    EXPECT_EQ(ControlStatesOf(ConnectionStage::kSwitchedOff).*c.member, c.bSwitchedOff) << c.sName;
  }
  // The demo box has three answers. An empty optional is not equal to false, so the connected
  // stage must give no value at all; returning false there would fail the next check.
  EXPECT_EQ(ControlStatesOf(ConnectionStage::kConnecting).bDemoBox, std::optional<bool>(false));
  EXPECT_EQ(ControlStatesOf(ConnectionStage::kConnected).bDemoBox, std::nullopt);
  EXPECT_EQ(ControlStatesOf(ConnectionStage::kSwitchedOff).bDemoBox, std::optional<bool>(true));
}

TEST(ConnectionRulesTest, TheOutcomeTextsAreTheProgramsOwn) {
  EXPECT_EQ(ReadErrorWarning(),
            "Error reading data from the instrument.\r\nPlease verify the communication settings.");
  EXPECT_EQ(NotSupportedWarning(),
            "The selected instrument is not supported.\r\nPlease connect a flow meter or controller.");
  // The caller passes a finished sentence with its full stop; the function adds the line break and
  // the activation sentence.
  EXPECT_EQ(
      ActivationOnlyWarning("The valve of this instrument is not supported by this application."),
      "The valve of this instrument is not supported by this application.\r\nOnly fluidset activation is "
      "allowed.");
}

TEST(SafeStateTextsTest, TheEntryQuestionNamesWhatTheValveWillDo) {
  struct Case {
    std::int32_t lValveDefault;
    const char* sBehaviour;
  };
  // Values 0 and 2 share one wording, 1 and 3 another, and 4 has its own. The rows 5 and -1 show
  // that a value outside 0 to 4, negative ones included, gets the general safe state wording.
  for (const Case& c :
       {Case{0, "be completely closed"}, Case{1, "be completely opened"}, Case{2, "be completely closed"},
        Case{3, "be completely opened"}, Case{4, "remain its position"}, Case{5, "go to its safe state"},
        Case{-1, "go to its safe state"}}) {
    EXPECT_EQ(
        EntryQuestionWithValve(c.lValveDefault),
        std::string("The instrument will change its state. This means that output signals may fluctuate and, "
                    "for this instrument, the valve will ") +
            c.sBehaviour +
            ". Please make sure that this will not be harmful to your proces and/or system!\r\n\r\nPlease "
            "make "
            "sure to close the communication properly when you are finished, so the instrument will be set "
            "to "
            "its original controlling mode.\r\n\r\nAre you sure you want to continue?")
        << c.lValveDefault;
  }
  // Without a valve the question drops the valve clause and also the request to close the
  // communication properly.
  EXPECT_EQ(
      EntryQuestionWithoutValve(),
      "The instrument will change its state. This means that output signals may fluctuate. Please make sure "
      "that this will not be harmful to your proces and/or system!\r\n\r\nAre you sure you want to "
      "continue?");
}

TEST(SafeStateTextsTest, ADisabledControllerIsRepairedToTheModeItsIOStatusTells) {
  // Bit 6 (value 64) decides. 64 | 3 is 67 and still gives analog, while 63 has all six lower bits
  // set but not this one and gives digital.
  EXPECT_EQ(RepairControlMode(64), kControlModeAnalog);
  EXPECT_EQ(RepairControlMode(64 | 3), kControlModeAnalog);
  EXPECT_EQ(RepairControlMode(63), kControlModeDigital);
  EXPECT_EQ(ControlModeText(0), "digital operated");
  EXPECT_EQ(ControlModeText(1), "analog operated");
  // A mode without a name gives an empty text, which the return question takes as a sign to leave
  // out its brackets.
  EXPECT_EQ(ControlModeText(4), "");
  // The expected question is kept in two halves because the setpoint, when known, goes between
  // them: 16000 of a full scale of 32000 reads as 50.0%.
  const std::string sRepair =
      "Before the instrument was connected to Mervane, the controller of the instrument was disabled. "
      "Possibly, this is the result of an incorrect way of disconnecting the instrument from Mervane.\r\nThe "
      "controller of the instrument will stay idle (do nothing) unless it is enabled again.\r\n\r\nDo you "
      "want to change its state to normal controlling mode (analog operated) now?\r\nYes: the instrument "
      "controls in that mode";
  const std::string sEnd =
      ". Please make sure that this will not be harmful to your proces and/or system!\r\nNo: its controller "
      "stays disabled.";
  // One question decides: what Yes does names the setpoint where it was read.
  EXPECT_EQ(RepairQuestion("Mervane", "analog operated", 16000), sRepair + " at setpoint 50.0%" + sEnd);
  EXPECT_EQ(RepairQuestion("Mervane", "analog operated", std::nullopt), sRepair + sEnd);
}

TEST(SafeStateTextsTest, TheReturnQuestionNamesModeAndSetpointWhereKnown) {
  struct Case {
    const char* sModeText;
    std::optional<std::int32_t> lSetpoint;
    const char* sDecimal;
    const char* sStart;
  };
  // Full scale is 32000, so a raw 1 is about 0.003% and shows as 0.0%. A setpoint of 0 is still
  // named, whereas a missing one removes the whole phrase.
  for (const Case& c :
       {Case{"digital operated", 16000, ".",
             "The instrument will return to its original controlling mode (digital operated) at setpoint "
             "50.0%"},
        Case{"digital operated", 16000, ",",
             "The instrument will return to its original controlling mode (digital operated) at setpoint "
             "50,0%"},
        Case{"analog operated", 32000, ".",
             "The instrument will return to its original controlling mode (analog operated) at setpoint "
             "100.0%"},
        Case{
            "analog operated", 1, ".",
            "The instrument will return to its original controlling mode (analog operated) at setpoint 0.0%"},
        Case{"digital operated", std::nullopt, ".",
             "The instrument will return to its original controlling mode (digital operated)"},
        Case{"", 0, ".", "The instrument will return to its original controlling mode at setpoint 0.0%"}}) {
    // The second separator takes the character the decimal one leaves free, so that the two never
    // coincide when a row switches to a decimal comma.
    automation::RegionalSettings::OverrideUser(
        automation::NumberSeparators{c.sDecimal, std::string(c.sDecimal) == "." ? "," : "."});
    EXPECT_EQ(
        ReturnQuestion(c.sModeText, c.lSetpoint),
        std::string(c.sStart) +
            ". Please make sure that this will not be harmful to your proces and/or system!\r\n\r\nAre you "
            "sure you want to continue?");
  }
  // The override is static and would outlast this test, changing the number texts of tests that
  // run later in the same process.
  automation::RegionalSettings::OverrideUser(std::nullopt);
  EXPECT_EQ(
      OtherProgramText("Mervane"),
      "Please use another software program to change the instrument control mode or connect to Mervane again "
      "to change the instrument to its normal controlling mode.");
}

}  // namespace
}  // namespace Mervane
