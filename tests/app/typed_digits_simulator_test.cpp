// Every number box of the windows that write a fluidset to the instrument, typed into as a user
// types and OK pressed, on the simulator playing the family instrument, judged by what the
// instrument holds and by what the window says. A number with more digits than the box shows but
// no more than the fluidset keeps is what OK writes, never the held value it shows like; one with
// more than the fluidset keeps (six significant digits, the speed's three decimals) cannot be
// written as typed, and is refused with its reason while the instrument keeps every word it held.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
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
#include "tests/app/instrument_words.h"
#include "tests/app/mixture_rows.h"
#include "tests/app/modal_dialog_driver.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {

using testing::TypeAndLeave;

// The family instrument's fluidset of air set by the customer: 1.5 ln/min at 5 bar (a), 1 bar (a)
// and 20 °C.
using testing::kCustomerSlot;
// A mixture component's fraction, by row.
using testing::kMixComponentFractionNr;

using testing::Window;

struct DigitsCase {
  const char* sName;
  Window window;
  const char* sBox;
  const char* sTyped;
  // Where OK writes the box: the parameter and its row.
  const char* sParameter;
  int iRow;
  // What the instrument then holds; for a refused number nothing changes and sSaid is said.
  double dWritten;
  const char* sSaid;
};
void PrintTo(const DigitsCase& c, std::ostream* out) { *out << c.sName; }

constexpr const char* kTaken = nullptr;

class TypedDigitsTest : public testing::DefaultSimulatorTest,
                        public ::testing::WithParamInterface<DigitsCase> {
 protected:
  TypedDigitsTest() : DefaultSimulatorTest(instrument_sim::Role::kFamilyController) {}

  double Held(const DigitsCase& c) {
    if (std::string(c.sParameter) == "MixComponentFraction") {
      return std::get<double>(simulator.WithSimulator([&](instrument_sim::Simulator& s) {
        return s.Node(kNode).GetValue(kMixComponentFractionNr, {kCustomerSlot, c.iRow});
      }));
    }
    return std::get<double>(simulator.GetValue(kNode, c.sParameter, {kCustomerSlot, c.iRow}));
  }

  // What the windows said: their message boxes, the editor's status line and the tool tips and
  // reasons of the boxes typed into.
  void Said(const std::string& sText) { sSaid_ += sText + "\n"; }
  std::string sSaid_;

  void InEditor(frmEditFluidset& form, const DigitsCase& c) {
    frmEditFluidsetProbe probe(form);
    QLineEdit* box = probe.Box(c.sBox);
    ASSERT_TRUE(box->isEnabled()) << c.sBox;
    TypeAndLeave(form, box, c.sTyped);
    Said(probe.sStatus());
    Said(box->toolTip().toStdString());
    // A condition is calculated with before OK writes it.
    if (probe.Button("cmdCalculate")->isEnabled())
      QTest::mouseClick(probe.Button("cmdCalculate"), Qt::LeftButton);
    Said(probe.sStatus());
    if (probe.Button("cmdOK")->isEnabled()) QTest::mouseClick(probe.Button("cmdOK"), Qt::LeftButton);
  }

  void InCustomFluidDialog(frmAdvanced& dialog, const DigitsCase& c) {
    if (std::string(c.sBox) == "txtHeatCapacity") {
      // A fluid of the user's own, given by all its properties.
      dialog.Box("txtFluid")->setText("MyGas");
      for (int i = 0; i < kPhysicalPropertyCount; ++i)
        dialog.Check(static_cast<PhysicalProperty>(i))->setChecked(true);
      for (const auto& [sBox, sValue] : {std::pair{"txtDensityActual", "3.5"},
                                         {"txtDensityCustom", "1.2"},
                                         {"txtDensityNormal", "1.25"},
                                         {"txtDensityStandard", "1.16"},
                                         {"txtViscosity", "1.8E-05"},
                                         {"txtThermalConductivity", "0.026"}}) {
        dialog.Box(sBox)->setText(sValue);
      }
    }
    TypeAndLeave(dialog, dialog.Box(c.sBox), c.sTyped);
    Said(dialog.Box(c.sBox)->toolTip().toStdString());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    if (dialog.isVisible()) QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
  }

  void InMixtureEditor(frmEditMix& dialog, const DigitsCase& c) {
    dialog.FractionTypeOption(MixFractionType::kMass)->setChecked(true);
    const double dRest = 100 - std::stod(c.sTyped);
    testing::FillMixtureRow(dialog, 0, c.sTyped, "N2");
    testing::FillMixtureRow(dialog, 1, QString::number(dRest, 'g', 9).toStdString().c_str(), "Ar");
    Said(dialog.findChild<QLabel*>("lblReason")->text().toStdString());
    Said(dialog.FractionBox(0)->toolTip().toStdString());
    if (dialog.OkButton()->isEnabled()) QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    if (dialog.isVisible()) QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
  }

  void InCapacityEditor(frmMain& window, const DigitsCase& c) {
    auto& grid = *window.findChild<QTableWidget*>("grdFluidsets");
    const QPoint row = grid.visualItemRect(grid.item(kCustomerSlot, 1)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, row);
    bool bShown = false;
    testing::WhenModalDialogOpens([&](QDialog& dialog) {
      bShown = true;
      auto* box = dialog.findChild<QLineEdit*>();
      ASSERT_NE(box, nullptr);
      box->selectAll();
      QTest::keyClicks(box, c.sTyped);
      testing::PressButton(dialog, "OK");
      if (dialog.isVisible()) testing::PressButton(dialog, "Cancel");
    });
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, row);
    EXPECT_TRUE(bShown);
  }
};

