// The fluidset editor against a recording engine and a data object filled by the fixture: the
// opening, the deferred load, the failures that close the editor, the refused closing while busy,
// the keyboard, the condition boxes' checks, the speed and capacity inputs, the lists and the fluid
// choice, and screenshots.
#include "app/frm_fluidset_editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/editor_texts.h"
#include "app/core/instrument_limits.h"
#include "app/frm_advanced.h"
#include "app/frm_edit_mix.h"
#include "automation/bindings.h"
#include "automation/prompter.h"
#include "automation/regional_settings.h"
#include "automation/scripted_prompter.h"
#include "datamodel/data.h"
#include "datamodel/fluid_set_copy.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/main_window_fixture.h"
#include "tests/app/modal_dialog_driver.h"
#include "tests/app/screenshot_folder.h"

namespace Mervane {

namespace {

// Index 2 is captioned "Edit fluidset 3": the hand-over counts fluidsets from 0, the caption from
// 1. The other tests pass the same zero-based index to Open.
TEST_F(FluidsetEditorTest, CaptionNamesTheUsersFluidsetNumberAndTheLoadRunsAfterShowing) {
  Open(2, [&](frmEditFluidset& form) {
    EXPECT_EQ(form.windowTitle().toStdString(), "Edit fluidset 3");
    EXPECT_EQ(frmEditFluidsetProbe(form).sModel(), "ZZ-E6CV");
  });
  ASSERT_FALSE(engine->calls.empty());
  // Looks at the first recorded call and not just for its presence, because the conversion has to
  // be initialised before the load asks the engine for anything else.
  EXPECT_EQ(engine->calls.front(), "InitializeConversion QQQQQQQQ");
}

// Builds the form itself instead of calling Open, because the busy state has to be set between
// construction and showing. The rest runs from a timer inside the modal loop.
TEST_F(FluidsetEditorTest, ATickWhileBusyLeavesTheLoadForALaterTickThatRunsItOnce) {
  EditorHandOver handOver;
  handOver.oData = data;
  handOver.oFluidConfig = fluidConfig;
  handOver.lFluidsetIndex = 5;
  handOver.sCalcMode = "QQQQQQQQ";
  frmEditFluidset form(handOver, engine);
  frmEditFluidsetProbe probe(form);
  // Set before ShowModal, so that the very first tick already finds the editor busy.
  probe.SetBusy(true);
  bool bClosed = false;
  QObject::connect(&form, &QDialog::finished, [&] { bClosed = true; });
  // Queued before ShowModal, which holds this function until the dialog ends; the lambda therefore
  // runs in the dialog's own event loop. With the form as its context it is dropped if the form is
  // gone.
  QTimer::singleShot(0, &form, [&] {
    // qWait keeps processing events, so the load timer gets its chance to tick during these 20 ms.
    // No engine call together with a timer still active means the tick was put off, not used up.
    QTest::qWait(20);
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_TRUE(probe.bTimerActive());
    // Closing is refused while busy.
    form.reject();
    // close() takes the route of the window's close button, through the close event, while
    // reject() above is what Escape calls. Both have to be refused, hence one check after the two.
    form.close();
    EXPECT_FALSE(bClosed);
    probe.SetBusy(false);
    // From here on nothing but the timer starts the load: the test clears the busy state and waits
    // for the editor to report itself ready.
    ASSERT_TRUE(QTest::qWaitFor([&] { return probe.bReady(); }, testing::kDialogTimeoutMs));
    EXPECT_TRUE(form.isVisible()) << "shown once loaded";
    // Leaves time for further ticks after the load. A timer that went on would load a second time
    // and spoil the count of one below.
    QTest::qWait(20);
    form.done(QDialog::Rejected);
  });
  form.ShowModal(nullptr);
  // Counted after the dialog has ended, so the number covers its whole life: one load, although
  // the first ticks came while it was busy.
  EXPECT_EQ(std::count(engine->calls.begin(), engine->calls.end(), "InitializeConversion QQQQQQQQ"), 1);
  EXPECT_FALSE(probe.bTimerActive());
}

TEST_F(FluidsetEditorTest, TheDemonstrationDataAreNeverReadFromTheInstrument) {
  data->oInstrData()->sSerialNr = "_DEMO";
  // Asks for a read of the source, the same setting that leads to a read in the "source read
  // error" case below. Without it, the absence of Read calls would prove nothing about the
  // demonstration serial number.
  engine->bSourceMustBeRead = true;
  bool bDemoShown = false;
  Open(3, [&](frmEditFluidset& form) { bDemoShown = frmEditFluidsetProbe(form).bDemoShown(); });
  EXPECT_TRUE(bDemoShown);
  for (const std::string& call : engine->calls) {
    // rfind with position 0 can match only at the start, so this is a prefix test: it catches each
    // call whose name begins with Read, whatever its arguments.
    EXPECT_EQ(call.rfind("Read", 0), std::string::npos) << call;
  }
  // Index 3 is a fluidset still to be added, so its content starts from fluidset 1: index 0 is
  // copied into slot 9, the scratch slot the editor works on.
  EXPECT_NE(std::find(engine->calls.begin(), engine->calls.end(), "CopyFluidSetData 0 9"),
            engine->calls.end());
}

// One way for the load to fail. The member pointer picks which of the engine's scripted texts is
// filled, so a single test body serves failures at different stages of the load.
struct FailureCase {
  const char* name;
  std::string RecordingEditorEngine::*script;
  const char* scripted;
  bool bSourceMustBeRead;
  const char* shown;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name in its
// output instead of the bytes of the struct. The two case structs with a name further down do the
// same.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class LoadFailureTest : public FluidsetEditorTest, public ::testing::WithParamInterface<FailureCase> {};

// In the assignment below, GetParam().script is evaluated first and .* then applies it to the
// engine, so the scripted text lands in the member the case names. This has to come before Open,
// which runs the load.
TEST_P(LoadFailureTest, ReportsWithTheCriticalIconAndCloses) {
  (*engine).*GetParam().script = GetParam().scripted;
  engine->bSourceMustBeRead = GetParam().bSourceMustBeRead;
  // No callback is given: the editor has to close by its own doing, which bClosed then confirms.
  Open(3);
  EXPECT_TRUE(bClosed);
  // An ASSERT, because back() on an empty list is undefined and the two checks after it depend on
  // it.
  ASSERT_FALSE(prompter->Shown().empty());
  EXPECT_EQ(prompter->Shown().back().text, GetParam().shown);
  EXPECT_EQ(prompter->Shown().back().style, automation::msgbox::kCritical);
}

// The expected texts share one build: the reason, a blank line, then that editing is not possible.
// Errors add the engine's own text under "Technical error message:"; warnings and the diagnostic
// carry their text in the message itself. Just the source read error needs bSourceMustBeRead,
// since its script is reached by reading the source. The fluidset 1 cases apply because the test
// opens index 3, a fluidset being added on the basis of fluidset 1.
INSTANTIATE_TEST_SUITE_P(
    Failures, LoadFailureTest,
    ::testing::Values(
        FailureCase{
            "initialisation error", &RecordingEditorEngine::sInitializeError, "no conversion", false,
            "No valid source fluidset available.\r\n\r\nEditing this fluidset is not possible.\r\n\r\n"
            "Technical error message:\r\nno conversion"},
        FailureCase{"source warning", &RecordingEditorEngine::sSourceWarning,
                    "No valid source fluidset found.", false,
                    "No valid source fluidset found.\r\n\r\nEditing this fluidset is not possible."},
        FailureCase{"source read error", &RecordingEditorEngine::sReadError, "Err: 22", true,
                    "Error reading source fluidset.\r\n\r\nEditing this fluidset is not possible.\r\n\r\n"
                    "Technical error message:\r\nErr: 22"},
        FailureCase{
            "fluidset 1 diagnostic", &RecordingEditorEngine::sDiagnostic, "Sensor signal out of range", false,
            "A new fluidset cannot be added as fluidset 1 is not correctly configured. Please correct "
            "fluidset 1 first.\r\n\r\nSensor signal out of range\r\n\r\nEditing this fluidset is not "
            "possible."},
        FailureCase{"fluidset 1 read error", &RecordingEditorEngine::sFluidsetReadError, "Err: 22", false,
                    "Error reading fluidset 1.\r\n\r\nEditing this fluidset is not possible.\r\n\r\n"
                    "Technical error message:\r\nErr: 22"},
        FailureCase{
            "fluidset 1 read warning", &RecordingEditorEngine::sFluidsetReadWarning,
            "The instrument answers \"InitReset\" 73: nothing was read.", false,
            "The instrument answers \"InitReset\" 73: nothing was read.\r\n\r\nEditing this fluidset is "
            "not possible."}));

// An existing fluidset the instrument does not give: the editor closes saying why, and takes nothing
// into its scratch slot, which may still hold the fluidset an earlier editor showed.
TEST_F(FluidsetEditorTest, AFluidsetThatCannotBeReadIsNotShown) {
  // The same warning as in the last case of the table above, but for index 5, which exists
  // already. The refusal must therefore also hold when the fluidset being read is the edited one
  // and not fluidset 1.
  engine->sFluidsetReadWarning = "The instrument answers \"InitReset\" 73: nothing was read.";
  Open(5);
  EXPECT_TRUE(bClosed);
  ASSERT_FALSE(prompter->Shown().empty());
  EXPECT_EQ(prompter->Shown().back().text,
            "The instrument answers \"InitReset\" 73: nothing was read.\r\n\r\nEditing this fluidset is not "
            "possible.");
  EXPECT_EQ(prompter->Shown().back().style, automation::msgbox::kCritical);
  // A copy is recorded as source index, then target index. "5 9" would mean that fluidset 5 had
  // been taken into the scratch slot despite the failed read.
  EXPECT_EQ(std::find(engine->calls.begin(), engine->calls.end(), "CopyFluidSetData 5 9"),
            engine->calls.end());
}

TEST_F(FluidsetEditorTest, AnErrorStatusStaysAgainstReady) {
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    probe.SetStatus("Error");
    // Code that finishes its work reports Ready as a matter of routine; if that replaced Error,
    // the user would miss the failure.
    probe.SetStatus("Ready");
    EXPECT_EQ(probe.sStatus(), "Error");
    // Error holds out against Ready but not against other texts. The status line has room for one
    // line, so the text is cut at the first line break.
    probe.SetStatus("Initializing\r\nsecond line");
    EXPECT_EQ(probe.sStatus(), "Initializing");
  });
}

TEST_F(FluidsetEditorTest, AnErrorStatusGivesWayToTheReadyOfTheUsersNextAction) {
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    probe.SetStatus("Error");
    // The click stands for the user's next action and releases the held error. The same Ready that
    // was ignored in the test above is then shown.
    QTest::mouseClick(probe.Box("txtCapacity"), Qt::LeftButton);
    probe.SetStatus("Ready");
    EXPECT_EQ(probe.sStatus(), "Ready");
  });
}

