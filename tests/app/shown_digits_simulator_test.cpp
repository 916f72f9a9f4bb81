// Every number box of the windows that write a fluidset, typed into as a user types, on the
// simulator playing the family instrument: a number with more digits than the old four the boxes
// showed, then the number the box would have shown of it typed back. After each the box shows what
// was typed once it is left, OK writes that number, the fluidset list shows it, and the window opened
// again, also after the program connected anew and read the instrument back, shows it once more; the
// number typed back is written, not taken for the one held.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <cstdint>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "app/core/number_texts.h"
#include "app/frm_advanced.h"
#include "app/frm_edit_mix.h"
#include "app/frm_fluidset_editor.h"
#include "tests/app/box_typing.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/editor_opening.h"
#include "tests/app/fluid_dialog_launch.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/mixture_rows.h"
#include "tests/app/modal_dialog_driver.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {

using testing::TypeAndLeave;

// The family instrument's nitrogen (80 ln/h, range 20.33 - 83.94) and its air set by the customer
// (1.5 ln/min at 5 bar (a), 1 bar (a) and 20 °C).
using testing::kCustomerSlot;
using testing::kNitrogenSlot;
// A mixture component's fraction, by row.
using testing::kMixComponentFractionNr;
constexpr int kNoColumn = -1;

using testing::Window;

struct ShownCase {
  const char* sName;
  Window window;
  std::int32_t lSlot;
  const char* sBox;
  // Where the instrument holds the box's number, and the list's column that shows it.
  const char* sParameter;
  int iColumn;
  // A number with digits the old boxes did not show, then the number they showed of it.
  const char* sTyped;
  const char* sShownBefore;
};
void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.sName; }

class ShownDigitsTest : public testing::DefaultSimulatorTest,
                        public ::testing::WithParamInterface<ShownCase> {
 protected:
  ShownDigitsTest() : DefaultSimulatorTest(instrument_sim::Role::kFamilyController) {}

  const ShownCase& c = GetParam();
  bool Fraction() const { return c.window == Window::kMixture; }

  // The number the instrument holds for the box, as the box shows it (a fraction in percent).
  double Held() {
    if (Fraction()) {
      return 100 * std::get<double>(simulator.WithSimulator([&](instrument_sim::Simulator& s) {
               return s.Node(kNode).GetValue(kMixComponentFractionNr, {c.lSlot, 0});
             }));
    }
    return std::get<double>(simulator.GetValue(kNode, c.sParameter, {c.lSlot, -1}));
  }

  // The number a text shows: a box's text, or a cell's before its unit.
  static double Shown(const std::string& sText) { return StrToDbl(sText.substr(0, sText.find(' '))); }

  struct Typed {
    std::string sOnOpen;  // what the box showed as the window opened
    std::string sLeft;    // what it showed once left
  };

  // Opens the case's window on its slot, types sText into the box, leaves it, and presses OK (in a
  // dialog of the editor, then the editor's OK).
  Typed TypeAndWrite(frmMain& window, const std::string& sText) {
    Typed typed;
    if (c.window == Window::kCapacityEditor) {
      auto& grid = *window.findChild<QTableWidget*>("grdFluidsets");
      const QPoint row = grid.visualItemRect(grid.item(c.lSlot, 1)).center();
      QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, row);
      testing::WhenModalDialogOpens([&](QDialog& dialog) {
        auto* box = dialog.findChild<QLineEdit*>();
        ASSERT_NE(box, nullptr);
        typed.sOnOpen = box->text().toStdString();
        TypeAndLeave(dialog, box, sText);
        typed.sLeft = box->text().toStdString();
        testing::PressButton(dialog, "OK");
        if (dialog.isVisible()) testing::PressButton(dialog, "Cancel");
      });
      QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, row);
      return typed;
    }
    testing::OpenEditor(
        window, *advPrompter, "cmdEdit", c.lSlot,
        [&](frmEditFluidset& form) {
          frmEditFluidsetProbe probe(form);
          if (c.window == Window::kEditor) {
            QLineEdit* box = probe.Box(c.sBox);
            typed.sOnOpen = box->text().toStdString();
            TypeAndLeave(form, box, sText);
            typed.sLeft = box->text().toStdString();
            if (probe.Button("cmdCalculate")->isEnabled()) probe.CalculateRange();
          } else if (c.window == Window::kCustomFluid) {
            testing::LaunchFluidDialog<frmAdvanced>(form, "cmdAdvanced", [&](frmAdvanced& dialog) {
              QLineEdit* box = dialog.Box(c.sBox);
              typed.sOnOpen = box->text().toStdString();
              TypeAndLeave(dialog, box, sText);
              typed.sLeft = box->text().toStdString();
              QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
              if (dialog.isVisible()) QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
            });
          } else {
            testing::LaunchFluidDialog<frmEditMix>(form, "cmdEditMix", [&](frmEditMix& dialog) {
              dialog.FractionTypeOption(MixFractionType::kMass)->setChecked(true);
              QLineEdit* box = dialog.FractionBox(0);
              typed.sOnOpen = box->text().toStdString();
              TypeAndLeave(dialog, box, sText);
              dialog.FluidList(0)->setCurrentIndex(dialog.FluidList(0)->findText("N2"));
              typed.sLeft = box->text().toStdString();
              const std::string sRest = KeptNumberText(100 - std::stod(sText));
              testing::FillMixtureRow(dialog, 1, sRest.c_str(), "Ar");
              if (dialog.OkButton()->isEnabled()) QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
              if (dialog.isVisible()) QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
            });
          }
          if (probe.Button("cmdOK")->isEnabled()) testing::WriteWithOk(form);
        },
        [this] { return BoxTextsJoined(); });
    return typed;
  }

  std::string Cell(frmMain& window) const {
    return c.iColumn == kNoColumn ? std::string() : RealBusProgramTest::Cell(window, c.lSlot, c.iColumn);
  }
};

