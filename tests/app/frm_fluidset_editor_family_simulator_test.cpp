// The simulator playing a family instrument, as `tools/run --simulator --role family` starts it,
// over its paced line and the real bus facade: on its fluidset set by the customer the mixture
// editor (80 % argon, 20 % carbon dioxide by moles) and the custom fluid dialog ("MYGAS" with its
// properties) are accepted, the instrument calculates each, OK writes it, and after the program
// connected again the instrument gives back what was written, as its own store holds it.
#include <gtest/gtest.h>

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/core/number_texts.h"
#include "app/frm_advanced.h"
#include "app/frm_edit_mix.h"
#include "app/frm_fluidset_editor.h"
#include "automation/prompter.h"
#include "tests/app/box_typing.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/editor_opening.h"
#include "tests/app/factory_blend.h"
#include "tests/app/fluid_dialog_launch.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/instrument_words.h"
#include "tests/app/line_lost_in_a_calculation.h"
#include "tests/app/line_lost_while_calculating.h"
#include "tests/app/mixture_rows.h"
#include "tests/app/screenshot_folder.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {

// The family instrument's fluidset of air set by the customer.
using testing::kCustomerSlot;
// The first slot the family instrument holds no fluidset in, which Add opens the editor on.
constexpr std::int32_t kFreeSlot = 2;
// A fluidset's kind: bit 0 says it is in use.
constexpr std::int64_t kInUse = 1;
// MYGAS as the user gives it: normal density (kg/m³), heat capacity (J/(kg K)), viscosity (Pa s)
// and thermal conductivity (W/(m K)).
constexpr double kMyGasNormalDensity = 1.25;
constexpr double kMyGasHeatCapacity = 1040;
constexpr double kMyGasViscosity = 1.8e-5;
constexpr double kMyGasConductivity = 0.026;

using testing::kFactoryBlend;
using testing::kFactoryBlendComponents;
using testing::kHeldMoleFractions;
using testing::kMixComponentFluidNr;
using testing::kMixComponentFractionNr;
using testing::kMixComponents;
using testing::kMixFractionTypeNr;
using testing::kMixVolumePressureNr;
using testing::kMixVolumeTemperatureNr;
using testing::WithoutTrailingBlanks;

// The mixture editor given 80 % of one fluid and 20 % of another by moles, accepted with OK.
void GiveEightyTwentyByMoles(frmEditMix& dialog, const char* sMost, const char* sRest) {
  dialog.FractionTypeOption(MixFractionType::kMole)->setChecked(true);
  testing::FillMixtureRow(dialog, 0, "80", sMost);
  testing::FillMixtureRow(dialog, 1, "20", sRest);
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
}

void ArgonWithCarbonDioxide(frmEditMix& dialog) { GiveEightyTwentyByMoles(dialog, "Ar", "CO2"); }

// Propane with nitrogen condenses within the instrument's temperatures at its higher inlet
// pressures.
void PropaneWithNitrogen(frmEditMix& dialog) { GiveEightyTwentyByMoles(dialog, "C3H8", "N2"); }

// The editor calculates "Mix" as the mixture of argon above, "Mix of C3H8" as the one of propane,
// each given in the mixture editor, else the fluid chosen from its list.
void CalculateFluid(frmEditFluidset& form, const std::string& sFluid) {
  if (sFluid == "Mix") {
    testing::LaunchFluidDialog<frmEditMix>(form, "cmdEditMix", ArgonWithCarbonDioxide);
    return;
  }
  if (sFluid == "Mix of C3H8") {
    testing::LaunchFluidDialog<frmEditMix>(form, "cmdEditMix", PropaneWithNitrogen);
    return;
  }
  QComboBox* fluids = frmEditFluidsetProbe(form).Combo("cboFluid");
  fluids->setCurrentIndex(fluids->findText(QString::fromStdString(sFluid)));
}

class FamilySimulatorTest : public testing::DefaultSimulatorTest {
 protected:
  FamilySimulatorTest() : DefaultSimulatorTest(instrument_sim::Role::kFamilyController) {}

  // The program started and switched on; none where it did not start.
  std::unique_ptr<frmMain> Connected() {
    auto window = Start();
    if (window) SwitchOn(*window);
    return window;
  }

  // Opens the editor on the customer's fluidset and gives the dialog behind the button with
  // `inDialog`, which ends with its OK: the instrument calculates the fluidset for the fluid the
  // editor then shows, without a word, and the editor's OK writes it.
  template <typename Dialog>
  void CalculateAndWrite(frmMain& window, const char* sButton, const std::function<void(Dialog&)>& inDialog,
                         const std::string& sFluid, const char* sScreenshot) {
    testing::OpenEditor(
        window, *advPrompter, "cmdEdit", kCustomerSlot,
        [&](frmEditFluidset& form) {
          const std::size_t uConvertedBefore = Converted();
          testing::LaunchFluidDialog<Dialog>(form, sButton, inDialog);
          EXPECT_EQ(Converted(), uConvertedBefore + 1) << "the instrument calculated";
          EXPECT_EQ(frmEditFluidsetProbe(form).Selected("cboFluid"), sFluid);
          EXPECT_EQ(BoxTextsJoined(), "") << "after the calculation";
          EXPECT_TRUE(
              form.grab().save(QString::fromStdString((testing::ScreenshotFolder() / sScreenshot).string())));
          testing::WriteWithOk(form);
        },
        [this] { return BoxTextsJoined(); });
    EXPECT_EQ(BoxTextsJoined(), "");
    EXPECT_EQ(WithoutTrailingBlanks(std::get<std::string>(Held("FluidName"))), sFluid);
  }

  // The fluid picked from the editor's list for the customer's fluidset, calculated by the instrument
  // without a word and written with OK.
  void ChooseAndWrite(frmMain& window, const std::string& sFluid) {
    testing::OpenEditor(
        window, *advPrompter, "cmdEdit", kCustomerSlot,
        [&](frmEditFluidset& form) {
          QComboBox* fluids = frmEditFluidsetProbe(form).Combo("cboFluid");
          const int iFluid = fluids->findText(QString::fromStdString(sFluid));
          ASSERT_GE(iFluid, 0) << sFluid;
          fluids->setCurrentIndex(iFluid);
          EXPECT_EQ(BoxTextsJoined(), "") << "after the calculation";
          testing::WriteWithOk(form);
        },
        [this] { return BoxTextsJoined(); });
    EXPECT_EQ(BoxTextsJoined(), "");
  }

  // The words the instrument keeps for the customer's fluidset's mixture.
  testing::MixtureWordMap MixtureWords() { return testing::MixtureWords(simulator, kNode, kCustomerSlot); }

  // The factory's blend written into the customer's fluidset.
  void GiveFactoryBlend() { testing::GiveFactoryBlend(simulator, kNode, kCustomerSlot); }

  // The program connected again reads a fluidset (the customer's unless told) back as the
  // instrument holds it.
  const KVNDataClassic::FluidSet& ReadBackAfterConnectingAgain(frmMain& window,
                                                               std::int32_t lSlot = kCustomerSlot) {
    SwitchOff(window);
    SwitchOn(window);
    EXPECT_TRUE(frmMainProbe::bConnected(window)) << BoxTextsJoined();
    std::string sWarning;
    EXPECT_EQ(realEngine->ReadFluidset(frmMainProbe::Conversation(window), lSlot, sWarning), "");
    EXPECT_EQ(sWarning, "");
    return *realEngine->oData()->aoFluidSets(lSlot);
  }

  // Every raw word the instrument holds for a fluidset, the customer's unless told.
  std::map<std::pair<std::int32_t, int>, instrument_sim::Bytes> Store(std::int32_t lSlot = kCustomerSlot) {
    return simulator.WithSimulator(
        [lSlot](instrument_sim::Simulator& s) { return s.Node(kNode).FluidsetStore(lSlot); });
  }
  std::size_t Converted() {
    return simulator.WithSimulator(
        [](instrument_sim::Simulator& s) { return s.Node(kNode).ConvertedFluidsets().size(); });
  }
  // What the instrument holds in a cell of the customer's fluidset.
  instrument_sim::ParameterValue Held(const char* sName, int iRow = -1) {
    return simulator.GetValue(kNode, sName, {kCustomerSlot, iRow});
  }
  instrument_sim::ParameterValue Held(std::int32_t lNr, int iRow = -1) {
    return simulator.WithSimulator([&](instrument_sim::Simulator& s) {
      return s.Node(kNode).GetValue(lNr, {kCustomerSlot, iRow});
    });
  }
};