TEST_F(FluidsetEditorTest, TabWalksTheFormInReadingOrderBothWays) {
  Open(5, [&](frmEditFluidset& form) {
    // The capacity slider shows only with a range; the rest are opened as after a good load.
    std::vector<QWidget*> stops;
    // TabStops gives the expected order. Tab passes over disabled and hidden widgets, so the stops
    // are enabled first and those hidden within the form are left out of the expectation;
    // otherwise the walk would seem to skip stops.
    for (QWidget* stop : frmEditFluidsetProbe(form).TabStops()) {
      stop->setEnabled(true);
      if (stop->isVisibleTo(&form)) stops.push_back(stop);
    }
    // A widget gets the keyboard focus only in an active window, and activation may arrive later,
    // hence the wait for hasFocus before the first key.
    form.activateWindow();
    stops.front()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stops.front()->hasFocus(); }));
    for (std::size_t i = 1; i < stops.size(); ++i) {
      // The key goes to whichever widget has the focus, as a real key press does, and not to the
      // stop that was expected to have it.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), stops[i])
          << "stop " << i << " " << stops[i]->objectName().toStdString();
    }
    // Goes on from the last stop, where the forward walk ended. The loop ends at i = 1, which
    // checks the step back to stop 0; i is unsigned, so i - 1 must not be formed at 0.
    for (std::size_t i = stops.size() - 1; i > 0; --i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
      EXPECT_EQ(QApplication::focusWidget(), stops[i - 1])
          << "back to " << stops[i - 1]->objectName().toStdString();
    }
  });
}

// The inputs after a load, with the limits that a fluidset the instrument does not convert gets.
class FluidsetEditorInputTest : public FluidsetEditorTest {
 protected:
  // Fixes the decimal point and the thousands comma, so that "0.5" or "20.12345" reads the same on
  // a machine with other regional settings. The limits set here are the ones the tables below
  // expect: 0.8 to 10 bar (a) and 0 to 70 °C. The constructor runs before the test body, hence
  // before an editor is opened.
  FluidsetEditorInputTest() {
    automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","});
    SetInstrumentLimits("", false);
  }
  // The override belongs to the class and not to this fixture, so it would outlast the test and
  // reach later ones in the same process. A destructor also runs when the test has failed.
  ~FluidsetEditorInputTest() override { automation::RegionalSettings::OverrideUser(std::nullopt); }

  // The colour the box has now, taken from its own palette, where the editor's marking shows.
  static QColor Back(QLineEdit* box) { return box->palette().color(QPalette::Base); }
  // The unmarked colour comes from the style's standard palette and not from the box, whose
  // palette may be marked at that moment.
  static QColor Normal(QLineEdit* box) { return box->style()->standardPalette().color(QPalette::Base); }
};

