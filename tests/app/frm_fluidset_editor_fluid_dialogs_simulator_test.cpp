// The custom fluid dialog and the mixture editor opened from the fluidset editor over the real
// configuration engine against a simulated family instrument: a "ZJ-" model with sensor 463 that
// converts its fluidsets itself (parameter 345), holding a fluidset set by the customer. Both
// dialogs are offered; a custom fluid is accepted, calculated by the instrument, written with OK and
// read back from the instrument, which measures with its active fluidset throughout; a fluid the
// instrument's seals do not withstand is refused in the mixture editor.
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
#include <string>
#include <vector>

#include "app/core/adv_msg_box_layout.h"
#include "app/frm_advanced.h"
#include "app/frm_edit_capacity.h"
#include "app/frm_edit_mix.h"
#include "app/frm_fluidset_editor.h"
#include "app/switch_led.h"
#include "automation/regional_settings.h"
#include "datamodel/fluid_set_copy.h"
#include "tests/app/editor_simulator_fixture.h"
#include "tests/app/fluid_dialog_launch.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/fluidset_list_rows.h"
#include "tests/app/instrument_words.h"
#include "tests/app/mixture_rows.h"
#include "tests/app/modal_dialog_driver.h"
#include "tests/app/simulator_test_names.h"
#include "tests/conversion/sample_instruments.h"
#include "tools/instrument-sim/family_controller.h"

namespace Mervane {
namespace {

using KVNMultiFluidDLL::testing::GasController;
using testing::FillMixtureRow;
using testing::kActiveSlot;

// The slot edited: the first, which holds the sample's air set by the customer.
constexpr std::int32_t kEditedSlot = testing::kAirSlot;
// The mixture's parameters: its fraction type, and each component's fraction and fluid by row.
constexpr std::int32_t kMixFractionTypeNr = 346;
// The instrument holds the fluidset's own code of the fraction type: 0 volume, 1 mass, 2 mole.
constexpr std::int64_t kHeldMassFractions = 1;
// The mixture's volume conditions, which a mixture by mass holds as -1 °C and -1 bar (a).
constexpr std::int32_t kMixVolumeTemperatureNr = 347;
constexpr std::int32_t kMixVolumePressureNr = 348;
using testing::kMixComponentFractionNr;
constexpr std::int32_t kMixComponentFluidNr = 351;
constexpr int kMixComponents = 5;

using testing::WithoutTrailingBlanks;

class FluidDialogsSimulatorTest : public testing::EditorSimulatorFixture {
 protected:
  FluidDialogsSimulatorTest() : EditorSimulatorFixture(instrument_sim::FamilyController::kSensorCode) {
    Simulator().WithSimulator([](instrument_sim::Simulator& simulator) {
      instrument_sim::FamilyController::Equip(simulator.Node(kNode));
    });
  }

  // The window connected to the instrument, whose first fluidset holds the sample's air set by the
  // customer, whose source fluidset holds the same air and whose active second fluidset holds the
  // sample's nitrogen; the window takes fluid properties from the property library.
  std::unique_ptr<frmMain> Connected() {
    auto window = SwitchedOn();
    if (!window) return window;
    for (int i = 0; i < 2; ++i) window->findChild<QPushButton*>("cmdSwitchOxal")->click();
    EXPECT_EQ(frmMainProbe::sCalcMode(*window), "FFFFFFFF");
    PrepareSlots(*window);
    return window;
  }

  // What the instrument's own calculation leaves in the fluidset it converts: the fixture's range
  // and capacity, a sensor range of the same ends, and the valve range given; the capacity range the
  // editor shows is the overlap of the last two.
  void InstrumentCalculates(double dValveMinLnMin, double dValveMaxLnMin) {
    InstrumentConversionLeaves({{testing::kSensorMinNr, 0.2},
                                {testing::kSensorMaxNr, 2.4},
                                {testing::kValveMinNr, dValveMinLnMin},
                                {testing::kValveMaxNr, dValveMaxLnMin}});
  }

