// The fluidset editor's custom fluid and mixture buttons against the recording engines: what the
// dialogs get, how the fluid list follows a name the user accepted, the recalculation with its
// report, a dialog closed without OK, a click while busy, and a screenshot after a mixture. Also
// Cancel in every dialog with boxes checked on leaving (the editor, the capacity editor, the custom
// fluid dialog and the mixture editor).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/frm_advanced.h"
#include "app/frm_edit_capacity.h"
#include "app/frm_edit_mix.h"
#include "app/frm_fluidset_editor.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/mixture_rows.h"
#include "tests/app/modal_dialog_driver.h"
#include "tests/app/screenshot_folder.h"

namespace Mervane {
namespace {

using testing::FillMixtureRow;

constexpr std::int32_t kEditedSlot = 5;
constexpr std::int32_t kDialogScratchSlot = 9;

// Gives a custom fluid: a name, and for a name the list lacks every property.
void EnterCustomFluid(frmAdvanced& dialog, const std::string& sName, bool bAllProperties) {
  dialog.Box("txtFluid")->setText(QString::fromStdString(sName));
  if (bAllProperties) {
    dialog.Box("txtDensityNormal")->setText("1.25");
    dialog.Box("txtHeatCapacity")->setText("1040");
    dialog.Box("txtViscosity")->setText("1.8E-05");
    dialog.Box("txtThermalConductivity")->setText("0.026");
  }
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
}

void EnterHalfAndHalf(frmEditMix& dialog) {
  dialog.FractionTypeOption(MixFractionType::kMass)->setChecked(true);
  FillMixtureRow(dialog, 0, "50", "N2");
  FillMixtureRow(dialog, 1, "50", "AiR");
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
}

class FluidDialogsTest : public FluidsetEditorTest {
 protected:
  FluidDialogsTest() {
    // Both engines list the same fluids, in the list's own spelling.
    fluidConfig->fluids.asFluids = {"AiR", "N2"};
    auto fs = data->aoFluidSets(kEditedSlot);
    fs->SetCapUnitType("Mass Flow", 3.5, 20, 3);
    fs->SetCapUnitType("Custom Volume Flow", 1.2, 20, 1.01325);
    fs->SetCapUnitType("Normal Volume Flow", 1.29, 0, 1.01325);
    fs->SetCapUnitType("Standard Volume Flow", 1.2, 20, 1.01325);
  }

