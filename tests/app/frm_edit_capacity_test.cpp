// The capacity editor over the recording engine: its caption and controls, the range clamp on
// leaving the box, on Enter and on OK, what OK writes, the demonstration data, the reports of a
// write, the keyboard, the slot mark the main window keeps, and a screenshot under the pointer.
#include "app/frm_edit_capacity.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QTest>

#include "app/core/adv_msg_box_layout.h"
#include "app/core/cls_warning.h"
#include "automation/prompter.h"
#include "automation/regional_settings.h"
#include "tests/app/main_window_fixture.h"
#include "tests/app/modal_dialog_driver.h"
#include "tests/app/screenshot_folder.h"

namespace Mervane {
namespace {

using testing::MainWindowTest;

constexpr std::int32_t kSlot = 2;

class CapacityEditorTest : public MainWindowTest {
 protected:
  CapacityEditorTest() {
    automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","});
    EXPECT_EQ(renderer.ClassInitialize(oDebug), "");
    engine->data->oInstrData()->sSerialNr = "M21201234A";
    auto fluidset = engine->data->aoFluidSets(kSlot);
    fluidset->sFluid = "Air";
    fluidset->sCapUnit = "ln/min";
    fluidset->dCapacity = 5;
    fluidset->dCapMin = 0.5;
    fluidset->dCapMax = 10;
    fluidset->lFluidSetProp = 1;
  }
  ~CapacityEditorTest() override { automation::RegionalSettings::OverrideUser(std::nullopt); }

  std::unique_ptr<frmEditCapacity> Editor(std::int32_t lSlot = kSlot) {
    EditorHandOver handOver;
    handOver.oDebug = oDebug;
    handOver.oData = engine->data;
    handOver.oFluidConfig = engine;
    handOver.oWarning = &renderer;
    handOver.lFluidsetIndex = lSlot;
    auto editor = std::make_unique<frmEditCapacity>(handOver);
    editor->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    editor->CapacityBox()->setFocus();
    return editor;
  }
  static void Type(frmEditCapacity& editor, const char* sText) {
    editor.CapacityBox()->selectAll();
    if (*sText == '\0') QTest::keyClick(editor.CapacityBox(), Qt::Key_Delete);
    QTest::keyClicks(editor.CapacityBox(), sText);
  }
  static std::string BoxText(const frmEditCapacity& editor) {
    return editor.CapacityBox()->text().toStdString();
  }
  double Stored() const { return engine->data->aoFluidSets(kSlot)->dCapacity; }
  // The fluidset of the slot holds the fluid, and the capacity with its range in the unit.
  void Hold(std::int32_t lSlot, const char* sFluid, const char* sCapUnit, double dCapacity,
            CapacityRange range) {
    auto fluidset = engine->data->aoFluidSets(lSlot);
    fluidset->sFluid = sFluid;
    fluidset->sCapUnit = sCapUnit;
    fluidset->dCapacity = dCapacity;
    fluidset->dCapMin = range.dCapMin;
    fluidset->dCapMax = range.dCapMax;
  }
  std::vector<std::string> Writes() const {
    std::vector<std::string> writes;
    for (const std::string& call : engine->calls)
      if (call.starts_with("Write")) writes.push_back(call);
    return writes;
  }

  clsWarning renderer;
};

TEST_F(CapacityEditorTest, TheCaptionAndControlsShowTheSlotFromOneAndItsCapacity) {
  const auto editor = Editor(0);
  engine->data->aoFluidSets(0)->sFluid = "N2";
  EXPECT_TRUE(editor->windowTitle().startsWith("Edit fluidset 1 full scale capacity ("));
  const auto slot2 = Editor();
  EXPECT_EQ(slot2->windowTitle().toStdString(), "Edit fluidset 3 full scale capacity (0.5 - 10 ln/min Air)");
  EXPECT_EQ(BoxText(*slot2), "5");
  EXPECT_EQ(slot2->UnitLabel()->text().toStdString(), "ln/min");
  EXPECT_TRUE(slot2->CapacityBox()->alignment() & Qt::AlignRight);
  EXPECT_TRUE(slot2->windowFlags() & Qt::Tool) << "a tool window has no task-bar entry";
  EXPECT_EQ(slot2->minimumSize(), slot2->maximumSize()) << "a fixed border";
}

