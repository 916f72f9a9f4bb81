// The main window's fieldbus, production test, label and About commands over the recording engine:
// the menu command's refusals and its dialog, the production test panel and its refusals, the
// label's printer dialog and its outcomes, the About box from the Help menu, and their shortcuts.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>

#include "app/frm_about.h"
#include "app/frm_fieldbus.h"
#include "tests/app/main_window_fixture.h"
#include "tests/app/modal_dialog_driver.h"
#include "tests/app/screenshot_folder.h"

namespace Mervane {
namespace {

using testing::Control;
using testing::MainWindowTest;
using testing::WhenModalDialogOpens;

// A printer seam whose dialog is answered at once: cancelled, or no printer chosen.
class AnsweringPrinters final : public PrinterSeam {
 public:
  std::vector<std::string> InstalledPrinters() override { return installed; }
  int Exec(QPrintDialog&) override {
    ++iDialogs;
    return bCancel ? QDialog::Rejected : QDialog::Accepted;
  }
  std::string PrinterName(const QPrinter&) override { return "Gone"; }
  void MakeCurrent(QPrinter&, const std::string&) override {}
  void PrepareOutput(QPrinter&) override { ++iPrints; }

  std::vector<std::string> installed;
  bool bCancel = false;
  int iDialogs = 0;
  int iPrints = 0;
};

class FieldbusCommandsTest : public MainWindowTest {
 protected:
  std::unique_ptr<frmMain> Connected(const char* sFieldbus) {
    auto instrument = engine->data->oInstrData();
    instrument->sSerialNr = "M1111";
    instrument->sDeviceType = "DMFC";
    instrument->sFieldbus = sFieldbus;
    instrument->lFieldbusAddress = 3;
    instrument->lFieldbusBaudrate = 19200;
    auto window = Start();
    if (!window) return window;
    // The load clears the record's data but the serial number; put them back for the connection.
    instrument->sDeviceType = "DMFC";
    instrument->sFieldbus = sFieldbus;
    frmMainProbe::Connect(*window, true);
    frmMainProbe::EnableConnectedMenus(*window);
    window->show();
    QApplication::setActiveWindow(window.get());
    return window;
  }
};

TEST_F(FieldbusCommandsTest, F5RefusesFieldbusesItCannotChange) {
  struct Case {
    const char* sFieldbus;
    bool bRead;
    const char* sWarning;
  };
  for (const Case& c : {
           Case{"Modbus", false, "Please read instrument data first."},
           Case{
               "", true,
               "Fieldbus could not be determined for the connected instrument. The instrument may not have a "
               "fieldbus connection or it is older TALNET instrument.\r\nThe fieldbus address cannot be "
               "changed "
               "for the connected instrument."},
           Case{"nobus", true, "There is no fieldbus present on the connected instrument."},
           Case{"TALNET", true,
                "The fieldbus address of TALNET devices cannot be changed by Mervane.\r\nPlease use Dexlink "
                "to "
                "change the TALNET address of this instrument."},
       }) {
    auto window = Connected(c.sFieldbus);
    ASSERT_NE(window, nullptr);
    if (!c.bRead) engine->data->oInstrData()->sDeviceType = "";
    prompter = std::make_shared<automation::ScriptedPrompter>();
    automation::ScopedBinding<automation::Prompter> binding{prompter};
    QTest::keyClick(window.get(), Qt::Key_F5);
    ASSERT_EQ(BoxTexts(), std::vector<std::string>{c.sWarning}) << c.sFieldbus;
    EXPECT_EQ(prompter->Shown()[0].style, automation::msgbox::kExclamation) << c.sFieldbus;
    window->close();
  }
  EXPECT_TRUE(engine->calls.empty());
}

TEST_F(FieldbusCommandsTest, F5OpensTheDialogOnTheMainWindowWhichChangesTheAddress) {
  auto window = Connected("Modbus");
  ASSERT_NE(window, nullptr);
  prompter->Queue(automation::PromptAnswer::Yes);
  WhenModalDialogOpens([&](QDialog& dialog) {
    auto& fieldbus = dynamic_cast<frmFieldbus&>(dialog);
    EXPECT_EQ(fieldbus.parentWidget(), window.get());
    EXPECT_EQ(QApplication::focusWidget(), fieldbus.AddressBox());
    fieldbus.AddressBox()->setText("12");
    QTest::keyClick(fieldbus.AddressBox(), Qt::Key_Return);
  });
  QTest::keyClick(window.get(), Qt::Key_F5);
  EXPECT_EQ(engine->calls, std::vector<std::string>{"ChangeFieldbusAddress 12 19200 0 []"});
  EXPECT_NE(Control<QLabel>(*window, "lblInstrInfo")->text().toStdString().find("M1111"), std::string::npos);
  window->close();
}

TEST_F(FieldbusCommandsTest, CtrlTSwitchesTheProductionTestPanel) {
  ProgramSettings("[Program Settings]\nProductionTestMode=True\n");
  auto window = Start();
  ASSERT_NE(window, nullptr);
  window->show();
  QApplication::setActiveWindow(window.get());
  auto* panel = Control<QGroupBox>(*window, "fraProductionTestMode");
  auto* fluidsets = Control<QGroupBox>(*window, "fraFluidsets");
  EXPECT_FALSE(panel->isVisible());
  QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
  EXPECT_TRUE(Action(*window, "Production &test mode")->isChecked());
  EXPECT_TRUE(panel->isVisible());
  EXPECT_FALSE(fluidsets->isVisible());
  EXPECT_EQ(Control<QLineEdit>(*window, "txtCustomAddress")->text().toStdString(), "4");
  EXPECT_TRUE(window->grab().toImage().save(
      QString::fromStdString((testing::ScreenshotFolder() / "production_test_panel.png").string())));
  QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(fluidsets->isVisible());
  window->close();
}

// An instrument whose fieldbus the program does not know by name takes an address from 0 to 4095:
// every text that gives none is refused with that range once the instrument is read, and the
// refusal's line stands until the box holds an address from 0 to 4095.
TEST_F(FieldbusCommandsTest, WriteRefusesAnAddressThatIsNoWholeNumberFrom0To4095AndChangesNothing) {
  ProgramSettings("[Program Settings]\nProductionTestMode=True\n");
  auto window = Start();
  ASSERT_NE(window, nullptr);
  window->show();
  engine->duringRead = [&] { engine->data->oInstrData()->sFieldbus = "CANopen"; };
  Action(*window, "Production &test mode")->trigger();
  auto* box = Control<QLineEdit>(*window, "txtCustomAddress");
  auto* status = Control<QLabel>(*window, "staStatus");
  for (const char* sText : {"4096", "abc", "2.5", "1 7", "", "-3", "1e1"}) {
    box->setText(sText);
    QTest::mouseClick(Control<QPushButton>(*window, "cmdFieldbusAddressC"), Qt::LeftButton);
    EXPECT_EQ(BoxTexts().back(), "Address must be a whole number from 0 to 4095.") << sText;
    box->setText("5000");
    EXPECT_EQ(status->text().toStdString(), "Address must be a whole number from 0 to 4095.") << sText;
    box->setText("4095");
    EXPECT_EQ(status->text().toStdString(), "Ready") << sText;
  }
  EXPECT_EQ(engine->calls, std::vector<std::string>(7, "ReadInstrumentData"));
  EXPECT_EQ(bus->iStops, 7);
  EXPECT_TRUE(Action(*window, "Production &test mode")->isEnabled());
  window->close();
}

TEST_F(FieldbusCommandsTest, WriteRefusesAnAddressOutsideTheModbusRangeAfterTheReadAndClosesTheBus) {
  ProgramSettings("[Program Settings]\nProductionTestMode=True\n");
  auto window = Start();
  ASSERT_NE(window, nullptr);
  window->show();
  engine->duringRead = [&] { engine->data->oInstrData()->sFieldbus = "Modbus"; };
  Action(*window, "Production &test mode")->trigger();
  Control<QLineEdit>(*window, "txtCustomAddress")->setText("300");
  QTest::mouseClick(Control<QPushButton>(*window, "cmdFieldbusAddressC"), Qt::LeftButton);
  ASSERT_EQ(prompter->Shown().size(), 1U);
  EXPECT_EQ(BoxTexts()[0], "Address must be a whole number from 1 to 247.");
  EXPECT_EQ(engine->calls, std::vector<std::string>{"ReadInstrumentData"});
  EXPECT_EQ(bus->iStops, 1);
  EXPECT_FALSE(frmMainProbe::bConnected(*window));
  auto* status = Control<QLabel>(*window, "staStatus");
  EXPECT_EQ(status->text().toStdString(), "Address must be a whole number from 1 to 247.");
  Control<QLineEdit>(*window, "txtCustomAddress")->setText("248");
  EXPECT_EQ(status->text().toStdString(), "Address must be a whole number from 1 to 247.");
  Control<QLineEdit>(*window, "txtCustomAddress")->setText("247");
  EXPECT_EQ(status->text().toStdString(), "Ready");
  window->close();
}

TEST_F(FieldbusCommandsTest, TheProductionTestMenuEntryIsDisabledWhileAButtonsSequenceRuns) {
  ProgramSettings("[Program Settings]\nProductionTestMode=True\n");
  auto window = Start();
  ASSERT_NE(window, nullptr);
  window->show();
  QAction* entry = Action(*window, "Production &test mode");
  entry->trigger();
  std::vector<bool> abEnabledDuringRead;
  engine->duringRead = [&] { abEnabledDuringRead.push_back(entry->isEnabled()); };
  for (const char* sButton : {"cmdFieldbusAddress1", "cmdFieldbusAddress2", "cmdFieldbusAddressC"})
    QTest::mouseClick(Control<QPushButton>(*window, sButton), Qt::LeftButton);
  EXPECT_EQ(abEnabledDuringRead, std::vector<bool>(3, false));
  EXPECT_TRUE(entry->isEnabled());
  EXPECT_TRUE(entry->isChecked());
  window->close();
}

// The test buttons always go to the interface: the demonstration box is closed (and cleared) while
// production test mode lasts, and opens again after it.
TEST_F(FieldbusCommandsTest, TheDemonstrationBoxIsClosedInProductionTestMode) {
  ProgramSettings("[Program Settings]\nDemo=True\nProductionTestMode=True\n");
  auto window = Start();
  ASSERT_NE(window, nullptr);
  window->show();
  auto* demo = Control<QCheckBox>(*window, "chkDemo");
  ASSERT_TRUE(demo->isVisible());
  demo->setChecked(true);
  QAction* entry = Action(*window, "Production &test mode");
  entry->trigger();
  EXPECT_FALSE(demo->isEnabled());
  EXPECT_FALSE(demo->isChecked());
  entry->trigger();
  EXPECT_TRUE(demo->isEnabled());
  window->close();
}

TEST_F(FieldbusCommandsTest, ABusThatDoesNotOpenIsReportedAndLeavesTheWindowDisconnected) {
  ProgramSettings("[Program Settings]\nProductionTestMode=True\n");
  bus->sStartError = "The port COM1 cannot be opened.";
  auto window = Start();
  ASSERT_NE(window, nullptr);
  window->show();
  Action(*window, "Production &test mode")->trigger();
  QTest::mouseClick(Control<QPushButton>(*window, "cmdFieldbusAddress1"), Qt::LeftButton);
  ASSERT_EQ(prompter->Shown().size(), 1U);
  EXPECT_NE(BoxTexts()[0].find("Technical error message:\r\nThe port COM1 cannot be opened."),
            std::string::npos);
  EXPECT_EQ(prompter->Shown()[0].style, automation::msgbox::kCritical);
  EXPECT_FALSE(frmMainProbe::bConnected(*window));
  EXPECT_TRUE(engine->calls.empty());
  EXPECT_TRUE(Action(*window, "Production &test mode")->isEnabled());
  window->close();
}

// With no printer installed the user is told so at once, without an empty printer dialog first.
TEST_F(FieldbusCommandsTest, CtrlPOpensThePrinterDialogAndReportsItsOutcome) {
  auto answering = std::make_shared<AnsweringPrinters>();
  printers = answering;
  const std::string sNoPrinter =
      "There is no printer installed. Please install a printer to use this option.";
  struct Case {
    const char* sWhat;
    std::vector<std::string> installed;
    bool bCancel;
    int iDialogs;
    std::vector<std::string> asBoxes;
  };
  for (const Case& c : {Case{"cancelled", {"Label Writer"}, true, 1, {}},
                        Case{"the chosen printer is gone", {"Label Writer"}, false, 1, {sNoPrinter}},
                        Case{"none installed", {}, false, 0, {sNoPrinter}}}) {
    SCOPED_TRACE(c.sWhat);
    auto window = Connected("Modbus");
    ASSERT_NE(window, nullptr);
    prompter = std::make_shared<automation::ScriptedPrompter>();
    automation::ScopedBinding<automation::Prompter> binding{prompter};
    answering->installed = c.installed;
    answering->bCancel = c.bCancel;
    const int iBefore = answering->iDialogs;
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(answering->iDialogs, iBefore + c.iDialogs);
    EXPECT_EQ(BoxTexts(), c.asBoxes);
    EXPECT_EQ(Control<QLabel>(*window, "staStatus")->text().toStdString(), c.bCancel ? "Ready" : sNoPrinter);
    if (c.installed.empty()) {
      EXPECT_TRUE(window->grab().save(
          QString::fromStdString((testing::ScreenshotFolder() / "main_window_no_printer.png").string())));
    }
    // While another action runs the command does nothing.
    frmMainProbe::bBusy(*window, true);
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(answering->iDialogs, iBefore + c.iDialogs);
    frmMainProbe::bBusy(*window, false);
    // The next action's outcome replaces the report in the status bar, About's as well.
    Action(*window, "&About")->trigger();
    EXPECT_EQ(Control<QLabel>(*window, "staStatus")->text().toStdString(), "Ready");
    window->close();
  }
  EXPECT_EQ(answering->iPrints, 0);
}

// The demonstration data have no fieldbus: the command says so instead of asking for data that are
// there.
TEST_F(FieldbusCommandsTest, TheDemonstrationDataHaveNoFieldbusToChange) {
  auto window = Start(true);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(frmMainProbe::bDemo(*window));
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClick(window.get(), Qt::Key_F5);
  EXPECT_EQ(BoxTexts(),
            std::vector<std::string>{"The demonstration instrument has no fieldbus connection: there "
                                     "are no fieldbus settings to change."});
  window->close();
}

TEST_F(FieldbusCommandsTest, AboutFromTheHelpMenuShowsTheWindowsCaption) {
  bProgramDialogs = true;
  auto window = Connected("Modbus");
  ASSERT_NE(window, nullptr);
  WhenModalDialogOpens([&](QDialog& dialog) {
    auto& about = dynamic_cast<frmAbout&>(dialog);
    EXPECT_EQ(about.ProgramInfo()->text(), window->windowTitle());
    EXPECT_EQ(about.ProgramInfo()->text().toStdString(), "Mervane V2.15");
    EXPECT_FALSE(about.MoreInfoButton()->isVisible());
    QTest::keyClick(&about, Qt::Key_Escape);
  });
  Action(*window, "&About")->trigger();
  window->close();
}

}  // namespace
}  // namespace Mervane