  std::size_t Conversions() const {
    return static_cast<std::size_t>(
        std::count_if(fluidConfig->calls.begin(), fluidConfig->calls.end(),
                      [](const std::string& call) { return call.rfind("ConvertFluidset", 0) == 0; }));
  }
  std::string LastConversion() const {
    for (auto call = fluidConfig->calls.rbegin(); call != fluidConfig->calls.rend(); ++call) {
      if (call->rfind("ConvertFluidset", 0) == 0) return *call;
    }
    return "";
  }
  std::string ScratchFluid() const { return data->aoFluidSets(kDialogScratchSlot)->sFluid; }
};

struct AcceptedNameCase {
  const char* sName;
  const char* sStored;
  const char* sTyped;
  bool bAllProperties;
  std::vector<std::string> entries;
  const char* sSelected;
  const char* sScratchFluid;
  const char* sConverted;
};

void PrintTo(const AcceptedNameCase& c, std::ostream* out) { *out << c.sName; }

class AcceptedNameTest : public FluidDialogsTest, public ::testing::WithParamInterface<AcceptedNameCase> {};

TEST_P(AcceptedNameTest, TheListFollowsTheAcceptedNameAndTheFluidsetIsRecalculated) {
  const AcceptedNameCase& c = GetParam();
  data->aoFluidSets(kEditedSlot)->sFluid = std::string(c.sStored);
  Open(kEditedSlot, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    const std::size_t iBefore = Conversions();
    testing::WhenModalDialogOfClassOpens<frmAdvanced>(
        [&](frmAdvanced& dialog) { EnterCustomFluid(dialog, c.sTyped, c.bAllProperties); });
    QTest::mouseClick(probe.Button("cmdAdvanced"), Qt::LeftButton);
    EXPECT_EQ(probe.Entries("cboFluid"), c.entries);
    EXPECT_EQ(probe.Selected("cboFluid"), c.sSelected);
    EXPECT_EQ(ScratchFluid(), c.sScratchFluid);
    EXPECT_EQ(Conversions(), iBefore + 1);
    EXPECT_EQ(LastConversion(), std::string("ConvertFluidset 8 9 ") + c.sConverted + " ln/min");
  });
  EXPECT_FALSE(bClosed);
}

// Blanks around a name make it one the dialog's list lacks, but the same fluid for the editor.
INSTANTIATE_TEST_SUITE_P(
    Names, AcceptedNameTest,
    ::testing::Values(
        AcceptedNameCase{
            "the same name in another case", "Air", "aIR", false, {"AiR", "N2"}, "AiR", "aIR", "Air"},
        AcceptedNameCase{
            "the same name with blanks", "Air", " Air ", true, {"AiR", "N2"}, "AiR", " Air ", "Air"},
        AcceptedNameCase{
            "a listed name typed in another case", "MYGAS", "n2", false, {"AiR", "N2"}, "N2", "N2", "N2"},
        AcceptedNameCase{"a new name",
                         "MYGAS",
                         "OTHERGAS",
                         true,
                         {"AiR", "N2", "OTHERGAS"},
                         "OTHERGAS",
                         "OTHERGAS",
                         "OTHERGAS"},
        AcceptedNameCase{"a new name for a listed fluid",
                         "Air",
                         "MYGAS",
                         true,
                         {"AiR", "N2", "MYGAS"},
                         "MYGAS",
                         "MYGAS",
                         "MYGAS"}));

// The recalculation after an accepted dialog reports what it found.
TEST_F(FluidDialogsTest, TheRecalculationReportsItsWarning) {
  Open(kEditedSlot, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    fluidConfig->sDiagnostic = "Sensor signal below its range";
    testing::WhenModalDialogOfClassOpens<frmAdvanced>(
        [&](frmAdvanced& dialog) { EnterCustomFluid(dialog, "n2", false); });
    QTest::mouseClick(probe.Button("cmdAdvanced"), Qt::LeftButton);
    EXPECT_EQ(probe.sStatus(), "Sensor signal below its range");
    EXPECT_EQ(probe.Label("lblDiagnostic")->text().toStdString(), "Sensor signal below its range");
  });
}

// A recalculation after an accepted dialog asks for the whole fluidset to be written: OK then
// writes it whole, also for a configured fluidset whose capacity and speed are unchanged.
TEST_F(FluidDialogsTest, OkAfterAnAcceptedDialogWritesTheWholeFluidset) {
  Open(kEditedSlot, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    testing::WhenModalDialogOfClassOpens<frmEditMix>([](frmEditMix& dialog) { EnterHalfAndHalf(dialog); });
    QTest::mouseClick(probe.Button("cmdEditMix"), Qt::LeftButton);
    QTest::mouseClick(probe.Button("cmdOK"), Qt::LeftButton);
  });
  EXPECT_EQ(std::count(fluidConfig->calls.begin(), fluidConfig->calls.end(), "WriteFluidset 5"), 1);
  EXPECT_EQ(std::count(fluidConfig->calls.begin(), fluidConfig->calls.end(), "WriteFluidsetBasic 5"), 0);
  EXPECT_EQ(data->aoFluidSets(kEditedSlot)->sFluid, "Mix");
}

