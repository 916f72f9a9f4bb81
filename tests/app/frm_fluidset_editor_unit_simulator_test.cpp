// The fluidset editor's unit choices against the instrument simulator as it starts, over its paced
// line, judged by what the instrument holds: a unit type or unit chosen and written with OK leaves
// the flow the instrument held expressed in the new unit, and the fluidset opens again, after the
// program connected again, with the range it showed before the write.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/core/capacity_edit.h"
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
#include "tests/app/screenshot_folder.h"
#include "tests/app/simulator_test_names.h"
#include "tools/instrument-sim/flow_units.h"

namespace Mervane {
namespace {

using testing::DefaultSimulatorTest;

// The simulator's fluidset of air set by the customer, and its nitrogen set at the factory, which
// a new fluidset takes as its template.
using testing::kCustomerSlot;
constexpr std::int32_t kNewSlot = 2;
// How far the six significant digits a box shows of a number may lie from it (half a unit of the
// sixth at most), and a little more for the single precision the instrument keeps it in.
constexpr double kShownDigitsRelative = 5.1e-6;
// How far a flow the instrument holds may lie from the one the user chose: a capacity kept by the
// instrument in single precision, in a unit converted with densities it keeps so.
constexpr double kSinglePrecisionRelative = 2.5e-7;
// The words of a fluidset's mixture: its fraction type and volume conditions, then its components.
constexpr std::int32_t kFirstMixtureNr = 346;
constexpr std::int32_t kLastMixtureNr = 351;

std::string Joined(const std::vector<std::string>& asTexts) {
  std::string sAll;
  for (const std::string& sText : asTexts) sAll += sText + "\n";
  return sAll;
}

class EditorUnitSimulatorTest : public DefaultSimulatorTest {
 protected:
  explicit EditorUnitSimulatorTest(instrument_sim::Role role = instrument_sim::Role::kGasController)
      : DefaultSimulatorTest(role) {}

  // What the instrument holds for a fluidset: its capacity and unit, and that flow in kg/s through
  // the density the instrument holds for the unit's type.
  struct Held {
    double dCapacity = 0;
    std::string sUnit;
    double dKgs = 0;
  };
  Held HeldIn(std::int32_t lSlot) {
    Held held;
    held.dCapacity = std::get<double>(simulator.GetValue(kNode, "Capacity", {lSlot, -1}));
    held.sUnit = std::get<std::string>(simulator.GetValue(kNode, "CapUnitName", {lSlot, -1}));
    while (!held.sUnit.empty() && held.sUnit.back() == ' ') held.sUnit.pop_back();
    held.dKgs = Kgs(lSlot, held.dCapacity, held.sUnit);
    return held;
  }
  // A flow in a unit, in kg/s through the density the instrument holds in the slot for the unit's
  // type; 0 for a unit the simulator does not know.
  double Kgs(std::int32_t lSlot, double dFlow, const std::string& sUnit) {
    const auto unit = instrument_sim::FindFlowUnit(sUnit);
    if (!unit) return 0;
    double dDensity = 1;
    for (int iRow = 0; !unit->sUnitType.empty() && iRow < kCapUnitTypes; ++iRow) {
      const auto sType = std::get<std::string>(simulator.GetValue(kNode, "CapUnitTypeName", {lSlot, iRow}));
      if (sType.starts_with(unit->sUnitType)) {
        dDensity = std::get<double>(simulator.GetValue(kNode, "CapUnitTypeDensity", {lSlot, iRow}));
      }
    }
    return dFlow * unit->dBasePerUnit * dDensity;
  }

  // Opens the slot's editor (Edit, or Add for the first empty slot) and runs `whileOpen` on it; no
  // message box may come meanwhile but those expected.
  void InEditor(frmMain& window, const char* sButton, std::int32_t lSlot,
                const std::function<void(frmEditFluidset&, frmEditFluidsetProbe&)>& whileOpen,
                const std::vector<std::string>& expectedBoxes = {}) {
    const std::size_t uBoxes = BoxTexts().size();
    testing::OpenEditor(
        window, *advPrompter, sButton, lSlot,
        [&](frmEditFluidset& form) {
          frmEditFluidsetProbe probe(form);
          whileOpen(form, probe);
        },
        [this] { return BoxTextsJoined(); });
    EXPECT_EQ(Joined(BoxTextsSince(uBoxes)), Joined(expectedBoxes));
  }

  static void Choose(frmEditFluidsetProbe& probe, const char* sList, const std::string& sEntry) {
    QComboBox* list = probe.Combo(sList);
    if (list->currentText().toStdString() != sEntry) list->setCurrentIndex(list->findText(sEntry.c_str()));
    ASSERT_EQ(probe.Selected(sList), sEntry);
  }