// The range the box accepts stands in full in the dialog, with every digit the box judges by.
TEST_F(CapacityEditorTest, TheRangeIsReadableInFullInTheDialog) {
  Hold(0, "N2", "ln/h", 1950, {20.33063, 83.94125});
  const auto editor = Editor(0);
  auto* range = editor->findChild<QLabel*>("lblRange");
  ASSERT_NE(range, nullptr);
  EXPECT_TRUE(editor->grab().save(
      QString::fromStdString((testing::ScreenshotFolder() / "capacity_editor_range.png").string())));
  EXPECT_EQ(range->text().toStdString(), "Full scale capacity range: 20.3306 - 83.9413 ln/h N2");
  EXPECT_TRUE(range->isVisible());
  EXPECT_TRUE(editor->rect().contains(range->geometry()));
  const int iNeeded = range->wordWrap() ? range->heightForWidth(range->width())
                                        : range->fontMetrics().horizontalAdvance(range->text());
  EXPECT_LE(iNeeded, range->wordWrap() ? range->height() : range->width());
  for (const QWidget* other :
       std::initializer_list<const QWidget*>{editor->CapacityBox(), editor->OkButton()}) {
    EXPECT_FALSE(range->geometry().intersects(other->geometry()));
  }
}

// The window is wide enough for its title bar to show the whole caption beside its close button,
// and its controls stay inside it, apart from each other.
TEST_F(CapacityEditorTest, TheTitleBarShowsTheWholeCaption) {
  Hold(7, "C4H10 #1", "mln/min", 50, {20.33063, 83.94125});
  for (const std::int32_t lSlot : {kSlot, std::int32_t{7}}) {
    const auto editor = Editor(lSlot);
    SCOPED_TRACE(editor->windowTitle().toStdString());
    const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    const int iCloseButton = editor->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, editor.get());
    EXPECT_GE(editor->width(), title.horizontalAdvance(editor->windowTitle()) + iCloseButton);
    const std::vector<const QWidget*> controls{editor->RangeLabel(), editor->CapacityBox(),
                                               editor->UnitLabel(), editor->OkButton(),
                                               editor->CancelButton()};
    for (std::size_t u = 0; u < controls.size(); ++u) {
      EXPECT_TRUE(editor->rect().contains(controls[u]->geometry())) << controls[u]->metaObject()->className();
      for (std::size_t v = u + 1; v < controls.size(); ++v)
        EXPECT_FALSE(controls[u]->geometry().intersects(controls[v]->geometry())) << u << " " << v;
    }
  }
}

// The box says what it did with what was typed when it is left.
TEST_F(CapacityEditorTest, LeavingTheBoxClampsAndRestoresTheLastAcceptedValue) {
  struct Case {
    const char* sTyped;
    const char* sShown;
    const char* sMessage;
  };
  const char* sNoNumber = "Full scale capacity must be a number.";
  for (const Case& c :
       {Case{"12", "10", "Full scale capacity 12 ln/min was set to the range's end 10 ln/min."},
        Case{"0.1", "0.5", "Full scale capacity 0.1 ln/min was set to the range's start 0.5 ln/min."},
        Case{"-5", "0.5", "Full scale capacity -5 ln/min was set to the range's start 0.5 ln/min."},
        Case{"abc", "5", sNoNumber}, Case{"", "5", sNoNumber},
        Case{"1e999", "5", "Full scale capacity 1e999 is a number beyond range."},
        Case{"nan", "5", sNoNumber}, Case{"inf", "5", sNoNumber}, Case{"7.50", "7.50", ""}}) {
    SCOPED_TRACE(c.sTyped);
    const std::size_t uShown = prompter->Shown().size();
    const auto editor = Editor();
    Type(*editor, c.sTyped);
    QTest::keyClick(editor->CapacityBox(), Qt::Key_Tab);
    EXPECT_EQ(BoxText(*editor), c.sShown);
    EXPECT_TRUE(editor->isVisible());
    if (*c.sMessage) {
      ASSERT_EQ(prompter->Shown().size(), uShown + 1);
      EXPECT_EQ(prompter->Shown().back().text, c.sMessage);
      EXPECT_TRUE(prompter->Shown().back().style & automation::msgbox::kExclamation);
    } else {
      EXPECT_EQ(prompter->Shown().size(), uShown);
    }
    EXPECT_DOUBLE_EQ(Stored(), 5.0);
  }
}

