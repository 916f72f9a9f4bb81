// The fluidset list with the data object filled by a fixture and the recording engine: the rows'
// texts, colours, fonts and pictures, the buttons' guards and texts, the caution box, right clicks,
// Enter, the mnemonics, and a screenshot whose cells are sampled.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "app/core/adv_msg_box_layout.h"
#include "app/fluidset_grid.h"
#include "app/frm_adv_msg_box.h"
#include "app/resource_pictures.h"
#include "automation/prompter.h"
#include "tests/app/main_window_fixture.h"
#include "tests/app/modal_dialog_driver.h"
#include "tests/app/screenshot_folder.h"

namespace Mervane {
namespace {

using testing::MainWindowTest;

// One fixture row. The slot number counts from 0, and lProp adds up the slot's state: 0 is empty,
// 1 in use, 3 in use and factory set, 5 in use with an actual calibration, 7 all of these. A new
// slot needs a matching change in the tests that name rows by position.
struct Slot {
  std::int32_t lSlot;
  const char* sFluid;
  std::int32_t lProp;
  bool bDiagnostic;
};

// Air factory set and active, a mixture with an actual calibration, CO2 factory actual with a
// diagnostic bit, an empty slot with a diagnostic bit, He in use, H2 in the ninth slot not in use.
const std::vector<Slot> kSlots{{0, "Air", 3, false}, {1, "N2/O2/Ar", 5, false}, {2, "CO2", 7, true},
                               {3, "", 0, false},    {4, "", 0, true},          {5, "He", 1, false},
                               {6, "Ar", 1, false},  {7, "", 0, false},         {8, "H2", 0, false}};

// Three ways of counting meet here: slots and the grid's item rows count from 0, while SelectRow
// and the iRow fields of the case tables count from 1 as a user would. Table row 2 is therefore
// item row 1 and slot 1, which the engine's recorder writes as "ActivateFluidset 1".
class FluidsetListTest : public MainWindowTest {
 protected:
  // The instrument's data, filled again for each window: closing a window clears them.
  void FillData() {
    for (const Slot& slot : kSlots) {
      auto fluidset = engine->data->aoFluidSets(slot.lSlot);
      fluidset->sFluid = slot.sFluid;
      fluidset->lFluidSetProp = slot.lProp;
      fluidset->bDiagnosticBitPresent = slot.bDiagnostic;
      // The capacity differs from slot to slot, 10 for slot 0 up to 90 for slot 8, so a row
      // showing another slot's values would be noticed. Empty slots get values too, so a blank row
      // in the list cannot come from missing numbers.
      fluidset->dCapacity = 10 * (slot.lSlot + 1);
      fluidset->sCapUnit = "ln/min";
      fluidset->dPup = 3;
      fluidset->dPdown = 1;
      fluidset->dFluidTemp = 20;
    }
    auto instrument = engine->data->oInstrData();
    instrument->lActiveFluidNr = 0;
    instrument->lIdentNr = 7;
    instrument->sSerialNr = "M21201234A";
    instrument->sFieldbus = "TALNET";
    instrument->lFieldbusAddress = 3;
  }

  // The window, connected to the fixture's instrument.
  // adjust: what a test changes in the fixture's data first.
  std::unique_ptr<frmMain> Connected(const std::string& sProgramIni = {},
                                     const std::function<void()>& adjust = {}) {
    // The order matters: the settings are written before the window starts, FillData runs before
    // adjust so that a test's changes are not overwritten, and both run before Connect so that the
    // window finds the finished data. An empty sProgramIni leaves the settings as they are.
    if (!sProgramIni.empty()) ProgramSettings(sProgramIni);
    FillData();
    if (adjust) adjust();
    auto window = Start();
    // EXPECT and not ASSERT, because the fatal macros of GoogleTest return without a value and so
    // cannot be used in a function that returns the window.
    EXPECT_NE(window, nullptr);
    if (window) frmMainProbe::Connect(*window, true);
    return window;
  }