  static std::string RangeShown(frmEditFluidsetProbe& probe) {
    return probe.Label("lblCapRange")->text().toStdString();
  }

  static void SaveScreenshot(frmEditFluidset& form, const std::string& sName) {
    EXPECT_TRUE(form.grab().save(QString::fromStdString((testing::ScreenshotFolder() / sName).string())));
  }

  // Every unit type the editor offers on the customer's fluidset with each of its units, in the
  // editor's order.
  std::vector<std::pair<std::string, std::string>> UnitsOffered(frmMain& window) {
    std::vector<std::pair<std::string, std::string>> units;
    InEditor(window, "cmdEdit", kCustomerSlot, [&](frmEditFluidset&, frmEditFluidsetProbe& probe) {
      for (const std::string& sType : probe.Entries("cboUnitType")) {
        Choose(probe, "cboUnitType", sType);
        for (const std::string& sUnit : probe.Entries("cboUnit")) units.emplace_back(sType, sUnit);
      }
    });
    return units;
  }

  void Reconnect(frmMain& window) {
    SwitchOff(window);
    SwitchOn(window);
    ASSERT_TRUE(frmMainProbe::bConnected(window)) << BoxTextsJoined();
  }

  static constexpr int kCapUnitTypes = 7;
};

// A new fluidset of nitrogen at 80 ln/h, then only its unit changed to ln/min: after connecting
// again the fluidset opens with the capacity and range shown before that write, ready to be
// written again.
TEST_F(EditorUnitSimulatorTest, AUnitWrittenAloneOpensAgainWithTheRangeShownBefore) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  InEditor(*window, "cmdAdd", kNewSlot, [](frmEditFluidset&, frmEditFluidsetProbe& probe) {
    EXPECT_EQ(probe.Selected("cboUnit"), "ln/h");
    probe.PressOk();
  });
  std::string sRange;
  std::string sCapacity;
  InEditor(*window, "cmdEdit", kNewSlot, [&](frmEditFluidset&, frmEditFluidsetProbe& probe) {
    Choose(probe, "cboUnit", "ln/min");
    sRange = RangeShown(probe);
    sCapacity = probe.Box("txtCapacity")->text().toStdString();
    probe.PressOk();
  });
  EXPECT_NE(sRange.find(" ln/min N2"), std::string::npos) << sRange;
  const Held held = HeldIn(kNewSlot);
  EXPECT_EQ(held.sUnit, "ln/min");
  // Written as held, not as its six digits shown, and kept by the instrument in single precision.
  EXPECT_NEAR(held.dCapacity, 80.0 / 60, 80.0 / 60 * kSinglePrecisionRelative);
  EXPECT_EQ(sCapacity, KeptNumberText(held.dCapacity));

  Reconnect(*window);
  InEditor(*window, "cmdEdit", kNewSlot, [&](frmEditFluidset& form, frmEditFluidsetProbe& probe) {
    SaveScreenshot(form, "fluidset_editor_unit_written_alone.png");
    EXPECT_EQ(RangeShown(probe), sRange);
    EXPECT_EQ(probe.Box("txtCapacity")->text().toStdString(), sCapacity);
    EXPECT_EQ(probe.sDiagnosticShown(), "");
    EXPECT_TRUE(probe.bCalcValid());
  });
}

// Every unit of every unit type the editor offers for the customer's air, each chosen and written
// with OK in turn, and then the first again: each time the instrument holds the flow it held before
// in the new unit. The fluidset is first written whole, so that the instrument holds the densities
// A new fluidset takes a pure fluid from the list, not the mixture its template holds: the template
// still holding mixture words under its nitrogen (as a pure fluid written over a mixture once left
// them), the new fluidset of nitrogen holds the mixture words of a fluidset that never held one.
TEST_F(EditorUnitSimulatorTest, ANewFluidsetTakesNoMixtureFromItsTemplate) {
  constexpr std::int32_t kTemplateSlot = 0;
  const auto mixtureWords = [this](std::int32_t lSlot) {
    auto store = simulator.WithSimulator(
        [&](instrument_sim::Simulator& s) { return s.Node(kNode).FluidsetStore(lSlot); });
    std::erase_if(store, [](const auto& cell) {
      return cell.first.first < kFirstMixtureNr || cell.first.first > kLastMixtureNr;
    });
    // The bus writes an empty fluid name as one blank.
    for (auto& [cell, bytes] : store) {
      while (cell.first == kLastMixtureNr && !bytes.empty() && bytes.back() == ' ') bytes.pop_back();
    }
    return store;
  };
  const auto neverMixed = mixtureWords(kNewSlot);
  simulator.WithSimulator([](instrument_sim::Simulator& s) {
    instrument_sim::Instrument& node = s.Node(kNode);
    node.SetValue(346, std::int64_t{2}, {kTemplateSlot});
    node.SetValue(347, 20.0, {kTemplateSlot});
    node.SetValue(348, 1.5, {kTemplateSlot});
    node.SetValue(350, 0.82, {kTemplateSlot, 0});
    node.SetValue(351, std::string("Ar"), {kTemplateSlot, 0});
    node.SetValue(350, 0.18, {kTemplateSlot, 1});
    node.SetValue(351, std::string("CO2"), {kTemplateSlot, 1});
  });
  ASSERT_NE(mixtureWords(kTemplateSlot), neverMixed);
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  InEditor(*window, "cmdAdd", kNewSlot, [](frmEditFluidset&, frmEditFluidsetProbe& probe) {
    EXPECT_EQ(probe.Selected("cboFluid"), "N2");
    probe.PressOk();
  });
  auto sFluid = std::get<std::string>(simulator.GetValue(kNode, "FluidName", {kNewSlot, -1}));
  EXPECT_EQ(sFluid.substr(0, sFluid.find_last_not_of(' ') + 1), "N2");
  EXPECT_EQ(mixtureWords(kNewSlot), neverMixed);
}

// the program calculates with.
TEST_F(EditorUnitSimulatorTest, EveryUnitChosenKeepsTheFlowTheInstrumentHolds) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();