// The two markings: red for a value that is refused, yellow for one that is accepted but differs
// from what the fluidset holds.
const QColor kRefused(255, 0, 0);
const QColor kChanged(255, 255, 0);

// The box typed into and the box looked at are separate, because the pressures depend on each
// other: an inlet of 0.9 is valid in itself but turns an outlet of 1 red.
struct LiveCase {
  const char* name;
  const char* box;
  const char* typed;
  const char* checkedBox;  // the box whose state is looked at
  int state;               // 0 normal, 1 changed, 2 refused
  // The exact tool tip of the checked box, empty unless the state is 2. For a refusal the status
  // line must show the same text.
  const char* tip;
};

void PrintTo(const LiveCase& c, std::ostream* out) { *out << c.name; }

class LiveCheckTest : public FluidsetEditorInputTest, public ::testing::WithParamInterface<LiveCase> {};

// One reason per refused box, from the boxes' one rule table: the box's tool tip and the status line
// say it as it is typed, and both let it go when the box holds the fluidset's value again.
TEST_P(LiveCheckTest, ColoursTheBoxAndExplainsARefusalUntilItIsRestored) {
  const LiveCase& c = GetParam();
  // The three values set first, 3, 1 and 20, are the fluidset's own, so each box starts unmarked
  // and the value typed next is the sole difference.
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    probe.Box("txtPup")->setText("3");
    probe.Box("txtPdown")->setText("1");
    probe.Box("txtTemperature")->setText("20");
    QLineEdit* typed = probe.Box(c.box);
    // Kept to undo the typing later; restoring this text is what has to clear the mark.
    const QString sHeld = typed->text();
    // setText raises textChanged without focus or key presses, so what follows tests the check
    // made while typing and not the one made on leaving the box.
    typed->setText(c.typed);
    QLineEdit* checked = probe.Box(c.checkedBox);
    const QColor expected = c.state == 2 ? kRefused : c.state == 1 ? kChanged : Normal(checked);
    EXPECT_EQ(Back(checked), expected);
    EXPECT_EQ(checked->toolTip().toStdString(), c.tip);
    // Checked for refusals alone: an accepted change puts a different text on the status line, the
    // request to calculate the range first.
    if (c.state == 2) {
      EXPECT_EQ(probe.sStatus(), c.tip);
    }
    // Restores the typed box but examines the checked one, so a mark that one pressure put on the
    // other has to go as well.
    typed->setText(sHeld);
    EXPECT_EQ(Back(checked), Normal(checked));
    EXPECT_EQ(checked->toolTip().toStdString(), "");
    EXPECT_EQ(probe.sStatus(), "Ready");
  });
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, LiveCheckTest,
    ::testing::Values(
        LiveCase{"inlet above the maximum", "txtPup", "12", "txtPup", 2,
                 "Pressure inlet cannot exceed 10 bar (a)"},
        LiveCase{"inlet below the minimum", "txtPup", "0.5", "txtPup", 2,
                 "Pressure inlet must be 0.8 bar (a) or above"},
        LiveCase{"inlet on the maximum", "txtPup", "10", "txtPup", 1, ""},
        LiveCase{"inlet on the minimum", "txtPup", "0.8", "txtPup", 1, ""},
        LiveCase{"inlet back to the fluidset's", "txtPup", "3.0", "txtPup", 0, ""},
        LiveCase{"inlet below the outlet turns the outlet red", "txtPup", "0.9", "txtPdown", 2,
                 "Pressure outlet cannot exceed pressure inlet"},
        // Only the box at fault is marked: a valid outlet is not measured against an inlet that is
        // no number.
        LiveCase{"inlet no number leaves the outlet", "txtPup", "abc", "txtPdown", 0, ""},
        LiveCase{"inlet empty leaves the outlet", "txtPup", "", "txtPdown", 0, ""},
        LiveCase{"outlet equal to the inlet", "txtPdown", "3", "txtPdown", 1, ""},
        LiveCase{"outlet zero", "txtPdown", "0", "txtPdown", 1, ""},
        LiveCase{"outlet below zero", "txtPdown", "-1", "txtPdown", 2, "Pressure outlet must be above zero"},
        LiveCase{"temperature above the maximum", "txtTemperature", "80", "txtTemperature", 2,
                 "Temperature cannot exceed 70 °C"},
        LiveCase{"temperature below the minimum", "txtTemperature", "-5", "txtTemperature", 2,
                 "Minimum temperature must be 0 °C"},
        LiveCase{"temperature on the minimum", "txtTemperature", "0", "txtTemperature", 1, ""},
        // One limit for one value: the instrument's, not absolute zero besides.
        LiveCase{"temperature below absolute zero", "txtTemperature", "-300", "txtTemperature", 2,
                 "Minimum temperature must be 0 °C"},
        LiveCase{
            "temperature with more digits than kept", "txtTemperature", "20.12345", "txtTemperature", 2,
            "Temperature 20.12345 has more digits than the fluidset keeps: at most 6 significant digits"},
        // The refused inlet is the box at fault: the outlet is not measured against it.
        LiveCase{"inlet below the minimum leaves the outlet", "txtPup", "0.5", "txtPdown", 0, ""},
        LiveCase{"inlet no number", "txtPup", "abc", "txtPup", 2, "Pressure inlet must be a number"},
        LiveCase{"outlet no number", "txtPdown", "abc", "txtPdown", 2, "Pressure outlet must be a number"},
        LiveCase{"outlet empty", "txtPdown", "", "txtPdown", 2, "Pressure outlet must be a number"},
        LiveCase{"temperature empty", "txtTemperature", "", "txtTemperature", 2,
                 "Temperature must be a number"},
        LiveCase{"inlet beyond range", "txtPup", "1e999", "txtPup", 2,
                 "Pressure inlet 1e999 is a number beyond range"}));

// What happens when a box is left. For a refused value shownAfter is the fluidset's old value, for
// an accepted one it is the text as typed.
struct FinalCase {
  const char* name;
  const char* box;
  const char* typed;
  const char* message;  // "" for an accepted value
  const char* shownAfter;
};

void PrintTo(const FinalCase& c, std::ostream* out) { *out << c.name; }

class FinalCheckTest : public FluidsetEditorInputTest, public ::testing::WithParamInterface<FinalCase> {};