TEST_F(FamilySimulatorTest, AMixtureAndACustomFluidAreCalculatedByTheInstrumentWrittenAndReadBack) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  EXPECT_EQ(BoxTextsJoined(), "");

  CalculateAndWrite<frmEditMix>(*window, "cmdEditMix", ArgonWithCarbonDioxide, "Mix",
                                "family-instrument-mixture.png");
  EXPECT_EQ(std::get<std::int64_t>(Held(kMixFractionTypeNr)), kHeldMoleFractions);
  const std::vector<std::pair<std::string, double>> components{
      {"Ar", 0.8}, {"CO2", 0.2}, {"", 0}, {"", 0}, {"", 0}};
  for (int iRow = 0; iRow < kMixComponents; ++iRow) {
    SCOPED_TRACE(iRow);
    EXPECT_EQ(WithoutTrailingBlanks(std::get<std::string>(Held(kMixComponentFluidNr, iRow))),
              components[static_cast<std::size_t>(iRow)].first);
    EXPECT_FLOAT_EQ(std::get<double>(Held(kMixComponentFractionNr, iRow)),
                    components[static_cast<std::size_t>(iRow)].second);
  }
  {
    const KVNDataClassic::FluidSet& read = ReadBackAfterConnectingAgain(*window);
    EXPECT_EQ(read.sFluid, "Mix");
    const auto& mix = *read.oMix();
    EXPECT_EQ(mix.lMixFractionType, kHeldMoleFractions);
    ASSERT_GE(mix.lMixComponentCount(), 2);
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(WithoutTrailingBlanks(mix.aoMixComponent(i)->sMixComponentFluidName),
                components[static_cast<std::size_t>(i)].first);
      EXPECT_FLOAT_EQ(mix.aoMixComponent(i)->dMixComponentFraction,
                      components[static_cast<std::size_t>(i)].second);
    }
  }

  CalculateAndWrite<frmAdvanced>(
      *window, "cmdAdvanced",
      [](frmAdvanced& dialog) {
        dialog.Box("txtFluid")->setText("MYGAS");
        dialog.Box("txtDensityNormal")->setText(QString::number(kMyGasNormalDensity));
        dialog.Box("txtHeatCapacity")->setText(QString::number(kMyGasHeatCapacity));
        dialog.Box("txtViscosity")->setText(QString::number(kMyGasViscosity));
        dialog.Box("txtThermalConductivity")->setText(QString::number(kMyGasConductivity));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
      },
      "MYGAS", "family-instrument-custom-fluid.png");
  const std::pair<const char*, double> properties[] = {
      {"HeatCap", kMyGasHeatCapacity}, {"Viscosity", kMyGasViscosity}, {"ThermCond", kMyGasConductivity}};
  for (const auto& [sName, dValue] : properties)
    EXPECT_FLOAT_EQ(std::get<double>(Held(sName)), dValue) << sName;
  const KVNDataClassic::FluidSet& read = ReadBackAfterConnectingAgain(*window);
  EXPECT_EQ(read.sFluid, "MYGAS");
  EXPECT_FLOAT_EQ(read.dHeatCap, kMyGasHeatCapacity);
  EXPECT_FLOAT_EQ(read.dVisco, kMyGasViscosity);
  EXPECT_FLOAT_EQ(read.dThermCond, kMyGasConductivity);
  EXPECT_EQ(BoxTextsJoined(), "");
}

// What the user gives the custom fluid dialog for MYGAS, every property specified.
void GiveMyGas(frmAdvanced& dialog) {
  dialog.Box("txtFluid")->setText("MYGAS");
  dialog.Box("txtDensityNormal")->setText(QString::number(kMyGasNormalDensity));
  dialog.Box("txtHeatCapacity")->setText(QString::number(kMyGasHeatCapacity));
  dialog.Box("txtViscosity")->setText(QString::number(kMyGasViscosity));
  dialog.Box("txtThermalConductivity")->setText(QString::number(kMyGasConductivity));
}

// A box of the custom fluid dialog without a number is refused with its own name, said below the
// boxes as it is typed, and nothing reaches the instrument: read as 0 it was written as MYGAS's
// conditions.
TEST_F(FamilySimulatorTest, ACustomFluidBoxWithoutANumberIsRefusedAndNothingReachesTheInstrument) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const std::string sHeldFluid = WithoutTrailingBlanks(std::get<std::string>(Held("FluidName")));
  ASSERT_NE(sHeldFluid, "MYGAS");
  const auto store = Store();
  struct Case {
    const char* sBox;
    const char* sTyped;
    const char* sRefusal;
  };
  for (const Case& c :
       {Case{"txtDensityCustomTemp", "abc", "Temperature for custom density must be a number."},
        Case{"txtTemperature", "", "Temperature must be a number."}}) {
    SCOPED_TRACE(c.sBox);
    const std::size_t uBoxes = BoxTexts().size();
    testing::OpenEditor(
        *window, *advPrompter, "cmdEdit", kCustomerSlot,
        [&](frmEditFluidset& form) {
          testing::LaunchFluidDialog<frmAdvanced>(form, "cmdAdvanced", [&](frmAdvanced& dialog) {
            GiveMyGas(dialog);
            dialog.Box(c.sBox)->setText(c.sTyped);
            // Said as it is typed, with OK closed.
            EXPECT_FALSE(dialog.OkButton()->isEnabled());
            EXPECT_EQ(dialog.Label("lblReason")->text().toStdString(), c.sRefusal);
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
            EXPECT_TRUE(dialog.isVisible()) << "the refused dialog stays open";
            if (dialog.isVisible()) QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
          });
          // The editor's OK writes what the editor holds then.
          if (frmEditFluidsetProbe(form).bCalcValid()) testing::WriteWithOk(form);
        },
        [this] { return BoxTextsJoined(); });
    EXPECT_EQ(BoxTexts().size(), uBoxes) << BoxTextsJoined();
    EXPECT_EQ(WithoutTrailingBlanks(std::get<std::string>(Held("FluidName"))), sHeldFluid);
    EXPECT_TRUE(Store() == store) << "every word of the fluidset as before";
  }
}

// A fraction that is no number keeps the mixture editor's OK closed, marked with its reason, and
// nothing reaches the instrument: taken as an empty row, the mixture was written with that fluid
// at 0 %.
TEST_F(FamilySimulatorTest, AMixtureFractionWithoutANumberKeepsOkClosedAndNothingReachesTheInstrument) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const std::string sHeldFluid = WithoutTrailingBlanks(std::get<std::string>(Held("FluidName")));
  const auto store = Store();
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        testing::LaunchFluidDialog<frmEditMix>(form, "cmdEditMix", [&](frmEditMix& dialog) {
          dialog.FractionTypeOption(MixFractionType::kMole)->setChecked(true);
          testing::FillMixtureRow(dialog, 0, "50", "Ar");
          testing::FillMixtureRow(dialog, 1, "50", "CO2");
          testing::FillMixtureRow(dialog, 2, "abc", "N2");
          EXPECT_FALSE(dialog.OkButton()->isEnabled());
          EXPECT_EQ(dialog.FractionBox(2)->toolTip().toStdString(), "Fraction must be a number");
          QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
          if (dialog.isVisible()) QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        });
        if (frmEditFluidsetProbe(form).bCalcValid()) testing::WriteWithOk(form);
      },
      [this] { return BoxTextsJoined(); });
  EXPECT_EQ(BoxTextsJoined(), "");
  EXPECT_EQ(WithoutTrailingBlanks(std::get<std::string>(Held("FluidName"))), sHeldFluid);
  EXPECT_TRUE(Store() == store) << "every word of the fluidset as before";
}

// A fluidset without a mixture opens the volume conditions at its own conditions, not at the cleared
// -1 °C and -1 bar (a) that the limits refuse: a volume mixture is accepted as it opens, and the
// instrument holds it at the fluidset's temperature and inlet pressure.
TEST_F(FamilySimulatorTest, AVolumeMixtureOfAFluidsetWithoutOneIsHeldAtTheFluidsetsConditions) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const double dTemperatureC = std::get<double>(Held("FluidTemperature"));
  const double dPupBara = std::get<double>(Held("Pupstream"));
  CalculateAndWrite<frmEditMix>(
      *window, "cmdEditMix",
      [&](frmEditMix& dialog) {
        dialog.FractionTypeOption(MixFractionType::kVolume)->setChecked(true);
        EXPECT_EQ(dialog.TemperatureBox()->text().toStdString(),
                  Var2Str4GUI(automation::Variant(dTemperatureC)));
        EXPECT_EQ(dialog.PressureBox()->text().toStdString(), Var2Str4GUI(automation::Variant(dPupBara)));
        testing::FillMixtureRow(dialog, 0, "80", "Ar");
        testing::FillMixtureRow(dialog, 1, "20", "CO2");
        EXPECT_TRUE(dialog.OkButton()->isEnabled());
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
      },
      "Mix", "family-instrument-volume-mixture.png");
  EXPECT_FLOAT_EQ(std::get<double>(Held(kMixVolumeTemperatureNr)), static_cast<float>(dTemperatureC));
  EXPECT_FLOAT_EQ(std::get<double>(Held(kMixVolumePressureNr)), static_cast<float>(dPupBara));
}

// 5000 ln/min typed into the capacity and OK pressed at once: the range's end is written, and the
// user is told so before, with what was typed and the end as the range's label shows it.
TEST_F(FamilySimulatorTest, ACapacityAboveTheRangeTypedWithOkAtOnceIsSetToTheRangesEndAndSaidSo) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  std::string sEnd;
  std::string sUnit;
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        frmEditFluidsetProbe probe(form);
        sEnd = probe.Label("lblCapMax")->text().toStdString();
        sUnit = probe.Selected("cboUnit");
        QLineEdit* box = probe.Box("txtCapacity");
        form.activateWindow();
        box->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
        box->selectAll();
        QTest::keyClicks(box, "5000");
        QTest::mouseClick(probe.Button("cmdOK"), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
      },
      [this] { return BoxTextsJoined(); });
  ASSERT_FALSE(sEnd.empty());
  const auto boxes = BoxTexts();
  ASSERT_FALSE(boxes.empty());
  // The range's end, said with every digit written, is the one its label shows, to the digit.
  const double dWritten = std::get<double>(Held("Capacity"));
  EXPECT_EQ(boxes.front(), "Full scale capacity 5000 " + sUnit + " was set to the range's end " +
                               KeptNumberText(dWritten) + " " + sUnit + ".");
  EXPECT_EQ(KeptNumberText(dWritten), sEnd);
}