// The dialog opens over the editor on the scratch slot, with the scratch fluidset's letters as the
// old ones, the editor's limits and the main window's choice to offer the fluid-data paste.
TEST_F(FluidDialogsTest, TheCustomFluidDialogGetsTheScratchSlotItsLettersAndTheLimits) {
  bShowQuibro = true;
  Open(kEditedSlot, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    data->aoFluidSets(kDialogScratchSlot)->sInfo = std::string("QIIICIII");
    testing::WhenModalDialogOfClassOpens<frmAdvanced>([&](frmAdvanced& dialog) {
      EXPECT_EQ(dialog.parentWidget(), &form);
      EXPECT_EQ(dialog.lFluidsetIndex(), kDialogScratchSlot);
      EXPECT_EQ(dialog.Box("txtFluid")->text().toStdString(), "Air");
      EXPECT_TRUE(dialog.PasteButton()->isVisible());
      // 70 °C is the highest temperature the editor allows for this instrument.
      dialog.Box("txtTemperature")->setText("71");
      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
      ASSERT_TRUE(dialog.isVisible());
      EXPECT_FALSE(dialog.OkButton()->isEnabled());
      EXPECT_EQ(dialog.Label("lblReason")->text().toStdString(), "Temperature cannot exceed 70 °C.");
      // A changed temperature keeps letter 5 of the old letters.
      dialog.Box("txtTemperature")->setText("25");
      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    QTest::mouseClick(probe.Button("cmdAdvanced"), Qt::LeftButton);
    EXPECT_EQ(data->aoFluidSets(kDialogScratchSlot)->sInfo, "NIIICIII");
    EXPECT_EQ(data->aoFluidSets(kDialogScratchSlot)->dFluidTemp, 25);
  });
}

TEST_F(FluidDialogsTest, AnAcceptedMixtureBecomesTheAddedEntryAndAnotherFluidAsksFirst) {
  Open(kEditedSlot, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    const std::size_t iBefore = Conversions();
    testing::WhenModalDialogOfClassOpens<frmEditMix>([&](frmEditMix& dialog) {
      EXPECT_EQ(dialog.lFluidsetIndex(), kDialogScratchSlot);
      EnterHalfAndHalf(dialog);
    });
    QTest::mouseClick(probe.Button("cmdEditMix"), Qt::LeftButton);
    EXPECT_EQ(probe.Entries("cboFluid"), (std::vector<std::string>{"AiR", "N2", "Mix"}));
    EXPECT_EQ(probe.Selected("cboFluid"), "Mix");
    EXPECT_EQ(ScratchFluid(), "Mix");
    EXPECT_EQ(Conversions(), iBefore + 1);
    EXPECT_EQ(LastConversion(), "ConvertFluidset 8 9 Mix ln/min");
    // The conditions of an added fluid are given in its own dialog, not in the editor.
    EXPECT_FALSE(probe.Box("txtPup")->isEnabled());
    const QImage shot = form.grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString(
        (testing::ScreenshotFolder() / "frmEditFluidset-after-mixture.png").string())));

    // Leaving the mixture for a listed fluid asks first; No keeps the mixture selected.
    const std::size_t iShown = prompter->Shown().size();
    prompter->Queue(automation::PromptAnswer::No);
    probe.Combo("cboFluid")->setCurrentIndex(1);
    ASSERT_EQ(prompter->Shown().size(), iShown + 1);
    EXPECT_NE(prompter->Shown().back().text.find("The current fluid (Mix) is a custom fluid."),
              std::string::npos);
    EXPECT_EQ(probe.Selected("cboFluid"), "Mix");
    EXPECT_EQ(Conversions(), iBefore + 1);
  });
}

TEST_F(FluidDialogsTest, ARefusedChoiceAfterAnAcceptedDialogGoesBackToTheFluidItSelected) {
  data->aoFluidSets(kEditedSlot)->sFluid = std::string("MYGAS");
  Open(kEditedSlot, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    testing::WhenModalDialogOfClassOpens<frmAdvanced>(
        [&](frmAdvanced& dialog) { EnterCustomFluid(dialog, "n2", false); });
    QTest::mouseClick(probe.Button("cmdAdvanced"), Qt::LeftButton);
    ASSERT_EQ(probe.Selected("cboFluid"), "N2");
    // A fluid the sealing data do not know, and the user does not go on.
    engine->bKnownFluid = false;
    prompter->Queue(automation::PromptAnswer::No);
    probe.Combo("cboFluid")->setCurrentIndex(0);
    EXPECT_EQ(probe.Selected("cboFluid"), "N2");
  });
}