  std::vector<std::pair<std::string, std::string>> choices;
  InEditor(*window, "cmdEdit", kCustomerSlot, [&](frmEditFluidset&, frmEditFluidsetProbe& probe) {
    probe.CalculateRange();
    probe.PressOk();
  });
  choices = UnitsOffered(*window);
  ASSERT_GE(choices.size(), 2U);
  // And back to the first unit type.
  choices.push_back(choices.front());

  Held before = HeldIn(kCustomerSlot);
  ASSERT_GT(before.dKgs, 0) << before.sUnit;
  std::string sRange;
  for (const auto& [sType, sUnit] : choices) {
    SCOPED_TRACE(sType + " / " + sUnit + " after " + before.sUnit);
    InEditor(*window, "cmdEdit", kCustomerSlot, [&](frmEditFluidset& form, frmEditFluidsetProbe& probe) {
      const bool bNewType = probe.Selected("cboUnitType") != sType;
      Choose(probe, "cboUnitType", sType);
      Choose(probe, "cboUnit", sUnit);
      if (bNewType) {
        std::string sName = "fluidset_editor_" + sType + ".png";
        std::ranges::replace(sName, ' ', '_');
        SaveScreenshot(form, sName);
      }
      sRange = RangeShown(probe);
      probe.PressOk();
    });
    const Held after = HeldIn(kCustomerSlot);
    EXPECT_EQ(after.sUnit, sUnit);
    EXPECT_NEAR(after.dKgs, before.dKgs, before.dKgs * kShownDigitsRelative)
        << after.dCapacity << " " << after.sUnit;
    before = after;
  }

  Reconnect(*window);
  InEditor(*window, "cmdEdit", kCustomerSlot, [&](frmEditFluidset&, frmEditFluidsetProbe& probe) {
    EXPECT_EQ(RangeShown(probe), sRange);
    EXPECT_TRUE(probe.bCalcValid());
  });
}

