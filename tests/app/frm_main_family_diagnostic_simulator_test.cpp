// The simulator playing a family instrument, over its paced line and the real bus facade: a fluid the
// instrument rightly refuses to calculate (dichlorosilane at 1.2 bar (a)) and then cancelled leaves
// no fluidset marked as one the instrument cannot calculate, neither in the fluidset list nor in the
// editor, whether the program stays connected or connects again; a fluidset the instrument does
// refuse is marked, and only that one.
#include <gtest/gtest.h>

#include <QColor>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/frm_fluidset_editor.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/editor_opening.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/instrument_words.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {

// The factory's nitrogen (fluidset 1) and the customer's air (fluidset 2) of the family instrument.
using testing::kCustomerSlot;
using testing::kNitrogenSlot;
constexpr std::int32_t kSlots[] = {kNitrogenSlot, kCustomerSlot};
// The instrument's own conversion switched on in a fluidset's formula type, and the host's word
// for a property left to the instrument (32769 as a signed 16-bit number).
constexpr std::int64_t kConvertsItself = 0x8000;
constexpr std::int32_t kPropertyCalcWordNr = 345;
constexpr std::int64_t kLeftToTheInstrument = 32769 - 65536;
// A fluid of the program's list the family instrument cannot calculate; gas at the inlet pressure.
constexpr const char* kRefusedFluid = "SiH2Cl2";
constexpr const char* kGasInletBara = "1.2";
constexpr const char* kCannotCalculate =
    "The instrument cannot calculate the fluid properties of the configured fluid. Please configure the "
    "fluid "
    "properties manually.";

// What the editor shows of a fluidset once loaded: the instrument's diagnosis, the controls enabled,
// the capacity and its range, and whether the gauges draw a range.
struct EditorShows {
  std::string sDiagnostic;
  std::string sEnabled;
  std::string sCapacity;
  std::string sRange;
  bool bSensorRange = false;
  bool bValveRange = false;

  bool operator==(const EditorShows&) const = default;
};

void PrintTo(const EditorShows& shows, std::ostream* os) {
  *os << "{diagnostic \"" << shows.sDiagnostic << "\", enabled " << shows.sEnabled << ", capacity \""
      << shows.sCapacity << "\", range \"" << shows.sRange << "\", gauges " << shows.bSensorRange
      << shows.bValveRange << "}";
}

EditorShows Shown(frmEditFluidset& form) {
  frmEditFluidsetProbe probe(form);
  return {probe.sDiagnosticShown(),
          probe.Enabled(),
          probe.Box("txtCapacity")->text().toStdString(),
          probe.Label("lblCapRange")->text().toStdString(),
          probe.bGaugeShowsRange("iGaugeSensor"),
          probe.bGaugeShowsRange("iGaugeValve")};
}

class FamilyDiagnosticSimulatorTest : public testing::DefaultSimulatorTest {
 protected:
  FamilyDiagnosticSimulatorTest() : DefaultSimulatorTest(instrument_sim::Role::kFamilyController) {}

  // Whether the fluidset list shows the slot's number in white on red: the instrument diagnosed it.
  static bool Marked(frmMain& window, std::int32_t lSlot) {
    return Grid(window).item(lSlot, 0)->background().color() == QColor(255, 0, 0);
  }

  // The editor opened on the slot and cancelled once loaded, and what it showed.
  EditorShows OpenedAndCancelled(frmMain& window, std::int32_t lSlot) {
    EditorShows shows;
    testing::OpenEditor(
        window, *advPrompter, "cmdEdit", lSlot,
        [&](frmEditFluidset& form) {
          shows = Shown(form);
          frmEditFluidsetProbe(form).Button("cmdCancel")->click();
        },
        [this] { return BoxTextsJoined(); });
    return shows;
  }