TEST_P(FinalCheckTest, LeavingTheBoxRefusesWithAMessageAndTheOldValueOrAccepts) {
  const FinalCase& c = GetParam();
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    QLineEdit* box = probe.Box(c.box);
    QLineEdit* other = probe.Box("txtKspeed");
    // A disabled box cannot take the focus, and the test needs it to move from one box to the
    // other.
    for (QLineEdit* open : {box, other, probe.Box("txtPup")}) open->setEnabled(true);
    // Gives the outlet cases their measure: 4 lies above this inlet and is refused, 3 equals it
    // and is accepted.
    probe.Box("txtPup")->setText("3");
    form.activateWindow();
    box->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
    // Taken once the box has the focus, so that the count below covers just the messages caused by
    // leaving it.
    const std::size_t shownBefore = prompter->Shown().size();
    box->setText(c.typed);
    // Moving the focus to another control is what triggers the final check; the text alone gives
    // no message box.
    other->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->hasFocus(); }));
    EXPECT_EQ(box->text().toStdString(), c.shownAfter);
    // Tests the first character: an empty message marks a value that must be accepted.
    if (*c.message) {
      ASSERT_EQ(prompter->Shown().size(), shownBefore + 1);
      EXPECT_EQ(prompter->Shown().back().text, c.message);
      EXPECT_EQ(prompter->Shown().back().style, automation::msgbox::kExclamation);
      // The message box said it; the box shows the fluidset's value again and nothing refuses it.
      EXPECT_EQ(probe.sStatus(), "Ready");
      EXPECT_EQ(Back(box), Normal(box));
    } else {
      EXPECT_EQ(prompter->Shown().size(), shownBefore);
      // The accepted values in the table all differ from what the fluidset holds, for instance 10
      // against 3, so the box keeps the colour of a change.
      EXPECT_EQ(Back(box), kChanged);
    }
  });
}

// The message boxes have their own wording, so the texts are not those of the live table. An
// outlet of 4 against the inlet of 3 is refused and goes back to 1. A temperature of -273.15 is
// refused by the limit of 0 °C, and -1e999 is reported as beyond range, not as too low.
INSTANTIATE_TEST_SUITE_P(
    Boxes, FinalCheckTest,
    ::testing::Values(
        FinalCase{"inlet too high", "txtPup", "12", "Pressure inlet cannot exceed 10 bar (a).", "3"},
        FinalCase{"inlet on the maximum", "txtPup", "10", "", "10"},
        FinalCase{"outlet above the inlet", "txtPdown", "4",
                  "Pressure inlet must be larger than pressure outlet.", "1"},
        FinalCase{"outlet equal to the inlet", "txtPdown", "3", "", "3"},
        FinalCase{"outlet zero", "txtPdown", "0", "", "0"},
        // One reason for one value: the limit that binds, not absolute zero besides.
        FinalCase{"below absolute zero", "txtTemperature", "-300", "Temperature must be 0 °C or above.",
                  "20"},
        FinalCase{"absolute zero itself", "txtTemperature", "-273.15", "Temperature must be 0 °C or above.",
                  "20"},
        // Read as 0, these would pass as 0 bar (a) and 0 °C and be written.
        FinalCase{"inlet no number", "txtPup", "abc", "Pressure inlet must be a number.", "3"},
        FinalCase{"outlet no number", "txtPdown", "abc", "Pressure outlet must be a number.", "1"},
        FinalCase{"outlet empty", "txtPdown", "", "Pressure outlet must be a number.", "1"},
        FinalCase{"temperature no number", "txtTemperature", "abc", "Temperature must be a number.", "20"},
        FinalCase{"temperature empty", "txtTemperature", "", "Temperature must be a number.", "20"},
        FinalCase{"temperature beyond range", "txtTemperature", "-1e999",
                  "Temperature -1e999 is a number beyond range.", "20"}));

// Opening the box's context menu (to paste) or going to another window leaves the half-typed value
// alone; moving on to another control checks it, once.
TEST_F(FluidsetEditorInputTest, AValueIsCheckedWhenTheFocusMovesOnNotWhenAMenuOpensOrTheWindowIsLeft) {
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    QLineEdit* box = probe.Box("txtPup");
    QLineEdit* other = probe.Box("txtKspeed");
    for (QLineEdit* open : {box, other}) open->setEnabled(true);
    box->setText("3");
    // Used twice, because the focus has to be brought back after the other window has taken the
    // activation.
    const auto focusBox = [&] {
      form.activateWindow();
      box->setFocus();
      return QTest::qWaitFor([&] { return box->hasFocus(); });
    };
    ASSERT_TRUE(focusBox());
    const std::size_t shownBefore = prompter->Shown().size();
    // Below the minimum of 0.8, so a check at the wrong moment would show itself by a message and
    // by the box going back to 3.
    box->setText("0.5");

    QMenu menu(&form);
    menu.addAction("Paste");
    // popup() returns at once, where exec() would hold the test in the menu. While the menu is
    // open the box gets a focus-out event, which must not count as leaving it.
    menu.popup(box->mapToGlobal(QPoint(0, box->height())));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == &menu; }));
    menu.close();
    QWidget elsewhere(&form, Qt::Window);  // a window the modal editor does not block
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return elsewhere.isActiveWindow(); }));
    EXPECT_EQ(prompter->Shown().size(), shownBefore);
    EXPECT_EQ(box->text().toStdString(), "0.5");

    // The half-typed 0.5 is still in the box when the user comes back.
    ASSERT_TRUE(focusBox());
    other->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->hasFocus(); }));
    // Exactly one more message than at the start: neither the menu nor the other window left a
    // second check behind.
    ASSERT_EQ(prompter->Shown().size(), shownBefore + 1);
    EXPECT_EQ(prompter->Shown().back().text, "Pressure inlet must be 0.8 bar (a) or above.");
    EXPECT_EQ(box->text().toStdString(), "3");
  });
}

// "&Calculate range" pressed while a box holds no number (its mnemonic, before the box is left):
// the conditions stay as they were.
TEST_F(FluidsetEditorInputTest, ApplyingABoxThatHoldsNoNumberRefusesItAndKeepsTheConditions) {
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    probe.Box("txtPup")->setText("3");
    probe.Box("txtPdown")->setText("abc");
    probe.Box("txtTemperature")->setText("");
    std::string sMsg;
    // Called directly with the focus never moved, so the check on leaving a box has not run and
    // the apply step has to find the bad boxes itself. It collects its reasons in sMsg, one line
    // per refused box, and puts the old values back.
    probe.ApplyConditions(sMsg);
    EXPECT_EQ(sMsg, "Pressure outlet must be a number.\r\nTemperature must be a number.");
    EXPECT_EQ(probe.Box("txtPdown")->text().toStdString(), "1");
    EXPECT_EQ(probe.Box("txtTemperature")->text().toStdString(), "20");
  });
  // Read after the editor has closed. The scratch slot keeps 1 and 20; had the text been read as
  // 0, it would show here.
  const KVNDataClassic::FluidSet& scratch = *data->aoFluidSets(9);
  EXPECT_EQ(scratch.dPdown, 1);
  EXPECT_EQ(scratch.dFluidTemp, 20);
}