// Units only looked at, on the nitrogen set at the factory (80 ln/h) and the customer's air with a
// capacity typed at and near its range's start: every unit type the editor offers, there and back
// and through a third type, OK after each. A unit converts the capacity and the range the fluidset
// holds, not the six digits another unit showed of them: every unit shows the range held and the
// capacity chosen, never moves a capacity inside that range, the unit they came from shows them
// again exactly, and OK writes the flow chosen, and nothing at all where the unit is the one held.
TEST_F(EditorUnitSimulatorTest, AUnitLookedAtConvertsTheCapacityAndRangeHeldAndOkWritesThem) {
  struct Step {
    std::string sType;
    std::string sUnit;
  };
  struct LookCase {
    std::string sName;
    std::int32_t lSlot;
    // Typed into the capacity box in ln/min before the first unit ("" nothing), and what the box
    // said of it.
    std::string sTyped;
    std::vector<std::string> boxes;
    std::vector<Step> path;
    // The flow chosen is the range's start the instrument holds: the box was set to it, or shown it
    // as the capacity held.
    bool bHeldStart = false;
  };
  // What the capacity box and the range display show.
  struct Shown {
    std::string sCapacity;
    std::string sMin;
    // The capacity with the range line.
    std::string sAll;
  };
  const auto shownIn = [](frmEditFluidsetProbe& probe) {
    return Shown{probe.Box("txtCapacity")->text().toStdString(),
                 probe.Label("lblCapMin")->text().toStdString(),
                 probe.Box("txtCapacity")->text().toStdString() + " in " + RangeShown(probe)};
  };
  const auto store = [this](std::int32_t lSlot) {
    return simulator.WithSimulator(
        [&](instrument_sim::Simulator& s) { return s.Node(kNode).FluidsetStore(lSlot); });
  };
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();

  // One unit of every unit type offered for the nitrogen other than its own ln/h.
  std::vector<Step> others;
  Step nitrogenHeld;
  InEditor(*window, "cmdEdit", testing::kNitrogenSlot, [&](frmEditFluidset&, frmEditFluidsetProbe& probe) {
    nitrogenHeld = {probe.Selected("cboUnitType"), probe.Selected("cboUnit")};
    for (const std::string& sType : probe.Entries("cboUnitType")) {
      Choose(probe, "cboUnitType", sType);
      for (const std::string& sUnit : probe.Entries("cboUnit")) {
        if (sUnit != nitrogenHeld.sUnit) {
          others.push_back({sType, sUnit});
          break;
        }
      }
    }
  });
  ASSERT_EQ(nitrogenHeld.sUnit, "ln/h");
  ASSERT_GE(others.size(), 2U);
  std::vector<LookCase> cases;
  for (const Step& other : others) {
    cases.push_back(
        {"there and back: " + other.sUnit, testing::kNitrogenSlot, "", {}, {other, nitrogenHeld}});
  }
  cases.push_back(
      {"through a third", testing::kNitrogenSlot, "", {}, {others.front(), others.back(), nitrogenHeld}});
  // Last, as it leaves the fluidset in another unit.
  cases.push_back(
      {"written in another unit", testing::kNitrogenSlot, "", {}, {others.back(), others.front()}});
  // The customer's air, held from 3.38582E-1 ln/min: a capacity typed just outside the start, at it
  // and just inside it.
  const Step perMinute{"Normal Volume Flow", "ln/min"};
  const Step milli{"Normal Volume Flow", "mln/min"};
  cases.push_back({"just outside the start",
                   kCustomerSlot,
                   "0.33858",
                   {"Full scale capacity 0.33858 ln/min was set to the range's start 3.38582E-1 ln/min."},
                   {milli, perMinute, milli},
                   true});
  cases.push_back({"at the start", kCustomerSlot, "3.38582E-1", {}, {milli, perMinute, milli}, true});
  cases.push_back({"just inside the start", kCustomerSlot, "0.3386", {}, {milli, perMinute, milli}});

  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.sName);
    const Held before = HeldIn(c.lSlot);
    const auto storeBefore = store(c.lSlot);
    double dChosenKgs = before.dKgs;
    const double dHeldStartKgs = Kgs(
        c.lSlot, std::get<double>(simulator.GetValue(kNode, "CapacityMinimum", {c.lSlot, -1})), before.sUnit);
    InEditor(
        *window, "cmdEdit", c.lSlot,
        [&](frmEditFluidset& form, frmEditFluidsetProbe& probe) {
          ASSERT_EQ(probe.Selected("cboUnit"), before.sUnit);
          if (!c.sTyped.empty()) {
            Choose(probe, "cboUnitType", perMinute.sType);
            Choose(probe, "cboUnit", perMinute.sUnit);
            testing::TypeAndLeave(form, probe.Box("txtCapacity"), c.sTyped);
          }
          // The unit the capacity was set in.
          const std::string sHeldUnit = probe.Selected("cboUnit");
          const Shown opening = shownIn(probe);
          if (!c.sTyped.empty())
            dChosenKgs = c.bHeldStart ? dHeldStartKgs : Kgs(c.lSlot, StrToDbl(opening.sCapacity), sHeldUnit);
          const double dCapacityPerStart = StrToDbl(opening.sCapacity) / StrToDbl(opening.sMin);
          for (const Step& step : c.path) {
            SCOPED_TRACE(step.sUnit);
            Choose(probe, "cboUnitType", step.sType);
            Choose(probe, "cboUnit", step.sUnit);
            const Shown shown = shownIn(probe);
            EXPECT_EQ(probe.sStatus().find("lies outside"), std::string::npos) << probe.sStatus();
            // The capacity and the range's start converted alike, to the six digits of each shown.
            EXPECT_NEAR(StrToDbl(shown.sCapacity) / StrToDbl(shown.sMin), dCapacityPerStart,
                        dCapacityPerStart * 4 * kShownDigitsRelative)
                << shown.sCapacity << " from " << shown.sMin;
            if (step.sUnit == sHeldUnit) {
              EXPECT_EQ(shown.sAll, opening.sAll);
            }
          }
          probe.PressOk();
        },
        c.boxes);
    const Held after = HeldIn(c.lSlot);
    EXPECT_EQ(after.sUnit, c.path.back().sUnit);
    EXPECT_NEAR(after.dKgs, dChosenKgs, dChosenKgs * kSinglePrecisionRelative)
        << after.dCapacity << " " << after.sUnit;
    if (c.sTyped.empty() && after.sUnit == before.sUnit) {
      EXPECT_EQ(store(c.lSlot), storeBefore);
    }
  }
}

