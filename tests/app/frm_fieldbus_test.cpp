// The fieldbus settings dialog in a real display server over a recording engine: the boxes of each
// fieldbus kind, OK's change test, question, checks and engine call, Cancel, the keyboard, and the
// screenshots of the Modbus and EtherCAT dialogs.
#include "app/frm_fieldbus.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "automation/bindings.h"
#include "automation/regional_settings.h"
#include "automation/scripted_prompter.h"
#include "tests/app/main_window_fixture.h"
#include "tests/app/modal_dialog_driver.h"
#include "tests/app/screenshot_folder.h"
#include "tests/app/status_shown_whole.h"

namespace Mervane {
namespace {

using automation::PromptAnswer;
using testing::WhenModalDialogOpens;

// Runs the dialog against an engine that records its calls instead of talking to an instrument,
// and a prompter that answers from a queue and keeps each box shown. A test fills the instrument
// record, queues an answer where a question is due, and passes an action to Run, which carries it
// out inside the open dialog. It then judges the result by whether the dialog stayed open, the
// boxes shown, the status line and the recorded engine calls. Record, boxes and calls last for the
// whole test, so tests that loop over cases reset them or count from where they stood.
constexpr const char* kModbusRange = "Address must be a whole number from 1 to 247.";

// Each test starts from a Modbus instrument with address 3, 19200 baud and even parity; tests that
// need another one call Instrument again before Run.
class FieldbusDialogTest : public ::testing::Test {
 protected:
  FieldbusDialogTest() {
    automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","});
    Instrument("Modbus", 3, 19200, 2);
  }
  // Takes back the separators set in the constructor, which would otherwise stay in force for
  // later tests in the same process.
  ~FieldbusDialogTest() override { automation::RegionalSettings::OverrideUser(std::nullopt); }

  // Overwrites the one record that the engine's data holds, so the next dialog opened by Run
  // starts from these values. A parity of -1 stands for an instrument without a parity to set: the
  // parity box is then empty and disabled.
  void Instrument(const std::string& sFieldbus, std::int32_t lAddress, std::int32_t lBaudrate,
                  std::int32_t lParity) {
    auto instrument = engine->data->oInstrData();
    instrument->sSerialNr = "M1111 ";
    instrument->sDeviceType = "DMFC";
    instrument->sFieldbus = sFieldbus;
    instrument->lFieldbusAddress = lAddress;
    instrument->lFieldbusBaudrate = lBaudrate;
    instrument->aoInterface(0)->lFieldbusParity = lParity;
  }

  // Opens the dialog, runs `act` in it and returns whether the dialog was still open afterwards;
  // a dialog still open is then cancelled.
  bool Run(const std::function<void(frmFieldbus&)>& act) {
    bool bOpenAfter = false;
    frmFieldbus dialog(nullptr);
    dialog.oData(engine->data);
    dialog.oFluidConfig(engine);
    // Has to come before ShowModal, which blocks until the dialog closes; the action runs while it
    // is blocked.
    WhenModalDialogOpens([&](QDialog& shown) {
      act(dynamic_cast<frmFieldbus&>(shown));
      bOpenAfter = shown.isVisible();
      // Without this click ShowModal would not return after an action that leaves the dialog open.
      if (bOpenAfter) QTest::mouseClick(dynamic_cast<frmFieldbus&>(shown).CancelButton(), Qt::LeftButton);
    });
    dialog.ShowModal();
    // Holds in every run, also when the engine reports a warning or an error: the dialog tells the
    // user itself and passes nothing on to its caller.
    EXPECT_EQ(dialog.sError(), "");
    EXPECT_EQ(dialog.sWarning(), "");
    return bOpenAfter;
  }

  // Gathers the texts of all boxes since the test began, oldest first, over every Run. A loop
  // therefore notes the count before a case and looks only at what came after it.
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& prompt : prompter->Shown()) texts.push_back(prompt.text);
    return texts;
  }

  // Sends key events as a user would. The old text is deleted separately, so that typing an empty
  // text really leaves the box empty; keyClicks alone would send nothing and keep it.
  static void Type(QLineEdit* box, const char* sText) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, sText);
  }
  static void PressOk(frmFieldbus& dialog) { QTest::mouseClick(dialog.OkButton(), Qt::LeftButton); }

  // Declared before the binding, which is initialised from it; members are destroyed in reverse
  // order, so the binding ends first.
  std::shared_ptr<automation::ScriptedPrompter> prompter = std::make_shared<automation::ScriptedPrompter>();
  automation::ScopedBinding<automation::Prompter> binding{prompter};
  std::shared_ptr<testing::RecordingFluidConfig> engine = std::make_shared<testing::RecordingFluidConfig>();
};

