// The mixture editor in a real display server: the stored mixture shown through the same handling
// as typing, the rows enabled one after another, the total and its colour, the volume conditions,
// the sealing check's message, OK's write, Cancel, the keyboard and screenshots.
#include "app/frm_edit_mix.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "automation/bindings.h"
#include "automation/headless_prompter.h"
#include "automation/regional_settings.h"
#include "automation/scripted_prompter.h"
#include "datamodel/mix.h"
#include "datamodel/mix_component.h"
#include "tests/app/mixture_rows.h"
#include "tests/app/owner_at_screen_top.h"
#include "tests/app/recording_fluid_list.h"
#include "tests/app/screenshot_folder.h"

namespace Mervane {
namespace {

using testing::FillMixtureRow;

// OK leaves the dialog's lFluidsetIndex at -1, while Cancel or a closed OK leaves it at this slot,
// so the tests compare against this number to tell whether a mixture was written.
constexpr std::int32_t kMixScratchSlot = 9;
// The tests step just past the second and third values: -11 °C is refused against the minimum of
// -10, and 11 bar against the maximum of 10. The fixture's own 25 °C and 3 bar are accepted.
const InstrumentLimits kLimits{70, -10, 10, 1};

// GoogleTest builds a new fixture for each test, but a test that opens several dialogs in a loop
// shares one record between them. What OK writes in one pass is what the next pass opens with,
// unless the test resets it.
class EditMixTest : public ::testing::Test {
 protected:
  // Sets the starting point the tests measure from: pure N2 at 25 °C and 3 bar with an empty
  // mixture. After Cancel or a refused OK, sFluid must still read N2.
  EditMixTest() {
    // Numbers are typed and compared as text, such as "33.4" and "1.01325", so the separators are
    // fixed here and don't depend on the settings of the machine running the tests.
    automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","});
    // fs shares the slot that the dialog is given by index, so a test stores through it before
    // Open and reads the result through it after OK.
    fs = data->aoFluidSets(kMixScratchSlot);
    fs->sFluid = std::string("N2");
    fs->dFluidTemp = 25;
    fs->dPup = 3;
    fs->oMix()->Clear();
  }
  // The override is set through a static call and would outlast this fixture, so it is taken back
  // for whatever runs next in the process.
  ~EditMixTest() override { automation::RegionalSettings::OverrideUser(std::nullopt); }

  // Gives the dialog its data, fluid list, slot and limits before showing it. A stored mixture has
  // to be in fs before this call. The caller owns the dialog, which is why result() and
  // lFluidsetIndex() can still be read after OK or Cancel has closed it.
  std::unique_ptr<frmEditMix> Open() {
    auto dialog = std::make_unique<frmEditMix>();
    dialog->ClassInitialize(nullptr);
    dialog->oData(data);
    dialog->oFluidConfig(fluids);
    dialog->lFluidsetIndex(kMixScratchSlot);
    dialog->Limits(kLimits);
    dialog->show();
    dialog->activateWindow();
    // Focus and key events depend on an active window. ASSERT cannot be used in a function that
    // returns a value, so a timeout is recorded as a failure and the dialog is still returned.
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    return dialog;
  }

  // Takes the fraction box as the sign for its whole row. The array starts all false, so a
  // value-initialised array in a comparison means that no row is enabled.
  static std::array<bool, kMixtureRows> RowsEnabled(const frmEditMix& dialog) {
    std::array<bool, kMixtureRows> enabled{};
    for (int i = 0; i < kMixtureRows; ++i) enabled[i] = dialog.FractionBox(i)->isEnabled();
    return enabled;
  }

  std::shared_ptr<KVNDataClassic::Data> data = std::make_shared<KVNDataClassic::Data>();
  std::shared_ptr<KVNDataClassic::FluidSet> fs;
  // Stands in for the real fluid list: it records the calls made to it in order, and a fluid
  // entered in its incompatible map is refused with the message stored there.
  std::shared_ptr<testing::RecordingFluidList> fluids = std::make_shared<testing::RecordingFluidList>();
  std::shared_ptr<automation::ScriptedPrompter> prompter = std::make_shared<automation::ScriptedPrompter>();
  // Declared after prompter because members are initialised in declaration order and this one is
  // built from it. Destruction runs in reverse, so the binding ends before the fixture lets go of
  // the prompter.
  automation::ScopedBinding<automation::Prompter> promptBinding{prompter};
};