// Where a capacity is typed against an end of the range shown.
enum class Typed { kJustInside, kAt, kJustOutside };
struct RangeEndCase {
  const char* sName;
  bool bStart;
  Typed typed;
};
void PrintTo(const RangeEndCase& c, std::ostream* out) { *out << c.sName; }

class UnitRangeEndSimulatorTest : public EditorUnitSimulatorTest,
                                  public ::testing::WithParamInterface<RangeEndCase> {
 protected:
  // What the instrument holds of the fluidset's capacity and range, in its unit.
  struct HeldRange {
    double dCapacity = 0;
    double dMin = 0;
    double dMax = 0;
  };
  HeldRange HeldRangeIn(std::int32_t lSlot) {
    const auto value = [&](const char* sName) {
      return std::get<double>(simulator.GetValue(kNode, sName, {lSlot, -1}));
    };
    return {value("Capacity"), value("CapacityMinimum"), value("CapacityMaximum")};
  }
  // The capacity to type: the end shown, or that end moved by one in its last shown digit.
  static std::string CapacityToType(const std::string& sEnd, bool bStart, Typed typed) {
    if (typed == Typed::kAt) return sEnd;
    const double dEnd = StrToDbl(sEnd);
    const double dDigit = std::pow(10.0, std::floor(std::log10(dEnd)) - 5);
    const bool bUp = bStart == (typed == Typed::kJustInside);
    return KeptNumberText(bUp ? dEnd + dDigit : dEnd - dDigit);
  }
};