// Lists the entries in their order in the box, since other tests choose by index: in the Modbus
// list index 0 is 9600 and 4 is 115200.
std::vector<std::string> Entries(const QComboBox& box) {
  std::vector<std::string> entries;
  for (int i = 0; i < box.count(); ++i) entries.push_back(box.itemText(i).toStdString());
  return entries;
}

TEST_F(FieldbusDialogTest, EachKindShowsItsLabelBaudRatesAndBoxes) {
  // kOn is visible and enabled, kOff visible but disabled, and kGone not visible; a kGone box may
  // still hold a text, as the parity "Even" does for DeviceNet.
  enum Shown { kOn, kOff, kGone };
  struct Case {
    const char* sFieldbus;
    std::int32_t lParity;
    const char* sLabel;
    std::vector<std::string> asBaudrates;
    const char* sBaudrate;
    Shown baudrate;
    const char* sParity;
    Shown parity;
  };
  // All cases load 19200 baud. DeviceNet offers no such rate, so its box shows no selection, while
  // PROFIBUS-DP shows "Automatic" whatever the record says. The second Modbus case differs from
  // the first only in its parity of -1, which empties and disables the parity box.
  for (const Case& c : {
           Case{"Modbus",
                2,
                "Address",
                {"9600", "19200", "38400", "57600", "115200"},
                "19200",
                kOn,
                "Even",
                kOn},
           Case{"Modbus",
                -1,
                "Address",
                {"9600", "19200", "38400", "57600", "115200"},
                "19200",
                kOn,
                "",
                kOff},
           Case{"DeviceNet", 1, "MAC-ID", {"125000", "250000", "500000"}, "", kOn, "Even", kGone},
           Case{"EtherCAT", 0, "Station alias", {}, "", kGone, "Even", kGone},
           Case{"PROFIBUS-DP ", 0, "Address", {"Automatic"}, "Automatic", kOff, "Even", kOff},
           Case{"CANopen", 0, "Address", {}, "", kOff, "Even", kOff},
       }) {
    Instrument(c.sFieldbus, 3, 19200, c.lParity);
    Run([&](frmFieldbus& dialog) {
      EXPECT_EQ(dialog.windowTitle().toStdString(), "Fieldbus settings");
      EXPECT_EQ(dialog.AddressLabel()->text().toStdString(), c.sLabel) << c.sFieldbus;
      EXPECT_EQ(dialog.AddressBox()->text().toStdString(), "3");
      EXPECT_FALSE(dialog.FieldbusBox()->isEnabled());
      // CANopen is not a kind the box can show, so its selection stays empty; the others appear as
      // the record spells them, including the trailing blank of "PROFIBUS-DP ".
      EXPECT_EQ(dialog.FieldbusBox()->currentText().toStdString(),
                std::string(c.sFieldbus) == "CANopen" ? "" : c.sFieldbus);
      EXPECT_EQ(Entries(*dialog.BaudrateBox()), c.asBaudrates) << c.sFieldbus;
      EXPECT_EQ(dialog.BaudrateBox()->currentText().toStdString(), c.sBaudrate) << c.sFieldbus;
      // Visibility can only be checked inside the action, because a child widget counts as visible
      // only while its window is shown.
      EXPECT_EQ(dialog.BaudrateBox()->isVisible(), c.baudrate != kGone) << c.sFieldbus;
      EXPECT_EQ(dialog.BaudrateLabel()->isVisible(), c.baudrate != kGone) << c.sFieldbus;
      EXPECT_EQ(dialog.BaudrateBox()->isEnabled(), c.baudrate == kOn) << c.sFieldbus;
      EXPECT_EQ(Entries(*dialog.ParityBox()), (std::vector<std::string>{"None", "Odd", "Even"}));
      EXPECT_EQ(dialog.ParityBox()->currentText().toStdString(), c.sParity) << c.sFieldbus;
      EXPECT_EQ(dialog.ParityBox()->isVisible(), c.parity != kGone) << c.sFieldbus;
      EXPECT_EQ(dialog.ParityLabel()->isVisible(), c.parity != kGone) << c.sFieldbus;
      EXPECT_EQ(dialog.ParityBox()->isEnabled(), c.parity == kOn) << c.sFieldbus;
    });
  }
  // Opening and cancelling the dialog for all the kinds has not called the engine once.
  EXPECT_TRUE(engine->calls.empty());
}