  // The density records an instrument in the field holds: the actual density at the fluid's
  // conditions and a custom density at normal pressure.
  void GiveProperties(KVNDataClassic::FluidSet& fs) override {
    std::string sWarning;
    double dDensity = 0, dTemperature = 0, dPressure = 0;
    fs.GetCapUnitType("Mass Flow", dDensity, dTemperature, dPressure, sWarning);
    fs.SetCapUnitType("Mass Flow", dDensity * fs.dPup / dPressure, fs.dFluidTemp, fs.dPup);
    fs.SetCapUnitType("Custom Volume Flow", dDensity, dTemperature, dPressure);
  }

  void Edit(frmMain& window, std::int32_t lSlot, const std::function<void(frmEditFluidset&)>& whileOpen) {
    OpenEditor(window, "cmdEdit", lSlot, whileOpen);
  }

  // Edits the slot and gives the dialog behind the editor's button with `inDialog`, which ends with
  // its OK: the instrument calculates the fluidset for the fluid the editor then shows, and the
  // editor's OK writes it; the active fluidset stays active. The new fluid's range leaves out the
  // capacity held, which is set to its end and said in a box, as a typed one moved is; nothing else is
  // reported throughout.
  template <typename Dialog>
  void GiveCalculateAndWrite(frmMain& window, const char* sButton,
                             const std::function<void(Dialog&)>& inDialog, const char* sFluid) {
    Edit(window, kEditedSlot, [&](frmEditFluidset& form) {
      const std::size_t uConvertedBefore = ConvertedInInstrument().size();
      testing::LaunchFluidDialog<Dialog>(form, sButton, [&](Dialog& dialog) {
        inDialog(dialog);
        EXPECT_FALSE(dialog.isVisible());
      });
      EXPECT_EQ(ConvertedInInstrument().size(), uConvertedBefore + 1) << "the instrument calculated";
      EXPECT_EQ(ActiveFluidNr(), kActiveSlot) << "after the calculation";
      EXPECT_EQ(frmEditFluidsetProbe(form).Selected("cboFluid"), sFluid);
      const std::string sMoved = frmEditFluidsetProbe(form).sMoveSaid();
      EXPECT_NE(sMoved, "");
      EXPECT_EQ(BoxTexts(), std::vector<std::string>{sMoved}) << "after the calculation";
      testing::WriteWithOk(form);
    });
    EXPECT_EQ(BoxTexts().size(), 1U) << BoxTextsJoined();
    EXPECT_EQ(ActiveFluidNr(), kActiveSlot) << "after the write";
    EXPECT_EQ(std::get<std::string>(Held("FluidName")), sFluid);
  }

