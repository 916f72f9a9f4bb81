// The fluids that are gas at the fluidset editor's default conditions, 20 °C and 5 bar (a), with
// the margin the look-up records keep below where a fluid condenses, against the gas controller the
// simulator plays as it starts: every one its seals withstand is calculated there in normal litres,
// per minute and per hour, among them those of the twelve that condense below 5 bar (a) at 0 °C,
// whose normal density is taken at 0 °C and low pressure; conditions beyond a fluid's records are
// refused in one message that names how far its data reach.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/frm_fluidset_editor.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/editor_opening.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/simulator_test_names.h"
#include "tools/instrument-sim/flow_units.h"

namespace Mervane {
namespace {

using testing::DefaultSimulatorTest;

// The simulator's fluidset of air set by the customer.
using testing::kCustomerSlot;
// The rows of unit types the gas controller holds for a fluidset.
constexpr int kCapUnitTypes = 7;
constexpr const char* kNormalUnits[] = {"ln/min", "ln/h"};

// Of the fluids that condense below 5 bar (a) at 0 °C and are gas at 20 °C and 5 bar (a), 5 % below
// where they condense there, those the gas controller's seals withstand (C2ClF5, CHClF2, H2Se, HI,
// NH3 and SF4 they do not).
const std::set<std::string> kCondensingAtZeroCelsius{"C3F8", "C3H4 #1", "C3H6 #1", "C3H8", "CCl2F2", "Cl2"};

// The texts a fluid is refused with for what it is, not for where its records end: the fluid
// engine's where it is not gas, or too close to where it condenses, at the conditions; the
// temperature box's, which knows from where a pure fluid is gas at the inlet pressure, and that no
// temperature it takes is where that lies above the instrument's highest; the editor's where the
// instrument's seals do not withstand it.
bool IsRefusedForWhatItIs(const std::string& sShown, const std::string& sFluid) {
  return sShown.starts_with(sFluid + " is not gas at ") ||
         (sShown.starts_with("Temperature must be ") &&
          sShown.ends_with(": below it, " + sFluid + " is too close to where it condenses.")) ||
         (sShown.starts_with("No temperature the box takes ") &&
          sShown.ends_with(" °C, " + sFluid + " is too close to where it condenses.")) ||
         sShown.starts_with(sFluid + " is too close to where it condenses at ") ||
         sShown.starts_with("The current fluid (" + sFluid +
                            ") (at actual conditions) is incompatible with the instrument's");
}

class GasFluidsSimulatorTest : public DefaultSimulatorTest {
 protected:
  // Opens the customer's air fluidset and runs `whileOpen` on it at the given conditions, in the
  // unit type of normal volume flows.
  void AtConditions(frmMain& window, const char* sTemperature, const char* sInlet,
                    const std::function<void(frmEditFluidsetProbe&)>& whileOpen) {
    testing::OpenEditor(
        window, *advPrompter, "cmdEdit", kCustomerSlot,
        [&](frmEditFluidset& form) {
          frmEditFluidsetProbe probe(form);
          for (const std::string& sType : probe.Entries("cboUnitType")) {
            probe.Combo("cboUnitType")->setCurrentIndex(probe.Combo("cboUnitType")->findText(sType.c_str()));
            if (probe.Combo("cboUnit")->findText(kNormalUnits[0]) >= 0) break;
          }
          ASSERT_GE(probe.Combo("cboUnit")->findText(kNormalUnits[0]), 0);
          probe.Box("txtTemperature")->setText(sTemperature);
          probe.Box("txtPup")->setText(sInlet);
          whileOpen(probe);
        },
        [this] { return BoxTextsJoined(); });
  }

  // The boxes shown from the uFirst-th on, less those of a capacity a step moved into the range;
  // those are kept in asMoved.
  std::vector<std::string> BoxesBesidesTheMoves(std::size_t uFirst) {
    std::vector<std::string> asShown;
    for (std::string& sBox : BoxTextsSince(uFirst))
      (frmEditFluidsetProbe::bMoveWords(sBox) ? asMoved : asShown).push_back(std::move(sBox));
    return asShown;
  }
  std::vector<std::string> asMoved;

  // Chooses the unit and the fluid and calculates the range: what was shown, boxes and the
  // diagnostic line, in order; the diagnostic line where it says what no box said, as it gives the
  // reason of a refusal a box said too. Air is calculated in the unit first, so that nothing shown is
  // left from the fluid before.
  std::vector<std::string> Calculated(frmEditFluidsetProbe& probe, const std::string& sFluid,
                                      const char* sUnit) {
    const std::size_t uBefore = BoxTexts().size();
    QComboBox* fluids = probe.Combo("cboFluid");
    fluids->setCurrentIndex(fluids->findText("AiR"));
    QComboBox* units = probe.Combo("cboUnit");
    units->setCurrentIndex(units->findText(sUnit));
    probe.CalculateRange();
    EXPECT_TRUE(probe.bCalcValid()) << BoxTextsJoined();
    EXPECT_EQ(BoxesBesidesTheMoves(uBefore), std::vector<std::string>{}) << "of air";
    const std::size_t uBoxes = BoxTexts().size();
    fluids->setCurrentIndex(fluids->findText(sFluid.c_str()));
    probe.CalculateRange();
    std::vector<std::string> asShown = BoxesBesidesTheMoves(uBoxes);
    const std::string sPanel = probe.sDiagnosticShown();
    if (!sPanel.empty() && std::ranges::find(asShown, sPanel) == asShown.end()) asShown.push_back(sPanel);
    return asShown;
  }