// Each dialog closed without OK: the editor's list, its fluidset and its calculation stay as they
// were.
TEST_F(FluidDialogsTest, ADialogClosedWithoutOkChangesNothingAndCalculatesNothing) {
  data->aoFluidSets(kEditedSlot)->sFluid = std::string("MYGAS");
  Open(kEditedSlot, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    const std::size_t iBefore = Conversions();
    const auto entries = probe.Entries("cboFluid");
    testing::WhenModalDialogOfClassOpens<frmAdvanced>([&](frmAdvanced& dialog) {
      dialog.Box("txtFluid")->setText("N2");
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QTest::mouseClick(probe.Button("cmdAdvanced"), Qt::LeftButton);
    testing::WhenModalDialogOfClassOpens<frmEditMix>([&](frmEditMix& dialog) {
      dialog.FractionTypeOption(MixFractionType::kMass)->setChecked(true);
      dialog.FractionBox(0)->setText("100");
      dialog.close();
    });
    QTest::mouseClick(probe.Button("cmdEditMix"), Qt::LeftButton);
    EXPECT_EQ(probe.Entries("cboFluid"), entries);
    EXPECT_EQ(probe.Selected("cboFluid"), "MYGAS");
    EXPECT_EQ(ScratchFluid(), "MYGAS");
    EXPECT_EQ(Conversions(), iBefore);
    EXPECT_TRUE(probe.Button("cmdAdvanced")->isEnabled());
  });
}

TEST_F(FluidDialogsTest, AClickWhileTheEditorIsBusyOpensNoDialog) {
  Open(kEditedSlot, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    const std::size_t iBefore = Conversions();
    probe.SetBusy(true);
    for (const char* sButton : {"cmdAdvanced", "cmdEditMix"}) {
      QTest::mouseClick(probe.Button(sButton), Qt::LeftButton);
      EXPECT_EQ(QApplication::activeModalWidget(), &form) << sButton;
    }
    probe.SetBusy(false);
    EXPECT_EQ(Conversions(), iBefore);
  });
}

struct OfferCase {
  const char* sName;
  const char* sModel;
  std::int32_t lFormulaType;
  bool bAdvanced;
  bool bMixture;
};

// The family's instruments offer both dialogs; others offer the mixture only for a fluidset they
// convert themselves, and the demonstration instrument offers neither.
TEST_F(FluidDialogsTest, TheFamilysInstrumentsOfferBothDialogs) {
  for (const OfferCase& c :
       {OfferCase{"family", "ZJ-E6CV ", 3, true, true},
        OfferCase{"demonstration model", "Z-645KR-5X4-UJQ-66-R", 11, false, false},
        OfferCase{"converting itself", "Z-645KR-5X4-UJQ-66-R", 0x8000 | 3, false, true}}) {
    data->oInstrData()->sKVNModel = std::string(c.sModel);
    data->aoFluidSets(kEditedSlot)->lFormulaType = c.lFormulaType;
    Open(kEditedSlot, [&](frmEditFluidset& form) {
      frmEditFluidsetProbe probe(form);
      EXPECT_EQ(probe.Button("cmdAdvanced")->isEnabled(), c.bAdvanced) << c.sName;
      EXPECT_EQ(probe.Button("cmdEditMix")->isEnabled(), c.bMixture) << c.sName;
    });
  }
}