// Enter in the box presses OK, which checks the box as leaving it does; a box that could not take
// what it held as typed says so and keeps the dialog open with what the next OK writes. On a
// focused Cancel, Enter cancels.
TEST_F(CapacityEditorTest, EnterPressesOkAndOnAFocusedCancelCancels) {
  struct Case {
    const char* sTyped;
    bool bOnCancel;
    bool bCloses;
    double dStored;
    std::vector<std::string> messages;
  };
  for (const Case& c :
       {Case{"7.50", false, true, 7.5, {}},
        Case{
            "12", false, false, 5.0, {"Full scale capacity 12 ln/min was set to the range's end 10 ln/min."}},
        Case{"abc", false, false, 5.0, {"Full scale capacity must be a number."}},
        Case{"", false, false, 5.0, {"Full scale capacity must be a number."}},
        Case{"8", true, true, 5.0, {}}}) {
    SCOPED_TRACE(std::string(c.sTyped) + (c.bOnCancel ? " on Cancel" : " in the box"));
    engine->calls.clear();
    engine->data->aoFluidSets(kSlot)->dCapacity = 5;
    const std::size_t uShown = prompter->Shown().size();
    const auto editor = Editor();
    Type(*editor, c.sTyped);
    QWidget* focused = editor->CapacityBox();
    if (c.bOnCancel) {
      editor->CancelButton()->setFocus();
      focused = editor->CancelButton();
    }
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_EQ(editor->isVisible(), !c.bCloses);
    EXPECT_DOUBLE_EQ(Stored(), c.dStored);
    EXPECT_EQ(Writes(), c.dStored != 5.0 ? std::vector<std::string>{"WriteFluidsetBasic 2"}
                                         : std::vector<std::string>{});
    std::vector<std::string> shown;
    for (std::size_t i = uShown; i < prompter->Shown().size(); ++i)
      shown.push_back(prompter->Shown()[i].text);
    EXPECT_EQ(shown, c.messages);
  }
}

// OK writes only what the box showed when it was pressed: a number outside the range is set to the
// range's end with its message, the dialog stays open, and the next OK writes what the box shows.
TEST_F(CapacityEditorTest, OkStoresAndWritesOnlyAVisibleChangeAndNeverLeavesTheRange) {
  struct Case {
    const char* sTyped;
    double dStored;
    std::vector<std::string> writes;
    std::vector<std::string> messages;
    const char* sShownAfterMessage = "";
  };
  for (const Case& c :
       {Case{"12",
             10.0,
             {"WriteFluidsetBasic 2"},
             {"Full scale capacity 12 ln/min was set to the range's end 10 ln/min."},
             "10"},
        Case{"5.00", 5.0, {}, {}},
        // More digits than the held capacity shows is another capacity; more than the fluidset keeps
        // cannot be written as typed.
        Case{"5.0001", 5.0001, {"WriteFluidsetBasic 2"}, {}},
        Case{"5.0000001",
             5.0,
             {},
             {"Full scale capacity 5.0000001 has more digits than the fluidset keeps: at most 6 significant "
              "digits."},
             "5"},
        Case{"7", 7.0, {"WriteFluidsetBasic 2"}, {}}}) {
    SCOPED_TRACE(c.sTyped);
    engine->calls.clear();
    const std::size_t uShownBefore = prompter->Shown().size();
    engine->data->aoFluidSets(kSlot)->dCapacity = 5;
    const auto editor = Editor();
    Type(*editor, c.sTyped);
    // OK pressed from the keyboard's shortcut path: the box keeps the focus, so only OK's own
    // check holds the range.
    editor->OkButton()->click();
    if (!c.messages.empty()) {
      EXPECT_TRUE(editor->isVisible());
      EXPECT_DOUBLE_EQ(Stored(), 5.0);
      EXPECT_TRUE(Writes().empty());
      EXPECT_EQ(BoxText(*editor), c.sShownAfterMessage);
      editor->OkButton()->click();
    }
    EXPECT_FALSE(editor->isVisible());
    EXPECT_DOUBLE_EQ(Stored(), c.dStored);
    EXPECT_EQ(Writes(), c.writes);
    EXPECT_EQ(editor->WriteOutcome(), c.writes.empty() ? SlotWrite::kNone : SlotWrite::kClean);
    // A clean write shows nothing; the clamp of what was typed says so.
    std::vector<std::string> shown;
    for (std::size_t i = uShownBefore; i < prompter->Shown().size(); ++i)
      shown.push_back(prompter->Shown()[i].text);
    EXPECT_EQ(shown, c.messages);
  }
}