  // The density the instrument holds for the unit type of a unit.
  double HeldDensity(std::int32_t lSlot, const std::string& sUnit) {
    const auto unit = instrument_sim::FindFlowUnit(sUnit);
    if (!unit || unit->sUnitType.empty()) return 0;
    for (int iRow = 0; iRow < kCapUnitTypes; ++iRow) {
      const auto sType = std::get<std::string>(simulator.GetValue(kNode, "CapUnitTypeName", {lSlot, iRow}));
      if (sType.starts_with(unit->sUnitType))
        return std::get<double>(simulator.GetValue(kNode, "CapUnitTypeDensity", {lSlot, iRow}));
    }
    return 0;
  }
};

// Every fluid the editor offers is at 20 °C and 5 bar (a), in ln/min and in ln/h, either
// calculated or refused, in one message, as not gas there or for the instrument's seals; none for
// where its records end (that would be a message of its own). Those of the twelve that condense
// below 5 bar (a) at 0 °C that the seals withstand are among the calculated.
TEST_F(GasFluidsSimulatorTest, EveryFluidGasAtTheEditorsConditionsIsCalculatedThereInNormalLitres) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();

  std::set<std::string> calculated;
  std::vector<std::string> failures;
  AtConditions(*window, "20", "5", [&](frmEditFluidsetProbe& probe) {
    for (const std::string& sFluid : probe.Entries("cboFluid")) {
      bool bCalculatedInEvery = true;
      for (const char* sUnit : kNormalUnits) {
        const std::vector<std::string> asShown = Calculated(probe, sFluid, sUnit);
        if (probe.bCalcValid() && asShown.empty()) continue;
        bCalculatedInEvery = false;
        if (asShown.size() != 1 || !IsRefusedForWhatItIs(asShown.front(), sFluid))
          failures.push_back(sFluid + " in " + sUnit + ": " + ::testing::PrintToString(asShown));
      }
      if (bCalculatedInEvery) calculated.insert(sFluid);
    }
  });
  EXPECT_EQ(failures, std::vector<std::string>{});
  for (const std::string& sFluid : kCondensingAtZeroCelsius)
    EXPECT_TRUE(calculated.contains(sFluid)) << sFluid;
}

// Propane at the editor's conditions and n-butane (whose records start at 20 °C) at 1.5 bar (a),
// each written in a normal volume unit: the instrument holds the fluid in that unit with its normal
// density at 0 °C and 1.01325 bar (a): propane's 2.01 kg/m3 published, within the 2 % its record
// keeps; n-butane's the ideal gas's 2.593 kg/m3 divided by a compressibility between 0.95 and 1.
TEST_F(GasFluidsSimulatorTest, ACondensingGasWrittenInNormalLitresHoldsItsNormalDensity) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const struct {
    const char* sFluid;
    const char* sInlet;  // bar (a)
    const char* sUnit;
    double dDensityMin;
    double dDensityMax;
  } cases[] = {{"C3H8", "5", "ln/min", 2.01 * 0.98, 2.01 * 1.02},
               {"C4H10 #1", "1.5", "ln/h", 2.593, 2.593 / 0.95}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sFluid);
    AtConditions(*window, "20", c.sInlet, [&](frmEditFluidsetProbe& probe) {
      EXPECT_EQ(Calculated(probe, c.sFluid, c.sUnit), std::vector<std::string>{});
      probe.PressOk();
    });
    EXPECT_EQ(BoxTexts(), asMoved);
    EXPECT_EQ(std::get<std::string>(simulator.GetValue(kNode, "FluidName", {kCustomerSlot, -1})), c.sFluid);
    std::string sUnit = std::get<std::string>(simulator.GetValue(kNode, "CapUnitName", {kCustomerSlot, -1}));
    while (!sUnit.empty() && sUnit.back() == ' ') sUnit.pop_back();
    EXPECT_EQ(sUnit, c.sUnit);
    const double dDensity = HeldDensity(kCustomerSlot, c.sUnit);
    EXPECT_GT(dDensity, c.dDensityMin);
    EXPECT_LT(dDensity, c.dDensityMax);
  }
}