// A stored mixture shows its volume conditions (normal pressure for two zeros), and a mixture
// stored without them (the cleared record's -1 °C and -1 bar (a)) says so in words; a fluidset
// without a mixture opens at its own conditions.
TEST_F(EditMixTest, StoredConditionsShowAsStoredExceptTwoZerosAndNoMixtureShowsTheFluidsets) {
  struct Case {
    bool bComponents;
    double dTemperature;
    double dPressure;
    const char* sTemperature;
    const char* sPressure;
  };
  // Without components the record's conditions are ignored, so both -1/-1 and 0/0 give the
  // fluidset's 25 and 3. With a component, only the pair 0/0 turns into 0 °C and 1.01325 bar; 0
  // with 2 stays "0" and "2", because a single zero is a real value.
  for (const Case& c :
       {Case{false, -1, -1, "25", "3"}, Case{false, 0, 0, "25", "3"}, Case{true, -1, -1, "", ""},
        Case{true, 0, 0, "0", "1.01325"}, Case{true, 20, 2, "20", "2"}, Case{true, 0, 2, "0", "2"}}) {
    // Removes the component added in the previous round. It has to come before the conditions are
    // stored, since clearing sets them back to -1.
    fs->oMix()->Clear();
    if (c.bComponents) {
      // AddMixComponent returns the index of the new entry, which aoMixComponent then looks up.
      const auto component = fs->oMix()->aoMixComponent(fs->oMix()->AddMixComponent());
      component->sMixComponentFluidName = std::string("N2");
      component->dMixComponentFraction = 1;
    }
    fs->oMix()->dMixVolumeTemperature = c.dTemperature;
    fs->oMix()->dMixVolumePressure = c.dPressure;
    const auto dialog = Open();
    EXPECT_EQ(dialog->TemperatureBox()->text().toStdString(), c.sTemperature) << c.dTemperature;
    EXPECT_EQ(dialog->PressureBox()->text().toStdString(), c.sPressure) << c.dPressure;
    // The placeholder is checked in each case, filled or not, since it only becomes visible when
    // the box is empty.
    for (QLineEdit* box : {dialog->TemperatureBox(), dialog->PressureBox()})
      EXPECT_EQ(box->placeholderText().toStdString(), "not set");
    // The remaining checks concern a fluidset without a mixture, so the cases with a component end
    // here.
    if (c.bComponents) continue;
    // No fraction type yet: every row and both condition boxes are disabled.
    EXPECT_EQ(RowsEnabled(*dialog), (std::array<bool, kMixtureRows>{}));
    EXPECT_FALSE(dialog->TemperatureBox()->isEnabled());
    // Opened at the fluidset's conditions, the boxes show no change.
    dialog->FractionTypeOption(MixFractionType::kVolume)->setChecked(true);
    // A marked box has a different base colour, so equality with the style's standard palette
    // shows that the values taken from the fluidset do not count as an edit.
    EXPECT_EQ(dialog->TemperatureBox()->palette().color(QPalette::Base),
              dialog->TemperatureBox()->style()->standardPalette().color(QPalette::Base));
  }
}

// Over an owner at the top of the screen the dialog opens wholly on the screen, with room for the
// title bar the window manager puts above it.
TEST_F(EditMixTest, TheDialogOpensWhollyOnTheScreenOverAnOwnerAtItsTop) {
  // The same set-up as in Open, but without showing or activating, because the dialog here is
  // handed in by the helper and not created by the test.
  testing::ExpectWhollyOnScreenOverAnOwnerAtTheTop<frmEditMix>([&](frmEditMix& dialog) {
    dialog.ClassInitialize(nullptr);
    dialog.oData(data);
    dialog.oFluidConfig(fluids);
    dialog.lFluidsetIndex(kMixScratchSlot);
    dialog.Limits(kLimits);
  });
}

// Row by row: 0.7 shows as "70"; the entry without a name leaves its fraction box empty; "o2" is
// matched to the list's "O2" regardless of case; XENON keeps its 20 but gets no fluid. Only 70 +
// 30 count, hence 100 % and an open OK.
TEST_F(EditMixTest, AStoredMixtureIsShownAsIfTyped) {
  const auto mix = fs->oMix();
  // Stored fraction types are numbers: 0 is volume, 1 is mass and 2 is mole, as the checks after
  // OK in the other tests confirm.
  mix->lMixFractionType = 1;
  for (const auto& [sName, dFraction] :
       {std::pair{"N2", 0.7}, std::pair{"", 0.1}, std::pair{"o2", 0.3}, std::pair{"XENON", 0.2}}) {
    const auto component = mix->aoMixComponent(mix->AddMixComponent());
    component->sMixComponentFluidName = std::string(sName);
    component->dMixComponentFraction = dFraction;
  }
  const auto dialog = Open();
  EXPECT_TRUE(dialog->FractionTypeOption(MixFractionType::kMass)->isChecked());
  EXPECT_EQ(dialog->FractionBox(0)->text().toStdString(), "70");
  EXPECT_EQ(dialog->FractionBox(1)->text().toStdString(), "");
  EXPECT_EQ(dialog->FluidList(2)->currentText().toStdString(), "O2");
  // A fluid the list does not offer leaves its row with the fraction alone, which does not count.
  EXPECT_EQ(dialog->FractionBox(3)->text().toStdString(), "20");
  EXPECT_EQ(dialog->FluidList(3)->currentText().toStdString(), "");
  EXPECT_EQ(dialog->TotalLabel()->text().toStdString(), "100 %");
  EXPECT_TRUE(dialog->OkButton()->isEnabled());
  // The list of fluids has to be fetched before anything else is asked of it, since stored names
  // are matched against it.
  EXPECT_EQ(fluids->calls.front(), "GetListFluid 0");
}