// A fluidset holding 1950 ln/h with a range of 20.33 to 83.94 ln/h: the editor shows what the
// fluidset holds, marked as outside the range, and OK sets it into the range with the message a
// typed capacity gets, unchanged or not. OK writes only what the box showed when it was pressed: an
// OK that set the box keeps the dialog open, and the next OK writes what the box then shows.
TEST_F(CapacityEditorTest, AHeldCapacityOutsideTheRangeIsMarkedAndSetIntoItAsATypedOneIs) {
  struct Case {
    const char* sWhat;
    const char* sTyped;  // nullptr: the box left as it opened
    bool bTab;
  };
  for (const Case& c : {Case{"OK at once", nullptr, false}, Case{"Tab, then OK", nullptr, true},
                        Case{"the held value typed again", "1950.0", true},
                        Case{"a value that looked like the held one with four digits", "1950.4", false},
                        Case{"another value above the range", "2000", true}}) {
    SCOPED_TRACE(c.sWhat);
    engine->calls.clear();
    const std::size_t uShown = prompter->Shown().size();
    auto fluidset = engine->data->aoFluidSets(kSlot);
    fluidset->sCapUnit = "ln/h";
    fluidset->dCapacity = 1950;
    fluidset->dCapMin = 20.33063;
    fluidset->dCapMax = 83.94125;
    const auto editor = Editor();
    EXPECT_EQ(BoxText(*editor), "1950");
    EXPECT_EQ(editor->CapacityBox()->palette().color(QPalette::Base), QColor(255, 0, 0)) << "marked";
    EXPECT_EQ(editor->CapacityBox()->toolTip().toStdString(),
              "The fluidset holds 1950 ln/h, outside the range of Air (20.3306 - 83.9413 ln/h): OK writes a "
              "capacity within it.");
    if (c.sTyped != nullptr) Type(*editor, c.sTyped);
    if (c.bTab) {
      QTest::keyClick(editor->CapacityBox(), Qt::Key_Tab);
    } else {
      editor->OkButton()->click();
      EXPECT_TRUE(editor->isVisible()) << "OK wrote what the box did not show";
      EXPECT_TRUE(Writes().empty());
    }
    // The end itself, shown with its digits kept.
    EXPECT_EQ(BoxText(*editor), "83.9413");
    editor->OkButton()->click();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_DOUBLE_EQ(Stored(), 83.94125);
    EXPECT_EQ(Writes(), std::vector<std::string>{"WriteFluidsetBasic 2"});
    ASSERT_EQ(prompter->Shown().size(), uShown + 1);
    // What the box held when it was set, as typed or as it opened.
    EXPECT_EQ(prompter->Shown().back().text, "Full scale capacity " +
                                                 std::string(c.sTyped ? c.sTyped : "1950") +
                                                 " ln/h was set to the range's end 83.9413 ln/h.");
  }
}