// The window keeps its width whatever its status says; a status wider than the status line shows
// whole on the lines it takes, as the user reads it, and needs no tool tip.
TEST_F(FieldbusDialogTest, TheWindowKeepsItsWidthAsItsStatusChanges) {
  const std::string sLong =
      "The instrument holds fieldbus address 17, baudrate 38400 and parity odd (read back), which the "
      "program wrote; it measures with fluidset 1 again.";
  EXPECT_TRUE(Run([&](frmFieldbus& dialog) {
    // Lets the pending layout finish first, so that the width taken as reference is the settled
    // one.
    QApplication::processEvents();
    const int iWidth = dialog.width();
    // The short text after the long one and the closing "Ready" show that the window does not
    // shrink either once the long status is gone.
    const std::pair<std::string, std::string> statuses[] = {
        {"Ready", ""}, {sLong, ""}, {"Changing fieldbus address", ""}, {"Ready", ""}};
    for (const auto& [sStatus, sToolTip] : statuses) {
      dialog.SetStatusInfo(sStatus);
      QApplication::processEvents();
      EXPECT_EQ(dialog.width(), iWidth) << sStatus;
      EXPECT_EQ(dialog.StatusBar()->text().toStdString(), sStatus);
      EXPECT_EQ(dialog.StatusBar()->toolTip().toStdString(), sToolTip) << sStatus;
      EXPECT_TRUE(testing::ShowsWhole(dialog.StatusBar()));
    }
  }));
}

// The boxes still hold what was loaded from the record, so OK finds no difference and closes. The
// prompter has no answer queued, as no question is due.
TEST_F(FieldbusDialogTest, OkWithoutChangeClosesWithoutQuestionOrWrite) {
  EXPECT_FALSE(Run([](frmFieldbus& dialog) { PressOk(dialog); }));
  EXPECT_TRUE(prompter->Shown().empty());
  EXPECT_TRUE(engine->calls.empty());
}

// No keeps the window open with what the user typed, for another try or Cancel.
TEST_F(FieldbusDialogTest, NoLeavesTheSettingsAndKeepsTheEntries) {
  prompter->Queue(PromptAnswer::No);
  EXPECT_TRUE(Run([](frmFieldbus& dialog) {
    Type(dialog.AddressBox(), "5");
    PressOk(dialog);
    EXPECT_EQ(dialog.AddressBox()->text().toStdString(), "5");
    EXPECT_EQ(dialog.StatusBar()->text().toStdString(),
              "The fieldbus address, baudrate and/or parity is not changed.");
  }));
  // The question comes first and the note after No second; the note repeats the text of the status
  // line.
  ASSERT_EQ(prompter->Shown().size(), 2U);
  EXPECT_EQ(
      prompter->Shown()[0].text,
      "You are about to change the Modbus address, baudrate and/or parity of the instrument. If the "
      "instrument is currently operating using Modbus, this action may lead to problems. Please be sure to "
      "know what you are doing. Continue?");
  // The second button of a yes/no box is No, so pressing Enter without reading does not start the
  // change.
  EXPECT_EQ(prompter->Shown()[0].style, automation::msgbox::kYesNo | automation::msgbox::kExclamation |
                                            automation::msgbox::kDefaultButton2);
  EXPECT_EQ(prompter->Shown()[1].text, "The fieldbus address, baudrate and/or parity is not changed.");
  EXPECT_TRUE(engine->calls.empty());
}