// MYGAS with every property given at 50 bar (a) and 100 °C, beyond the instrument's limits,
// is accepted by the custom fluid dialog; the instrument's calculation refuses it, and the editor
// then shows no range as if it held for MYGAS, nor the accuracy hint about where in it the capacity
// lies.
TEST_F(FamilySimulatorTest, AfterARefusedCalculationNoRangeIsShownAsIfItHeld) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        frmEditFluidsetProbe probe(form);
        const std::string sRangeBefore = probe.Label("lblCapRange")->text().toStdString();
        for (const char* sGauge : {"iGaugeSensor", "iGaugeValve"})
          EXPECT_TRUE(probe.bGaugeShowsRange(sGauge)) << sGauge << " before";
        testing::LaunchFluidDialog<frmAdvanced>(form, "cmdAdvanced", [&](frmAdvanced& dialog) {
          GiveMyGas(dialog);
          dialog.Box("txtPup")->setText("50");
          dialog.Box("txtTemperature")->setText("100");
          QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
          EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_FALSE(probe.bCalcValid());
        EXPECT_NE(sRangeBefore, "");
        EXPECT_EQ(probe.Label("lblCapRange")->text().toStdString(), "") << "no range labelled MYGAS";
        for (const char* sMark : {"lblCapMin", "lblCapMax", "lineMinMax", "isldCapacity", "lblInfo"})
          EXPECT_FALSE(probe.bMarksShown(sMark)) << sMark;
        // Nor do the gauges draw the ranges the instrument last calculated, the previous fluid's.
        for (const char* sGauge : {"iGaugeSensor", "iGaugeValve"})
          EXPECT_FALSE(probe.bGaugeShowsRange(sGauge)) << sGauge;
        // The refusal names the instrument's reason and the conditions beyond its limits.
        const std::string sDiagnostic = probe.sDiagnosticShown();
        EXPECT_NE(sDiagnostic.find("Valve pressure difference"), std::string::npos) << sDiagnostic;
        EXPECT_NE(sDiagnostic.find("Temperature cannot exceed "), std::string::npos) << sDiagnostic;
      },
      [this] { return BoxTextsJoined(); });
}

// A pure fluid written over a mixture leaves the mixture words as a fluidset that never held a
// mixture has them, and the program reads no mixture for it.
TEST_F(FamilySimulatorTest, APureFluidWrittenOverAMixtureLeavesNoMixtureBehind) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const auto neverMixed = MixtureWords();
  ASSERT_FALSE(neverMixed.empty());

  CalculateAndWrite<frmEditMix>(*window, "cmdEditMix", ArgonWithCarbonDioxide, "Mix",
                                "family-instrument-mixture-before-nitrogen.png");
  ASSERT_NE(MixtureWords(), neverMixed);
  ChooseAndWrite(*window, "N2");
  EXPECT_EQ(WithoutTrailingBlanks(std::get<std::string>(Held("FluidName"))), "N2");
  EXPECT_EQ(MixtureWords(), neverMixed);

  const KVNDataClassic::FluidSet& read = ReadBackAfterConnectingAgain(*window);
  EXPECT_EQ(read.sFluid, "N2");
  EXPECT_EQ(read.oMix()->lMixComponentCount(), 0);
  EXPECT_EQ(BoxTextsJoined(), "");
}

// A fluid chosen where it is not gas (a mixture at or below its dew point) is refused with the fluid
// engine's reason before the instrument is asked to calculate it: nothing is lent or written, and the
// instrument's store stays word for word as it was. Each case in turn in one editor, the inlet
// pressure raised for the last.
TEST_F(FamilySimulatorTest, AFluidThatIsNotGasIsRefusedBeforeTheInstrumentIsTouched) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const auto storeOf = [this] {
    return simulator.WithSimulator(
        [](instrument_sim::Simulator& s) { return s.Node(kNode).FluidsetStore(kCustomerSlot); });
  };
  const auto held = storeOf();
  const std::size_t uConverted = Converted();
  // What a refusal leaves: its reason shown in one message (on the form, or in a box since the case
  // began), no second one; no good calculation to write, the instrument untouched.
  std::size_t uBoxesBefore = 0;
  const auto expectRefused = [&](frmEditFluidset& form, const std::string& sReasonStart) {
    frmEditFluidsetProbe probe(form);
    std::vector<std::string> asShown = BoxTextsSince(uBoxesBefore);
    if (!probe.sDiagnosticShown().empty()) asShown.push_back(probe.sDiagnosticShown());
    EXPECT_EQ(asShown.size(), 1U) << ::testing::PrintToString(asShown);
    if (!asShown.empty()) {
      EXPECT_NE(asShown.front().find(sReasonStart), std::string::npos) << asShown.front();
    }
    EXPECT_FALSE(probe.bCalcValid());
    EXPECT_EQ(Converted(), uConverted);
    EXPECT_TRUE(storeOf() == held) << "the instrument's fluidset changed";
  };
  const auto choose = [](frmEditFluidset& form, const char* sFluid) {
    QComboBox* fluids = frmEditFluidsetProbe(form).Combo("cboFluid");
    const int iFluid = fluids->findText(sFluid);
    ASSERT_GE(iFluid, 0) << sFluid;
    fluids->setCurrentIndex(iFluid);
  };

  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        ASSERT_EQ(frmEditFluidsetProbe(form).Box("txtPup")->text().toStdString(), "5");
        {
          SCOPED_TRACE("60 % n-butane, 40 % nitrogen at 5 bar (a)");
          uBoxesBefore = BoxTexts().size();
          testing::LaunchFluidDialog<frmEditMix>(form, "cmdEditMix", [](frmEditMix& dialog) {
            dialog.FractionTypeOption(MixFractionType::kMole)->setChecked(true);
            testing::FillMixtureRow(dialog, 0, "60", "C4H10 #1");
            testing::FillMixtureRow(dialog, 1, "40", "N2");
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
          });
          expectRefused(form, "The mixture is not gas at 20");
        }
        for (const char* sFluid : {"C4H10 #1", "C4H10 #2", "SiH2Cl2"}) {
          SCOPED_TRACE(std::string(sFluid) + " at 5 bar (a)");
          uBoxesBefore = BoxTexts().size();
          choose(form, sFluid);
          expectRefused(form, std::string(sFluid) + " is not gas at 20");
        }
        {
          SCOPED_TRACE("C3H8 at 10 bar (a)");
          frmEditFluidsetProbe probe(form);
          // Typed and taken with the choice: the box refuses 20 °C at 10 bar (a) for the mixture
          // before, which is not gas there either.
          probe.Box("txtPup")->setText("10");
          uBoxesBefore = BoxTexts().size();
          choose(form, "C3H8");
          expectRefused(form, "C3H8 is not gas at 20");
        }
      },
      [this] { return BoxTextsJoined(); });
  EXPECT_EQ(Converted(), uConverted);
  EXPECT_TRUE(storeOf() == held) << "the instrument's fluidset changed";
}

// A mixture and a pure fluid the instrument calculated, each with the conditions then changed by
// "&Calculate range" beyond what the instrument's seals withstand of carbon dioxide (up to 50 °C):
// refused, said once with the seals and the fluid they do not withstand, nothing lent to the
// instrument or written there, and what OK writes is within what the seals withstand.
TEST_F(FamilySimulatorTest, ConditionsBeyondWhatTheSealsWithstandAreRefusedForAMixtureAsForAPureFluid) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const struct {
    const char* sFluid;
    const char* sTemperature;  // °C
    const char* sInlet;        // bar (a)
  } cases[] = {{"Mix", "70", "5"}, {"Mix", "51", "3"}, {"CO2", "70", "5"}, {"CO2", "51", "3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sFluid) + " at " + c.sTemperature + " °C and " + c.sInlet + " bar (a)");
    std::string sCalculatedTemperature;
    testing::OpenEditor(
        *window, *advPrompter, "cmdEdit", kCustomerSlot,
        [&](frmEditFluidset& form) {
          frmEditFluidsetProbe probe(form);
          CalculateFluid(form, c.sFluid);
          ASSERT_TRUE(probe.bCalcValid()) << BoxTextsJoined();
          ASSERT_EQ(probe.Selected("cboFluid"), c.sFluid);
          const auto held = Store();
          const std::size_t uConverted = Converted();
          const std::size_t uBoxes = BoxTexts().size();
          sCalculatedTemperature = probe.Box("txtTemperature")->text().toStdString();
          const bool bInletTyped = probe.Box("txtPup")->text().toStdString() != c.sInlet;
          probe.Box("txtTemperature")->setText(c.sTemperature);
          probe.Box("txtPup")->setText(c.sInlet);
          probe.CalculateRange();
          std::vector<std::string> asShown = BoxTextsSince(uBoxes);
          if (!probe.sDiagnosticShown().empty()) asShown.push_back(probe.sDiagnosticShown());
          ASSERT_EQ(asShown.size(), 1U) << ::testing::PrintToString(asShown);
          EXPECT_NE(asShown.front().find("CO2"), std::string::npos) << asShown.front();
          EXPECT_NE(asShown.front().find("sealing materials"), std::string::npos) << asShown.front();
          EXPECT_EQ(Converted(), uConverted) << "nothing lent to the instrument";
          EXPECT_TRUE(Store() == held) << "the instrument's fluidset changed";
          // The temperature refused shows the fluidset's again, the inlet keeps what was typed: OK
          // writes only a calculation, which the seals withstand.
          EXPECT_EQ(probe.Box("txtTemperature")->text().toStdString(), sCalculatedTemperature);
          EXPECT_EQ(probe.Box("txtPup")->text().toStdString(), c.sInlet);
          if (bInletTyped) {
            EXPECT_EQ(probe.Enabled()[5], '0') << "OK before the inlet typed is calculated";
            probe.CalculateRange();
            ASSERT_TRUE(probe.bCalcValid()) << BoxTextsJoined() << probe.sDiagnosticShown();
          }
          ASSERT_EQ(probe.Enabled()[5], '1') << "OK";
          testing::WriteWithOk(form);
        },
        [this] { return BoxTextsJoined(); });
    EXPECT_EQ(std::get<double>(Held("FluidTemperature")), StrToDbl(sCalculatedTemperature));
    EXPECT_LE(std::get<double>(Held("FluidTemperature")), 50);
  }
}