// Conditions beyond where a gas fluid's records reach are refused in one message: a temperature
// below where its records start at the inlet pressure by the temperature box, which knows that
// before calculating; else the limit of the record that reaches furthest at that temperature.
// Nothing is calculated; the inlet typed away and back, the information panel gives a reason.
TEST_F(GasFluidsSimulatorTest, BeyondAFluidsRecordsOneMessageNamesHowFarTheyReach) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const struct {
    const char* sFluid;
    const char* sTemperature;  // °C
    const char* sInlet;        // bar (a)
    const char* sStart;
    const char* sEnd;
  } cases[] = {
      // Gas up to 6.0 bar (a) at 10 °C, but at 5 bar (a) only the records from 20 °C hold.
      {"C3H8", "10", "5", "Temperature must be 20 °C or above for C3H8 at 5 bar (a)",
       ": its properties are calculated from 20 °C."},
      // The heat capacity's record from 20 °C ends at 6.04 bar (a), below where propane condenses.
      {"C3H8", "20", "7", "Pressure (", ") must be less than 6.04 bar (a) for fluid property calculation."},
      // Gas up to 4.2 bar (a) at 10 °C; its records from 0 °C end at 2.93 bar (a), those from 20 °C
      // hold 3.5 bar (a).
      {"CCl2F2", "10", "3.5", "Temperature must be 20 °C or above for CCl2F2 at 3.5 bar (a)",
       ": its properties are calculated from 20 °C."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sFluid) + " at " + c.sTemperature + " °C and " + c.sInlet + " bar (a)");
    AtConditions(*window, c.sTemperature, c.sInlet, [&](frmEditFluidsetProbe& probe) {
      const std::vector<std::string> asShown = Calculated(probe, c.sFluid, "ln/min");
      ASSERT_EQ(asShown.size(), 1U) << ::testing::PrintToString(asShown);
      EXPECT_TRUE(asShown.front().starts_with(c.sStart) && asShown.front().ends_with(c.sEnd))
          << asShown.front();
      EXPECT_FALSE(probe.bCalcValid());
      // The inlet typed away and back to the conditions refused: the information panel gives a
      // reason, the refused box's where the calculation said none.
      probe.Box("txtPup")->setText("8");
      probe.Box("txtPup")->setText(c.sInlet);
      EXPECT_NE(probe.sDiagnosticShown(), "");
    });
  }
}

// Each refusal replaces what the editor showed for the choice before: one fluid refused (not gas at
// the conditions, beyond its records, or for the instrument's seals), then another fluid chosen
// straight after it, without air between, or an inlet pressure beyond the instrument's limits given
// to "Calculate range", leaves neither the diagnostic box nor the status line saying the first one's
// reason; the second one's refusal is said.
TEST_F(GasFluidsSimulatorTest, EveryRefusalReplacesTheReasonShownForTheChoiceBefore) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const struct {
    const char* sCase;
    const char* sInlet;  // bar (a), at 20 °C
    const char* sFirst;
    const char* sThenFluid;  // chosen next, or none: sThenInlet calculated next
    const char* sThenInlet;
    const char* sThenStart;  // how the second refusal starts
  } cases[] = {
      {"not gas, then refused by the seals", "5", "C4H10 #1", "NH3", nullptr, "The current fluid (NH3)"},
      {"beyond its records, then refused by the seals", "7", "C3H8", "NH3", nullptr,
       "The current fluid (NH3)"},
      {"refused by the seals, then not gas", "5", "NH3", "C4H10 #1", nullptr, "C4H10 #1 is not gas at "},
      {"not gas, then beyond its records", "7", "C4H10 #1", "C3H8", nullptr, "Pressure ("},
      {"not gas, then conditions beyond the instrument's", "5", "C4H10 #1", nullptr, "1000",
       "Pressure inlet"},
      {"beyond its records, then conditions beyond the instrument's", "7", "C3H8", nullptr, "1000",
       "Pressure inlet"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sCase);
    AtConditions(*window, "20", c.sInlet, [&](frmEditFluidsetProbe& probe) {
      const std::vector<std::string> asFirst = Calculated(probe, c.sFirst, kNormalUnits[0]);
      ASSERT_EQ(asFirst.size(), 1U) << ::testing::PrintToString(asFirst);
      const std::string sFirstReason = asFirst.front();
      const std::size_t uBoxes = BoxTexts().size();
      if (c.sThenFluid != nullptr) {
        // The choice calculates the fluid, or refuses it, by itself.
        QComboBox* fluids = probe.Combo("cboFluid");
        fluids->setCurrentIndex(fluids->findText(c.sThenFluid));
      } else {
        probe.Box("txtPup")->setText(c.sThenInlet);
        probe.CalculateRange();
      }
      for (const std::string& sShown : {probe.sDiagnosticShown(), probe.sStatus()}) {
        EXPECT_EQ(sShown.find(sFirstReason), std::string::npos) << sShown;
      }
      const std::string sShownThen =
          ::testing::PrintToString(BoxTextsSince(uBoxes)) + probe.sDiagnosticShown() + probe.sStatus();
      EXPECT_NE(sShownThen.find(c.sThenStart), std::string::npos) << sShownThen;
      EXPECT_FALSE(probe.bCalcValid());
    });
  }
}

}  // namespace
}  // namespace Mervane