// A held capacity within the range is neither marked nor written when OK finds it unchanged.
TEST_F(CapacityEditorTest, AHeldCapacityWithinTheRangeIsLeftAloneByAnUntouchedOk) {
  const auto editor = Editor();
  EXPECT_NE(editor->CapacityBox()->palette().color(QPalette::Base), QColor(255, 0, 0));
  EXPECT_EQ(editor->CapacityBox()->toolTip().toStdString(), "The full scale capacity of the fluidset");
  editor->OkButton()->click();
  EXPECT_FALSE(editor->isVisible());
  EXPECT_TRUE(Writes().empty());
  EXPECT_TRUE(prompter->Shown().empty());
}

TEST_F(CapacityEditorTest, TextThatIsNoNumberOnOkWarnsAndKeepsTheDialogOpen) {
  const auto editor = Editor();
  Type(*editor, "abc");
  editor->OkButton()->click();
  ASSERT_EQ(prompter->Shown().size(), 1U);
  EXPECT_EQ(prompter->Shown().front().text, "Full scale capacity must be a number.");
  EXPECT_EQ(BoxText(*editor), "5");
  EXPECT_TRUE(prompter->Shown().front().style & automation::msgbox::kExclamation);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_DOUBLE_EQ(Stored(), 5.0);
  EXPECT_TRUE(Writes().empty());
}

TEST_F(CapacityEditorTest, TheDemonstrationDataChangeTheSlotAndSendNothing) {
  engine->data->oInstrData()->sSerialNr = "_DEMO";
  const auto editor = Editor();
  Type(*editor, "8");
  editor->OkButton()->click();
  EXPECT_FALSE(editor->isVisible());
  EXPECT_DOUBLE_EQ(Stored(), 8.0);
  EXPECT_TRUE(engine->calls.empty());
  EXPECT_TRUE(prompter->Shown().empty());
  EXPECT_EQ(editor->WriteOutcome(), SlotWrite::kClean) << "the slot holds what was stored";
}

TEST_F(CapacityEditorTest, AWriteWithAWarningOrAnErrorIsReportedRenderedAndKeepsTheValues) {
  struct Case {
    const char* sWarning;
    const char* sError;
    const char* sMessage;
    int lIcon;
  };
  renderer.sPressUnit("bar (a)");
  for (const Case& c :
       {Case{"Outlet (<value>50000</value> <unit>Pa (d)</unit>)", "", "Outlet (0.5 bar (d))",
             automation::msgbox::kExclamation},
        Case{"", "Bus down",
             "An error occured (of course unexpectedly).\r\n\r\nTechnical error message:\r\nBus down",
             automation::msgbox::kCritical}}) {
    SCOPED_TRACE(c.sMessage);
    engine->sWriteWarning = c.sWarning;
    engine->sWriteError = c.sError;
    engine->data->aoFluidSets(kSlot)->dCapacity = 5;
    const auto editor = Editor();
    Type(*editor, "9");
    const std::size_t before = prompter->Shown().size();
    editor->OkButton()->click();
    ASSERT_EQ(prompter->Shown().size(), before + 1);
    EXPECT_EQ(prompter->Shown().back().text, c.sMessage);
    EXPECT_EQ(prompter->Shown().back().style & 0xF0, c.lIcon);
    EXPECT_FALSE(editor->isVisible()) << "the dialog closes whatever the outcome";
    EXPECT_DOUBLE_EQ(Stored(), 9.0) << "the slot keeps the user's value";
    EXPECT_EQ(editor->WriteOutcome(), SlotWrite::kNotWritten);
  }
}

TEST_F(CapacityEditorTest, TheBoxHasTheFocusTabGoesBoxOkCancelAndEscapeCancels) {
  const auto editor = Editor();
  EXPECT_EQ(QApplication::focusWidget(), editor->CapacityBox());
  QTest::keyClick(editor->CapacityBox(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), editor->OkButton());
  QTest::keyClick(editor->OkButton(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), editor->CancelButton());
  editor->CapacityBox()->setFocus();
  Type(*editor, "9");
  QTest::keyClick(editor->CapacityBox(), Qt::Key_Escape);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_DOUBLE_EQ(Stored(), 5.0);
  EXPECT_TRUE(Writes().empty());
}