  // What the instrument holds in a cell of the edited fluidset.
  instrument_sim::ParameterValue Held(const char* sName, int iRow = -1) {
    return Simulator().GetValue(kNode, sName, {kEditedSlot, iRow});
  }
  instrument_sim::ParameterValue Held(std::int32_t lNr, int iRow = -1) {
    return Simulator().WithSimulator([&](instrument_sim::Simulator& simulator) {
      return simulator.Node(kNode).GetValue(lNr, {kEditedSlot, iRow});
    });
  }
  double HeldNumber(const char* sName) { return std::get<double>(Held(sName)); }
  // The mixture words of the edited fluidset: the fraction type, and each component's fluid and
  // fraction.
  std::vector<std::string> HeldMixture() {
    std::vector<std::string> asHeld{::testing::PrintToString(Held(kMixFractionTypeNr))};
    for (int iRow = 0; iRow < kMixComponents; ++iRow) {
      asHeld.push_back(::testing::PrintToString(Held(kMixComponentFluidNr, iRow)));
      asHeld.push_back(::testing::PrintToString(Held(kMixComponentFractionNr, iRow)));
    }
    return asHeld;
  }
};

TEST_F(FluidDialogsSimulatorTest, TheFamilyInstrumentOffersBothDialogsForAFluidsetSetByTheCustomer) {
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  Edit(*window, kEditedSlot, [](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    EXPECT_TRUE(probe.Button("cmdAdvanced")->isEnabled());
    EXPECT_TRUE(probe.Button("cmdEditMix")->isEnabled());
  });
}

TEST_F(FluidDialogsSimulatorTest, ACustomFluidIsCalculatedByTheInstrumentWrittenAndReadBack) {
  // The valve range of C3F8 with these properties agrees with the one the PC calculates within 5 %.
  InstrumentCalculates(1.85, 7.58);
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  GiveCalculateAndWrite<frmAdvanced>(
      *window, "cmdAdvanced",
      [](frmAdvanced& dialog) {
        dialog.Box("txtFluid")->setText("C3F8");
        for (int i = 0; i < kPhysicalPropertyCount; ++i)
          dialog.Check(static_cast<PhysicalProperty>(i))->setChecked(true);
        dialog.Box("txtDensityActual")->setText("3.5");
        dialog.Box("txtDensityCustom")->setText("1.2");
        dialog.Box("txtDensityNormal")->setText("1.25");
        dialog.Box("txtDensityStandard")->setText("1.16");
        dialog.Box("txtHeatCapacity")->setText("1040");
        dialog.Box("txtViscosity")->setText("1.8E-05");
        dialog.Box("txtThermalConductivity")->setText("0.026");
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
      },
      "C3F8");
  EXPECT_EQ(std::get<std::int64_t>(Held("FluidSetProperties")) & 1, 1);
  EXPECT_FLOAT_EQ(HeldNumber("HeatCap"), 1040);
  EXPECT_FLOAT_EQ(HeldNumber("Viscosity"), 1.8e-5);
  EXPECT_FLOAT_EQ(HeldNumber("ThermCond"), 0.026);
  EXPECT_FLOAT_EQ(HeldNumber("Capacity"), 2.0);
}

// A mixture by mass holds no volume conditions: reopened after the next connection from what the
// instrument holds, the mixture editor says "not set" in words instead of -1 °C at -1 bar (a).
TEST_F(FluidDialogsSimulatorTest, ATwoComponentMixtureIsCalculatedByTheInstrumentWrittenReadBackAndReopened) {
  // The valve range the instrument reports agrees with the one the PC calculates within 5 %.
  InstrumentCalculates(1.85, 7.58);
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  GiveCalculateAndWrite<frmEditMix>(
      *window, "cmdEditMix",
      [](frmEditMix& dialog) {
        dialog.FractionTypeOption(MixFractionType::kMass)->setChecked(true);
        FillMixtureRow(dialog, 0, "30", "N2");
        FillMixtureRow(dialog, 1, "70", "Ar");
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
      },
      "Mix");
  EXPECT_EQ(std::get<std::int64_t>(Held(kMixFractionTypeNr)), kHeldMassFractions);
  const std::vector<std::pair<std::string, double>> components{
      {"N2", 0.3}, {"Ar", 0.7}, {"", 0}, {"", 0}, {"", 0}};
  for (int iRow = 0; iRow < kMixComponents; ++iRow) {
    SCOPED_TRACE(iRow);
    // The instrument pads a name with blanks.
    EXPECT_EQ(WithoutTrailingBlanks(std::get<std::string>(Held(kMixComponentFluidNr, iRow))),
              components[iRow].first);
    EXPECT_FLOAT_EQ(std::get<double>(Held(kMixComponentFractionNr, iRow)), components[iRow].second);
  }
  EXPECT_EQ(std::get<double>(Held(kMixVolumeTemperatureNr)), -1);
  EXPECT_EQ(std::get<double>(Held(kMixVolumePressureNr)), -1);
  for (const bool bOn : {false, true}) {
    advPrompter->Queue(kAnswerYes);
    Switch(*window).setChecked(bOn);
  }
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  Edit(*window, kEditedSlot, [&](frmEditFluidset& form) {
    testing::LaunchFluidDialog<frmEditMix>(form, "cmdEditMix", [&](frmEditMix& dialog) {
      EXPECT_TRUE(dialog.FractionTypeOption(MixFractionType::kMass)->isChecked());
      EXPECT_EQ(dialog.FractionBox(1)->text().toStdString(), "70");
      for (QLineEdit* box : {dialog.TemperatureBox(), dialog.PressureBox()}) {
        EXPECT_EQ(box->text().toStdString(), "");
        EXPECT_EQ(box->placeholderText().toStdString(), "not set");
      }
      QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
  });
}

// Ammonia is not withstood by the instrument's seals: the mixture editor says so once, naming it as
// the component it is, with what to change, keeps OK disabled, and nothing reaches the instrument.
TEST_F(FluidDialogsSimulatorTest, AFluidTheInstrumentsSealsDoNotWithstandIsRefusedInTheMixtureEditor) {
  const std::string sRefusal =
      "The mixture's component NH3 (at actual conditions) is incompatible with the instrument's sealing "
      "materials. This instrument cannot be used for this fluid at these conditions. No other conditions "
      "help: the instrument's sealing materials do not withstand NH3 at all. Choose another fluid.";
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  Edit(*window, kEditedSlot, [&](frmEditFluidset& form) {
    const std::size_t uConvertedBefore = ConvertedInInstrument().size();
    testing::LaunchFluidDialog<frmEditMix>(form, "cmdEditMix", [](frmEditMix& dialog) {
      dialog.FractionTypeOption(MixFractionType::kMass)->setChecked(true);
      FillMixtureRow(dialog, 0, "50", "NH3");
      dialog.FractionBox(1)->setText("5");
      FillMixtureRow(dialog, 1, "50", "N2");
      EXPECT_FALSE(dialog.OkButton()->isEnabled());
      QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(ConvertedInInstrument().size(), uConvertedBefore);
    EXPECT_EQ(frmEditFluidsetProbe(form).Selected("cboFluid"), "AiR");
  });
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{sRefusal});
  EXPECT_EQ(std::get<std::string>(Held("FluidName")), "AiR");
  EXPECT_EQ(ActiveFluidNr(), kActiveSlot);
}

// A fluid chosen twice and a negative fraction are refused with their reason in words in the
// mixture editor, the negative fraction counting for nothing in the total; OK, clicked all the same,
// takes nothing, and the instrument's fluidset, mixture words included, stays as it was.
TEST_F(FluidDialogsSimulatorTest, AFluidChosenTwiceOrANegativeFractionIsRefusedInWordsAndNothingIsWritten) {
  struct Case {
    const char* sWhat;
    std::vector<std::pair<const char*, const char*>> rows;
    const char* sTotal;
    const char* sReason;
  };
  const std::vector<Case> cases{
      {"Ar twice",
       {{"80", "Ar"}, {"20", "Ar"}},
       "100 %",
       "Ar is chosen in rows 1 and 2: each fluid can be one component only."},
      {"-5",
       {{"20", "N2"}, {"-5", "Ar"}},
       "20 %",
       "Row 2: Fraction cannot be below zero.\nThe fractions must add up to 100 %."},
  };
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  const std::vector<std::string> asMixtureBefore = HeldMixture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    Edit(*window, kEditedSlot, [&](frmEditFluidset& form) {
      const std::size_t uConvertedBefore = ConvertedInInstrument().size();
      testing::LaunchFluidDialog<frmEditMix>(form, "cmdEditMix", [&](frmEditMix& dialog) {
        dialog.FractionTypeOption(MixFractionType::kMass)->setChecked(true);
        for (std::size_t i = 0; i < c.rows.size(); ++i)
          FillMixtureRow(dialog, static_cast<int>(i), c.rows[i].first, c.rows[i].second);
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
        EXPECT_EQ(dialog.TotalLabel()->text().toStdString(), c.sTotal);
        EXPECT_TRUE(dialog.ReasonLabel()->isVisible());
        EXPECT_EQ(dialog.ReasonLabel()->text().toStdString(), c.sReason);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
      });
      EXPECT_EQ(ConvertedInInstrument().size(), uConvertedBefore);
      EXPECT_EQ(frmEditFluidsetProbe(form).Selected("cboFluid"), "AiR");
    });
    EXPECT_EQ(::testing::PrintToString(BoxTexts()), "{}");
    EXPECT_EQ(std::get<std::string>(Held("FluidName")), "AiR");
    EXPECT_EQ(HeldMixture(), asMixtureBefore);
    EXPECT_EQ(ActiveFluidNr(), kActiveSlot);
  }
}

// Every box, list and tick a dialog shows, in the order of its children.
std::string DialogShown(const QDialog& dialog) {
  std::string sShown;
  for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
    if (const auto* box = qobject_cast<const QLineEdit*>(widget)) {
      sShown += box->objectName().toStdString() + "=" + box->text().toStdString() + " ";
    } else if (const auto* list = qobject_cast<const QComboBox*>(widget)) {
      sShown += "[" + list->currentText().toStdString() + "] ";
    } else if (const auto* tick = qobject_cast<const QAbstractButton*>(widget); tick && tick->isCheckable()) {
      sShown += tick->isChecked() ? "x " : "o ";
    }
  }
  return sShown;
}

// Input a window refuses changes nothing it holds or writes. Refused, and the window left with
// Cancel, Escape or its close box, the window opened again shows what it showed before (the editor,
// whose fluid list refuses a fluid the seals do not withstand, shows it at once); the editor then
// writes, with its OK after the custom fluid dialog accepted as it shows, the fluid the instrument
// held and its mixture words as they were. A refusal corrected and accepted is written as shown. The
// capacity editor's refusal leaves the list and the instrument with the capacity held.
TEST_F(FluidDialogsSimulatorTest, RefusedInputChangesNothingAWindowHoldsShowsWhenReopenedOrWrites) {
  // The editor's own fluid list refuses a choice in place: the editor is the window then.
  enum class Window { kCustomFluid, kMixture, kFluidChoice, kCapacity };
  struct Refusal {
    const char* sWhat;
    Window window;
    // Gives what the window refuses (with OK, which keeps a dialog open) and leaves it as the case
    // says.
    std::function<void(QDialog&)> refuseAndLeave;
    // Whether the window took the input at last, corrected.
    bool bTaken;
    const char* sFluidHeld;
  };
  const auto customFluid = [](const char* sViscosity) {
    return [sViscosity](QDialog& dialog) {
      auto& advanced = dynamic_cast<frmAdvanced&>(dialog);
      advanced.Box("txtFluid")->setText("MYGAS");
      for (int i = 0; i < kPhysicalPropertyCount; ++i)
        advanced.Check(static_cast<PhysicalProperty>(i))->setChecked(true);
      for (const auto& [sBox, sValue] :
           {std::pair{"txtDensityNormal", "1.25"}, std::pair{"txtHeatCapacity", "1040"},
            std::pair{"txtViscosity", sViscosity}, std::pair{"txtThermalConductivity", "0.026"}}) {
        advanced.Box(sBox)->setText(sValue);
      }
    };
  };
  const auto pressOk = [](QDialog& dialog) {
    QTest::mouseClick(testing::ButtonCaptioned(dialog, "OK"), Qt::LeftButton);
  };
  const auto refused = [&](QDialog& dialog) {
    pressOk(dialog);
    EXPECT_TRUE(dialog.isVisible()) << "refused";
  };
  const auto cancel = [](QDialog& dialog) { testing::PressButton(dialog, "Cancel"); };
  const auto capacity = [&](const char* sTyped) {
    return [&, sTyped](QDialog& dialog) {
      QLineEdit* box = dynamic_cast<frmEditCapacity&>(dialog).CapacityBox();
      box->selectAll();
      QTest::keyClicks(box, sTyped);
      // Enter presses OK at once; a click would leave the box first, which puts right what it holds.
      QTest::keyClick(box, Qt::Key_Return);
      EXPECT_TRUE(dialog.isVisible()) << "refused";
      cancel(dialog);
    };
  };
  const std::vector<Refusal> refusals{
      {"custom fluid, Cancel", Window::kCustomFluid,
       [&](QDialog& dialog) {
         customFluid("0")(dialog);
         refused(dialog);
         cancel(dialog);
       },
       false, "AiR"},
      // The simulator's instrument converts the fluidset itself and needs no viscosity, so an
      // empty box is no refusal there: a negative one is.
      {"custom fluid, Escape", Window::kCustomFluid,
       [&](QDialog& dialog) {
         customFluid("-1")(dialog);
         refused(dialog);
         QTest::keyClick(&dialog, Qt::Key_Escape);
       },
       false, "AiR"},
      {"custom fluid, close box", Window::kCustomFluid,
       [&](QDialog& dialog) {
         customFluid("abc")(dialog);
         refused(dialog);
         dialog.close();
       },
       false, "AiR"},
      {"mixture, Cancel", Window::kMixture,
       [&](QDialog& dialog) {
         auto& mixture = dynamic_cast<frmEditMix&>(dialog);
         mixture.FractionTypeOption(MixFractionType::kMass)->setChecked(true);
         FillMixtureRow(mixture, 0, "80", "Ar");
         FillMixtureRow(mixture, 1, "20", "Ar");
         refused(dialog);
         cancel(dialog);
       },
       false, "AiR"},
      {"fluid choice, seals", Window::kFluidChoice,
       [](QDialog& dialog) {
         frmEditFluidsetProbe probe(dynamic_cast<frmEditFluidset&>(dialog));
         probe.Combo("cboFluid")->setCurrentText("NH3");
         EXPECT_EQ(probe.Selected("cboFluid"), "AiR") << "refused";
       },
       false, "AiR"},
      {"capacity, no number", Window::kCapacity, capacity("abc"), false, ""},
      {"capacity, beyond the range", Window::kCapacity, capacity("9"), false, ""},
      {"custom fluid, corrected", Window::kCustomFluid,
       [&](QDialog& dialog) {
         customFluid("0")(dialog);
         refused(dialog);
         dynamic_cast<frmAdvanced&>(dialog).Box("txtViscosity")->setText("1.8E-05");
         pressOk(dialog);
       },
       true, "MYGAS"},
  };
  const auto RowShown = [](frmMain& window) {
    std::vector<std::string> asCells;
    QTableWidget& grid = testing::FluidsetGrid(window);
    for (int c = 1; c < grid.columnCount(); ++c)
      asCells.push_back(grid.item(kEditedSlot, c)->text().toStdString());
    return asCells;
  };
  InstrumentCalculates(1.85, 7.58);
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.sWhat);
    const std::vector<std::string> asMixtureBefore = HeldMixture();
    std::string sShownFirst;
    std::string sShownAgain;
    const auto refuseThenReopen = [&](const std::function<void(const std::function<void(QDialog&)>&)>& open) {
      open([&](QDialog& dialog) {
        sShownFirst = DialogShown(dialog);
        r.refuseAndLeave(dialog);
      });
      open([&](QDialog& dialog) {
        sShownAgain = DialogShown(dialog);
        if (r.window != Window::kFluidChoice) cancel(dialog);
      });
      if (!r.bTaken) {
        EXPECT_EQ(sShownAgain, sShownFirst) << "opened again";
      }
    };
    if (r.window == Window::kCapacity) {
      const std::vector<std::string> asRowBefore = RowShown(*window);
      const double dHeldBefore = HeldNumber("Capacity");
      refuseThenReopen([&](const std::function<void(QDialog&)>& inDialog) {
        testing::SelectFluidsetRow(*window, kEditedSlot);
        testing::WhenModalDialogOfClassOpens<frmEditCapacity>(
            [&](frmEditCapacity& dialog) { inDialog(dialog); });
        QTableWidget& grid = testing::FluidsetGrid(*window);
        QTest::mouseClick(grid.viewport(), Qt::RightButton, {},
                          grid.visualItemRect(grid.item(kEditedSlot, 1)).center());
      });
      EXPECT_EQ(RowShown(*window), asRowBefore);
      EXPECT_EQ(HeldNumber("Capacity"), dHeldBefore);
      continue;
    }
    // Each case in the editor starts from the air the instrument held before.
    WriteSample(*window, GasController::kAirSlot, kEditedSlot, testing::kSetByCustomer);
    Edit(*window, kEditedSlot, [&](frmEditFluidset& form) {
      refuseThenReopen([&](const std::function<void(QDialog&)>& inDialog) {
        if (r.window == Window::kFluidChoice) {
          inDialog(form);
        } else if (r.window == Window::kMixture) {
          testing::LaunchFluidDialog<frmEditMix>(form, "cmdEditMix", inDialog);
        } else {
          testing::LaunchFluidDialog<frmAdvanced>(form, "cmdAdvanced", inDialog);
        }
      });
      EXPECT_EQ(frmEditFluidsetProbe(form).Selected("cboFluid"), r.sFluidHeld);
      testing::LaunchFluidDialog<frmAdvanced>(form, "cmdAdvanced", [&](frmAdvanced& dialog) {
        EXPECT_EQ(dialog.Box("txtFluid")->text().toStdString(), r.sFluidHeld);
        pressOk(dialog);
        EXPECT_FALSE(dialog.isVisible()) << "accepted as it shows";
      });
      testing::WriteWithOk(form);
    });
    EXPECT_EQ(WithoutTrailingBlanks(std::get<std::string>(Held("FluidName"))), r.sFluidHeld);
    if (!r.bTaken) {
      EXPECT_EQ(HeldMixture(), asMixtureBefore);
    }
    EXPECT_EQ(ActiveFluidNr(), kActiveSlot);
  }
}

}  // namespace
}  // namespace Mervane