// A stored mixture of a fraction type the dialog does not know shows its rows with no type chosen:
// OK stays closed, saying why, until the user chooses one, and writes that one.
TEST_F(EditMixTest, AMixtureWithoutAFractionTypeIsWrittenOnlyOnceOneIsChosen) {
  // 0.7 and 0.3 make a complete mixture, so the missing type is the only thing that can keep OK
  // closed.
  const auto mix = fs->oMix();
  for (const auto& [sName, dFraction] : {std::pair{"N2", 0.7}, std::pair{"O2", 0.3}}) {
    const auto component = mix->aoMixComponent(mix->AddMixComponent());
    component->sMixComponentFluidName = std::string(sName);
    component->dMixComponentFraction = dFraction;
  }
  // The two values lie just outside the known range of 0 to 2, one on each side.
  for (const std::int32_t lStored : {-1, 3}) {
    SCOPED_TRACE("stored fraction type " + std::to_string(lStored));
    // The second pass stores 3 through the pointer taken before the first OK wrote 2. It therefore
    // relies on that pointer still reaching the record the dialog opens.
    mix->lMixFractionType = lStored;
    const auto dialog = Open();
    EXPECT_EQ(dialog->TotalLabel()->text().toStdString(), "100 %");
    EXPECT_FALSE(dialog->OkButton()->isEnabled());
    EXPECT_EQ(dialog->ReasonLabel()->text().toStdString(),
              "Choose the fraction type: Volume %, Mass % or Mole %.");
    dialog->FractionTypeOption(MixFractionType::kMole)->setChecked(true);
    EXPECT_EQ(dialog->ReasonLabel()->text().toStdString(), "");
    ASSERT_TRUE(dialog->OkButton()->isEnabled());
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->lFluidsetIndex(), -1);
    EXPECT_EQ(fs->oMix()->lMixFractionType, 2);
  }
}

// A third has no finite decimal form, so a fraction read back from displayed text would come out
// changed, and three texts cut to 33.33 would add up to only 99.99. The total must still read 100
// %.
TEST_F(EditMixTest, AStoredMixtureOfThirdsCountsAndIsWrittenExactly) {
  const auto mix = fs->oMix();
  mix->lMixFractionType = 2;
  for (const char* sName : {"N2", "O2", "AR"}) {
    const auto component = mix->aoMixComponent(mix->AddMixComponent());
    component->sMixComponentFluidName = std::string(sName);
    component->dMixComponentFraction = 1.0 / 3.0;
  }
  const auto dialog = Open();
  EXPECT_EQ(dialog->TotalLabel()->text().toStdString(), "100 %");
  ASSERT_TRUE(dialog->OkButton()->isEnabled());
  QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
  // Compared with EXPECT_EQ and not EXPECT_DOUBLE_EQ: an untouched row has to give back the very
  // same double.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(fs->oMix()->aoMixComponent(i)->dMixComponentFraction, 1.0 / 3.0) << i;
}

// The condition boxes are filled from the fluidset and not typed in. OK must then pass on the
// exact numbers, whatever rounding the boxes apply for display.
TEST_F(EditMixTest, UntouchedVolumeConditionsAreWrittenExactly) {
  fs->dFluidTemp = 25.123456;
  fs->dPup = 3.0000001;
  const auto dialog = Open();
  dialog->FractionTypeOption(MixFractionType::kVolume)->setChecked(true);
  FillMixtureRow(*dialog, 0, "50", "N2");
  FillMixtureRow(*dialog, 1, "50", "O2");
  ASSERT_TRUE(dialog->OkButton()->isEnabled());
  QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
  EXPECT_EQ(fs->oMix()->dMixVolumeTemperature, 25.123456);
  EXPECT_EQ(fs->oMix()->dMixVolumePressure, 3.0000001);
}

// A total of 100 % is not enough for OK: one component alone and the same fluid in two rows both
// reach 100 and are refused.
TEST_F(EditMixTest, OkNeedsACompleteMixtureAndTheTotalTurnsRedOtherwise) {
  struct Case {
    const char* sName;
    std::vector<std::pair<const char*, const char*>> rows;
    bool bOk;
    const char* sTotal;
  };
  // 150 and -50 would add up to 100, but the negative fraction is left out, so the total reads 150
  // %. 33.4 + 33.3 + 33.3 gives exactly the 100 % needed.
  for (const Case& c : {Case{"50 and 50", {{"50", "N2"}, {"50", "O2"}}, true, "100 %"},
                        Case{"100 alone", {{"100", "N2"}}, false, "100 %"},
                        Case{"60 and 50", {{"60", "N2"}, {"50", "O2"}}, false, "110 %"},
                        Case{"thirds", {{"33.4", "N2"}, {"33.3", "O2"}, {"33.3", "AR"}}, true, "100 %"},
                        Case{"150 and -50", {{"150", "N2"}, {"-50", "O2"}}, false, "150 %"},
                        Case{"same fluid twice", {{"50", "N2"}, {"50", "N2"}}, false, "100 %"}}) {
    // OK is not pressed in this test, so each case opens on the same empty mixture.
    const auto dialog = Open();
    dialog->FractionTypeOption(MixFractionType::kMole)->setChecked(true);
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      FillMixtureRow(*dialog, static_cast<int>(i), c.rows[i].first, c.rows[i].second);
    EXPECT_EQ(dialog->OkButton()->isEnabled(), c.bOk) << c.sName;
    EXPECT_EQ(dialog->TotalLabel()->text().toStdString(), c.sTotal) << c.sName;
    // The total is red, with the reason, whenever OK is closed by the rows, also at 100 %.
    const QColor colour = dialog->TotalLabel()->palette().color(QPalette::WindowText);
    // Compares two conditions, so it fails both when a refused mixture is not red and when a valid
    // one is.
    EXPECT_EQ(colour == QColor(255, 0, 0), !c.bOk) << c.sName;
    EXPECT_EQ(dialog->TotalLabel()->toolTip().isEmpty(), c.bOk) << c.sName;
  }
}