// The temperature box against the calculation at each end it knows before calculating: propane at
// several inlet pressures, gas only from some way above where it condenses; carbon dioxide and a
// mixture holding it, up to what the instrument's seals withstand. A temperature beyond is refused
// with the one reason naming the end; the end itself, which the calculation takes, is calculated
// without a word; one step of its last digit beyond is refused again.
TEST_F(FamilySimulatorTest, TheTemperatureBoxTakesTheVeryEndsTheCalculationTakes) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const struct {
    const char* sFluid;
    const char* sInlet;   // bar (a)
    const char* sBeyond;  // °C
    const char* sReason;  // where the reason goes on after the end
  } cases[] = {
      {"C3H8", "5", "0",
       " °C or above for C3H8 at 5 bar (a): below it, C3H8 is too close to where it condenses"},
      {"C3H8", "6.5", "0",
       " °C or above for C3H8 at 6.5 bar (a): below it, C3H8 is too close to where it "
       "condenses"},
      {"C3H8", "8", "0",
       " °C or above for C3H8 at 8 bar (a): below it, C3H8 is too close to where it condenses"},
      {"CO2", "5", "70",
       " °C for CO2 at 5 bar (a): the instrument's sealing materials withstand CO2 up to 50 °C"},
      {"Mix", "5", "70",
       " °C for Mix at 5 bar (a): the instrument's sealing materials withstand CO2 up to 50 °C"},
      {"Mix of C3H8", "8", "0",
       " °C or above for Mix at 8 bar (a): below it, the mixture is too close to its dew point"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sFluid) + " at " + c.sInlet + " bar (a)");
    const bool bFloor = std::string(c.sBeyond) == "0";
    const std::string sHead = bFloor ? "Temperature must be " : "Temperature cannot exceed ";
    testing::OpenEditor(
        *window, *advPrompter, "cmdEdit", kCustomerSlot,
        [&](frmEditFluidset& form) {
          frmEditFluidsetProbe probe(form);
          CalculateFluid(form, c.sFluid);
          ASSERT_TRUE(probe.bCalcValid()) << BoxTextsJoined();
          QLineEdit* temperature = probe.Box("txtTemperature");
          testing::TypeAndLeave(form, probe.Box("txtPup"), c.sInlet);
          testing::TypeInto(form, temperature, c.sBeyond);
          const std::string sReason = temperature->toolTip().toStdString();
          ASSERT_TRUE(sReason.starts_with(sHead)) << sReason;
          const std::size_t uEnd = sReason.find(" °C");
          ASSERT_NE(uEnd, std::string::npos) << sReason;
          const std::string sEnd = sReason.substr(sHead.size(), uEnd - sHead.size());
          EXPECT_EQ(sReason.substr(uEnd), c.sReason);
          const double dEnd = StrToDbl(sEnd);
          const double dStep = std::pow(10.0, std::floor(std::log10(std::max(std::abs(dEnd), 1.0))) - 5);
          const std::string sJustBeyond = KeptNumberText(bFloor ? dEnd - dStep : dEnd + dStep);
          testing::TypeInto(form, temperature, sJustBeyond);
          EXPECT_EQ(temperature->toolTip().toStdString(), sReason) << sJustBeyond;
          testing::TypeInto(form, temperature, sEnd);
          EXPECT_EQ(temperature->toolTip().toStdString(), "") << sEnd;
          const std::size_t uBoxes = BoxTexts().size();
          const std::size_t uConverted = Converted();
          probe.CalculateRange();
          EXPECT_TRUE(probe.bCalcValid()) << sEnd;
          EXPECT_EQ(Converted(), uConverted + 1) << "the instrument calculated " << sEnd;
          EXPECT_EQ(BoxTextsSince(uBoxes), std::vector<std::string>{}) << sEnd;
          EXPECT_EQ(probe.sDiagnosticShown(), "") << sEnd;
          testing::WriteWithOk(form);
          EXPECT_EQ(std::get<double>(Held("FluidTemperature")), static_cast<float>(StrToDbl(sEnd))) << sEnd;
        },
        [this] { return BoxTextsJoined(); });
  }
}

// A mixture given where it is not gas (propane with nitrogen at 8 bar (a) and 5 °C) is refused; the
// temperature box then knows where it is gas: it refuses a temperature below with the one that is
// calculated, which "Calculate range" then takes.
TEST_F(FamilySimulatorTest, AMixtureRefusedAsNotGasLeavesTheBoxNamingWhereItIsGas) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const std::string sHead = "Temperature must be ";
  const std::string sTail =
      " °C or above for Mix at 8 bar (a): below it, the mixture is too close to its dew point";
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        frmEditFluidsetProbe probe(form);
        QLineEdit* temperature = probe.Box("txtTemperature");
        testing::TypeAndLeave(form, probe.Box("txtPup"), "8");
        testing::TypeAndLeave(form, temperature, "5");
        probe.CalculateRange();
        ASSERT_TRUE(probe.bCalcValid()) << "air at 8 bar (a) and 5 °C: " << BoxTextsJoined();
        CalculateFluid(form, "Mix of C3H8");
        ASSERT_FALSE(probe.bCalcValid()) << "not gas at 5 °C";
        testing::TypeInto(form, temperature, "5.5");
        const std::string sReason = temperature->toolTip().toStdString();
        ASSERT_TRUE(sReason.starts_with(sHead) && sReason.ends_with(sTail)) << sReason;
        const std::string sEnd = sReason.substr(sHead.size(), sReason.size() - sHead.size() - sTail.size());
        testing::TypeInto(form, temperature, sEnd);
        EXPECT_EQ(temperature->toolTip().toStdString(), "") << sEnd;
        const std::size_t uConverted = Converted();
        probe.CalculateRange();
        EXPECT_TRUE(probe.bCalcValid()) << sEnd << ": " << BoxTextsJoined() << probe.sDiagnosticShown();
        EXPECT_EQ(Converted(), uConverted + 1) << "the instrument calculated " << sEnd;
        testing::WriteWithOk(form);
        EXPECT_EQ(std::get<double>(Held("FluidTemperature")), static_cast<float>(StrToDbl(sEnd))) << sEnd;
      },
      [this] { return BoxTextsJoined(); });
}

// One mixture given after another at the same inlet pressure: the temperature box knows the limits of
// the mixture given last, not those of the one before (both are called "Mix").
TEST_F(FamilySimulatorTest, AnotherMixtureTakesNoneOfTheTemperatureLimitsOfTheOneBefore) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        frmEditFluidsetProbe probe(form);
        QLineEdit* temperature = probe.Box("txtTemperature");
        testing::TypeAndLeave(form, probe.Box("txtPup"), "8");
        probe.CalculateRange();
        ASSERT_TRUE(probe.bCalcValid()) << BoxTextsJoined();
        const struct {
          const char* sMixture;
          bool bFloorAboveFive;  // propane with nitrogen condenses at 5 °C and 8 bar (a)
        } mixtures[] = {{"Mix of C3H8", true}, {"Mix", false}, {"Mix of C3H8", true}};
        for (const auto& m : mixtures) {
          SCOPED_TRACE(m.sMixture);
          CalculateFluid(form, m.sMixture);
          ASSERT_TRUE(probe.bCalcValid()) << "at 20 °C: " << BoxTextsJoined();
          testing::TypeInto(form, temperature, "5");
          EXPECT_EQ(
              temperature->toolTip().toStdString().starts_with("Temperature must be 12.0059 °C or above"),
              m.bFloorAboveFive)
              << temperature->toolTip().toStdString();
          testing::TypeInto(form, temperature, "20");
        }
      },
      [this] { return BoxTextsJoined(); });
}

// Where the calculation takes no temperature the box takes at the inlet pressure (C2H3Br condenses
// above the instrument's highest temperature at 5 bar (a)), the fluid is refused when chosen, and
// every temperature typed then is refused with the one reason that says so, not with a limit the
// user cannot type.
TEST_F(FamilySimulatorTest, WhereNoTemperatureCanBeCalculatedTheBoxSaysSoForEveryValue) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const std::string sHead = "No temperature the box takes (0 - 70 °C) can be calculated for ";
  const struct {
    const char* sFluid;
    std::string sReason;
  } cases[] = {
      {"C2H3Br", sHead + "C2H3Br at 5 bar (a): below 73.857 °C, C2H3Br is too close to where it condenses"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sFluid);
    testing::OpenEditor(
        *window, *advPrompter, "cmdEdit", kCustomerSlot,
        [&](frmEditFluidset& form) {
          frmEditFluidsetProbe probe(form);
          ASSERT_EQ(probe.Box("txtPup")->text().toStdString(), "5");
          CalculateFluid(form, c.sFluid);
          ASSERT_EQ(probe.Selected("cboFluid"), c.sFluid);
          EXPECT_FALSE(probe.bCalcValid()) << "refused";
          QLineEdit* temperature = probe.Box("txtTemperature");
          for (const char* sTemperature : {"0", "20", "45.5", "70"}) {
            testing::TypeInto(form, temperature, sTemperature);
            EXPECT_EQ(temperature->toolTip().toStdString(), c.sReason) << sTemperature;
          }
        },
        [this] { return BoxTextsJoined(); });
  }
}

// The temperature box judged again whenever the fluid changes, refused or calculated, by the fluid
// chosen now, though its text stays what it was: carbon dioxide at 40 °C, then SiH2Cl2 (not gas
// there, so refused), then carbon dioxide again. Before each choice 41 and then 40 are typed.
TEST_F(FamilySimulatorTest, TheTemperatureBoxFollowsTheFluidChosenNowRefusedOrCalculated) {
  const auto window = Connected();
  ASSERT_TRUE(window && frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const struct {
    const char* sFluid;
    bool bCalculated;
    const char* sReason;  // the box's tool tip, "" where it takes 40 °C
  } choices[] = {
      {"SiH2Cl2", false,
       "Temperature must be 63.7815 °C or above for SiH2Cl2 at 5 bar (a): below it, SiH2Cl2 is too close "
       "to where it condenses"},
      {"CO2", true, ""},
  };
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        frmEditFluidsetProbe probe(form);
        QLineEdit* temperature = probe.Box("txtTemperature");
        CalculateFluid(form, "CO2");
        testing::TypeAndLeave(form, temperature, "40");
        probe.CalculateRange();
        ASSERT_TRUE(probe.bCalcValid()) << "CO2 at 40 °C: " << BoxTextsJoined();
        for (const auto& c : choices) {
          SCOPED_TRACE(c.sFluid);
          testing::TypeInto(form, temperature, "41");
          testing::TypeInto(form, temperature, "40");
          CalculateFluid(form, c.sFluid);
          EXPECT_EQ(probe.bCalcValid(), c.bCalculated) << BoxTextsJoined();
          EXPECT_EQ(temperature->text().toStdString(), "40");
          EXPECT_EQ(temperature->toolTip().toStdString(), c.sReason);
          EXPECT_EQ(temperature->palette().color(QPalette::Active, QPalette::Base) == QColor(255, 0, 0),
                    *c.sReason != '\0')
              << "red";
        }
      },
      [this] { return BoxTextsJoined(); });
}