// The mixture editor checks each fluid through the editor's engine at the scratch fluidset's
// conditions; a fluid the sealing data refuse is reported once and keeps OK disabled.
TEST_F(FluidDialogsTest, TheMixtureEditorChecksTheSealsThroughTheEditorsEngine) {
  const std::string sIncompatible = "The current fluid (N2) (at actual conditions) is incompatible.";
  fluidConfig->fluids.incompatible["N2"] = sIncompatible;
  Open(kEditedSlot, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    const std::size_t iBefore = Conversions();
    testing::WhenModalDialogOfClassOpens<frmEditMix>([&](frmEditMix& dialog) {
      dialog.FractionTypeOption(MixFractionType::kMass)->setChecked(true);
      FillMixtureRow(dialog, 0, "50", "N2");
      // Typing in another row runs the checks again, but the message is not shown again.
      dialog.FractionBox(1)->setText("5");
      FillMixtureRow(dialog, 1, "50", "AiR");
      EXPECT_FALSE(dialog.OkButton()->isEnabled());
      QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
    QTest::mouseClick(probe.Button("cmdEditMix"), Qt::LeftButton);
    EXPECT_EQ(std::count_if(prompter->Shown().begin(), prompter->Shown().end(),
                            [&](const automation::Prompt& prompt) { return prompt.text == sIncompatible; }),
              1);
    EXPECT_NE(std::find(fluidConfig->fluids.calls.begin(), fluidConfig->fluids.calls.end(),
                        "CheckSealingMaterialCompatibility N2 20.000000 3.000000"),
              fluidConfig->fluids.calls.end());
    EXPECT_EQ(ScratchFluid(), "Air");
    EXPECT_EQ(Conversions(), iBefore);
  });
}

// For a fluidset the instrument converts itself, a mixture is not a custom fluid that only its own
// dialog can give back: another listed fluid is taken without the question.
TEST_F(FluidDialogsTest, AMixtureTheInstrumentConvertsIsLeftWithoutTheCustomFluidQuestion) {
  data->aoFluidSets(kEditedSlot)->lFormulaType = 0x8000 | 3;
  Open(kEditedSlot, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    testing::WhenModalDialogOfClassOpens<frmEditMix>([](frmEditMix& dialog) { EnterHalfAndHalf(dialog); });
    QTest::mouseClick(probe.Button("cmdEditMix"), Qt::LeftButton);
    ASSERT_EQ(probe.Selected("cboFluid"), "Mix");
    const std::size_t iShown = prompter->Shown().size();
    probe.Combo("cboFluid")->setCurrentIndex(1);
    EXPECT_EQ(prompter->Shown().size(), iShown);
    EXPECT_EQ(probe.Selected("cboFluid"), "N2");
    EXPECT_EQ(LastConversion(), "ConvertFluidset 8 9 N2 ln/min");
  });
}

enum class Window { kEditor, kCapacityEditor, kCustomFluid, kMixture };
enum class Leaving { kCancelClicked, kClosed };

struct CancelCase {
  const char* sName;
  Window window;
  const char* sBox;
  const char* sTyped;
  Leaving leaving;
};

void PrintTo(const CancelCase& c, std::ostream* out) { *out << c.sName; }

class CancelTest : public FluidDialogsTest, public ::testing::WithParamInterface<CancelCase> {
 protected:
  // Types into the box as the user does, then leaves the window by Cancel or its close: the window
  // closes without a word about the typed value, which will never be used.
  void TypeAndLeave(QDialog& window, QLineEdit* box, QPushButton* cancel) {
    const CancelCase& c = GetParam();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << c.sName;
    box->setEnabled(true);
    box->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); })) << c.sName;
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, c.sTyped);
    const std::size_t uShown = prompter->Shown().size();
    const std::size_t uConversions = Conversions();
    if (c.leaving == Leaving::kCancelClicked) {
      QTest::mouseClick(cancel, Qt::LeftButton);
    } else {
      window.close();
    }
    std::string sShown;
    for (std::size_t i = uShown; i < prompter->Shown().size(); ++i) sShown += prompter->Shown()[i].text + "|";
    EXPECT_EQ(sShown, "") << c.sName;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); })) << c.sName;
    EXPECT_EQ(window.result(), QDialog::Rejected) << c.sName;
    EXPECT_EQ(Conversions(), uConversions) << c.sName << ": nothing calculated";
  }
};