// The customer's air in every unit type the editor offers, from ln/min: a capacity typed at, just
// inside or just outside an end of the range shown (the last set to that end, and said), OK. The
// instrument then holds the range shown, with the capacity inside it; the editor opened again shows
// both as before and says nothing of a capacity outside; back in ln/min, OK writes the same flow.
TEST_P(UnitRangeEndSimulatorTest, ACapacityInsideTheRangeShownInAUnitIsInsideTheRangeHeldAfterTheWrite) {
  const RangeEndCase& c = GetParam();
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  std::string sHeldType;
  const std::string sHeldUnit = HeldIn(kCustomerSlot).sUnit;
  std::vector<std::pair<std::string, std::string>> units;
  InEditor(*window, "cmdEdit", kCustomerSlot, [&](frmEditFluidset&, frmEditFluidsetProbe& probe) {
    sHeldType = probe.Selected("cboUnitType");
    for (const std::string& sType : probe.Entries("cboUnitType")) {
      Choose(probe, "cboUnitType", sType);
      for (const std::string& sUnit : probe.Entries("cboUnit")) {
        if (sUnit == sHeldUnit) continue;
        units.emplace_back(sType, sUnit);
        break;
      }
    }
  });
  ASSERT_EQ(sHeldUnit, "ln/min");
  ASSERT_GE(units.size(), 2U);

  for (const auto& [sType, sUnit] : units) {
    SCOPED_TRACE(sUnit);
    std::string sRange;
    std::string sWritten;
    std::vector<std::string> boxes;
    InEditor(
        *window, "cmdEdit", kCustomerSlot,
        [&](frmEditFluidset& form, frmEditFluidsetProbe& probe) {
          Choose(probe, "cboUnitType", sType);
          Choose(probe, "cboUnit", sUnit);
          sRange = RangeShown(probe);
          const std::string sEnd = probe.Label(c.bStart ? "lblCapMin" : "lblCapMax")->text().toStdString();
          const std::string sTyped = CapacityToType(sEnd, c.bStart, c.typed);
          if (c.typed == Typed::kJustOutside) {
            boxes.push_back("Full scale capacity " + sTyped + " " + sUnit + " was set to the range's " +
                            (c.bStart ? "start " : "end ") + sEnd + " " + sUnit + ".");
          }
          testing::TypeAndLeave(form, probe.Box("txtCapacity"), sTyped);
          sWritten = probe.Box("txtCapacity")->text().toStdString();
          EXPECT_EQ(sWritten, c.typed == Typed::kJustOutside ? sEnd : sTyped);
          probe.PressOk();
        },
        boxes);
    const HeldRange written = HeldRangeIn(kCustomerSlot);
    EXPECT_EQ(HeldIn(kCustomerSlot).sUnit, sUnit);
    EXPECT_EQ(KeptNumberText(written.dCapacity), sWritten);
    EXPECT_TRUE(written.dMin <= written.dCapacity && written.dCapacity <= written.dMax)
        << written.dMin << " <= " << written.dCapacity << " <= " << written.dMax;
    const double dWrittenKgs = HeldIn(kCustomerSlot).dKgs;

    InEditor(*window, "cmdEdit", kCustomerSlot, [&](frmEditFluidset&, frmEditFluidsetProbe& probe) {
      EXPECT_EQ(RangeShown(probe), sRange);
      EXPECT_EQ(probe.Box("txtCapacity")->text().toStdString(), sWritten);
      EXPECT_EQ(probe.sStatus(), "Ready");
      EXPECT_EQ(probe.sDiagnosticShown(), "");
      Choose(probe, "cboUnitType", sHeldType);
      Choose(probe, "cboUnit", sHeldUnit);
      EXPECT_EQ(probe.sStatus().find("outside"), std::string::npos) << probe.sStatus();
      probe.PressOk();
    });
    const HeldRange back = HeldRangeIn(kCustomerSlot);
    EXPECT_EQ(HeldIn(kCustomerSlot).sUnit, sHeldUnit);
    EXPECT_TRUE(back.dMin <= back.dCapacity && back.dCapacity <= back.dMax)
        << back.dMin << " <= " << back.dCapacity << " <= " << back.dMax;
    // The flow written, to the digits the capacity box shows of it.
    EXPECT_NEAR(HeldIn(kCustomerSlot).dKgs, dWrittenKgs, dWrittenKgs * kShownDigitsRelative);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryEnd, UnitRangeEndSimulatorTest,
                         ::testing::Values(RangeEndCase{"JustInsideTheStart", true, Typed::kJustInside},
                                           RangeEndCase{"AtTheStart", true, Typed::kAt},
                                           RangeEndCase{"JustOutsideTheStart", true, Typed::kJustOutside},
                                           RangeEndCase{"JustInsideTheEnd", false, Typed::kJustInside},
                                           RangeEndCase{"AtTheEnd", false, Typed::kAt},
                                           RangeEndCase{"JustOutsideTheEnd", false, Typed::kJustOutside}),
                         [](const ::testing::TestParamInfo<RangeEndCase>& info) {
                           return std::string(info.param.sName);
                         });

// A capacity at an end of the range, typed in the first unit of each unit type the editor offers,
// stays at that end in every unit of every unit type chosen after it, on each instrument the
// simulator plays: the box shows the end shown, and the instrument holds the capacity written at
// the end it holds, by the one rule both windows judge by.
class EndInEveryUnitTest : public EditorUnitSimulatorTest,
                           public ::testing::WithParamInterface<instrument_sim::Role> {
 protected:
  EndInEveryUnitTest() : EditorUnitSimulatorTest(GetParam()) {}
};

TEST_P(EndInEveryUnitTest, ACapacityAtAnEndOfTheRangeStaysAtThatEndInEveryUnitChosen) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const std::vector<std::pair<std::string, std::string>> units = UnitsOffered(*window);
  ASSERT_GE(units.size(), 2U);
  std::vector<std::string> asTypes;
  for (const auto& [sType, sUnit] : units)
    if (std::ranges::find(asTypes, sType) == asTypes.end()) asTypes.push_back(sType);
  for (const bool bStart : {true, false}) {
    const char* sEndLabel = bStart ? "lblCapMin" : "lblCapMax";
    for (const std::string& sTypedType : asTypes) {
      SCOPED_TRACE(std::string(bStart ? "start" : "end") + " typed in " + sTypedType);
      std::string sLastUnit;
      InEditor(*window, "cmdEdit", kCustomerSlot, [&](frmEditFluidset& form, frmEditFluidsetProbe& probe) {
        Choose(probe, "cboUnitType", sTypedType);
        const std::string sEnd = probe.Label(sEndLabel)->text().toStdString();
        testing::TypeAndLeave(form, probe.Box("txtCapacity"), sEnd);
        ASSERT_EQ(probe.Box("txtCapacity")->text().toStdString(), sEnd);
        for (const auto& [sType, sUnit] : units) {
          Choose(probe, "cboUnitType", sType);
          Choose(probe, "cboUnit", sUnit);
          EXPECT_EQ(probe.Box("txtCapacity")->text().toStdString(),
                    probe.Label(sEndLabel)->text().toStdString())
              << sUnit << ", range " << RangeShown(probe);
        }
        sLastUnit = probe.Selected("cboUnit");
        probe.PressOk();
      });
      const auto held = [&](const char* sName) {
        return std::get<double>(simulator.GetValue(kNode, sName, {kCustomerSlot, -1}));
      };
      const CapacityRange heldRange{held("CapacityMinimum"), held("CapacityMaximum")};
      EXPECT_EQ(HeldIn(kCustomerSlot).sUnit, sLastUnit);
      EXPECT_FALSE(OutsideRange(held("Capacity"), heldRange));
      EXPECT_EQ(KeptNumberText(held("Capacity")),
                KeptNumberText(bStart ? heldRange.dCapMin : heldRange.dCapMax));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryInstrument, EndInEveryUnitTest,
                         ::testing::Values(instrument_sim::Role::kGasController,
                                           instrument_sim::Role::kFamilyController),
                         [](const ::testing::TestParamInfo<instrument_sim::Role>& info) {
                           return std::string(info.param == instrument_sim::Role::kGasController
                                                  ? "GasController"
                                                  : "FamilyController");
                         });

// A calculation the user starts in the editor, on the instrument of its role.
struct CalculationCase {
  const char* sName;
  instrument_sim::Role role;
  void (*calculate)(frmEditFluidset&, frmEditFluidsetProbe&);
};
void PrintTo(const CalculationCase& c, std::ostream* out) { *out << c.sName; }

class CalculationAfterAUnitTest : public EditorUnitSimulatorTest,
                                  public ::testing::WithParamInterface<CalculationCase> {
 protected:
  CalculationAfterAUnitTest() : EditorUnitSimulatorTest(GetParam().role) {}
};

// The customer's air given 0.999999 ln/min, a flow ln/h shows only to six digits (59.9999): ln/h
// chosen, then a calculation that leaves the capacity within its new range, then OK back in ln/min,
// and again with OK in ln/h. The calculation carries the capacity held, converted, as the unit did,
// not the digits the box shows of it: the instrument holds the flow chosen to its single precision,
// never 0.999998 ln/min or 59.9999 ln/h.
TEST_P(CalculationAfterAUnitTest, CarriesTheCapacityHeldNotTheDigitsShown) {
  const CalculationCase& c = GetParam();
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  constexpr double kPerMinute = 0.999999;
  InEditor(*window, "cmdEdit", kCustomerSlot, [](frmEditFluidset& form, frmEditFluidsetProbe& probe) {
    ASSERT_EQ(probe.Selected("cboUnit"), "ln/min");
    testing::TypeAndLeave(form, probe.Box("txtCapacity"), "0.999999");
    probe.PressOk();
  });
  ASSERT_EQ(static_cast<float>(HeldIn(kCustomerSlot).dCapacity), static_cast<float>(kPerMinute));
  struct Pass {
    const char* sWrittenIn;
    double dFlow;
  };
  for (const Pass& pass : {Pass{"ln/min", kPerMinute}, Pass{"ln/h", kPerMinute * 60}}) {
    SCOPED_TRACE(pass.sWrittenIn);
    InEditor(*window, "cmdEdit", kCustomerSlot, [&](frmEditFluidset& form, frmEditFluidsetProbe& probe) {
      Choose(probe, "cboUnit", "ln/h");
      c.calculate(form, probe);
      ASSERT_TRUE(probe.bCalcValid()) << probe.sStatus() << " / " << probe.sDiagnosticShown();
      EXPECT_EQ(probe.sStatus().find("lies outside"), std::string::npos) << probe.sStatus();
      Choose(probe, "cboUnit", pass.sWrittenIn);
      probe.PressOk();
    });
    const Held held = HeldIn(kCustomerSlot);
    EXPECT_EQ(held.sUnit, pass.sWrittenIn);
    EXPECT_EQ(static_cast<float>(held.dCapacity), static_cast<float>(pass.dFlow)) << held.dCapacity;
  }
}

// Nitrogen and air swapped for each other: the capacity's number stays the fluid's new capacity.
void AnotherFluid(frmEditFluidset&, frmEditFluidsetProbe& probe) {
  QComboBox* fluids = probe.Combo("cboFluid");
  fluids->setCurrentIndex(fluids->findText(probe.Selected("cboFluid") == "N2" ? "AiR" : "N2"));
}

INSTANTIATE_TEST_SUITE_P(
    EveryCalculation, CalculationAfterAUnitTest,
    ::testing::Values(
        CalculationCase{"CalculateRangeWithNothingChanged", instrument_sim::Role::kGasController,
                        [](frmEditFluidset&, frmEditFluidsetProbe& probe) { probe.CalculateRange(); }},
        CalculationCase{"ConditionChanged", instrument_sim::Role::kGasController,
                        [](frmEditFluidset& form, frmEditFluidsetProbe& probe) {
                          const bool bWarmer = probe.Box("txtTemperature")->text() != "21";
                          testing::TypeAndLeave(form, probe.Box("txtTemperature"), bWarmer ? "21" : "20");
                          QTest::mouseClick(probe.Button("cmdCalculate"), Qt::LeftButton);
                        }},
        CalculationCase{"FluidChanged", instrument_sim::Role::kGasController, &AnotherFluid},
        CalculationCase{"FluidChangedOnTheFamilyInstrument", instrument_sim::Role::kFamilyController,
                        &AnotherFluid},
        CalculationCase{"MixtureGiven", instrument_sim::Role::kFamilyController,
                        [](frmEditFluidset& form, frmEditFluidsetProbe&) {
                          testing::LaunchFluidDialog<frmEditMix>(form, "cmdEditMix", [](frmEditMix& dialog) {
                            dialog.FractionTypeOption(MixFractionType::kMass)->setChecked(true);
                            testing::FillMixtureRow(dialog, 0, "90", "N2");
                            testing::FillMixtureRow(dialog, 1, "10", "Ar");
                            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
                            EXPECT_FALSE(dialog.isVisible()) << "accepted";
                          });
                        }},
        CalculationCase{
            "ConditionsOfTheCustomFluidDialog", instrument_sim::Role::kFamilyController,
            [](frmEditFluidset& form, frmEditFluidsetProbe&) {
              testing::LaunchFluidDialog<frmAdvanced>(form, "cmdAdvanced", [](frmAdvanced& dialog) {
                QLineEdit* temperature = dialog.Box("txtTemperature");
                testing::TypeAndLeave(dialog, temperature, temperature->text() != "21" ? "21" : "20");
                QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
                EXPECT_FALSE(dialog.isVisible()) << "accepted";
              });
            }}),
    [](const auto& info) { return std::string(info.param.sName); });

class FamilyUnitWrittenTest : public EditorUnitSimulatorTest {
 protected:
  FamilyUnitWrittenTest() : EditorUnitSimulatorTest(instrument_sim::Role::kFamilyController) {}
};

// The family instrument converts the customer's air itself: a unit of each flow unit type chosen and
// written with OK, one after another. Each time the editor opens again on what the instrument then
// holds without a word of a deviating valve range, and shows the capacity and the range the
// instrument holds in the unit written.
TEST_F(FamilyUnitWrittenTest, AUnitWrittenOpensAgainWithTheCapacityAndRangeHeld) {
  struct UnitCase {
    const char* sName;
    const char* sType;
    const char* sUnit;
  };
  const UnitCase cases[] = {{"per hour", "Normal Volume Flow", "ln/h"},
                            {"millilitres", "Normal Volume Flow", "mln/min"},
                            {"standard", "Standard Volume Flow", "sccm"},
                            {"back to per minute", "Normal Volume Flow", "ln/min"}};
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const auto held = [&](const char* sName) {
    return KeptNumberText(std::get<double>(simulator.GetValue(kNode, sName, {kCustomerSlot, -1})));
  };
  for (const UnitCase& c : cases) {
    SCOPED_TRACE(c.sName);
    InEditor(*window, "cmdEdit", kCustomerSlot, [&](frmEditFluidset&, frmEditFluidsetProbe& probe) {
      Choose(probe, "cboUnitType", c.sType);
      Choose(probe, "cboUnit", c.sUnit);
      probe.PressOk();
    });
    ASSERT_EQ(HeldIn(kCustomerSlot).sUnit, c.sUnit);
    InEditor(*window, "cmdEdit", kCustomerSlot, [&](frmEditFluidset&, frmEditFluidsetProbe& probe) {
      EXPECT_EQ(probe.sDiagnosticShown(), "");
      EXPECT_EQ(probe.sStatus(), "Ready");
      EXPECT_TRUE(probe.bCalcValid());
      EXPECT_EQ(probe.Selected("cboUnit"), c.sUnit);
      EXPECT_EQ(probe.Box("txtCapacity")->text().toStdString(), held("Capacity"));
      EXPECT_EQ(probe.Label("lblCapMin")->text().toStdString(), held("CapacityMinimum"));
      EXPECT_EQ(probe.Label("lblCapMax")->text().toStdString(), held("CapacityMaximum"));
    });
  }
}

}  // namespace
}  // namespace Mervane