// The temperature box judged again whenever a condition it is judged by changes, as it is when the
// fluid changes: C4H10 #1 chosen at 40 °C, refused where it is not gas there (at 5 or 8 bar (a)),
// then one condition typed and left, or another fluid chosen. The box shows the verdict of the
// conditions it shows now, also while the instrument calculates; "Calculate range" then calculates
// and OK writes exactly where the box takes the temperature, and nothing where it refuses it.
TEST_F(FamilySimulatorTest, TheTemperatureBoxFollowsEveryConditionTypedNow) {
  const auto window = Connected();
  ASSERT_TRUE(window && frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const auto type = [](const char* sBox, const char* sText) {
    return [=](frmEditFluidset& form, frmEditFluidsetProbe& probe) {
      testing::TypeAndLeave(form, probe.Box(sBox), sText);
    };
  };
  const struct {
    const char* sName;
    const char* sInletFirst;  // bar (a), where C4H10 #1 is refused at 40 °C
    std::function<void(frmEditFluidset&, frmEditFluidsetProbe&)> change;
    const char* sReason;   // where the box's tool tip names the fluid and inlet; "" where it takes it
    double dTemperatureC;  // what "Calculate range" calculates and OK writes, where it does
    double dPupBara;
  } cases[] = {
      {"inlet from 5 to 1.5", "5", type("txtPup", "1.5"), "", 40, 1.5},
      {"inlet from 8 to 1.5", "8", type("txtPup", "1.5"), "", 40, 1.5},
      {"inlet to 1.5 and back to 5", "5",
       [&](frmEditFluidset& form, frmEditFluidsetProbe& probe) {
         type("txtPup", "1.5")(form, probe);
         type("txtPup", "5")(form, probe);
       },
       "C4H10 #1 at 5 bar (a)", 0, 0},
      {"outlet", "5", type("txtPdown", "1"), "C4H10 #1 at 5 bar (a)", 0, 0},
      {"temperature itself", "5", type("txtTemperature", "60"), "", 60, 5},
      {"another fluid chosen", "5",
       [](frmEditFluidset& form, frmEditFluidsetProbe&) { CalculateFluid(form, "N2"); }, "", 40, 5},
  };
  const std::string sFluidAtStart = WithoutTrailingBlanks(std::get<std::string>(Held("FluidName")));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sName);
    const bool bTaken = *c.sReason == '\0';
    testing::OpenEditor(
        *window, *advPrompter, "cmdEdit", kCustomerSlot,
        [&](frmEditFluidset& form) {
          frmEditFluidsetProbe probe(form);
          const auto held = Store();
          QLineEdit* temperature = probe.Box("txtTemperature");
          const auto red = [&] {
            return temperature->palette().color(QPalette::Active, QPalette::Base) == QColor(255, 0, 0);
          };
          // Each case begins where the first began: a case before wrote another fluid.
          if (probe.Selected("cboFluid") != sFluidAtStart) CalculateFluid(form, sFluidAtStart);
          testing::TypeAndLeave(form, probe.Box("txtPup"), c.sInletFirst);
          testing::TypeAndLeave(form, temperature, "40");
          CalculateFluid(form, "C4H10 #1");
          ASSERT_FALSE(probe.bCalcValid()) << "not gas at 40 °C";
          const std::string sFirst = std::string("C4H10 #1 at ") + c.sInletFirst + " bar (a)";
          ASSERT_NE(temperature->toolTip().toStdString().find(sFirst), std::string::npos)
              << temperature->toolTip().toStdString();
          // What the box shows while the instrument calculates.
          std::vector<std::string> asWhileCalculating;
          QTimer sampler;
          QObject::connect(&sampler, &QTimer::timeout, [&] {
            if (probe.sStatus().starts_with("Configuring instrument"))
              asWhileCalculating.push_back(temperature->toolTip().toStdString() + (red() ? " (red)" : ""));
          });
          sampler.start(1);
          const std::size_t uConverted = Converted();
          c.change(form, probe);
          const std::string sTip = temperature->toolTip().toStdString();
          if (bTaken) {
            EXPECT_EQ(sTip, "");
          } else {
            EXPECT_NE(sTip.find(c.sReason), std::string::npos) << sTip;
          }
          EXPECT_EQ(red(), !bTaken);
          if (!probe.bCalcValid()) probe.CalculateRange();
          sampler.stop();
          EXPECT_EQ(probe.bCalcValid(), bTaken) << BoxTextsJoined() << probe.sDiagnosticShown();
          EXPECT_EQ(Converted(), uConverted + (bTaken ? 1 : 0));
          const auto refused =
              std::ranges::find_if(asWhileCalculating, [](const auto& s) { return !s.empty(); });
          EXPECT_EQ(refused == asWhileCalculating.end() ? "" : *refused, "")
              << "while the instrument calculated";
          if (!bTaken) {
            EXPECT_TRUE(Store() == held) << "the instrument's fluidset changed";
            return;
          }
          EXPECT_FALSE(asWhileCalculating.empty()) << "sampled while the instrument calculated";
          testing::WriteWithOk(form);
          EXPECT_FLOAT_EQ(std::get<double>(Held("FluidTemperature")), c.dTemperatureC);
          EXPECT_FLOAT_EQ(std::get<double>(Held("Pupstream")), c.dPupBara);
        },
        [this] { return BoxTextsJoined(); });
  }
}

// What the seals' refusal of a fluid says after the fluid's name.
constexpr const char* kIncompatibleWithTheSeals =
    " (at actual conditions) is incompatible with the instrument's sealing materials. This instrument cannot "
    "be "
    "used for this fluid at these conditions. ";