// Every box of the dialog that holds no number, or a negative fraction, is marked red with its own
// reason, and OK stays closed; a negative or missing fraction also turns the total red with why.
TEST_F(EditMixTest, EachBoxAtFaultIsMarkedWithItsReasonAndOkStaysClosed) {
  // sTip is the exact tool tip expected on the box; an empty one means the box itself carries no
  // reason.
  struct Case {
    const char* sBox;  // "fraction" for row 1's fraction
    const char* sTyped;
    const char* sTip;
  };
  std::vector<Case> cases;
  // "nan" and "inf" are included because common number parsers accept them, while the dialog must
  // treat them like "abc".
  for (const char* sTyped : {"abc", "", "nan", "inf"}) {
    // An empty fraction gets no tip, since a row may be left blank. Here its fluid is still
    // chosen, so the row is incomplete and OK closes all the same. An empty temperature or
    // pressure is a fault of its own with volume fractions.
    cases.push_back({"fraction", sTyped, *sTyped ? "Fraction must be a number" : ""});
    cases.push_back({"temperature", sTyped, "Temperature must be a number"});
    cases.push_back({"pressure", sTyped, "Pressure must be a number"});
  }
  // A number too large for the program is one all the same, and is refused as such.
  cases.push_back({"fraction", "1e999", "Fraction 1e999 is a number beyond range"});
  cases.push_back({"temperature", "-1e999", "Temperature -1e999 is a number beyond range"});
  cases.push_back({"pressure", "1e999", "Pressure 1e999 is a number beyond range"});
  cases.push_back({"fraction", "-50", "Fraction cannot be below zero"});
  cases.push_back({"temperature", "-11", "Minimum temperature must be -10 °C"});
  cases.push_back({"pressure", "11", "Pressure inlet cannot exceed 10 bar(a)"});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sBox) + " \"" + c.sTyped + "\"");
    const auto dialog = Open();
    dialog->FractionTypeOption(MixFractionType::kVolume)->setChecked(true);
    FillMixtureRow(*dialog, 0, "50", "N2");
    FillMixtureRow(*dialog, 1, "50", "O2");
    // Starting from an open OK proves that the single change below is what closes it.
    ASSERT_TRUE(dialog->OkButton()->isEnabled());
    const std::string sBox = c.sBox;
    // FractionBox counts from 0, so index 1 is the second row of the dialog.
    QLineEdit* box = sBox == "fraction"      ? dialog->FractionBox(1)
                     : sBox == "temperature" ? dialog->TemperatureBox()
                                             : dialog->PressureBox();
    box->setText(c.sTyped);
    EXPECT_FALSE(dialog->OkButton()->isEnabled());
    EXPECT_EQ(box->toolTip().toStdString(), c.sTip);
    // Only a box with a reason of its own is marked red, so the empty fraction skips this part.
    if (*c.sTip) {
      EXPECT_EQ(box->palette().color(QPalette::Base), QColor(255, 0, 0));
      // Said in words in the dialog too, not only by colour and tool tip.
      EXPECT_NE(dialog->ReasonLabel()->text().toStdString().find(std::string(c.sTip) + "."),
                std::string::npos)
          << dialog->ReasonLabel()->text().toStdString();
    }
    // The other boxes are not blamed.
    for (QLineEdit* other :
         {dialog->FractionBox(0), dialog->FractionBox(1), dialog->TemperatureBox(), dialog->PressureBox()}) {
      if (other != box) {
        EXPECT_NE(other->palette().color(QPalette::Base), QColor(255, 0, 0));
      }
    }
    // Only the fractions feed the total, so its colour and tip are checked for a fault in a
    // fraction and not for one in a condition.
    if (sBox == "fraction") {
      EXPECT_EQ(dialog->TotalLabel()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
      EXPECT_FALSE(dialog->TotalLabel()->toolTip().isEmpty());
    }
    // OK, clicked all the same, writes nothing.
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    // The slot index would be -1 if OK had written.
    EXPECT_EQ(dialog->lFluidsetIndex(), kMixScratchSlot);
    EXPECT_EQ(fs->sFluid, "N2");
  }
}