// The main window's side: the real editor opened by a right click under the pointer, the row it
// could not write marked in italics with a tool tip, and the mark cleared by a clean write.
TEST_F(CapacityEditorTest, AFailedWriteMarksTheMainWindowsRowUntilACleanWrite) {
  const auto window = Start();
  ASSERT_NE(window, nullptr);
  frmMainProbe::Connect(*window, true);
  auto& grid = *window->findChild<QTableWidget*>("grdFluidsets");
  const QPoint cell = grid.visualItemRect(grid.item(kSlot, 1)).center();
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
  frmMainProbe::UseDialogs(*window, ProgramDialogs());

  struct Step {
    const char* sError;
    const char* sValue;
    bool bMarked;
  };
  for (const Step& step : {Step{"No answer", "7", true}, Step{"", "8", false}}) {
    SCOPED_TRACE(step.sValue);
    engine->sWriteError = step.sError;
    testing::WhenModalDialogOpens([&](QDialog& dialog) {
      auto* box = dialog.findChild<QLineEdit*>();
      ASSERT_NE(box, nullptr);
      EXPECT_TRUE(dialog.geometry().contains(grid.viewport()->mapToGlobal(cell) + QPoint(0, 10)))
          << "the dialog opens under the pointer";
      if (step.bMarked) {
        // The whole screen, so that the dialog shows over the list it was opened from.
        const QRect around = dialog.frameGeometry().united(window->frameGeometry());
        EXPECT_TRUE(QGuiApplication::primaryScreen()
                        ->grabWindow(0, around.x(), around.y(), around.width(), around.height())
                        .save(QString::fromStdString(
                            (testing::ScreenshotFolder() / "capacity_editor.png").string())));
      }
      box->selectAll();
      QTest::keyClicks(box, step.sValue);
      testing::PressButton(dialog, "OK");
    });
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, cell);
    QTableWidgetItem* item = grid.item(kSlot, 1);
    EXPECT_EQ(item->font().italic(), step.bMarked);
    EXPECT_EQ(item->toolTip().toStdString(), step.bMarked ? "Not written to the instrument" : "");
    if (step.bMarked) {
      QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(5, 1)).center());
      QApplication::processEvents();
      EXPECT_TRUE(window->grab().save(QString::fromStdString(
          (testing::ScreenshotFolder() / "main_window_not_written_row.png").string())));
      QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
    }
  }
}

// Both editors report to the main window how they left the slot; one that neither wrote nor read
// it leaves the mark alone.
TEST_F(CapacityEditorTest, EitherEditorSetsAndClearsTheRowsMark) {
  const auto window = Start();
  ASSERT_NE(window, nullptr);
  frmMainProbe::Connect(*window, true);
  auto& grid = *window->findChild<QTableWidget*>("grdFluidsets");
  const QPoint cell = grid.visualItemRect(grid.item(kSlot, 1)).center();
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
  advPrompter->Queue({kResultYes, true});
  auto& edit = *window->findChild<QPushButton*>("cmdEdit");

  struct Step {
    const char* sWhat;
    bool bCapacityEditor;
    SlotWrite outcome;
    bool bMarked;
  };
  for (const Step& step : {Step{"editor not written", false, SlotWrite::kNotWritten, true},
                           Step{"editor neither wrote nor read", false, SlotWrite::kNone, true},
                           Step{"editor clean", false, SlotWrite::kClean, false},
                           Step{"capacity not written", true, SlotWrite::kNotWritten, true},
                           Step{"capacity unchanged", true, SlotWrite::kNone, true},
                           Step{"capacity clean", true, SlotWrite::kClean, false}}) {
    if (step.bCapacityEditor) {
      dialogs->capacityOutcome = step.outcome;
      QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, cell);
    } else {
      dialogs->editorOutcome = step.outcome;
      QTest::mouseClick(&edit, Qt::LeftButton);
    }
    EXPECT_EQ(grid.item(kSlot, 3)->font().italic(), step.bMarked) << step.sWhat;
  }
}

}  // namespace
}  // namespace Mervane