// Every text of a change names the address by the word the window labels it with: the question, the
// note after No, which names what the question asked to change, and the confirmation after Yes.
TEST_F(FieldbusDialogTest, EachFieldbusNamesTheAddressAsItsWindowLabelsIt) {
  struct Case {
    const char* sFieldbus;
    std::int32_t lBaudrate;
    const char* sWord;
    const char* sChanged;  // what the question says may change
    const char* sHeld;     // what the confirmation says the instrument holds
  };
  // Each rate suits its kind: DeviceNet gets 125000, which its list offers, so OK is not refused
  // for lack of a rate. EtherCAT and PROFIBUS-DP have no rate to choose, and their texts name the
  // address alone.
  for (const Case& c :
       {Case{"Modbus", 19200, "address", "address, baudrate and/or parity",
             "address 5, baudrate 19200 and parity even"},
        Case{"DeviceNet", 125000, "MAC-ID", "MAC-ID and/or baudrate", "MAC-ID 5 and baudrate 125000"},
        Case{"EtherCAT", 0, "station alias", "station alias", "station alias 5"},
        Case{"PROFIBUS-DP", 0, "address", "address", "address 5"}}) {
    SCOPED_TRACE(c.sFieldbus);
    // Puts the address back to 3 for each kind, so typing 5 is a change again after the previous
    // round's Yes.
    Instrument(c.sFieldbus, 3, c.lBaudrate, 2);
    engine->calls.clear();
    const std::size_t uBoxesBefore = BoxTexts().size();
    const auto typeFive = [&](frmFieldbus& dialog) {
      // Compared in lower case, because the label starts with a capital, "Station alias", where
      // the texts say "station alias".
      EXPECT_EQ(dialog.AddressLabel()->text().toLower().toStdString(),
                QString(c.sWord).toLower().toStdString());
      Type(dialog.AddressBox(), "5");
      PressOk(dialog);
    };
    prompter->Queue(PromptAnswer::No);
    EXPECT_TRUE(Run(typeFive));
    prompter->Queue(PromptAnswer::Yes);
    EXPECT_FALSE(Run(typeFive));
    const std::string sQuestion =
        "You are about to change the " + std::string(c.sFieldbus) + " " + c.sChanged +
        " of the instrument. If the instrument is currently operating using " + c.sFieldbus +
        ", this action may lead to problems. Please be sure to know what you are "
        "doing. Continue?";
    const std::vector<std::string> asBoxes = BoxTexts();
    // Skips the boxes of earlier kinds. The two runs leave four: question and note for No, then
    // question and confirmation for Yes.
    EXPECT_EQ(
        std::vector<std::string>(asBoxes.begin() + static_cast<std::ptrdiff_t>(uBoxesBefore), asBoxes.end()),
        (std::vector<std::string>{
            sQuestion, "The fieldbus " + std::string(c.sChanged) + " is not changed.", sQuestion,
            "The instrument holds fieldbus " + std::string(c.sHeld) + " (read back)."}));
    // One call for two runs: the No made none and the Yes made one.
    EXPECT_EQ(engine->calls.size(), 1U);
  }
}

// A refusal comes before any question, and its line goes once the box is corrected.
TEST_F(FieldbusDialogTest, ARefusedEntryKeepsTheDialogOpenAndWritesNothing) {
  struct Case {
    const char* sAddress;
    int iBaudrate;  // -1 clears the selection
    const char* sMessage;
    const char* sCorrectedAddress;
    int iCorrectedBaudrate;
  };
  // The addresses 0 and 248 lie just outside the range, and their corrections 1 and 247 are its
  // two ends, which must be accepted. In the last case the address 5 is valid and only the missing
  // baud rate is refused.
  for (const Case& c :
       {Case{"0", 1, kModbusRange, "1", 1}, Case{"248", 1, kModbusRange, "247", 1},
        Case{"x1", 1, kModbusRange, "11", 1}, Case{"", 1, kModbusRange, "3", 1},
        Case{"5", -1, "Invalid fieldbus baudrate entered. The fieldbus settings will not be changed.", "5",
             0}}) {
    const auto uBoxesBefore = BoxTexts().size();
    std::string sStatus;
    std::string sStatusCorrected;
    EXPECT_TRUE(Run([&](frmFieldbus& dialog) {
      Type(dialog.AddressBox(), c.sAddress);
      dialog.BaudrateBox()->setCurrentIndex(c.iBaudrate);
      PressOk(dialog);
      sStatus = dialog.StatusBar()->text().toStdString();
      // The correction is not followed by another OK, so it is the editing alone that brings the
      // status back to "Ready". Run then cancels the dialog, which is why no engine call is
      // expected although the entries are now valid.
      Type(dialog.AddressBox(), c.sCorrectedAddress);
      dialog.BaudrateBox()->setCurrentIndex(c.iCorrectedBaudrate);
      sStatusCorrected = dialog.StatusBar()->text().toStdString();
    })) << c.sAddress;
    // Exactly one box was added, the refusal. No answer is queued for a question either.
    EXPECT_EQ(BoxTexts().size(), uBoxesBefore + 1) << "no question before the refusal: " << c.sAddress;
    EXPECT_EQ(BoxTexts().back(), c.sMessage) << c.sAddress;
    EXPECT_EQ(prompter->Shown().back().style, automation::msgbox::kExclamation);
    EXPECT_EQ(sStatus, c.sMessage);
    EXPECT_EQ(sStatusCorrected, "Ready") << c.sAddress;
  }
  EXPECT_TRUE(engine->calls.empty());
}