// Every window that refuses carbon dioxide at 60 °C, beyond what the instrument's seals withstand of it
// at 5 bar (a), names that limit and what to change, the required sentence kept where the window had
// it and a mixture's component named as the component it is: the fluid list, the mixture editor, the
// custom fluid dialog, and the calculation of a fluid the custom fluid dialog renamed. Nothing reaches
// the instrument. Doing then what the advice says has the instrument calculate the fluid at 50 °C.
TEST_F(FamilySimulatorTest, EverySealRefusalNamesTheLimitAndWhatToChange) {
  const auto window = Connected();
  ASSERT_TRUE(window && frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const std::string sIncompatible = kIncompatibleWithTheSeals;
  const std::string sRequired = "The current fluid (CO2)" + sIncompatible;
  const std::string sWhere =
      "The instrument's sealing materials withstand CO2 from -10 to 50 °C at 5 bar (a)";
  const std::string sSet = sWhere + ": set the fluidset's temperature to 50 °C or below, then ";
  const std::string sGiveAt = sWhere + ": OK gives the mixture at 50 °C and 5 bar (a).";
  const auto typeFifty = [](frmEditFluidset& form) {
    testing::TypeAndLeave(form, frmEditFluidsetProbe(form).Box("txtTemperature"), "50");
  };
  // Each refusal is met with air first calculated at 60 °C, or carbon dioxide at 20 °C; what the
  // window refusing shows is given back.
  const struct {
    const char* sName;
    const char* sFluidFirst;        // none: the fluid the fluidset holds, air
    const char* sTemperatureFirst;  // °C
    std::function<std::string(frmEditFluidset&)> refuse;
    std::vector<std::string> asShown;
    bool bCurrentFluid;  // the refusal calls CO2 the fluidset's current fluid
    std::function<void(frmEditFluidset&)> follow;
    const char* sFluidCalculated;
  } cases[] = {
      {"fluid list",
       nullptr,
       "60",
       [](frmEditFluidset& form) {
         CalculateFluid(form, "CO2");
         return std::string();
       },
       {sRequired + sWhere + ".\r\n\r\nChoose CO2 at 50 °C and 5 bar (a)?"},
       true,
       [&](frmEditFluidset& form) {
         prompter->Queue(automation::PromptAnswer::Yes);
         CalculateFluid(form, "CO2");
       },
       "CO2"},
      {"mixture editor",
       nullptr,
       "60",
       [](frmEditFluidset& form) {
         std::string sShown;
         testing::LaunchFluidDialog<frmEditMix>(form, "cmdEditMix", [&](frmEditMix& dialog) {
           dialog.FractionTypeOption(MixFractionType::kMole)->setChecked(true);
           testing::FillMixtureRow(dialog, 0, "80", "Ar");
           testing::FillMixtureRow(dialog, 1, "20", "CO2");
           EXPECT_TRUE(dialog.OkButton()->isEnabled()) << "offering the mixture at 50 °C";
           sShown = dialog.ReasonLabel()->text().toStdString();
           QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
         });
         return sShown;
       },
       {"Row 2: CO2 is incompatible with the instrument's sealing materials. " + sGiveAt,
        "The mixture's component CO2" + sIncompatible + sGiveAt},
       false,
       [&](frmEditFluidset& form) {
         prompter->Queue(automation::PromptAnswer::Ok);
         prompter->Queue(automation::PromptAnswer::Yes);
         CalculateFluid(form, "Mix");
       },
       "Mix"},
      {"custom fluid dialog",
       "CO2",
       "20",
       [](frmEditFluidset& form) {
         std::string sShown;
         testing::LaunchFluidDialog<frmAdvanced>(form, "cmdAdvanced", [&](frmAdvanced& dialog) {
           dialog.Box("txtTemperature")->setText("60");
           EXPECT_FALSE(dialog.OkButton()->isEnabled());
           sShown = dialog.Label("lblReason")->text().toStdString() + "\n" +
                    dialog.Box("txtTemperature")->toolTip().toStdString();
           QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
         });
         return sShown;
       },
       {"Temperature cannot exceed 50 °C for CO2 at 5 bar (a): the instrument's sealing materials withstand "
        "CO2 up to 50 °C."},
       false,
       [](frmEditFluidset& form) {
         testing::LaunchFluidDialog<frmAdvanced>(form, "cmdAdvanced", [](frmAdvanced& dialog) {
           dialog.Box("txtTemperature")->setText("50");
           QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
           EXPECT_FALSE(dialog.isVisible()) << "accepted";
         });
       },
       "CO2"},
      {"calculation of the custom fluid dialog's fluid",
       nullptr,
       "60",
       [](frmEditFluidset& form) {
         testing::LaunchFluidDialog<frmAdvanced>(form, "cmdAdvanced", [&](frmAdvanced& dialog) {
           dialog.Box("txtFluid")->setText("CO2");
           QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
           EXPECT_FALSE(dialog.isVisible()) << "accepted";
         });
         return std::string();
       },
       {sRequired + sSet + "press \"Calculate range\"."},
       true,
       [&](frmEditFluidset& form) {
         typeFifty(form);
         frmEditFluidsetProbe(form).CalculateRange();
       },
       "CO2"},
  };
  const double dHeldTemperature = std::get<double>(Held("FluidTemperature"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sName);
    testing::OpenEditor(
        *window, *advPrompter, "cmdEdit", kCustomerSlot,
        [&](frmEditFluidset& form) {
          frmEditFluidsetProbe probe(form);
          ASSERT_EQ(probe.Box("txtPup")->text().toStdString(), "5");
          if (c.sFluidFirst != nullptr) CalculateFluid(form, c.sFluidFirst);
          testing::TypeAndLeave(form, probe.Box("txtTemperature"), c.sTemperatureFirst);
          probe.CalculateRange();
          ASSERT_TRUE(probe.bCalcValid()) << BoxTextsJoined();
          const std::size_t uBoxes = BoxTexts().size();
          const std::size_t uConverted = Converted();
          std::string sShown = c.refuse(form);
          for (const std::string& sBox : BoxTextsSince(uBoxes)) sShown += "\n" + sBox;
          sShown += "\n" + probe.sDiagnosticShown();
          for (const std::string& sExpected : c.asShown)
            EXPECT_NE(sShown.find(sExpected), std::string::npos) << sExpected << "\nin\n" << sShown;
          EXPECT_EQ(sShown.find("The current fluid (CO2)") != std::string::npos, c.bCurrentFluid) << sShown;
          EXPECT_EQ(Converted(), uConverted) << "nothing lent to the instrument";
          c.follow(form);
          EXPECT_TRUE(probe.bCalcValid()) << BoxTextsJoined() << probe.sDiagnosticShown();
          EXPECT_GT(Converted(), uConverted) << "the instrument calculated";
          EXPECT_EQ(probe.Selected("cboFluid"), c.sFluidCalculated);
          EXPECT_EQ(probe.Box("txtTemperature")->text().toStdString(), "50");
        },
        [this] { return BoxTextsJoined(); });
    EXPECT_EQ(std::get<double>(Held("FluidTemperature")), dHeldTemperature) << "nothing written";
  }
}

// Carbon dioxide at 60 °C and 5 bar (a), beyond what the instrument's seals withstand of it, chosen
// from the list or given as a mixture's component, is offered at 50 °C in one step, whether or not the
// fluid still chosen takes 50 °C (butane is not gas there, so its Temperature box refuses it): No
// leaves the fluid and the conditions as they were, Yes has the instrument calculate carbon dioxide
// or the mixture at 50 °C.
TEST_F(FamilySimulatorTest, AFluidTheSealsRefuseIsOfferedAtConditionsTheyWithstandInOneStep) {
  const auto window = Connected();
  ASSERT_TRUE(window && frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const std::string sIncompatible =
      std::string(kIncompatibleWithTheSeals) +
      "The instrument's sealing materials withstand CO2 from -10 to 50 °C at 5 bar (a)";
  // The mixture editor, given argon with carbon dioxide: OK, answered as the prompter answers, leaves
  // the dialog open where it asks; Cancel closes it.
  const auto refuseMixture = [](frmEditFluidset& form) {
    testing::LaunchFluidDialog<frmEditMix>(form, "cmdEditMix", [&](frmEditMix& dialog) {
      dialog.FractionTypeOption(MixFractionType::kMole)->setChecked(true);
      testing::FillMixtureRow(dialog, 0, "80", "Ar");
      testing::FillMixtureRow(dialog, 1, "20", "CO2");
      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
      EXPECT_TRUE(dialog.isVisible()) << "No";
      if (dialog.isVisible()) QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
  };
  const struct {
    const char* sName;
    std::function<void(frmEditFluidset&)> give;  // CO2 given
    std::vector<std::string> asSaid;
    std::vector<automation::PromptAnswer> aYes;  // the answers that follow the offer
    const char* sFluidCalculated;
  } ways[] = {
      {"fluid list",
       [](frmEditFluidset& form) { CalculateFluid(form, "CO2"); },
       {"The current fluid (CO2)" + sIncompatible + ".\r\n\r\nChoose CO2 at 50 °C and 5 bar (a)?"},
       {automation::PromptAnswer::Yes},
       "CO2"},
      {"mixture editor",
       refuseMixture,
       {"The mixture's component CO2" + sIncompatible + ": OK gives the mixture at 50 °C and 5 bar (a).",
        "Give the mixture at 50 °C and 5 bar (a)?"},
       {automation::PromptAnswer::Ok, automation::PromptAnswer::Yes},
       "Mix"},
  };
  const double dHeldTemperature = std::get<double>(Held("FluidTemperature"));
  for (const auto& way : ways) {
    for (const char* sFluidFirst : {"C4H10 #1", "N2"}) {
      SCOPED_TRACE(std::string(way.sName) + " from " + sFluidFirst);
      testing::OpenEditor(
          *window, *advPrompter, "cmdEdit", kCustomerSlot,
          [&](frmEditFluidset& form) {
            frmEditFluidsetProbe probe(form);
            QLineEdit* temperature = probe.Box("txtTemperature");
            ASSERT_EQ(probe.Box("txtPup")->text().toStdString(), "5");
            testing::TypeAndLeave(form, temperature, "60");
            probe.CalculateRange();
            CalculateFluid(form, sFluidFirst);
            ASSERT_TRUE(probe.bCalcValid()) << BoxTextsJoined() << probe.sDiagnosticShown();
            const std::size_t uConverted = Converted();
            std::size_t uSaid = BoxTexts().size();
            way.give(form);
            ASSERT_EQ(BoxTextsSince(uSaid), way.asSaid);
            EXPECT_EQ(probe.Selected("cboFluid"), sFluidFirst) << "No";
            EXPECT_EQ(temperature->text().toStdString(), "60");
            EXPECT_EQ(Converted(), uConverted);
            uSaid = BoxTexts().size();
            for (const automation::PromptAnswer answer : way.aYes) prompter->Queue(answer);
            CalculateFluid(form, way.sFluidCalculated);
            // A capacity beyond the new fluid's range is moved into it, as after any choice.
            EXPECT_EQ(frmEditFluidsetProbe::BesidesMoves(BoxTextsSince(uSaid)), way.asSaid);
            EXPECT_TRUE(probe.bCalcValid()) << BoxTextsJoined() << probe.sDiagnosticShown();
            EXPECT_EQ(probe.Selected("cboFluid"), way.sFluidCalculated);
            EXPECT_EQ(temperature->text().toStdString(), "50");
            EXPECT_EQ(probe.Box("txtPup")->text().toStdString(), "5");
            EXPECT_EQ(temperature->toolTip().toStdString(), "");
            EXPECT_EQ(Converted(), uConverted + 1) << "the instrument calculated";
          },
          [this] { return BoxTextsJoined(); });
      EXPECT_EQ(std::get<double>(Held("FluidTemperature")), dHeldTemperature) << "nothing written";
    }
  }
}

// The customer's fluidset holding the factory's blend of argon and carbon dioxide at 60 °C, beyond
// what the instrument's seals withstand of carbon dioxide: the editor's calculation refuses it, naming
// carbon dioxide as the blend's component it is, not as the fluidset's fluid, and nothing reaches the
// instrument.
TEST_F(FamilySimulatorTest, ABlendBeyondTheSealsIsRefusedNamingItsComponent) {
  const auto window = Connected();
  ASSERT_TRUE(window && frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  GiveFactoryBlend();
  simulator.SetValue(kNode, "FluidTemperature", 60.0, {kCustomerSlot, -1});
  const auto held = Store();
  const std::size_t uBoxes = BoxTexts().size();
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        frmEditFluidsetProbe probe(form);
        std::string sShown = probe.sDiagnosticShown();
        for (const std::string& sBox : BoxTextsSince(uBoxes)) sShown += "\n" + sBox;
        EXPECT_FALSE(probe.bCalcValid());
        EXPECT_NE(
            sShown.find("The mixture's component CO2 (at actual conditions) is incompatible with the "
                        "instrument's sealing materials. This instrument cannot be used for this fluid at "
                        "these conditions. The instrument's sealing materials withstand CO2 from -10 to 50 "
                        "°C at 5 bar (a)"),
            std::string::npos)
            << sShown;
        EXPECT_EQ(sShown.find("The current fluid"), std::string::npos) << sShown;
      },
      [this] { return BoxTextsJoined(); });
  EXPECT_TRUE(Store() == held) << "the instrument's fluidset changed";
}

// A newcomer's journey over the family instrument: nitrogen at another inlet pressure, helium, and
// a custom fluid far from air are each calculated by the instrument without a word (its ranges agree
// with the program's valve model) and written with OK; the ranges the instrument holds tell the
// fluids apart as a thermal sensor does (helium about 1.4 times nitrogen in normal volume).
TEST_F(FamilySimulatorTest, FluidsAndConditionsFarFromTheCalibrationsAirAreCalculatedAndWritten) {
  constexpr std::int32_t kSensorMaxNr = 356;
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const struct {
    const char* sFluid;
    const char* sInlet;
  } cases[] = {{"N2", "3"}, {"He", "5"}, {"LIGHTGAS", "5"}};
  std::map<std::string, double> sensorMax;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sFluid);
    testing::OpenEditor(
        *window, *advPrompter, "cmdEdit", kCustomerSlot,
        [&](frmEditFluidset& form) {
          frmEditFluidsetProbe probe(form);
          probe.Box("txtPup")->setText(c.sInlet);
          probe.CalculateRange();
          if (std::string(c.sFluid) == "LIGHTGAS") {
            testing::LaunchFluidDialog<frmAdvanced>(form, "cmdAdvanced", [](frmAdvanced& dialog) {
              dialog.Box("txtFluid")->setText("LIGHTGAS");
              dialog.Box("txtDensityNormal")->setText("0.2");
              dialog.Box("txtHeatCapacity")->setText("5000");
              dialog.Box("txtViscosity")->setText("0.00002");
              dialog.Box("txtThermalConductivity")->setText("0.15");
              QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
            });
          } else {
            QComboBox* fluids = probe.Combo("cboFluid");
            fluids->setCurrentIndex(fluids->findText(c.sFluid));
          }
          EXPECT_EQ(probe.Selected("cboFluid"), c.sFluid);
          EXPECT_EQ(probe.sDiagnosticShown(), "");
          // A capacity the new range leaves out is set to its end and said; nothing else is.
          EXPECT_EQ(frmEditFluidsetProbe::BesidesMoves(BoxTexts()), std::vector<std::string>{})
              << "after the calculation";
          testing::WriteWithOk(form);
        },
        [this] { return BoxTextsJoined(); });
    EXPECT_EQ(frmEditFluidsetProbe::BesidesMoves(BoxTexts()), std::vector<std::string>{});
    EXPECT_EQ(WithoutTrailingBlanks(std::get<std::string>(Held("FluidName"))), c.sFluid);
    EXPECT_EQ(std::get<double>(Held("Pupstream")), std::stod(c.sInlet));
    sensorMax[c.sFluid] = std::get<double>(Held(kSensorMaxNr));
  }
  EXPECT_NEAR(sensorMax["He"] / sensorMax["N2"], 1.4, 0.06);
  EXPECT_GT(sensorMax["LIGHTGAS"], sensorMax["N2"] * 1.2);
}

// The editor's actions on a blend the factory named, each from the blend as the factory left it, then
// OK: an action that chooses no fluid (also the custom fluid dialog accepted as it opened, with the
// blend's name and no property given) keeps the blend's mixture, word for word in the instrument and
// as read back; choosing a fluid (a pure one from the list, a custom fluid, the blend's own name as a
// custom fluid, a new mixture) leaves the mixture of that fluid, none for all but the new mixture.
TEST_F(FamilySimulatorTest, TheEditorKeepsAFactoryBlendsMixtureUntilTheUserChoosesAFluid) {
  enum class Mixture { kTheBlends, kNone, kNew };
  struct Case {
    const char* sAction;
    std::function<void(frmEditFluidset&, frmEditFluidsetProbe&)> act;
    const char* sFluid;
    Mixture mixture;
  };
  const auto giveCustomFluid = [](const char* sName) {
    return [sName](frmEditFluidset& form, frmEditFluidsetProbe&) {
      testing::LaunchFluidDialog<frmAdvanced>(form, "cmdAdvanced", [&](frmAdvanced& dialog) {
        GiveMyGas(dialog);
        dialog.Box("txtFluid")->setText(sName);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
      });
    };
  };
  const std::vector<Case> cases{
      {"unit change",
       [](frmEditFluidset&, frmEditFluidsetProbe& probe) {
         QComboBox* units = probe.Combo("cboUnit");
         ASSERT_GT(units->count(), 1);
         units->setCurrentIndex(units->currentIndex() == 0 ? 1 : 0);
       },
       kFactoryBlend, Mixture::kTheBlends},
      {"condition change",
       [](frmEditFluidset&, frmEditFluidsetProbe& probe) {
         probe.Box("txtPup")->setText("4");
         probe.CalculateRange();
       },
       kFactoryBlend, Mixture::kTheBlends},
      {"capacity change",
       [](frmEditFluidset&, frmEditFluidsetProbe& probe) {
         QLineEdit* box = probe.Box("txtCapacity");
         box->setText(QString::number(box->text().toDouble() * 0.9));
       },
       kFactoryBlend, Mixture::kTheBlends},
      {"plain OK", [](frmEditFluidset&, frmEditFluidsetProbe&) {}, kFactoryBlend, Mixture::kTheBlends},
      {"the custom fluid dialog's OK without a change",
       [](frmEditFluidset& form, frmEditFluidsetProbe&) {
         testing::LaunchFluidDialog<frmAdvanced>(form, "cmdAdvanced", [](frmAdvanced& dialog) {
           EXPECT_EQ(dialog.Box("txtFluid")->text().toStdString(), kFactoryBlend);
           QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
           EXPECT_FALSE(dialog.isVisible());
         });
       },
       kFactoryBlend, Mixture::kTheBlends},
      {"recalculation", [](frmEditFluidset&, frmEditFluidsetProbe& probe) { probe.CalculateRange(); },
       kFactoryBlend, Mixture::kTheBlends},
      {"pure fluid from the list",
       [](frmEditFluidset&, frmEditFluidsetProbe& probe) {
         QComboBox* fluids = probe.Combo("cboFluid");
         fluids->setCurrentIndex(fluids->findText("N2"));
       },
       "N2", Mixture::kNone},
      {"custom fluid", giveCustomFluid("MYGAS"), "MYGAS", Mixture::kNone},
      {"the blend's name as a custom fluid", giveCustomFluid(kFactoryBlend), kFactoryBlend, Mixture::kNone},
      {"new mixture",
       [](frmEditFluidset& form, frmEditFluidsetProbe&) {
         testing::LaunchFluidDialog<frmEditMix>(form, "cmdEditMix", ArgonWithCarbonDioxide);
       },
       "Mix", Mixture::kNew},
  };
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const auto neverMixed = MixtureWords();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sAction);
    GiveFactoryBlend();
    const auto blend = MixtureWords();
    testing::OpenEditor(
        *window, *advPrompter, "cmdEdit", kCustomerSlot,
        [&](frmEditFluidset& form) {
          frmEditFluidsetProbe probe(form);
          EXPECT_EQ(probe.Selected("cboFluid"), kFactoryBlend);
          c.act(form, probe);
          EXPECT_EQ(probe.Selected("cboFluid"), c.sFluid);
          EXPECT_EQ(frmEditFluidsetProbe::BesidesMoves(BoxTexts()), std::vector<std::string>{})
              << "before OK";
          testing::WriteWithOk(form);
        },
        [this] { return BoxTextsJoined(); });
    EXPECT_EQ(frmEditFluidsetProbe::BesidesMoves(BoxTexts()), std::vector<std::string>{});
    EXPECT_EQ(WithoutTrailingBlanks(std::get<std::string>(Held("FluidName"))), c.sFluid);
    std::vector<std::pair<std::string, double>> expected;
    if (c.mixture == Mixture::kTheBlends) {
      EXPECT_EQ(MixtureWords(), blend);
      expected = kFactoryBlendComponents;
    } else if (c.mixture == Mixture::kNone) {
      EXPECT_EQ(MixtureWords(), neverMixed);
    } else {
      EXPECT_EQ(std::get<std::int64_t>(Held(kMixFractionTypeNr)), kHeldMoleFractions);
      expected = {{"Ar", 0.8}, {"CO2", 0.2}};
    }
    const KVNDataClassic::FluidSet& read = ReadBackAfterConnectingAgain(*window);
    EXPECT_EQ(read.sFluid, c.sFluid);
    // The instrument holds each fraction as a 4-byte float.
    std::vector<std::pair<std::string, float>> readComponents;
    for (std::int32_t i = 0; i < read.oMix()->lMixComponentCount(); ++i) {
      const auto component = read.oMix()->aoMixComponent(i);
      if (component->dMixComponentFraction == 0) continue;
      readComponents.emplace_back(WithoutTrailingBlanks(component->sMixComponentFluidName),
                                  static_cast<float>(component->dMixComponentFraction));
    }
    std::vector<std::pair<std::string, float>> expectedComponents;
    for (const auto& [sFluid, dFraction] : expected)
      expectedComponents.emplace_back(sFluid, static_cast<float>(dFraction));
    EXPECT_EQ(readComponents, expectedComponents);
    EXPECT_EQ(frmEditFluidsetProbe::BesidesMoves(BoxTexts()), std::vector<std::string>{});
  }
}