// In every row a negative fraction and a fluid chosen twice are refused with their reason in words
// in the dialog, and a refused fraction counts for nothing in the total; OK writes nothing.
TEST_F(EditMixTest, EachRowsRefusalIsSaidInWordsAndARefusedFractionCountsForNothing) {
  // Five different fluids at 20 each fill all the rows to exactly 100 %, so each case spoils a
  // valid mixture in one place.
  const char* asFluids[kMixtureRows] = {"N2", "O2", "AR", "CH4", "CO2"};
  struct Case {
    std::string sWhat;
    int iRow;
    bool bNegative;  // else the row takes row 0's fluid (row 0 takes row 1's)
  };
  std::vector<Case> cases;
  for (int iRow = 0; iRow < kMixtureRows; ++iRow) {
    cases.push_back({"row " + std::to_string(iRow + 1) + " at -5", iRow, true});
    cases.push_back({"row " + std::to_string(iRow + 1) + " with a fluid chosen twice", iRow, false});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    const auto dialog = Open();
    dialog->FractionTypeOption(MixFractionType::kMole)->setChecked(true);
    for (int i = 0; i < kMixtureRows; ++i) FillMixtureRow(*dialog, i, "20", asFluids[i]);
    ASSERT_TRUE(dialog->OkButton()->isEnabled());
    ASSERT_EQ(dialog->ReasonLabel()->text().toStdString(), "");
    const std::string sRow = std::to_string(c.iRow + 1);
    std::string sReason;
    if (c.bNegative) {
      dialog->FractionBox(c.iRow)->setText("-5");
      // Four rows of 20 remain. Had the -5 been added in, the total would read 75 %.
      EXPECT_EQ(dialog->TotalLabel()->text().toStdString(), "80 %");
      sReason = "Row " + sRow + ": Fraction cannot be below zero.";
    } else {
      // Copying row 0's fluid into row 0 would make no duplicate, so that row borrows from row 1.
      // For iRow 3 the text becomes "N2 is chosen in rows 1 and 4", and for iRow 0 "O2 is chosen
      // in rows 1 and 2".
      const int iOther = c.iRow == 0 ? 1 : 0;
      dialog->FluidList(c.iRow)->setCurrentIndex(dialog->FluidList(c.iRow)->findText(asFluids[iOther]));
      // A fluid chosen twice keeps its fraction in the total, unlike a negative fraction, so only
      // the reason shows what is wrong.
      EXPECT_EQ(dialog->TotalLabel()->text().toStdString(), "100 %");
      sReason = std::string(asFluids[iOther]) + " is chosen in rows " +
                (c.iRow == 0 ? "1 and 2" : "1 and " + sRow) + ": each fluid can be one component only.";
    }
    EXPECT_FALSE(dialog->OkButton()->isEnabled());
    EXPECT_TRUE(dialog->ReasonLabel()->isVisible());
    // Only the start of the label is compared, which leaves room for further reasons after this
    // one.
    EXPECT_EQ(dialog->ReasonLabel()->text().toStdString().substr(0, sReason.size()), sReason);
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->lFluidsetIndex(), kMixScratchSlot);
    EXPECT_EQ(fs->sFluid, "N2");
  }
}

// A row after the first is enabled while the row directly above it is complete. Being disabled
// does not remove a row from the mixture: its fraction still counts and is still written.
TEST_F(EditMixTest, RowsAreEnabledOneAfterAnotherAndDisabledRowsStillCount) {
  fs->sMixInfo = std::string("** Mix [mass %] = 50% N2 + 50% O2");
  const auto dialog = Open();
  dialog->FractionTypeOption(MixFractionType::kVolume)->setChecked(true);
  dialog->TemperatureBox()->setText("20");
  dialog->PressureBox()->setText("2");
  // Choosing a fraction type opens the first row only.
  EXPECT_EQ(RowsEnabled(*dialog), (std::array<bool, kMixtureRows>{true, false, false, false, false}));
  FillMixtureRow(*dialog, 0, "20", "N2");
  FillMixtureRow(*dialog, 1, "30", "O2");
  FillMixtureRow(*dialog, 2, "50", "AR");
  EXPECT_EQ(RowsEnabled(*dialog), (std::array<bool, kMixtureRows>{true, true, true, true, false}));
  dialog->FractionBox(0)->clear();
  // Emptying row 0 disables row 1, but row 2 stays enabled because row 1 is still complete, and
  // row 3 because row 2 is.
  EXPECT_EQ(RowsEnabled(*dialog), (std::array<bool, kMixtureRows>{true, false, true, true, false}));
  // 30 + 50: row 1 is disabled at this point and its 30 is still included.
  EXPECT_EQ(dialog->TotalLabel()->text().toStdString(), "80 %");
  FillMixtureRow(*dialog, 0, "20", "N2");
  ASSERT_TRUE(dialog->OkButton()->isEnabled());
  dialog->FractionBox(0)->clear();
  // Row 3 makes up for the emptied row 0: 30 + 50 + 20 = 100, so a gap at the top does not keep OK
  // closed.
  FillMixtureRow(*dialog, 3, "20", "CH4");
  ASSERT_TRUE(dialog->OkButton()->isEnabled());
  QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
  EXPECT_EQ(dialog->lFluidsetIndex(), -1);
  const auto mix = fs->oMix();
  EXPECT_EQ(fs->sFluid, "Mix");
  EXPECT_EQ(fs->sMixInfo, "") << "the old mixture's text would win over the mixture written";
  EXPECT_EQ(mix->lMixFractionType, 0);
  EXPECT_EQ(mix->dMixVolumeTemperature, 20);
  EXPECT_EQ(mix->dMixVolumePressure, 2);
  // All five rows are written, blank ones included, so each component keeps the position it had in
  // the dialog.
  ASSERT_EQ(mix->lMixComponentCount(), 5);
  // Blank rows come back with an empty name and fraction 0, and the percentages as parts of one,
  // 30 as 0.3.
  const std::pair<const char*, double> expected[] = {
      {"", 0}, {"O2", 0.3}, {"AR", 0.5}, {"CH4", 0.2}, {"", 0}};
  for (int i = 0; i < kMixtureRows; ++i) {
    EXPECT_EQ(mix->aoMixComponent(i)->lMixComponentIndex, i);
    EXPECT_EQ(mix->aoMixComponent(i)->sMixComponentFluidName, expected[i].first) << i;
    // Typed percentages are converted, so a few units in the last place are tolerated here, unlike
    // for stored values left untouched.
    EXPECT_DOUBLE_EQ(mix->aoMixComponent(i)->dMixComponentFraction, expected[i].second) << i;
  }
}