TEST_F(FluidsetEditorInputTest, ApplyingOnlyANewOutletPressureLeavesMassFlowAlone) {
  // Gives the mass flow entry a density of 1.2 at 20 °C and 3 bar (a), a value to recognise later.
  // It is set before Open, which copies fluidset 5 into the scratch slot.
  data->aoFluidSets(5)->SetCapUnitType("Mass Flow", 1.2, 20, 3);
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    probe.Box("txtPup")->setText("3");
    // The one real change: the inlet of 3 and the temperature of 20 merely repeat what the
    // fluidset holds. The density belongs to inlet and temperature, so it has no reason to change.
    probe.Box("txtPdown")->setText("2");
    probe.Box("txtTemperature")->setText("20");
    std::string sMsg;
    probe.ApplyConditions(sMsg);
    EXPECT_EQ(sMsg, "");
  });
  const KVNDataClassic::FluidSet& scratch = *data->aoFluidSets(9);
  EXPECT_EQ(scratch.dPdown, 2);
  // Starts at 0, so that a lookup which fills in nothing cannot pass for the expected 1.2.
  double dens = 0;
  double t = 0;
  double p = 0;
  std::string w;
  scratch.GetCapUnitType("Mass Flow", dens, t, p, w);
  EXPECT_EQ(dens, 1.2);
  EXPECT_EQ(scratch.sInfo, "NQQQQQQQ");
}

// A typed speed, the text the box shows after Enter and the slider position that goes with it.
struct SpeedCase {
  const char* typed;
  const char* shown;
  double position;
};

void PrintTo(const SpeedCase& c, std::ostream* out) { *out << '"' << c.typed << '"'; }

class SpeedBoxTest : public FluidsetEditorInputTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedBoxTest, EnterClampsTheSpeedAndMovesTheSlider) {
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    QLineEdit* box = probe.Box("txtKspeed");
    // A disabled widget ignores key events, so Enter would have no effect.
    box->setEnabled(true);
    box->setText(GetParam().typed);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text().toStdString(), GetParam().shown);
    EXPECT_DOUBLE_EQ(probe.Slider("isldKspeed")->Position(), GetParam().position);
    // After Enter the cursor stands at the end of the text, also when the text was replaced by a
    // clamped or former value.
    EXPECT_EQ(box->cursorPosition(), box->text().size());
  });
}

// The slider runs from 0 to 2 on a logarithmic scale, speed = 5^(position - 1): 0.2 at 0, 1 at 1
// and 5 at 2. So 7 is clamped to 5.0 at position 2, and 0.1 to 0.2 at position 0. "fast" is no
// number and gives back the 1.0 held before.
INSTANTIATE_TEST_SUITE_P(Speeds, SpeedBoxTest,
                         ::testing::Values(SpeedCase{"7", "5.0", 2}, SpeedCase{"0.1", "0.2", 0},
                                           SpeedCase{"1", "1", 1}, SpeedCase{"fast", "1.0", 1}));

TEST_F(FluidsetEditorInputTest, SliderPositionsShowTheSpeedAndKeysMoveByTheirSteps) {
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    DoubleSlider* slider = probe.Slider("isldKspeed");
    // Position 1.5 gives 5^0.5, shown as 2.236 with three decimals.
    slider->SetPosition(1.5);
    EXPECT_EQ(probe.Box("txtKspeed")->text().toStdString(), "2.236");
    slider->setEnabled(true);
    // An arrow key moves by 0.1, from 1.5 to 1.4, and Page Down by 0.5, from 1.4 to 0.9. End goes
    // to the last position, 2, where the speed is 5.0.
    QTest::keyClick(slider, Qt::Key_Left);
    EXPECT_DOUBLE_EQ(slider->Position(), 1.4);
    QTest::keyClick(slider, Qt::Key_PageDown);
    EXPECT_DOUBLE_EQ(slider->Position(), 0.9);
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_EQ(probe.Box("txtKspeed")->text().toStdString(), "5.0");
  });
}

// The capacity and speed boxes say what they did with what was typed, as the condition boxes do: a
// message box and the status bar.
TEST_F(FluidsetEditorInputTest, TheCapacityAndSpeedBoxesSayWhatTheyDidWithWhatWasTyped) {
  struct Case {
    const char* sBox;
    const char* sTyped;
    const char* sShown;
    const char* sMessage;  // "" for a number taken as typed
  };
  // Numbers outside the range are set to its nearest end, with a message. Too many digits are
  // refused before the range is looked at: 80.1234567 goes back to 10 and is not set to 50, and
  // 7.1234 goes back to 1.0. 10.0004 has exactly the six significant digits allowed and is taken
  // as typed.
  std::vector<Case> cases{
      {"txtCapacity", "80", "50", "Full scale capacity 80 ln/min was set to the range's end 50 ln/min."},
      {"txtCapacity", "-5", "1", "Full scale capacity -5 ln/min was set to the range's start 1 ln/min."},
      {"txtCapacity", "20", "20", ""},
      // A number that is the capacity the instrument holds (10 ln/min) to every digit kept is that
      // capacity, and the box shows it so: nothing else would be written. One that differs in a
      // digit kept is another capacity, shown with that digit.
      {"txtCapacity", "10.00", "10", ""},
      {"txtCapacity", "10.0004", "10.0004", ""},
      {"txtKspeed", "7", "5.0", "Speed 7 was set to the range's end 5."},
      {"txtKspeed", "-5", "0.2", "Speed -5 was set to the range's start 0.2."},
      // The slider put at the speed shows it in its own digits.
      {"txtKspeed", "2", "2.0", ""},
      // One reason for one typed value.
      {"txtCapacity", "80.1234567", "10",
       "Full scale capacity 80.1234567 has more digits than the fluidset keeps: at most 6 significant "
       "digits."},
      {"txtKspeed", "7.1234", "1.0", "Speed 7.1234 has more digits than the box keeps: at most 3 decimals."}};
  // "nan" and "inf" are in the list because common number parsers accept them; here they are
  // refused like letters or an empty box.
  for (const char* sTyped : {"abc", "", "nan", "inf"}) {
    cases.push_back({"txtCapacity", sTyped, "10", "Full scale capacity must be a number."});
    cases.push_back({"txtKspeed", sTyped, "1.0", "Speed must be a number."});
  }
  // A number too large for the program is one all the same, and is refused as such.
  cases.push_back({"txtCapacity", "1e999", "10", "Full scale capacity 1e999 is a number beyond range."});
  // The minus sign makes no difference: the number counts as beyond range and is not set to the
  // range's start of 0.2.
  cases.push_back({"txtKspeed", "-1e999", "1.0", "Speed -1e999 is a number beyond range."});
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    // The messages in the table name this range, so it is fixed here.
    probe.SetCapacityRange(1, 50);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.sBox) + " \"" + c.sTyped + "\"");
      QLineEdit* box = probe.Box(c.sBox);
      box->setEnabled(true);
      // Enter on a good value makes it the one a refusal falls back to. Without this step each
      // case would fall back to the result of the case before it.
      box->setText(std::string(c.sBox) == "txtCapacity" ? "10" : "1.0");
      QTest::keyClick(box, Qt::Key_Return);
      // Clears the message of the previous case, so that the status checked below comes from this
      // one.
      probe.SetStatus("Ready");
      const std::size_t uShown = prompter->Shown().size();
      box->setText(c.sTyped);
      QTest::keyClick(box, Qt::Key_Return);
      EXPECT_EQ(box->text().toStdString(), c.sShown);
      if (*c.sMessage) {
        ASSERT_EQ(prompter->Shown().size(), uShown + 1);
        EXPECT_EQ(prompter->Shown().back().text, c.sMessage);
        EXPECT_EQ(probe.sStatus(), c.sMessage);
      } else {
        EXPECT_EQ(prompter->Shown().size(), uShown);
      }
    }
  });
}