class LineLostWhileCalculatingTest : public FamilySimulatorTest,
                                     public ::testing::WithParamInterface<instrument_sim::LineAfter> {
 protected:
  // The line lost as the instrument is told to calculate the lent fluidset (its formula type written
  // with the flag that has it convert) for the fluid the user picked; the user cancels the question
  // and then the editor. What he was told, which says to connect again.
  std::string LoseTheLineWhileCalculating(frmMain& window) {
    return testing::LoseTheLineWhileTheInstrumentCalculates(window, *advPrompter, *prompter, simulator,
                                                            GetParam(), [this] { return BoxTextsJoined(); });
  }
};

// The line goes quiet while the instrument calculates the fluid the user chose for the customer's
// fluidset, as a pulled cable (every request lost) or a stopped process (its requests carried out
// once it goes on, after the user gave up); the user cancels the question and then the editor. He
// is told to connect again; the next connection gives back what was lent, and every fluidset of the
// instrument holds every word it held before, the one active before active.
TEST_P(LineLostWhileCalculatingTest, TheNextConnectionLeavesEveryFluidsetAsItWas) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const std::vector<std::string> asBefore = testing::InstrumentWords(simulator, kNode);
  ASSERT_EQ(asBefore.back(), "active: 0");
  const std::string sTold = LoseTheLineWhileCalculating(*window);
  EXPECT_NE(sTold.find("The program keeps this for the instrument with serial number SIM00003: when it is "
                       "connected again, now or after the program was closed"),
            std::string::npos)
      << sTold;

  if (frmMainProbe::bConnected(*window)) SwitchOff(*window);
  const std::string sAfter = Connect(*window);
  EXPECT_NE(sAfter.find("The program gave it back as it was before: it now holds AiR with a "
                        "capacity of 1.5 ln/min."),
            std::string::npos)
      << sAfter;
  const std::vector<std::string> asAfter = testing::InstrumentWords(simulator, kNode);
  ASSERT_EQ(asAfter.size(), asBefore.size());
  EXPECT_EQ(testing::ChangedWords(asBefore, asAfter), std::vector<std::string>{});
}