TEST_F(FieldbusDialogTest, AnAcceptedChangeGoesToTheEngineAndCloses) {
  struct Case {
    std::int32_t lParity;
    const char* sAddress;
    int iBaudrate;
    int iParity;
    const char* sCall;
  };
  // Indexes turn into values on the way to the engine: baud rate 0, 4, 2 and 1 become 9600,
  // 115200, 38400 and 19200, and parity 0, 1 and 2 are passed as they are. The third case keeps
  // address 3 and changes only rate and parity, yet all three values are passed. The blanks around
  // " 6 " are dropped.
  for (const Case& c : {Case{2, "7", 0, 1, "ChangeFieldbusAddress 7 9600 1 []"},
                        Case{-1, "7", 4, -1, "ChangeFieldbusAddress 7 115200 -1 []"},
                        Case{2, "3", 2, 0, "ChangeFieldbusAddress 3 38400 0 []"},
                        Case{2, " 6 ", 1, 2, "ChangeFieldbusAddress 6 19200 2 []"}}) {
    Instrument("Modbus", 3, 19200, c.lParity);
    engine->calls.clear();
    prompter->Queue(PromptAnswer::Yes);
    EXPECT_FALSE(Run([&](frmFieldbus& dialog) {
      Type(dialog.AddressBox(), c.sAddress);
      dialog.BaudrateBox()->setCurrentIndex(c.iBaudrate);
      // A parity of -1 leaves the box alone, as it is disabled for that instrument; the call then
      // carries -1.
      if (c.iParity >= 0) dialog.ParityBox()->setCurrentIndex(c.iParity);
      PressOk(dialog);
    })) << c.sCall;
    EXPECT_EQ(engine->calls, std::vector<std::string>{c.sCall});
  }
}

TEST_F(FieldbusDialogTest, TheEnginesWarningOrErrorIsReportedAndTheDialogStaysOpen) {
  struct Case {
    const char* sWarning;
    const char* sError;
    const char* sBox;
    const char* sStatus;
    int iStyle;
  };
  // A warning reaches the box and the status line word for word. An error is wrapped in a longer
  // text in the box, shown in the critical style, and the status line says only "Error".
  for (const Case& c :
       {Case{"Unable to change instrument fieldbus parity.", "",
             "Unable to change instrument fieldbus parity.", "Unable to change instrument fieldbus parity.",
             automation::msgbox::kExclamation},
        Case{"", "Err: 22 - no answer",
             "An error occured (of course unexpectedly).\r\n\r\nTechnical error message:\r\n"
             "Err: 22 - no answer",
             "Error", automation::msgbox::kCritical}}) {
    // Both are set in each round, so the warning of the first case does not linger into the
    // second.
    engine->sChangeWarning = c.sWarning;
    engine->sChangeError = c.sError;
    prompter->Queue(PromptAnswer::Yes);
    std::string sStatus;
    EXPECT_TRUE(Run([&](frmFieldbus& dialog) {
      Type(dialog.AddressBox(), "9");
      PressOk(dialog);
      sStatus = dialog.StatusBar()->text().toStdString();
    }));
    // The last box is the engine's report; the question answered with Yes came before it.
    EXPECT_EQ(BoxTexts().back(), c.sBox);
    EXPECT_EQ(prompter->Shown().back().style, c.iStyle);
    EXPECT_EQ(sStatus, c.sStatus);
  }
}