TEST_P(CancelTest, CancelAfterTypingInABoxCancelsWithoutAMessageAboutTheValue) {
  const CancelCase& c = GetParam();
  if (c.window == Window::kCapacityEditor) {
    EditorHandOver handOver;
    handOver.oData = data;
    handOver.oFluidConfig = fluidConfig;
    handOver.lFluidsetIndex = kEditedSlot;
    frmEditCapacity editor(handOver);
    editor.show();
    TypeAndLeave(editor, editor.CapacityBox(), editor.CancelButton());
  } else {
    Open(kEditedSlot, [&](frmEditFluidset& form) {
      frmEditFluidsetProbe probe(form);
      if (c.window == Window::kEditor) {
        TypeAndLeave(form, probe.Box(c.sBox), probe.Button("cmdCancel"));
      } else if (c.window == Window::kCustomFluid) {
        testing::WhenModalDialogOfClassOpens<frmAdvanced>(
            [&](frmAdvanced& dialog) { TypeAndLeave(dialog, dialog.Box(c.sBox), dialog.CancelButton()); });
        QTest::mouseClick(probe.Button("cmdAdvanced"), Qt::LeftButton);
      } else {
        testing::WhenModalDialogOfClassOpens<frmEditMix>([&](frmEditMix& dialog) {
          dialog.FractionTypeOption(MixFractionType::kMass)->setChecked(true);
          FillMixtureRow(dialog, 0, "50", "N2");
          TypeAndLeave(dialog, dialog.FractionBox(0), dialog.CancelButton());
        });
        QTest::mouseClick(probe.Button("cmdEditMix"), Qt::LeftButton);
      }
    });
  }
  EXPECT_EQ(data->aoFluidSets(kEditedSlot)->dCapacity, 10);
}

// The editor's range is 1 to 50 ln/min; the capacity editor's too.
INSTANTIATE_TEST_SUITE_P(
    Boxes, CancelTest,
    ::testing::Values(
        CancelCase{"editor capacity beyond the range", Window::kEditor, "txtCapacity", "5000",
                   Leaving::kCancelClicked},
        CancelCase{"editor capacity no number", Window::kEditor, "txtCapacity", "abc",
                   Leaving::kCancelClicked},
        CancelCase{"editor speed no number", Window::kEditor, "txtKspeed", "abc", Leaving::kCancelClicked},
        CancelCase{"editor inlet no number", Window::kEditor, "txtPup", "abc", Leaving::kCancelClicked},
        CancelCase{"editor temperature changed", Window::kEditor, "txtTemperature", "25",
                   Leaving::kCancelClicked},
        CancelCase{"editor capacity closed", Window::kEditor, "txtCapacity", "5000", Leaving::kClosed},
        CancelCase{"capacity editor beyond the range", Window::kCapacityEditor, "txtCapacity", "5000",
                   Leaving::kCancelClicked},
        CancelCase{"capacity editor no number", Window::kCapacityEditor, "txtCapacity", "abc",
                   Leaving::kCancelClicked},
        CancelCase{"capacity editor closed", Window::kCapacityEditor, "txtCapacity", "abc", Leaving::kClosed},
        CancelCase{"custom fluid temperature no number", Window::kCustomFluid, "txtDensityCustomTemp", "abc",
                   Leaving::kCancelClicked},
        CancelCase{"mixture fraction no number", Window::kMixture, "", "abc", Leaving::kCancelClicked},
        CancelCase{"mixture fraction zero", Window::kMixture, "", "0", Leaving::kCancelClicked}));

// Cancel pressed but not released on it leaves the window open: the box left for it is checked once
// the focus moves on to another control, and not when it comes back to that box.
TEST_F(FluidDialogsTest, ABoxLeftForACancelThatDidNotCloseIsCheckedWhenTheFocusMovesOn) {
  Open(kEditedSlot, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    QLineEdit* box = probe.Box("txtCapacity");
    QPushButton* cancel = probe.Button("cmdCancel");
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const auto moveFocus = [](QWidget* to) {
      to->setFocus(Qt::MouseFocusReason);
      return QTest::qWaitFor([&] { return to->hasFocus(); });
    };
    ASSERT_TRUE(moveFocus(box));
    box->setText("abc");
    const std::size_t uShown = prompter->Shown().size();
    ASSERT_TRUE(moveFocus(cancel));
    ASSERT_TRUE(moveFocus(box));
    EXPECT_EQ(prompter->Shown().size(), uShown) << "back in the box, still typing";
    ASSERT_TRUE(moveFocus(cancel));
    ASSERT_TRUE(moveFocus(probe.Box("txtKspeed")));
    ASSERT_EQ(prompter->Shown().size(), uShown + 1);
    EXPECT_EQ(prompter->Shown().back().text, "Full scale capacity must be a number.");
    EXPECT_EQ(box->text().toStdString(), "10");
  });
}

}  // namespace
}  // namespace Mervane