// The zero is typed with key events and the focus then moved to the fluid list, because the row is
// emptied on leaving the box. Without an active window the focus would not move.
TEST_F(EditMixTest, AZeroFractionLeftEmptiesTheRow) {
  const auto dialog = Open();
  dialog->FractionTypeOption(MixFractionType::kMass)->setChecked(true);
  dialog->FractionBox(0)->setFocus();
  QTest::keyClicks(dialog->FractionBox(0), "0");
  dialog->FluidList(0)->setFocus();
  EXPECT_EQ(dialog->FractionBox(0)->text().toStdString(), "");
}

TEST_F(EditMixTest, VolumeConditionsOutsideTheLimitsTurnRedAndMassClearsTheirMarks) {
  const auto dialog = Open();
  dialog->FractionTypeOption(MixFractionType::kVolume)->setChecked(true);
  FillMixtureRow(*dialog, 0, "50", "N2");
  FillMixtureRow(*dialog, 1, "50", "O2");
  // The rows already make 50 + 50, so from here on only the conditions can close OK.
  dialog->PressureBox()->setText("11");
  EXPECT_FALSE(dialog->OkButton()->isEnabled());
  EXPECT_EQ(dialog->PressureBox()->toolTip().toStdString(), "Pressure inlet cannot exceed 10 bar(a)");
  EXPECT_EQ(dialog->PressureBox()->palette().color(QPalette::Base), QColor(255, 0, 0));
  dialog->TemperatureBox()->setText("-11");
  EXPECT_EQ(dialog->TemperatureBox()->toolTip().toStdString(), "Minimum temperature must be -10 °C");
  // Volume conditions play no part in a mass mixture, so their faults must stop closing OK and
  // their marks must go, even though neither value was corrected.
  dialog->FractionTypeOption(MixFractionType::kMass)->setChecked(true);
  EXPECT_TRUE(dialog->OkButton()->isEnabled());
  EXPECT_FALSE(dialog->PressureBox()->isEnabled());
  EXPECT_EQ(dialog->PressureBox()->toolTip().toStdString(), "");
  EXPECT_NE(dialog->PressureBox()->palette().color(QPalette::Base), QColor(255, 0, 0));
  QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
  EXPECT_EQ(fs->oMix()->lMixFractionType, 1);
  // The record holds -1 for both conditions, the same as a cleared one, and not the -11 and 11
  // typed before the type was changed.
  EXPECT_EQ(fs->oMix()->dMixVolumeTemperature, -1);
  EXPECT_EQ(fs->oMix()->dMixVolumePressure, -1);
}

TEST_F(EditMixTest, AnIncompatibleFluidIsReportedOnceAndKeepsOkDisabled) {
  fluids->incompatible["CO2"] = "The current fluid (CO2) (at actual conditions) is incompatible.";
  const auto dialog = Open();
  dialog->FractionTypeOption(MixFractionType::kMole)->setChecked(true);
  FillMixtureRow(*dialog, 0, "50", "CO2");
  FillMixtureRow(*dialog, 1, "5", "N2");
  // The fractions now reach 100 %, which leaves the refused fluid as the only thing keeping OK
  // closed.
  dialog->FractionBox(1)->setText("50");
  EXPECT_FALSE(dialog->OkButton()->isEnabled());
  // Still one message after two further edits: the refusal is announced when the fluid is chosen
  // and not again while it stays.
  ASSERT_EQ(prompter->Shown().size(), 1u);
  EXPECT_EQ(prompter->Shown()[0].text, fluids->incompatible["CO2"]);
  EXPECT_EQ(prompter->Shown()[0].style, automation::msgbox::kExclamation);
  // The fluidset's actual conditions, not the mixture's volume conditions, are checked.
  EXPECT_EQ(fluids->calls.back(), "CheckSealingMaterialCompatibility CO2 25.000000 3.000000");
}

// What the dialog shows while the sealing check's message is up over it.
class SeeingPrompter final : public automation::HeadlessPrompter {
 public:
  // Runs the hook before giving the answer, so the hook sees the dialog in the state it has while
  // the message is still waiting.
  automation::PromptAnswer Answer(const automation::Prompt& prompt) override {
    // Calling an empty std::function throws, and the hook is empty outside the moment under test.
    if (seen) seen();
    return HeadlessPrompter::Answer(prompt);
  }
  std::function<void()> seen;
};