  // On the customer's fluidset: the inlet pressure at which the refused fluid is gas, the fluid
  // chosen, which the instrument refuses with its reason, and Cancel.
  void RefusedAndCancelled(frmMain& window) {
    testing::OpenEditor(
        window, *advPrompter, "cmdEdit", kCustomerSlot,
        [&](frmEditFluidset& form) {
          frmEditFluidsetProbe probe(form);
          probe.Box("txtPup")->setText(kGasInletBara);
          probe.CalculateRange();
          QComboBox* fluids = probe.Combo("cboFluid");
          const int iFluid = fluids->findText(kRefusedFluid);
          ASSERT_GE(iFluid, 0);
          const std::size_t uConverted = Converted();
          fluids->setCurrentIndex(iFluid);
          EXPECT_EQ(Converted(), uConverted + 1) << "the instrument was asked";
          EXPECT_FALSE(probe.bCalcValid());
          EXPECT_NE(probe.sDiagnosticShown().find(kCannotCalculate), std::string::npos)
              << probe.sDiagnosticShown() << "\n"
              << BoxTextsJoined();
          probe.Button("cmdCancel")->click();
        },
        [this] { return BoxTextsJoined(); });
  }

  std::size_t Converted() {
    return simulator.WithSimulator(
        [](instrument_sim::Simulator& s) { return s.Node(kNode).ConvertedFluidsets().size(); });
  }
};

// The refusal is the instrument's verdict on the calculation it was asked for, which the cancel
// took back: afterwards, and after connecting again, every fluidset is shown and opened as before,
// and the instrument holds what it held.
TEST_F(FamilyDiagnosticSimulatorTest, ACancelledRefusalMarksNoFluidsetAndBlocksNoEditor) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  std::map<std::int32_t, EditorShows> before;
  for (const std::int32_t lSlot : kSlots) {
    EXPECT_FALSE(Marked(*window, lSlot)) << "row " << lSlot + 1 << " at the first connection";
    before[lSlot] = OpenedAndCancelled(*window, lSlot);
    EXPECT_EQ(before[lSlot].sDiagnostic, "") << "row " << lSlot + 1;
  }
  const std::vector<std::string> asHeld = testing::InstrumentWords(simulator, kNode);

  RefusedAndCancelled(*window);
  ASSERT_EQ(BoxTextsJoined(), "");

  const struct {
    const char* sStage;
    bool bConnectAgain;
  } stages[] = {{"after the cancel", false}, {"connected again", true}};
  for (const auto& stage : stages) {
    SCOPED_TRACE(stage.sStage);
    if (stage.bConnectAgain) {
      SwitchOff(*window);
      SwitchOn(*window);
      ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
    }
    for (const std::int32_t lSlot : kSlots) {
      SCOPED_TRACE("row " + std::to_string(lSlot + 1));
      EXPECT_FALSE(Marked(*window, lSlot));
      EXPECT_EQ(OpenedAndCancelled(*window, lSlot), before[lSlot]);
      EXPECT_FALSE(Marked(*window, lSlot)) << "once the editor closed";
    }
    EXPECT_EQ(testing::ChangedWords(asHeld, testing::InstrumentWords(simulator, kNode)),
              std::vector<std::string>{});
    EXPECT_EQ(BoxTextsJoined(), "");
  }
}

// A fluidset that holds a fluid the instrument cannot calculate is marked at the connection and its
// editor says why; the other fluidsets, read after it, are not.
TEST_F(FamilyDiagnosticSimulatorTest, OnlyAFluidsetTheInstrumentRefusesIsMarked) {
  simulator.SetValue(kNode, "FluidName", std::string(kRefusedFluid), {kCustomerSlot, -1});
  const auto lFormulaType =
      std::get<std::int64_t>(simulator.GetValue(kNode, "FormulaType", {kCustomerSlot, -1}));
  simulator.SetValue(kNode, "FormulaType", lFormulaType | kConvertsItself, {kCustomerSlot, -1});
  simulator.WithSimulator([](instrument_sim::Simulator& s) {
    for (const int iIndex : {0, 1})
      s.Node(kNode).SetValue(kPropertyCalcWordNr, kLeftToTheInstrument, {kCustomerSlot, iIndex});
  });
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  EXPECT_FALSE(Marked(*window, kNitrogenSlot));
  EXPECT_TRUE(Marked(*window, kCustomerSlot));
  EXPECT_EQ(OpenedAndCancelled(*window, kNitrogenSlot).sDiagnostic, "");
  EXPECT_NE(OpenedAndCancelled(*window, kCustomerSlot).sDiagnostic.find(kCannotCalculate), std::string::npos);
  EXPECT_FALSE(Marked(*window, kNitrogenSlot)) << "after the refused fluidset was read";
}

}  // namespace
}  // namespace Mervane