// The refusal of a box gives way to the user's next action; "&Calculate range" stays closed while no
// box holds a changed value, also after a refused value was put back.
TEST_F(FluidsetEditorInputTest, ARefusalGivesWayToTheNextActionAndCalculateStaysClosedWhileNothingChanged) {
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    QLineEdit* temperature = probe.Box("txtTemperature");
    QLineEdit* outlet = probe.Box("txtPdown");
    QPushButton* calculate = probe.Button("cmdCalculate");
    for (QLineEdit* box : {temperature, outlet, probe.Box("txtPup")}) box->setEnabled(true);
    // Types key by key over the selected text, as a user does, so the live check sees the
    // intermediate values too; then the focus moves to the speed box, which runs the final check.
    const auto leave = [&](QLineEdit* box, const char* sText) {
      form.activateWindow();
      box->setFocus();
      EXPECT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
      box->selectAll();
      QTest::keyClicks(box, sText);
      probe.Box("txtKspeed")->setEnabled(true);
      probe.Box("txtKspeed")->setFocus();
      EXPECT_TRUE(QTest::qWaitFor([&] { return !box->hasFocus(); }));
    };
    // Typed one key at a time, "25" passes through a changed "2" before it is refused.
    leave(temperature, "250");
    // 250 is above the maximum of 70, so leaving the box brings back the 20 the fluidset holds.
    EXPECT_EQ(temperature->text().toStdString(), "20");
    // The message box said why; once the old value is back, no refusal stays on the status line.
    EXPECT_EQ(probe.sStatus(), "Ready");
    EXPECT_FALSE(calculate->isEnabled()) << "nothing changed once the old value is back";
    leave(temperature, "abc");
    EXPECT_EQ(prompter->Shown().back().text, "Temperature must be a number.");
    EXPECT_EQ(probe.sStatus(), "Ready");
    EXPECT_FALSE(calculate->isEnabled());
    // An accepted change, in contrast to the two refusals before it: the outlet keeps the 2 and
    // the range has to be calculated anew.
    leave(outlet, "2");
    EXPECT_EQ(probe.sStatus(), kCalculateRangeFirst) << "the changed value closes OK until calculated";
    EXPECT_TRUE(calculate->isEnabled());
    // No focus change follows, so the button has to close from the live comparison with the held
    // value of 1.
    outlet->setText("1");
    EXPECT_FALSE(calculate->isEnabled()) << "typed back to what the fluidset holds";
  });
}

// "&Calculate range" refuses a box without a number before it asks anything about the fluid at
// those conditions; the sealing check runs at the conditions typed once they pass.
TEST_F(FluidsetEditorInputTest, CalculateRangeChecksTheBoxesBeforeTheSealingMaterials) {
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    // Forgets what the load recorded, so the counts below start from zero.
    engine->calls.clear();
    probe.Box("txtTemperature")->setText("abc");
    // First run, with a box that holds no number: it ends at the refusal, before the sealing
    // check, and 20 is put back.
    probe.CalculateRange();
    EXPECT_EQ(prompter->Shown().back().text, "Temperature must be a number.");
    EXPECT_EQ(std::count_if(engine->calls.begin(), engine->calls.end(),
                            [](const std::string& call) { return call.starts_with("CheckSealing"); }),
              0);
    EXPECT_EQ(probe.Box("txtTemperature")->text().toStdString(), "20");
    // Second run, with a valid temperature: exactly one sealing check in both runs together, and
    // 30 reaches the scratch slot.
    probe.Box("txtTemperature")->setText("30");
    probe.CalculateRange();
    EXPECT_EQ(std::count_if(engine->calls.begin(), engine->calls.end(),
                            [](const std::string& call) { return call.starts_with("CheckSealing"); }),
              1);
  });
  EXPECT_EQ(data->aoFluidSets(9)->dFluidTemp, 30);
}

TEST_F(FluidsetEditorInputTest, CapacityAboveTheMaximumShowsTheMaximumAndLettersThePreviousValue) {
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    probe.SetCapacityRange(1, 50);
    QLineEdit* box = probe.Box("txtCapacity");
    box->setEnabled(true);
    box->setText("80");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text().toStdString(), "50");
    // The fallback is the last value accepted, by now the 50 set by the clamp, and not the
    // capacity the editor opened with.
    box->setText("abc");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text().toStdString(), "50");
    // The lower end works like the upper one: 0.5 lies below 1 and is set to it.
    box->setText("0.5");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text().toStdString(), "1");
  });
}

TEST_F(FluidsetEditorInputTest, ListsAppendWhatTheEngineLacksAndNoticeIt) {
  // A unit and a fluid missing from the engine's lists, while the engine names "Volume Flow" as
  // the unit's type, which its list lacks too. The editor still has to show what the instrument
  // holds.
  data->aoFluidSets(5)->sCapUnit = "mln/min";
  data->aoFluidSets(5)->sFluid = "CH4";
  engine->sUnitTypeOfUnit = "Volume Flow";
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    // The missing entry comes after the engine's own, so the positions of the known entries stay
    // as they are. The fluids below follow the same rule.
    EXPECT_EQ(probe.Entries("cboUnitType"),
              (std::vector<std::string>{"Mass Flow", "Normal Volume Flow", "Volume Flow"}));
    EXPECT_EQ(probe.Selected("cboUnitType"), "Volume Flow");
    EXPECT_EQ(probe.Selected("cboUnit"), "mln/min");
    EXPECT_EQ(probe.Entries("cboFluid"), (std::vector<std::string>{"AiR", "N2", "CH4"}));
    EXPECT_EQ(probe.Selected("cboFluid"), "CH4");
    EXPECT_EQ(probe.Kind(), "Fluidset set by customer");
  });
  // Searches all messages, because the notice need not be the last one. It is matched by its
  // beginning, so further text may follow.
  bool bNoticed = false;
  for (const automation::Prompt& prompt : prompter->Shown()) {
    bNoticed =
        bNoticed || prompt.text.rfind(
                        "The unit type in the instrument is not present in the Mervane database.\r\nWhen "
                        "accepting unit changes, returning to the current settings becomes impossible.\r\n"
                        "The unit in the instrument is not present in the Mervane database.",
                        0) == 0;
  }
  EXPECT_TRUE(bNoticed);
}