// In whichever row a fluid the seals do not withstand is chosen, that row says so under its fluid
// and the dialog's line says why OK is closed, already behind the sealing check's message, where the
// total of the rows chosen so far stands beside it in the refusal colour; the fluid stays chosen and
// OK stays closed. The row names the seal the message names. The row's words wrap within the dialog,
// which keeps its width.
TEST_F(EditMixTest, ARowTheSealingCheckRefusesSaysSoAndOkStaysClosedWithItsReason) {
  fluids->incompatible["CO2"] =
      "The current fluid (CO2) (at actual conditions) is incompatible with the instrument's plunger sealing "
      "material.";
  const char* asFluids[kMixtureRows] = {"N2", "O2", "AR", "CH4", "AIR"};
  auto seeing = std::make_shared<SeeingPrompter>();
  // Bound on top of the fixture's prompter for this test only. As a local it is destroyed before
  // the fixture's own binding.
  const automation::ScopedBinding<automation::Prompter> binding{seeing};
  for (int iRow = 0; iRow < kMixtureRows; ++iRow) {
    SCOPED_TRACE("row " + std::to_string(iRow + 1));
    const std::string sReason = "Row " + std::to_string(iRow + 1) +
                                ": CO2 is incompatible with the instrument's plunger sealing material.";
    const auto dialog = Open();
    dialog->FractionTypeOption(MixFractionType::kMole)->setChecked(true);
    // The rows above must be complete for row iRow to be enabled. They take 10 each and row iRow
    // the rest, so for iRow 2 it is 10 + 10 + 80 = 100.
    for (int i = 0; i < iRow; ++i) FillMixtureRow(*dialog, i, "10", asFluids[i]);
    dialog->FractionBox(iRow)->setText(QString::number(100 - 10 * iRow));
    QApplication::processEvents();
    // Measured once pending layout work is done and before the refusal text appears, so any later
    // difference comes from that text.
    const int iWidth = dialog->width();
    std::vector<std::string> asBehind;
    seeing->seen = [&] {
      asBehind.push_back(dialog->TotalLabel()->text().toStdString() + " | " +
                         dialog->ReasonLabel()->text().toStdString() + " | " +
                         dialog->NameLabel(iRow)->text().toStdString());
    };
    // The message comes up inside this call, so asBehind is already filled when it returns.
    dialog->FluidList(iRow)->setCurrentIndex(dialog->FluidList(iRow)->findText("CO2"));
    // The hook refers to locals of this pass, while the prompter lives on into the next one, so it
    // is taken off before they go.
    seeing->seen = nullptr;
    const std::string sTotal = "100 %";
    // In the first row CO2 is the only component, so a second reason follows the refusal on a line
    // of its own.
    const std::string sOwnReason = iRow == 0 ? "\nA mixture needs two components or more." : "";
    ASSERT_EQ(asBehind.size(), 1u) << "the message once";
    // The row's own label repeats the reason without its "Row n: " prefix, 7 characters for a
    // one-digit row, and without the final full stop. That makes the length size - 8.
    EXPECT_EQ(asBehind.front(),
              sTotal + " | " + sReason + sOwnReason + " | " + sReason.substr(7, sReason.size() - 8));
    EXPECT_EQ(dialog->FluidList(iRow)->currentText().toStdString(), "CO2");
    EXPECT_FALSE(dialog->OkButton()->isEnabled());
    EXPECT_EQ(dialog->ReasonLabel()->text().toStdString(), sReason + sOwnReason);
    EXPECT_EQ(dialog->TotalLabel()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_NE(dialog->TotalLabel()->toolTip().toStdString().find(sReason.substr(0, sReason.size() - 1)),
              std::string::npos)
        << dialog->TotalLabel()->toolTip().toStdString();
    QLabel* name = dialog->NameLabel(iRow);
    EXPECT_TRUE(name->isVisible());
    // Lets the layout take in the wrapped text before sizes are compared.
    QApplication::processEvents();
    EXPECT_EQ(dialog->width(), iWidth);
    // The label's position is converted to dialog coordinates, since its own geometry is relative
    // to its parent.
    const QRect inDialog(name->mapTo(dialog.get(), QPoint(0, 0)), name->size());
    EXPECT_TRUE(dialog->rect().contains(inDialog)) << "the row's words stay within the dialog";
    EXPECT_GE(name->height(), name->heightForWidth(name->width())) << "and show whole";
    // Another fluid in the row takes the refusal away.
    dialog->FluidList(iRow)->setCurrentIndex(dialog->FluidList(iRow)->findText(asFluids[iRow]));
    EXPECT_EQ(dialog->NameLabel(iRow)->text().toStdString(), "");
    // With the refusal gone only the first row's second reason can remain; substr(1) drops the
    // line break that separated the two.
    EXPECT_EQ(dialog->ReasonLabel()->text().toStdString(), sOwnReason.empty() ? "" : sOwnReason.substr(1));
    EXPECT_EQ(dialog->TotalLabel()->palette().color(QPalette::WindowText) == QColor(255, 0, 0), iRow == 0)
        << "red only while the components make no mixture";
    // From the second row on, this writes the mixture, and the next pass opens with it. That does
    // no harm: the next pass fills one row more and overwrites each row stored here.
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->lFluidsetIndex(), iRow == 0 ? kMixScratchSlot : -1);
  }
}