TEST_P(TypedDigitsTest, OkWritesTheNumberTypedOrItIsRefusedWithItsReason) {
  const DigitsCase& c = GetParam();
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const std::vector<std::string> asBefore = testing::InstrumentWords(simulator, kNode);
  const std::size_t uBoxes = BoxTexts().size();
  if (c.window == Window::kCapacityEditor) {
    InCapacityEditor(*window, c);
  } else {
    testing::OpenEditor(
        *window, *advPrompter, "cmdEdit", kCustomerSlot,
        [&](frmEditFluidset& form) {
          if (c.window == Window::kEditor) {
            InEditor(form, c);
            return;
          }
          if (c.window == Window::kCustomFluid) {
            testing::LaunchFluidDialog<frmAdvanced>(
                form, "cmdAdvanced", [&](frmAdvanced& dialog) { InCustomFluidDialog(dialog, c); });
          } else {
            testing::LaunchFluidDialog<frmEditMix>(form, "cmdEditMix",
                                                   [&](frmEditMix& dialog) { InMixtureEditor(dialog, c); });
          }
          Said(frmEditFluidsetProbe(form).sDiagnosticShown());
          if (frmEditFluidsetProbe(form).Button("cmdOK")->isEnabled()) testing::WriteWithOk(form);
        },
        [this] { return BoxTextsJoined(); });
  }
  for (const std::string& sBox : BoxTextsSince(uBoxes)) Said(sBox);
  if (c.sSaid == kTaken) {
    EXPECT_EQ(RoundSignificant(Held(c)), c.dWritten) << sSaid_;
  } else {
    EXPECT_NE(sSaid_.find(c.sSaid), std::string::npos) << sSaid_;
    EXPECT_EQ(testing::ChangedWords(asBefore, testing::InstrumentWords(simulator, kNode)),
              std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryNumberBox, TypedDigitsTest,
    ::testing::Values(
        DigitsCase{"EditorSpeedRefused", Window::kEditor, "txtKspeed", "1.23456", "Kspeed", -1, 0,
                   "Speed 1.23456 has more digits than the box keeps: at most 3 decimals."},
        DigitsCase{"EditorSpeedTaken", Window::kEditor, "txtKspeed", "1.234", "Kspeed", -1, 1.234, kTaken},
        DigitsCase{"EditorCapacityRefused", Window::kEditor, "txtCapacity", "1.500001", "Capacity", -1, 0,
                   "Full scale capacity 1.500001 has more digits than the fluidset keeps"},
        DigitsCase{"EditorCapacityTaken", Window::kEditor, "txtCapacity", "1.5001", "Capacity", -1, 1.5001,
                   kTaken},
        DigitsCase{"EditorInletRefused", Window::kEditor, "txtPup", "5.0000001", "Pupstream", -1, 0,
                   "Pressure inlet 5.0000001 has more digits than the fluidset keeps"},
        DigitsCase{"EditorOutletTaken", Window::kEditor, "txtPdown", "1.00001", "Pdownstream", -1, 1.00001,
                   kTaken},
        DigitsCase{"EditorTemperatureRefused", Window::kEditor, "txtTemperature", "20.1234567",
                   "FluidTemperature", -1, 0,
                   "Temperature 20.1234567 has more digits than the fluidset keeps"},
        DigitsCase{"EditorTemperatureTaken", Window::kEditor, "txtTemperature", "20.0001", "FluidTemperature",
                   -1, 20.0001, kTaken},
        DigitsCase{"CapacityEditorRefused", Window::kCapacityEditor, "txtCapacity", "1.500001", "Capacity",
                   -1, 0, "Full scale capacity 1.500001 has more digits than the fluidset keeps"},
        DigitsCase{"CapacityEditorTaken", Window::kCapacityEditor, "txtCapacity", "1.5001", "Capacity", -1,
                   1.5001, kTaken},
        DigitsCase{"CustomFluidTemperatureRefused", Window::kCustomFluid, "txtTemperature", "20.1234567",
                   "FluidTemperature", -1, 0,
                   "Temperature 20.1234567 has more digits than the fluidset keeps"},
        DigitsCase{"CustomFluidTemperatureTaken", Window::kCustomFluid, "txtTemperature", "20.0001",
                   "FluidTemperature", -1, 20.0001, kTaken},
        DigitsCase{"CustomFluidHeatCapacityRefused", Window::kCustomFluid, "txtHeatCapacity", "1040.1234",
                   "HeatCap", -1, 0, "Heat capacity 1040.1234 has more digits than the fluidset keeps"},
        DigitsCase{"MixtureFractionRefused", Window::kMixture, "txtFraction", "33.3333333",
                   "MixComponentFraction", 0, 0,
                   "Fraction 33.3333333 has more digits than the fluidset keeps"},
        DigitsCase{"MixtureFractionTaken", Window::kMixture, "txtFraction", "30.0001", "MixComponentFraction",
                   0, 0.300001, kTaken}),
    [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace Mervane