  static QTableWidget& Grid(frmMain& window) { return *window.findChild<QTableWidget*>("grdFluidsets"); }
  static QPushButton& Button(frmMain& window, const char* sName) {
    return *window.findChild<QPushButton*>(sName);
  }
  // Selects by a real mouse click, so the window's own selection handling runs. iRow counts from
  // 1. The click goes to the viewport because visualItemRect gives viewport coordinates, and to
  // column 1 because the number column 0 does not take part in the selection.
  static void SelectRow(frmMain& window, int iRow) {
    QTableWidget& grid = Grid(window);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualItemRect(grid.item(iRow - 1, 1)).center());
  }
  static std::string Status(frmMain& window) {
    return window.findChild<QLabel*>("staStatus")->text().toStdString();
  }
};

TEST_F(FluidsetListTest, TheRowsShowNumbersValuesColoursAndTheBoldActiveRow) {
  const auto window = Connected("[Mervane Developer]\nShowFluid9=True\n");
  QTableWidget& grid = Grid(*window);
  ASSERT_EQ(grid.rowCount(), 9);
  // The second row stands for three numbers, so from the third row on the label is the item row
  // plus 3: item row 2 shows 5 and item row 8 shows 11. The label is thus not the slot number.
  const std::vector<std::string> asNumbers{"1", "2..4", "5", "6", "7", "8", "9", "10", "11"};
  for (int r = 0; r < 9; ++r)
    EXPECT_EQ(grid.item(r, 0)->text().toStdString(), asNumbers[r]) << "row " << r + 1;
  EXPECT_EQ(grid.item(0, 1)->text().toStdString(), "10");
  EXPECT_EQ(grid.item(0, 4)->text().toStdString(), "3 bar (a)");
  EXPECT_EQ(grid.item(0, 6)->text().toStdString(), "20 °C");
  // Slot 3 has a capacity of 40 and pressures in the data, yet its cells stay blank because its
  // property is 0. Column 0 is left out of the loop, since an empty slot still shows its number.
  for (int c = 1; c < 7; ++c) EXPECT_EQ(grid.item(3, c)->text(), "") << "empty slot, column " << c;
  EXPECT_EQ(grid.item(8, 3)->text().toStdString(), "H2")
      << "the ninth row shows slot 8 although it is not in use";
  // Item rows 2 and 4 are the slots with a diagnostic bit. Slot 4 is empty, so the red number cell
  // must not depend on the slot being in use.
  for (int r : {2, 4}) {
    EXPECT_EQ(grid.item(r, 0)->background().color(), QColor(255, 0, 0)) << "row " << r + 1;
    EXPECT_EQ(grid.item(r, 0)->foreground().color(), QColor(255, 255, 255)) << "row " << r + 1;
  }
  EXPECT_NE(grid.item(0, 0)->background().color(), QColor(255, 0, 0));
  for (int r = 0; r < 9; ++r) EXPECT_EQ(grid.item(r, 2)->font().bold(), r == 0) << "row " << r + 1;
  // The picture follows the property: 3 gives 104, 5 gives 105 and 7 gives 103. Slots that are
  // empty or merely in use give 0, which is also what toInt returns for a cell without any picture
  // data.
  const std::vector<int> aiPictures{104, 105, 103, 0, 0, 0, 0, 0, 0};
  for (int r = 0; r < 9; ++r)
    EXPECT_EQ(grid.item(r, 3)->data(kPictureRole).toInt(), aiPictures[r]) << "row " << r + 1;
  for (const char* sLegend : {"lblKVNActual", "lblKVN", "lblActual", "imgKVN"}) {
    EXPECT_TRUE(window->findChild<QLabel*>(sLegend)->isVisible()) << sLegend;
  }
  EXPECT_EQ(window->findChild<QLabel*>("lblInstrInfo")->text().toStdString(),
            "SNM21201234A, TALNET address 3");
  EXPECT_TRUE(grid.item(0, 1)->isSelected()) << "the selection starts on the active fluidset";
  EXPECT_FALSE(grid.item(0, 0)->isSelected()) << "the number column keeps its colours";
}

// Each case clicks Activate in a fresh window and compares the engine's calls, the box and the
// active slot. A row in use is activated first and its diagnostic read afterwards; a warning or an
// error ends the sequence before that read.
TEST_F(FluidsetListTest, ActivateCallsTheEngineWithTheSlotAndReportsItsTexts) {
  struct Case {
    const char* sWhat;
    int iRow;
    std::string sError;
    std::string sWarning;
    std::string sDiagnostic;
    std::vector<std::string> calls;
    std::string sBox;
    std::int32_t lActiveAfter;
  };
  // iRow counts from 1 and lActiveAfter from 0, so "plain" on row 2 ends with slot 1 active. A
  // diagnosed problem still leaves the new fluidset active, whereas a warning or an error leaves
  // slot 0 active. The warning's value tags must be gone from the box text: "<value>1</value>" is
  // shown as "1".
  const std::vector<Case> cases{
      {"empty row 4", 4, "", "", "", {}, "Fluidset 4 is disabled and cannot be activated.", 0},
      {"plain", 2, "", "", "", {"ActivateFluidset 1", "ReadDiagnostic 1"}, "", 1},
      {"diagnosed",
       3,
       "",
       "",
       "Sensor drift",
       {"ActivateFluidset 2", "ReadDiagnostic 2"},
       "Fluidset 3 is activated, but the instrument diagnosed a problem:\r\nSensor drift",
       2},
      {"warned",
       2,
       "",
       "Instrument <value>1</value> busy",
       "",
       {"ActivateFluidset 1"},
       "Instrument 1 busy",
       0},
      {"failed",
       2,
       "Bus error 22",
       "",
       "",
       {"ActivateFluidset 1"},
       "An error occured (of course unexpectedly).\r\nIn order to be sure your instrument functions "
       "properly, please "
       "try again. Otherwise, consider restoring to default settings.\r\n\r\nTechnical error message:\r\nBus "
       "error 22",
       0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    // The engine outlives the windows of the loop, so its recorded calls and all three texts are
    // set anew for each case. Otherwise the error of one case would also fail the next.
    engine->calls.clear();
    engine->sActivateError = c.sError;
    engine->sActivateWarning = c.sWarning;
    engine->sDiagnostic = c.sDiagnostic;
    engine->data->oInstrData()->lActiveFluidNr = 0;
    const auto window = Connected();
    SelectRow(*window, c.iRow);
    // The prompter collects the boxes of all cases, so the count before the click is kept and the
    // case is judged by the increase, 0 or 1.
    const auto before = prompter->Shown().size();
    QTest::mouseClick(&Button(*window, "cmdActivate"), Qt::LeftButton);
    EXPECT_EQ(engine->calls, c.calls);
    EXPECT_EQ(prompter->Shown().size(), before + (c.sBox.empty() ? 0 : 1));
    if (!c.sBox.empty()) {
      EXPECT_EQ(prompter->Shown().back().text, c.sBox);
    }
    EXPECT_EQ(engine->data->oInstrData()->lActiveFluidNr, c.lActiveAfter);
    EXPECT_EQ(Grid(*window).item(c.lActiveAfter, 1)->font().bold(), true);
    // Closing comes last because it clears the instrument's data, which the checks above still
    // read.
    window->close();
  }
}

// The error of a failed activation stays in the status bar against the "Ready" of its own later
// steps; the user's next action that succeeds replaces it.
TEST_F(FluidsetListTest, AnErrorInTheStatusBarGivesWayToALaterSuccess) {
  engine->sActivateError = "Bus error 22";
  const auto window = Connected();
  SelectRow(*window, 2);
  QTest::mouseClick(&Button(*window, "cmdActivate"), Qt::LeftButton);
  ASSERT_EQ(Status(*window), "Error");
  frmMainProbe::SetStatusInfo(*window, "Ready");
  EXPECT_EQ(Status(*window), "Error") << "a step of the same action";
  // Nothing sets "Ready" explicitly here: the click on another row is itself the next successful
  // action, and it lifts the error that the call above could not replace.
  SelectRow(*window, 3);
  EXPECT_EQ(Status(*window), "Ready");
  EXPECT_TRUE(window->grab().save(
      QString::fromStdString((testing::ScreenshotFolder() / "main_window_status_after_error.png").string())));
}

TEST_F(FluidsetListTest, RemoveRefusesFactorySetAndActiveAndAsksForAnActualCalibration) {
  struct Case {
    const char* sWhat;
    int iRow;
    std::vector<automation::PromptAnswer> answers;
    std::vector<std::string> calls;
    std::vector<std::string> boxes;
  };
  const std::string sQuestion =
      "The selected fluidset contains an actual fluid calibration. Are you sure you want to remove it?";
  // The four outcomes of Remove: a factory set row is refused with one box, an actual calibration
  // is cleared only after Yes, a plain row is cleared without a question, and an empty row gives
  // neither a call nor a box. Row 6 is slot 5, hence "ClearFluidset 5".
  const std::vector<Case> cases{
      {"factory set and active", 1, {}, {}, {"The selected fluidset is factory set and cannot be removed."}},
      {"actual calibration, No", 2, {automation::PromptAnswer::No}, {}, {sQuestion}},
      {"actual calibration, Yes", 2, {automation::PromptAnswer::Yes}, {"ClearFluidset 1"}, {sQuestion}},
      {"plain", 6, {}, {"ClearFluidset 5"}, {}},
      {"empty", 4, {}, {}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    engine->calls.clear();
    const auto window = Connected();
    SelectRow(*window, c.iRow);
    // A marker text that the program would not write itself. If it is still there after the click
    // on the empty row, the click did not even touch the status bar.
    window->SetStatusInfo("Before");
    // The answers must be queued before the click, because the question is asked and answered
    // while the click is being handled.
    for (const auto answer : c.answers) prompter->Queue(answer);
    const auto before = prompter->Shown().size();
    QTest::mouseClick(&Button(*window, "cmdRemove"), Qt::LeftButton);
    EXPECT_EQ(engine->calls, c.calls);
    std::vector<std::string> boxes;
    for (auto i = before; i < prompter->Shown().size(); ++i) boxes.push_back(prompter->Shown()[i].text);
    EXPECT_EQ(boxes, c.boxes);
    if (c.iRow == 4) {
      EXPECT_EQ(Status(*window), "Before") << "an empty slot: nothing at all";
    }
    window->close();
  }
}

// The tick counts only with Yes, and only until the program closes, as its check box says.
TEST_F(FluidsetListTest, TheCautionBoxTickCountsOnlyWithYes) {
  const auto window = Connected();
  SelectRow(*window, 2);
  // Ticked and No: the box comes again; ticked and Yes: it is skipped from then on.
  advPrompter->Queue({kResultNo, true});
  QTest::mouseClick(&Button(*window, "cmdEdit"), Qt::LeftButton);
  advPrompter->Queue({kResultYes, true});
  QTest::mouseClick(&Button(*window, "cmdEdit"), Qt::LeftButton);
  QTest::mouseClick(&Button(*window, "cmdEdit"), Qt::LeftButton);
  // Three clicks on Edit give two boxes: No with a tick opens nothing and is forgotten, Yes with a
  // tick opens the editor, and the third click opens it without asking. That is why the editor is
  // listed twice below.
  ASSERT_EQ(advPrompter->Shown().size(), 2u);
  const AdvPrompt& box = advPrompter->Shown().front();
  EXPECT_EQ(box.sWarning, "Attention");
  EXPECT_EQ(box.lWarningBackColor, 0xFF);
  EXPECT_EQ(box.lWarningTextColor, 0xFFFFFF);
  EXPECT_EQ(box.vbButtons, 308);
  EXPECT_EQ(box.sTitle, "Mervane");
  EXPECT_EQ(box.sCheckBoxLabel, "Don't show this again until Mervane closes")
      << "the tick is kept for this run only";
  EXPECT_FALSE(box.bCheckBoxEnableButton1);
  EXPECT_EQ(dialogs->opened, (std::vector<std::string>{"editor 1 DDDDDDDD", "editor 1 DDDDDDDD"}));
  // As the check box says, the tick is not kept for the next start.
  window->close();
  const auto restarted = Connected();
  SelectRow(*restarted, 2);
  advPrompter->Queue({kResultNo, false});
  QTest::mouseClick(&Button(*restarted, "cmdEdit"), Qt::LeftButton);
  // The prompter keeps its list across both windows, so 3 means the two boxes from before and one
  // new one after the restart.
  EXPECT_EQ(advPrompter->Shown().size(), 3u);
}

TEST_F(FluidsetListTest, AddOpensTheEditorOnTheFirstEmptySlotOnly) {
  struct Case {
    const char* sWhat;
    std::string sProgramIni;
    std::vector<std::int32_t> alFilled;
    std::vector<std::string> opened;
    std::string sBox;
  };
  const std::string sNone = "There is no empty fluidset available. No fluidset can be added.";
  // The fixture leaves slots 3, 4, 7 and 8 empty, so Add takes slot 3. With 3, 4 and 7 filled only
  // slot 8 is left, and it does not count as available, whether the ninth row is shown or not.
  const std::vector<Case> cases{
      {"first empty slot", "", {}, {"editor 3 DDDDDDDD"}, ""},
      {"none empty", "", {3, 4, 7}, {}, sNone},
      {"only the ninth slot empty", "[Mervane Developer]\nShowFluid9=True\n", {3, 4, 7}, {}, sNone}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    dialogs->opened.clear();
    // Yes without a tick lets Add pass the caution box and go on to the editor, without switching
    // the box off for later.
    advPrompter->Queue({kResultYes, false});
    const auto window = Connected(c.sProgramIni, [&] {
      // Property 1 alone makes a slot count as in use; its fluid name stays empty.
      for (std::int32_t lSlot : c.alFilled) engine->data->aoFluidSets(lSlot)->lFluidSetProp = 1;
    });
    const auto before = prompter->Shown().size();
    QTest::mouseClick(&Button(*window, "cmdAdd"), Qt::LeftButton);
    EXPECT_EQ(dialogs->opened, c.opened);
    EXPECT_EQ(prompter->Shown().size(), before + (c.sBox.empty() ? 0 : 1));
    if (!c.sBox.empty()) {
      EXPECT_EQ(prompter->Shown().back().text, c.sBox);
    }
    window->close();
  }
}

TEST_F(FluidsetListTest, ClearingAllKeepsOnlyTheSerialNumberAndDisablesTheButtons) {
  const auto window = Connected();
  // The error is set before clearing so that the last check can tell whether the "Ready" of the
  // clearing would have replaced it.
  window->SetStatusInfo("Error");
  window->GUI_ClearAll();
  EXPECT_EQ(engine->data->oInstrData()->sSerialNr, "M21201234A");
  EXPECT_EQ(engine->data->aoFluidSets(0)->lFluidSetProp, 0);
  EXPECT_EQ(Grid(*window).item(0, 3)->text(), "");
  // The text shrinks from "SNM21201234A, TALNET address 3" to the serial number, since the
  // fieldbus and its address are cleared with the rest.
  EXPECT_EQ(window->findChild<QLabel*>("lblInstrInfo")->text().toStdString(), "SNM21201234A");
  for (const char* sButton : {"cmdActivate", "cmdEdit", "cmdAdd", "cmdRemove"}) {
    EXPECT_FALSE(Button(*window, sButton).isEnabled()) << sButton;
  }
  EXPECT_EQ(Status(*window), "Error") << "Ready never hides an error";
}

TEST_F(FluidsetListTest, TheViewsShowTheFluidsetsTheTestPanelOrTheInterfaceOnlyStrip) {
  struct Case {
    bool bTestMode;
    bool bInterfaceOnly;
    bool bFluidsets;
    bool bActivate;
    bool bSwitch;
    bool bTestPanel;
    bool bStrip;
  };
  const auto window = Connected();
  const auto shown = [&](const char* sName) { return window->findChild<QWidget*>(sName)->isVisible(); };
  // One window passes through all four combinations, so each switch must also undo the view before
  // it. The list needs both flags false, the LED switch and the test panel depend on the test mode
  // alone, and the warning strip depends on the interface-only flag alone.
  for (const Case& c : {Case{false, false, true, true, true, false, false},
                        Case{true, false, false, false, false, true, false},
                        Case{false, true, false, true, true, false, true},
                        Case{true, true, false, false, false, true, true}}) {
    window->GUI_SwitchView(c.bTestMode, c.bInterfaceOnly);
    SCOPED_TRACE(std::to_string(c.bTestMode) + " " + std::to_string(c.bInterfaceOnly));
    EXPECT_EQ(shown("fraFluidsets"), c.bFluidsets);
    // isVisible also takes the parents into account. In the interface-only view the button is not
    // hidden itself but is still not seen, because the list is hidden, hence the combined
    // expectation.
    EXPECT_EQ(shown("cmdActivate"), c.bActivate && c.bFluidsets);
    EXPECT_EQ(shown("iSwitchLedConnect"), c.bSwitch);
    EXPECT_EQ(shown("fraProductionTestMode"), c.bTestPanel);
    for (const char* sStrip : {"lblWarningBackground", "lblWarning", "imgWarning"})
      EXPECT_EQ(shown(sStrip), c.bStrip) << sStrip;
  }
}

TEST_F(FluidsetListTest, TheNinthRowIsNeverEdited) {
  // Slot 8 is marked as in use so that the refusal can only come from its being the ninth row and
  // not from its being empty. Not even the caution box may appear.
  const auto window = Connected("[Mervane Developer]\nShowFluid9=True\n",
                                [this] { engine->data->aoFluidSets(8)->lFluidSetProp = 1; });
  SelectRow(*window, 9);
  QTest::mouseClick(&Button(*window, "cmdEdit"), Qt::LeftButton);
  EXPECT_TRUE(advPrompter->Shown().empty());
  EXPECT_TRUE(dialogs->opened.empty());
}

TEST_F(FluidsetListTest, OnlyARightClickOnTheSelectedRowInUseOpensTheCapacityEditor) {
  struct Case {
    const char* sWhat;
    int iSelected;
    int iClicked;
    Qt::MouseButton button;
    std::vector<std::string> opened;
  };
  // Each case after the first changes one condition that would open the editor: the clicked row,
  // the slot's use, or the mouse button. Row 2 is slot 1, which gives "capacity 1".
  for (const Case& c :
       {Case{"selected row", 2, 2, Qt::RightButton, {"capacity 1"}},
        Case{"another row", 2, 3, Qt::RightButton, {}}, Case{"empty slot", 4, 4, Qt::RightButton, {}},
        Case{"left button", 2, 2, Qt::LeftButton, {}}}) {
    SCOPED_TRACE(c.sWhat);
    dialogs->opened.clear();
    const auto window = Connected();
    SelectRow(*window, c.iSelected);
    QTableWidget& grid = Grid(*window);
    QTest::mouseClick(grid.viewport(), c.button, {},
                      grid.visualItemRect(grid.item(c.iClicked - 1, 2)).center());
    EXPECT_EQ(dialogs->opened, c.opened);
    window->close();
  }
  const auto window = Connected();
  SelectRow(*window, 2);
  // The header has a viewport of its own, so this click does not reach the cells. A row in use is
  // selected, which would be enough for the editor if the click were taken for one on that row.
  QTest::mouseClick(Grid(*window).horizontalHeader()->viewport(), Qt::RightButton, {}, QPoint(60, 5));
  EXPECT_TRUE(dialogs->opened.empty()) << "the header row";
}

TEST_F(FluidsetListTest, TheCapacityEditorGoesBelowThePointerAndInsideTheScreen) {
  const QRect screen(0, 0, 1280, 1024);
  const QSize frame(200, 100);
  const QPoint box(50, 30);
  // The point box inside the editor's frame goes under the pointer, with 4 pixels added downwards:
  // 400 - 50 = 350 and 300 - 30 + 4 = 274. The next case would give (1220, 974) and is held at
  // 1280 - 200 = 1080 and 1024 - 100 = 924; the last would be negative and is held at 0.
  EXPECT_EQ(CapacityEditorPlace({400, 300}, box, frame, screen), QPoint(350, 274));
  EXPECT_EQ(CapacityEditorPlace({1270, 1000}, box, frame, screen), QPoint(1080, 924));
  EXPECT_EQ(CapacityEditorPlace({5, 5}, box, frame, screen), QPoint(0, 0));
}

TEST_F(FluidsetListTest, MnemonicsPressTheButtonsAndEnterOpensTheCautionBoxThatEscapeAnswers) {
  // Replaces the recording prompter with real dialogs for this test. It is declared before the
  // window and so is destroyed after it, which keeps the binding in place for the window's whole
  // life.
  ScopedAdvPrompter realBoxes(std::make_shared<DialogAdvPrompter>());
  const auto window = Connected();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  SelectRow(*window, 2);
  bool bBoxSeen = false;
  // The handler must be set up before the key press, because a modal dialog keeps keyClick from
  // returning until it is answered.
  Mervane::testing::WhenModalDialogOpens([&](QDialog& dialog) {
    bBoxSeen = dialog.windowTitle() == "Mervane";
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  QTest::keyClick(&Grid(*window), Qt::Key_Return);
  EXPECT_TRUE(bBoxSeen);
  EXPECT_TRUE(dialogs->opened.empty()) << "Escape answers No";

  // Closing the dialog can leave the window inactive, and Qt triggers shortcuts only in the active
  // window, so activation is awaited again before the mnemonics.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  // A mnemonic presses its button as a click does, once the button has shown itself pressed.
  engine->calls.clear();
  QTest::keyClick(window.get(), Qt::Key_A, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return engine->calls.size() == 2; }));
  EXPECT_EQ(engine->calls, (std::vector<std::string>{"ActivateFluidset 1", "ReadDiagnostic 1"}));
  SelectRow(*window, 6);
  QTest::keyClick(window.get(), Qt::Key_M, Qt::AltModifier);
  // The count continues from the two calls of Activate, so the third is the removal. Row 6 is slot
  // 5, a plain fluidset that is cleared without a question.
  EXPECT_TRUE(QTest::qWaitFor([&] { return engine->calls.size() == 3; }));
  EXPECT_EQ(engine->calls.back(), "ClearFluidset 5");
  // Those two open the caution box from the button's own timer, so the box is answered by a
  // poll that runs inside the box's event loop.
  for (const Qt::Key key : {Qt::Key_E, Qt::Key_D}) {
    int iBoxes = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      // A tick may come before the box exists or is shown; it is passed over and the next one, 10
      // ms later, tries again.
      if (dialog == nullptr || !dialog->isVisible()) return;
      ++iBoxes;
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    poll.start();
    QTest::keyClick(window.get(), key, Qt::AltModifier);
    // Waits for both conditions: a box was answered, and no modal dialog is left. Stopping the
    // poll earlier could leave the box open with nobody to answer it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return iBoxes > 0 && QApplication::activeModalWidget() == nullptr; }))
        << "the caution box of Edit and of Add";
    poll.stop();
    EXPECT_EQ(iBoxes, 1);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  EXPECT_TRUE(dialogs->opened.empty());
}

// The conditions show every digit the fluidset keeps (at most six significant ones), as the boxes do:
// the list shows what the instrument holds.
TEST_F(FluidsetListTest, TheConditionsShowEveryDigitTheFluidsetKeeps) {
  const auto window = Connected({}, [&] {
    auto fluidset = engine->data->aoFluidSets(0);
    fluidset->dPup = 4.01234;
    fluidset->dPdown = 1.01325;
    fluidset->dFluidTemp = 21.12345678;
  });
  QTableWidget& grid = Grid(*window);
  EXPECT_EQ(grid.item(0, 4)->text().toStdString(), "4.01234 bar (a)");
  EXPECT_EQ(grid.item(0, 5)->text().toStdString(), "1.01325 bar (a)");
  // Six significant digits turn 21.12345678 into 21.1235, while both pressures already fit and
  // appear unchanged. With nothing shortened for lack of room, the tool tips checked next stay
  // empty.
  EXPECT_EQ(grid.item(0, 6)->text().toStdString(), "21.1235 °C");
  for (int c = 4; c < 7; ++c) EXPECT_EQ(grid.item(0, c)->toolTip(), "") << "column " << c;
  const QWidget& frame = *grid.parentWidget();
  EXPECT_LE(grid.geometry().right(), frame.contentsRect().right());
}

TEST_F(FluidsetListTest, EveryTextFitsItsColumnInTheBoldAndTheNormalFont) {
  // The widest texts of each column on the active, bold row and on a normal one.
  const auto window = Connected({}, [&] {
    // Slot 0 is the active, bold row and slot 5 a normal one. Property 7 gives the fluid name cell
    // a picture as well, so column 3 must hold both the text and the picture.
    for (std::int32_t s : {0, 5}) {
      auto fluidset = engine->data->aoFluidSets(s);
      fluidset->sFluid = "N2/O2/Ar";
      fluidset->lFluidSetProp = 7;
      fluidset->dCapacity = 1234.567;
      fluidset->sCapUnit = "mln/min";
      fluidset->dPup = 4.01325;
      fluidset->dPdown = 10.01325;
      fluidset->dFluidTemp = -10.25;
    }
  });
  QTableWidget& grid = Grid(*window);
  // Qt's item views keep the focus frame margin plus one pixel free on each side of a cell's text,
  // so the text needs that much more than its own advance.
  const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
  for (int r : {0, 5}) {
    for (int c = 1; c < 7; ++c) {
      const QTableWidgetItem* cell = grid.item(r, c);
      int width = QFontMetrics(cell->font()).horizontalAdvance(cell->text()) + margins;
      if (c == 3) width += ResourceBitmap(cell->data(kPictureRole).toInt()).width();
      EXPECT_LE(width, grid.columnWidth(c)) << "row " << r + 1 << " '" << cell->text().toStdString() << "'";
    }
  }
  EXPECT_TRUE(grid.item(0, 4)->font().bold());
  const QWidget& frame = *grid.parentWidget();
  EXPECT_LE(grid.geometry().right(), frame.contentsRect().right()) << "the grid stays inside its frame";
  // Where every column holds its widest text, the conditions take their shorter form and keep every
  // digit in their tool tips; one without more digits than that form needs no tip.
  EXPECT_EQ(grid.item(0, 4)->text().toStdString(), "4.013 bar (a)");
  EXPECT_EQ(grid.item(0, 4)->toolTip().toStdString(), "4.01325 bar (a)");
  // The shorter form has four significant digits: 10.01325 becomes 10.01, and its tip shows the
  // usual six, 10.0133. The temperature -10.25 has just four digits, loses nothing and therefore
  // gets no tip.
  EXPECT_EQ(grid.item(5, 5)->text().toStdString(), "10.01 bar (a)");
  EXPECT_EQ(grid.item(5, 5)->toolTip().toStdString(), "10.0133 bar (a)");
  EXPECT_EQ(grid.item(5, 6)->text().toStdString(), "-10.25 °C");
  EXPECT_EQ(grid.item(5, 6)->toolTip().toStdString(), "");
  EXPECT_TRUE(window->grab().save(
      QString::fromStdString((testing::ScreenshotFolder() / "main_window_wide_texts.png").string())));
}

TEST_F(FluidsetListTest, AScreenshotShowsTheRedCellTheBoldRowAndTheKindPictures) {
  const auto window = Connected();
  // Away from the active row, whose bold text the selection's colours would hide.
  SelectRow(*window, 7);
  QApplication::processEvents();
  const QImage shot = window->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(
      QString::fromStdString((testing::ScreenshotFolder() / "main_window_fluidsets.png").string())));
  QTableWidget& grid = Grid(*window);
  // Reads the pixel at a point given relative to a cell's top left corner. The cell's rectangle is
  // in viewport coordinates and the picture shows the whole window, so the point is mapped to the
  // window first.
  const auto at = [&](int r, int c, QPoint inCell) {
    const QPoint p =
        grid.viewport()->mapTo(window.get(), grid.visualItemRect(grid.item(r, c)).topLeft() + inCell);
    return shot.pixelColor(p);
  };
  EXPECT_EQ(at(2, 0, {2, 2}), QColor(255, 0, 0)) << "the diagnostic cell";
  // The kind picture at the right of the fluid name cell, vertically centred.
  const QRect cell = grid.visualItemRect(grid.item(0, 3));
  bool bPictureDrawn = false;
  // Scans 18 pixels along the middle line near the right edge; a single bluish one is enough. The
  // limits rule out black text, which has no blue, and a white background, whose red is 255.
  for (int x = cell.width() - 20; x < cell.width() - 2; ++x) {
    const QColor c = at(0, 3, {x, cell.height() / 2});
    bPictureDrawn = bPictureDrawn || (c.blue() > 100 && c.red() < 60);
  }
  EXPECT_TRUE(bPictureDrawn) << "the logo mark of a factory set";
  // Bold text has more dark pixels than the same text in the normal weight.
  const auto darkPixels = [&](int r) {
    int n = 0;
    const QRect rect = grid.visualItemRect(grid.item(r, 2));
    // The outermost pixel on every side is left out so that grid lines are not counted as text.
    for (int y = 1; y < rect.height() - 1; ++y)
      for (int x = 1; x < rect.width() - 1; ++x) n += at(r, 2, {x, y}).lightness() < 100 ? 1 : 0;
    return n;
  };
  EXPECT_GT(darkPixels(0), darkPixels(5)) << "the active row is bold";
}

// The instrument's text stands a blank after its caption, and the legend under the grid also when
// the grid shows the ninth slot.
TEST_F(FluidsetListTest, TheInstrumentCaptionAndTheLegendStandClearOfTheirNeighbours) {
  const auto window = Connected("[Mervane Developer]\nShowFluid9=True\n");
  QApplication::processEvents();
  EXPECT_TRUE(window->grab().save(
      QString::fromStdString((testing::ScreenshotFolder() / "main_window_nine_rows.png").string())));
  const auto* caption = window->findChild<QLabel*>("lblTxtInstrument");
  const auto* info = window->findChild<QLabel*>("lblInstrInfo");
  const QFontMetrics metrics = caption->fontMetrics();
  // Measured from the end of the caption's text and not from its label's right edge, since the
  // label may be wider than the text. The gap must be at least one blank in the caption's own
  // font.
  EXPECT_GE(info->x() - (caption->x() + metrics.horizontalAdvance(caption->text())),
            metrics.horizontalAdvance(' '));

  const QTableWidget& grid = Grid(*window);
  ASSERT_EQ(grid.rowCount(), 9);
  const QWidget* frame = grid.parentWidget();
  for (const char* sLegend : {"imgKVNActual", "lblKVNActual", "imgKVN", "lblKVN", "imgActual", "lblActual"}) {
    SCOPED_TRACE(sLegend);
    const auto* legend = window->findChild<QLabel*>(sLegend);
    EXPECT_TRUE(legend->isVisible());
    // The grid's geometry is in its parent frame's coordinates, so this check and the next suppose
    // that the legend labels are children of the same frame.
    EXPECT_FALSE(legend->geometry().intersects(grid.geometry()));
    EXPECT_TRUE(frame->rect().contains(legend->geometry()));
  }
}

TEST_F(MainWindowTest, ScreenshotsOfTheWindowAfterStartAndAfterAnErrorReport) {
  const auto window = Start(true);
  ASSERT_NE(window, nullptr);
  QApplication::processEvents();
  EXPECT_TRUE(window->grab().save(
      QString::fromStdString((testing::ScreenshotFolder() / "main_window_start.png").string())));
  // The first text is empty and the second alone must be enough to put "Error" in the status bar.
  // The events are processed afterwards so that the screenshot shows the changed window.
  window->ShowErrorAndWarning("", "frmMain.cmdActivate_Click:\r\nNo answer");
  EXPECT_EQ(window->findChild<QLabel*>("staStatus")->text().toStdString(), "Error");
  QApplication::processEvents();
  EXPECT_TRUE(window->grab().save(
      QString::fromStdString((testing::ScreenshotFolder() / "main_window_error.png").string())));
}

}  // namespace
}  // namespace Mervane