// Both ways out must reject the dialog and drop the typed rows. As the first pass writes nothing,
// the second starts from the same empty mixture.
TEST_F(EditMixTest, CancelAndEscapeChangeNothing) {
  for (const bool bEscape : {false, true}) {
    const auto dialog = Open();
    dialog->FractionTypeOption(MixFractionType::kMass)->setChecked(true);
    FillMixtureRow(*dialog, 0, "50", "N2");
    FillMixtureRow(*dialog, 1, "50", "O2");
    if (bEscape) {
      QTest::keyClick(dialog.get(), Qt::Key_Escape);
    } else {
      QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
    }
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(dialog->lFluidsetIndex(), kMixScratchSlot);
    EXPECT_EQ(fs->sFluid, "N2");
    EXPECT_EQ(fs->oMix()->lMixComponentCount(), 0);
  }
}

// Enter in a box presses OK, which writes the mixture the dialog shows; on a focused Cancel, Enter
// cancels.
TEST_F(EditMixTest, EnterPressesOkAndOnAFocusedCancelCancels) {
  for (const bool bOnCancel : {false, true}) {
    SCOPED_TRACE(bOnCancel ? "on Cancel" : "in a box");
    // The first pass ends in OK and stores a mixture, so the record is reset before the pass that
    // cancels.
    fs->sFluid = std::string("N2");
    fs->oMix()->Clear();
    const auto dialog = Open();
    dialog->FractionTypeOption(MixFractionType::kMass)->setChecked(true);
    FillMixtureRow(*dialog, 0, "50", "N2");
    FillMixtureRow(*dialog, 1, "50", "O2");
    QWidget* focused = dialog->FractionBox(1);
    if (bOnCancel) focused = dialog->CancelButton();
    focused->setFocus();
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->lFluidsetIndex(), bOnCancel ? kMixScratchSlot : -1);
    EXPECT_EQ(fs->sFluid, bOnCancel ? "N2" : "Mix");
    // After Cancel the mixture has no components, so the count is checked before component 0 is
    // read.
    EXPECT_EQ(
        fs->oMix()->lMixComponentCount() > 0 ? fs->oMix()->aoMixComponent(0)->sMixComponentFluidName : "",
        bOnCancel ? "" : "N2");
  }
}

// Tab passes over disabled widgets, so the order can only be followed with the widgets enabled:
// volume fractions open the condition boxes, and completing four rows opens the fifth.
TEST_F(EditMixTest, TabGoesThroughTypesConditionsRowsThenButtons) {
  const auto dialog = Open();
  dialog->FractionTypeOption(MixFractionType::kVolume)->setChecked(true);
  // The same fluid four times at 10 % makes no valid mixture, yet it is enough here, because the
  // next row opens when the one above has a fraction and a fluid.
  for (int i = 0; i < kMixtureRows - 1; ++i) FillMixtureRow(*dialog, i, "10", "N2");
  std::vector<QWidget*> expected{dialog->TemperatureBox(), dialog->PressureBox()};
  for (int i = 0; i < kMixtureRows; ++i) {
    expected.push_back(dialog->FractionBox(i));
    expected.push_back(dialog->FluidList(i));
  }
  for (QWidget* button :
       {static_cast<QWidget*>(dialog->ClearButton()), static_cast<QWidget*>(dialog->OkButton()),
        static_cast<QWidget*>(dialog->CancelButton())}) {
    // A closed OK is skipped by Tab, so it may only be expected when it is enabled.
    if (button->isEnabled()) expected.push_back(button);
  }
  dialog->FractionTypeOption(MixFractionType::kVolume)->setFocus();
  for (QWidget* widget : expected) {
    // Each Tab goes to whichever widget holds the focus, so the real chain is followed and a wrong
    // step shows up at once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), widget) << widget->metaObject()->className();
  }
}

// Checks the colour in the rendered picture as well as in the palette: 50 + 60 gives a red 110 %,
// and 50 + 50 a normal 100 %.
TEST_F(EditMixTest, ScreenshotsShowTheRedAndTheNormalTotal) {
  for (const auto& [sName, sSecond] :
       {std::pair{"mixture-red-total", "60"}, std::pair{"mixture-valid", "50"}}) {
    const auto dialog = Open();
    dialog->FractionTypeOption(MixFractionType::kVolume)->setChecked(true);
    dialog->TemperatureBox()->setText("20");
    dialog->PressureBox()->setText("2");
    FillMixtureRow(*dialog, 0, "50", "N2");
    FillMixtureRow(*dialog, 1, sSecond, "O2");
    EXPECT_EQ(dialog->OkButton()->isEnabled(), std::string(sSecond) == "50") << sName;
    const QImage shot = dialog->grab().toImage();
    shot.save(QString::fromStdString((testing::ScreenshotFolder() / (std::string(sName) + ".png")).string()));
    // The label's geometry is relative to its parent, so the parent's position is added to find
    // the label in the picture of the dialog.
    const QRect total =
        dialog->TotalLabel()->geometry().translated(dialog->TotalLabel()->parentWidget()->pos());
    bool bRed = false;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = total.top(); y <= total.bottom(); ++y) {
      for (int x = total.left(); x <= total.right(); ++x) {
        const QColor pixel = shot.pixelColor(x, y);
        // Smoothed text blends into the background at its edges, so a range of strong reds is
        // accepted and not just pure 255, 0, 0. One such pixel is enough.
        bRed = bRed || (pixel.red() > 200 && pixel.green() < 80 && pixel.blue() < 80);
      }
    }
    EXPECT_EQ(bRed, std::string(sSecond) == "60") << sName;
  }
}

}  // namespace
}  // namespace Mervane