TEST_F(FieldbusDialogTest, UnreadInstrumentDataAreRefusedAtOk) {
  // An empty device type is what marks the instrument data as not read. The address is still
  // changed to 9, so that OK does not simply close for want of a change.
  engine->data->oInstrData()->sDeviceType = "";
  EXPECT_TRUE(Run([](frmFieldbus& dialog) {
    Type(dialog.AddressBox(), "9");
    PressOk(dialog);
  }));
  // The refusal is the only box, so the user is not asked about a change that cannot be made.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Please read instrument data first."});
  EXPECT_TRUE(engine->calls.empty());
}

TEST_F(FieldbusDialogTest, TabGoesAddressBaudRateParityOkCancelAndEnterIsOkEscapeCancel) {
  EXPECT_FALSE(Run([](frmFieldbus& dialog) {
    // Starts with the widget that has the focus on opening, so the list also checks that this is
    // the address box. Four Tabs then give five widgets.
    std::vector<QWidget*> visited{QApplication::focusWidget()};
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(visited, (std::vector<QWidget*>{dialog.AddressBox(), dialog.BaudrateBox(), dialog.ParityBox(),
                                              dialog.OkButton(), dialog.CancelButton()}));
    // The focus has reached the Cancel button by now. Escape closes the dialog, so Run returns
    // false without clicking Cancel.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  }));
  prompter->Queue(PromptAnswer::Yes);
  EXPECT_FALSE(Run([](frmFieldbus& dialog) {
    Type(dialog.AddressBox(), "8");
    QTest::keyClick(dialog.AddressBox(), Qt::Key_Return);
  }));
  // One call in all: Enter in the address box acted as OK, and the Escape before it wrote nothing.
  EXPECT_EQ(engine->calls, std::vector<std::string>{"ChangeFieldbusAddress 8 19200 2 []"});
}

// Whether the shot shows anything but the dialog's background inside the rectangle.
bool HasInk(const QImage& shot, QRect area) {
  // Samples the pixel two to the left of the area's top left corner, so the area must start at
  // least two pixels inside the shot and have plain background there. The loops include bottom and
  // right, which for a QRect are the last row and column inside it.
  const QRgb background = shot.pixel(area.topLeft() - QPoint(2, 0));
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (shot.pixel(x, y) != background) return true;
  return false;
}

TEST_F(FieldbusDialogTest, ScreenshotsOfTheModbusAndEtherCatDialogs) {
  QRect baudrateArea;
  QRect parityArea;
  std::vector<QImage> shots;
  // Modbus has to come first: it shows both boxes, and their places are measured in that round and
  // used again for EtherCAT, where the boxes are hidden.
  for (const char* sFieldbus : {"Modbus", "EtherCAT"}) {
    Instrument(sFieldbus, 3, 19200, 2);
    Run([&](frmFieldbus& dialog) {
      // Gives the window time to be laid out and painted before it is measured and grabbed.
      QTest::qWait(50);
      // A QRect is null until it is given a size, so the areas are taken in the first round only.
      if (baudrateArea.isNull()) {
        // Translated to the dialog's coordinates, the same that the grabbed picture of the dialog
        // uses.
        baudrateArea =
            QRect(dialog.BaudrateBox()->mapTo(&dialog, QPoint(0, 0)), dialog.BaudrateBox()->size());
        parityArea = QRect(dialog.ParityBox()->mapTo(&dialog, QPoint(0, 0)), dialog.ParityBox()->size());
      }
      shots.push_back(dialog.grab().toImage());
      EXPECT_TRUE(shots.back().save(QString::fromStdString(
          (testing::ScreenshotFolder() / ("fieldbus_" + std::string(sFieldbus) + ".png")).string())));
    });
  }
  // Asserted rather than expected, because the lines below index both pictures.
  ASSERT_EQ(shots.size(), 2U);
  EXPECT_TRUE(HasInk(shots[0], baudrateArea));
  EXPECT_TRUE(HasInk(shots[0], parityArea));
  // The same rectangles are plain background for EtherCAT, so the hidden boxes leave no trace and
  // nothing else has moved into their place.
  EXPECT_FALSE(HasInk(shots[1], baudrateArea));
  EXPECT_FALSE(HasInk(shots[1], parityArea));
}

}  // namespace
}  // namespace Mervane