TEST_F(FluidsetEditorInputTest, AnotherUnitTypeSelectsItsFirstUnit) {
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    EXPECT_EQ(probe.Selected("cboUnit"), "ln/min");
    // Index 0 is "Mass Flow". The units ln/min had belonged to are replaced, so the selection has
    // to move to the first unit of the new list, g/h.
    probe.Combo("cboUnitType")->setCurrentIndex(0);
    EXPECT_EQ(probe.Entries("cboUnit"), (std::vector<std::string>{"g/h", "kg/h"}));
    EXPECT_EQ(probe.Selected("cboUnit"), "g/h");
  });
}

// A unit type whose first unit the engine cannot convert the capacity into: the error is shown, and
// OK stays closed, so that no capacity the program never converted can be written.
TEST_F(FluidsetEditorInputTest, AUnitTheCapacityCannotBeConvertedIntoIsShownAndClosesOk) {
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    // The starting point has to be a valid calculation; otherwise the closed OK button at the end
    // would say nothing about the failed conversion.
    ASSERT_TRUE(probe.bCalcValid()) << probe.sStatus();
    // The error is stored under the target unit, g/h, the first unit of the type selected next. It
    // is set after the load, which has to succeed.
    fluidConfig->convertCapacityErrors["g/h"] = "No conversion from ln/min to g/h";
    const std::size_t shownBefore = prompter->Shown().size();
    probe.Combo("cboUnitType")->setCurrentIndex(0);
    EXPECT_TRUE(form.grab().save(
        QString::fromStdString((testing::ScreenshotFolder() / "fluidset_editor_unit_refused.png").string())));
    // The selection stays on the refused unit, so the user sees which choice the error belongs to;
    // the safeguard is the closed OK button.
    EXPECT_EQ(probe.Selected("cboUnit"), "g/h");
    ASSERT_EQ(prompter->Shown().size(), shownBefore + 1);
    // Looks for the engine's text anywhere in the message, since the editor may put words of its
    // own around it.
    EXPECT_NE(prompter->Shown().back().text.find("No conversion from ln/min to g/h"), std::string::npos)
        << prompter->Shown().back().text;
    EXPECT_FALSE(probe.Button("cmdOK")->isEnabled());
    EXPECT_FALSE(probe.bCalcValid());
  });
}

TEST_F(FluidsetEditorInputTest, LeavingTheAddedFluidAnsweredNoAsksNothingAboutSeals) {
  // CH4 is not in the engine's list, so it is appended after AiR and N2 and treated as a custom
  // fluid.
  data->aoFluidSets(5)->sFluid = "CH4";
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    const std::size_t shownBefore = prompter->Shown().size();
    // Queued before the selection changes, because the question is asked while the new index is
    // being handled.
    prompter->Queue(automation::PromptAnswer::No);
    probe.Combo("cboFluid")->setCurrentIndex(1);
    // One question and no second one: No ends the change before the sealing check for N2, whose
    // absence is counted after closing.
    ASSERT_EQ(prompter->Shown().size(), shownBefore + 1);
    EXPECT_EQ(prompter->Shown().back().text.rfind("The current fluid (CH4) is a custom fluid.", 0), 0u);
    EXPECT_EQ(probe.Selected("cboFluid"), "CH4");
  });
  EXPECT_EQ(std::count(engine->calls.begin(), engine->calls.end(), "CheckSealingMaterialCompatibility N2"),
            0);
}

TEST_F(FluidsetEditorInputTest, PickingTheAddedFluidIsRefusedWithItsMessage) {
  data->aoFluidSets(5)->sFluid = "CH4";
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    // Yes lets the editor leave CH4 for N2, so that picking CH4 again at index 2 is a real change
    // of selection.
    prompter->Queue(automation::PromptAnswer::Yes);
    probe.Combo("cboFluid")->setCurrentIndex(1);
    ASSERT_EQ(probe.Selected("cboFluid"), "N2");
    probe.Combo("cboFluid")->setCurrentIndex(2);
    EXPECT_EQ(prompter->Shown().back().text,
              "The selected fluid is a custom added fluid.\r\nPlease go to the Advanced window to enter "
              "custom fluid "
              "data.");
    // Goes back to N2, the fluid accepted last, and not to the CH4 the editor opened with.
    EXPECT_EQ(probe.Selected("cboFluid"), "N2");
  });
}

TEST_F(FluidsetEditorInputTest, AFluidWithoutSealingDataAsksAndNoKeepsTheOldFluid) {
  // The engine has no sealing data for the fluid, so the editor cannot decide by itself and leaves
  // the decision to the user.
  engine->bKnownFluid = false;
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    prompter->Queue(automation::PromptAnswer::No);
    probe.Combo("cboFluid")->setCurrentIndex(1);
    EXPECT_EQ(prompter->Shown().back().text.rfind(
                  "The current fluid (N2) cannot be checked for it's compatibility", 0),
              0u);
    EXPECT_EQ(prompter->Shown().back().style, automation::msgbox::kYesNo | automation::msgbox::kExclamation);
    // Index 1 was N2; the answer No puts the selection back on AiR.
    EXPECT_EQ(probe.Selected("cboFluid"), "AiR");
  });
}