TEST_P(ShownDigitsTest, ABoxShowsWhatOkWritesAndWhatReadsBack) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  std::string sBefore;
  for (const char* sText : {c.sTyped, c.sShownBefore}) {
    SCOPED_TRACE(sText);
    const Typed typed = TypeAndWrite(*window, sText);
    if (!sBefore.empty()) {
      EXPECT_EQ(Shown(typed.sOnOpen), Shown(sBefore)) << typed.sOnOpen;
    }
    EXPECT_EQ(typed.sLeft, sText);
    EXPECT_EQ(RoundSignificant(Held()), StrToDbl(sText)) << BoxTextsJoined();
    if (c.iColumn != kNoColumn) {
      EXPECT_EQ(Shown(Cell(*window)), StrToDbl(sText)) << Cell(*window);
    }
    sBefore = sText;
  }
  // The program connected anew reads back what the instrument holds, and shows it.
  SwitchOff(*window);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  if (c.iColumn != kNoColumn) {
    EXPECT_EQ(Shown(Cell(*window)), StrToDbl(sBefore)) << Cell(*window);
  }
  const Typed typed = TypeAndWrite(*window, sBefore);
  EXPECT_EQ(Shown(typed.sOnOpen), StrToDbl(sBefore)) << typed.sOnOpen;
}

INSTANTIATE_TEST_SUITE_P(
    EveryNumberBox, ShownDigitsTest,
    ::testing::Values(ShownCase{"EditorCapacity", Window::kEditor, kCustomerSlot, "txtCapacity", "Capacity",
                                1, "1.5001", "1.5"},
                      ShownCase{"EditorSpeed", Window::kEditor, kCustomerSlot, "txtKspeed", "Kspeed",
                                kNoColumn, "1.234", "1.23"},
                      ShownCase{"EditorInlet", Window::kEditor, kCustomerSlot, "txtPup", "Pupstream",
                                kNoColumn, "4.01234", "4.012"},
                      ShownCase{"EditorOutlet", Window::kEditor, kCustomerSlot, "txtPdown", "Pdownstream",
                                kNoColumn, "1.00001", "1"},
                      ShownCase{"EditorTemperature", Window::kEditor, kCustomerSlot, "txtTemperature",
                                "FluidTemperature", kNoColumn, "20.0001", "20"},
                      ShownCase{"CapacityEditor", Window::kCapacityEditor, kNitrogenSlot, "txtCapacity",
                                "Capacity", 1, "70.001", "70"},
                      ShownCase{"CustomFluidTemperature", Window::kCustomFluid, kCustomerSlot,
                                "txtTemperature", "FluidTemperature", kNoColumn, "20.0001", "20"},
                      ShownCase{"MixtureFraction", Window::kMixture, kCustomerSlot, "txtFraction",
                                "MixComponentFraction", kNoColumn, "30.0001", "30"}),
    [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace Mervane