// The same, but the user closes the program instead of connecting again: he is asked first, and,
// choosing to leave it for the next start, the program ends. A new start, connected to the same
// instrument, gives back what was lent (a stopped instrument also left the protected group open,
// which the new start closes instead of calling the instrument booting) and says so; every fluidset
// holds every word it held before, the one active before active.
TEST_P(LineLostWhileCalculatingTest, TheNextStartLeavesEveryFluidsetAsItWas) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const std::vector<std::string> asBefore = testing::InstrumentWords(simulator, kNode);
  LoseTheLineWhileCalculating(*window);
  if (frmMainProbe::bConnected(*window)) SwitchOff(*window);

  const std::string sAtClose = testing::CloseLeavingWhatIsOwed(*window, *prompter);
  EXPECT_NE(sAtClose.find("serial number SIM00003: giving back fluidset 2, lent to a calculation"),
            std::string::npos)
      << sAtClose;
  window.reset();
  realEngine.reset();

  window = Start();
  ASSERT_NE(window, nullptr);
  const std::string sAfter = Connect(*window);
  EXPECT_EQ(sAfter.find("booting"), std::string::npos) << sAfter;
  EXPECT_NE(sAfter.find("Fluidset 2 of the instrument, lent to a calculation in the instrument, had not been "
                        "given back. The program gave it back as it was before: it now holds AiR with a "
                        "capacity of 1.5 ln/min."),
            std::string::npos)
      << sAfter;
  const std::vector<std::string> asAfter = testing::InstrumentWords(simulator, kNode);
  ASSERT_EQ(asAfter.size(), asBefore.size());
  EXPECT_EQ(testing::ChangedWords(asBefore, asAfter), std::vector<std::string>{});
  EXPECT_NE(std::get<std::int64_t>(simulator.GetValue(kNode, "InitReset")), 73)
      << "the protected group closed";
  const std::size_t uBoxesAtEnd = BoxTexts().size();
  window->close();
  for (const std::string& sBox : BoxTextsSince(uBoxesAtEnd))
    EXPECT_FALSE(sBox.starts_with("The program did not finish")) << "nothing owed any more: " << sBox;
}

// Asked at the close, the user chooses to connect now: the program stays open, connects and gives
// back what was lent; then it closes without asking.
TEST_P(LineLostWhileCalculatingTest, ConnectingNowWhenAskedAtTheCloseGivesItBack) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const std::vector<std::string> asBefore = testing::InstrumentWords(simulator, kNode);
  LoseTheLineWhileCalculating(*window);
  if (frmMainProbe::bConnected(*window)) SwitchOff(*window);

  const std::size_t uBoxesBefore = BoxTexts().size();
  prompter->Queue(automation::PromptAnswer::Yes);
  advPrompter->Queue({kResultYes, false});
  window->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return frmMainProbe::bConnected(*window); }, 60000)) << BoxTextsJoined();
  EXPECT_TRUE(window->isVisible());
  std::string sShown;
  for (const std::string& sBox : BoxTextsSince(uBoxesBefore)) sShown += sBox + "\n";
  EXPECT_NE(sShown.find("The program gave it back as it was before: it now holds AiR with a "
                        "capacity of 1.5 ln/min."),
            std::string::npos)
      << sShown;
  EXPECT_EQ(testing::ChangedWords(asBefore, testing::InstrumentWords(simulator, kNode)),
            std::vector<std::string>{});
  const std::size_t uBoxesAtEnd = BoxTexts().size();
  window->close();
  for (const std::string& sBox : BoxTextsSince(uBoxesAtEnd))
    EXPECT_FALSE(sBox.starts_with("The program did not finish")) << "nothing owed any more: " << sBox;
}

INSTANTIATE_TEST_SUITE_P(CablePulledOrStopped, LineLostWhileCalculatingTest,
                         ::testing::Values(instrument_sim::LineAfter::kSilent,
                                           instrument_sim::LineAfter::kStopped),
                         [](const auto& info) {
                           return info.param == instrument_sim::LineAfter::kSilent ? "CablePulled"
                                                                                   : "StoppedAndResumed";
                         });

// Add on the family instrument opens the editor on its first free slot: the load calculates the new
// fluidset without a word, OK writes it whole, the instrument holds it in use with the ranges it
// calculated itself, and the program connected again reads it back.
TEST_F(FamilySimulatorTest, ANewFluidsetIsAddedWithoutAWordWrittenInUseAndReadBack) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  std::string sFluid;
  testing::OpenEditor(
      *window, *advPrompter, "cmdAdd", kFreeSlot,
      [&](frmEditFluidset& form) {
        frmEditFluidsetProbe probe(form);
        EXPECT_EQ(BoxTextsJoined(), "") << "at the load";
        EXPECT_EQ(probe.sDiagnosticShown(), "");
        sFluid = probe.Selected("cboFluid");
        testing::WriteWithOk(form);
      },
      [this] { return BoxTextsJoined(); });
  EXPECT_EQ(BoxTextsJoined(), "");
  const auto held = [this](const char* sName) { return simulator.GetValue(kNode, sName, {kFreeSlot, -1}); };
  EXPECT_EQ(std::get<std::int64_t>(held("FluidSetProperties")) & kInUse, kInUse);
  EXPECT_EQ(WithoutTrailingBlanks(std::get<std::string>(held("FluidName"))), sFluid);
  const auto store = Store(kFreeSlot);
  for (const std::int32_t lRangeNr : {355, 356, 357, 358}) {
    SCOPED_TRACE(lRangeNr);
    EXPECT_GT(std::get<double>(simulator.WithSimulator([&](instrument_sim::Simulator& s) {
                return s.Node(kNode).GetValue(lRangeNr, {kFreeSlot, -1});
              })),
              0);
  }

  const KVNDataClassic::FluidSet& read = ReadBackAfterConnectingAgain(*window, kFreeSlot);
  EXPECT_EQ(read.sFluid, sFluid);
  EXPECT_EQ(read.lFluidSetProp & kInUse, kInUse);
  EXPECT_EQ(Store(kFreeSlot), store) << "connecting again changes nothing the instrument holds";
}

// While the editor keeps a fluidset lent to a calculation in the instrument, another program holds
// the instrument open ("InitReset" 73 for the protected group, 64 for a single protected parameter).
// The lending is this program's, but that value is not: the check before the next calculation asks,
// No by default, and No leaves the value and calculates nothing. Once the other program has finished,
// Cancel gives the lent fluidset back, every word as before.
TEST_F(FamilySimulatorTest, AValueAnotherProgramHoldsOpenWhileAFluidsetIsLentIsAskedAboutNotClosed) {
  auto window = Connected();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const std::vector<std::string> asBefore = testing::InstrumentWords(simulator, kNode);
  for (const std::int64_t lHeldOpen : {73, 64}) {
    SCOPED_TRACE(lHeldOpen);
    const std::size_t uBoxes = BoxTexts().size();
    testing::OpenEditor(
        *window, *advPrompter, "cmdEdit", kCustomerSlot,
        [&](frmEditFluidset& form) {
          std::size_t uConverted = Converted();
          CalculateFluid(form, "N2");
          ASSERT_EQ(Converted(), uConverted + 1) << "lent to the instrument";
          simulator.SetValue(kNode, "InitReset", lHeldOpen);
          uConverted = Converted();
          CalculateFluid(form, "He");
          EXPECT_EQ(std::get<std::int64_t>(simulator.GetValue(kNode, "InitReset")), lHeldOpen)
              << "left as the other program holds it";
          EXPECT_EQ(Converted(), uConverted) << "nothing calculated";
          const std::vector<std::string> asShown = BoxTextsSince(uBoxes);
          ASSERT_FALSE(asShown.empty());
          EXPECT_NE(asShown.front().find("Set \"InitReset\" to "), std::string::npos) << asShown.front();
          EXPECT_NE(prompter->Shown()[uBoxes].style & automation::msgbox::kDefaultButton2, 0)
              << "No by default";
          simulator.SetValue(kNode, "InitReset", std::int64_t{0});
        },
        [this] { return BoxTextsJoined(); });
    EXPECT_EQ(testing::ChangedWords(asBefore, testing::InstrumentWords(simulator, kNode)),
              std::vector<std::string>{})
        << "given back";
  }
}

}  // namespace
}  // namespace Mervane