TEST_F(FluidsetEditorInputTest, EscapeIsCancelAndTheMnemonicsPressTheirButtons) {
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    // The shortcut of a disabled button does nothing, so the buttons are enabled whatever the load
    // left behind.
    for (const char* name : {"cmdCalculate", "cmdEditMix", "cmdAdvanced", "cmdCancel"}) {
      probe.Button(name)->setEnabled(true);
    }
    // A mnemonic is a shortcut of the active window: after a dialog has closed, the display
    // server gives the editor the activation back only some time later.
    const auto pressMnemonic = [&](Qt::Key key) {
      form.activateWindow();
      ASSERT_TRUE(QTest::qWaitFor([&] { return form.isActiveWindow(); }));
      QTest::keyClick(&form, key, Qt::AltModifier);
    };
    // The spies are set up before the keys are sent, so that no click is missed.
    QSignalSpy mixture(probe.Button("cmdEditMix"), &QPushButton::clicked);
    QSignalSpy advanced(probe.Button("cmdAdvanced"), &QPushButton::clicked);
    // A mnemonic presses its button as a click does, once the button has shown itself pressed;
    // each button opens its dialog, which the test closes again.
    testing::WhenModalDialogOfClassOpens<frmEditMix>([](frmEditMix& dialog) { dialog.reject(); });
    pressMnemonic(Qt::Key_M);
    EXPECT_TRUE(QTest::qWaitFor([&] { return mixture.count() == 1; }));
    // Arranged before the key press: the modal dialog runs its own event loop, and the closing has
    // to happen from inside it.
    testing::WhenModalDialogOfClassOpens<frmAdvanced>([](frmAdvanced& dialog) { dialog.reject(); });
    pressMnemonic(Qt::Key_A);
    EXPECT_TRUE(QTest::qWaitFor([&] { return advanced.count() == 1; }));
    // Calculating opens no dialog to wait for, so the sealing check recorded by the engine shows
    // that the button was pressed.
    pressMnemonic(Qt::Key_C);
    EXPECT_TRUE(QTest::qWaitFor([&] {
      return std::count(engine->calls.begin(), engine->calls.end(),
                        "CheckSealingMaterialCompatibility AiR") == 1;
    }));
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
  });
}

TEST_F(FluidsetEditorInputTest, ScreenshotsOfTheDemonstrationFluidsetAndOfARefusedBox) {
  data->oInstrData()->sSerialNr = "_DEMO";
  Open(0, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    EXPECT_TRUE(form.grab().save(
        QString::fromStdString((testing::ScreenshotFolder() / "fluidset_editor_demo.png").string())));
    QLineEdit* box = probe.Box("txtPup");
    box->setEnabled(true);
    box->setText("12");
    // There is no mouse resting on the box, so the tool tip is shown by hand with the text the
    // refusal gave it.
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), box->toolTip(), box);
    const QImage shot = form.grab().toImage();
    EXPECT_TRUE(shot.save(
        QString::fromStdString((testing::ScreenshotFolder() / "fluidset_editor_refused.png").string())));
    // A point near the left edge at half height, inside the frame, where the background is
    // visible. It is mapped to the form's coordinates because the picture is of the whole form.
    const QPoint inBox = box->mapTo(&form, QPoint(4, box->height() / 2));
    // The grabbed image is in device pixels, so the position is multiplied by the pixel ratio; on
    // a scaled display the unscaled point would hit another place.
    EXPECT_EQ(shot.pixelColor(inBox * shot.devicePixelRatio()), kRefused);
    QLabel* demo = probe.Label("lblDemo");
    ASSERT_TRUE(demo->isVisible());
    const QPoint inDemo = demo->mapTo(&form, QPoint(3, 3));
    EXPECT_EQ(shot.pixelColor(inDemo * shot.devicePixelRatio()),
              demo->palette().color(QPalette::ToolTipBase));
  });
}

// A factory fluidset's conditions cannot be changed: their boxes are drawn as closed boxes, and a
// click on one leaves the focus where it was.
TEST_F(FluidsetEditorInputTest, ConditionBoxesThatCannotBeChangedLookClosedAndTakeNoFocus) {
  Open(0, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    // The capacity box takes the focus first, so that a click which wrongly moves it can be
    // noticed.
    QLineEdit* capacity = probe.Box("txtCapacity");
    form.activateWindow();
    capacity->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return capacity->hasFocus(); }));
    const QImage shot = form.grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString(
        (testing::ScreenshotFolder() / "fluidset_editor_factory_conditions.png").string())));
    // The application's palette gives the expected colours of a disabled box, so the test does not
    // depend on a particular theme.
    const QPalette closed = QApplication::palette();
    for (const char* sBox : {"txtPup", "txtPdown", "txtTemperature"}) {
      SCOPED_TRACE(sBox);
      QLineEdit* box = probe.Box(sBox);
      EXPECT_FALSE(box->isEnabled());
      const QPoint inBox = box->mapTo(&form, QPoint(4, box->height() / 2));
      // Checks the pixel actually drawn and not just the palette entry, since a style could paint
      // something else.
      EXPECT_EQ(shot.pixelColor(inBox * shot.devicePixelRatio()),
                closed.color(QPalette::Disabled, QPalette::Base));
      // Guards the check above: were the disabled and the active background the same colour, a box
      // drawn as open would pass as well.
      EXPECT_NE(closed.color(QPalette::Disabled, QPalette::Base),
                closed.color(QPalette::Active, QPalette::Base));
      EXPECT_EQ(box->palette().color(QPalette::Disabled, QPalette::Text),
                closed.color(QPalette::Disabled, QPalette::Text));
      // Disabled boxes take no focus from a click; hasFocus is checked on the clicked box itself.
      QTest::mouseClick(box, Qt::LeftButton);
      EXPECT_FALSE(box->hasFocus());
    }
  });
}

TEST_F(FluidsetEditorTest, AnExistingFluidsetLoadsToItsEndAndShowsItsCapacityRange) {
  // The checks inside the callback count only if it runs. An editor that closed during the load
  // would skip them silently, so the flag is checked afterwards.
  bool bOpen = false;
  Open(5, [&](frmEditFluidset& form) {
    bOpen = true;
    frmEditFluidsetProbe probe(form);
    EXPECT_EQ(probe.Label("lblCapMin")->text().toStdString(), "1");
    EXPECT_EQ(probe.Label("lblCapMax")->text().toStdString(), "50");
    EXPECT_EQ(probe.Label("lblCapRange")->text().toStdString(),
              "Full scale capacity range: 1 - 50 ln/min Air");
    for (const char* sMark : {"lineMinMax", "isldCapacity", "lblCapMin", "lblCapMax", "iGaugeSensor"}) {
      EXPECT_TRUE(probe.bMarksShown(sMark)) << sMark;
    }
    // The sensor gauge is among the marks shown above, the valve gauge is not: each has its own
    // visibility.
    EXPECT_FALSE(probe.bMarksShown("iGaugeValve"));
    EXPECT_TRUE(form.grab().save(
        QString::fromStdString((testing::ScreenshotFolder() / "fluidset_editor_ranges.png").string())));
  });
  EXPECT_TRUE(bOpen);
  // A good load shows no message at all.
  EXPECT_TRUE(prompter->Shown().empty());
  // The capacities are asked for slot 9 and not for 5: the range is worked out on the scratch
  // copy, in the unit of the fluidset.
  EXPECT_NE(
      std::find(fluidConfig->calls.begin(), fluidConfig->calls.end(), "GetSensorValveCapacities 9 ln/min"),
      fluidConfig->calls.end());
}

}  // namespace
}  // namespace Mervane
