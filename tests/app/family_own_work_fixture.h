#pragma once
// The program's own work on the family instrument as a user does it, the fluidset it measures with
// being fluidset 2 (AiR): an activation, the fluidset editor's whole write (temperature 25, its range
// calculated, OK), its write of the capacity alone and of the controller speed alone, the removal of
// fluidset 2 once the factory's nitrogen is active, the instrument's calculation of fluidset 2 at
// temperature 25, and the give-back at connect of what such a calculation cut short lent.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/frm_fluidset_editor.h"
#include "app/frm_main.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/editor_opening.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/fluidset_list_rows.h"
#include "tests/app/instrument_words.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane::testing {

enum class Work {
  kActivation,
  kWholeWrite,
  kCapacitiesWrite,
  kSpeedWrite,
  kRemoval,
  kCalculation,
  kGiveBack
};

inline constexpr std::int32_t kCapUnitTypeTemperatureNr = 245;
inline constexpr std::int32_t kFormulaTypeNr = 249;
// The formula type a calculation of AiR writes, with the switch of the instrument's own conversion.
inline const instrument_sim::Bytes kSwitchOfItsOwnConversion{0x80, 0x13};
// The fluidset the activation takes, the factory's nitrogen: the removal takes fluidset 2 once it
// is active.
inline constexpr std::int32_t kActivatedSlot = 0;

class FamilyOwnWorkTest : public DefaultSimulatorTest {
 protected:
  FamilyOwnWorkTest() : DefaultSimulatorTest(instrument_sim::Role::kFamilyController) {}

  std::int64_t Active() { return std::get<std::int64_t>(simulator.GetValue(kNode, "FluidNr")); }
  std::vector<std::string> Words() { return testing::InstrumentWords(simulator, kNode); }
  instrument_sim::Instrument Node() {
    return simulator.WithSimulator([](instrument_sim::Simulator& s) { return s.Node(kNode); });
  }
  void PutBack(const instrument_sim::Instrument& node) {
    simulator.WithSimulator([&](instrument_sim::Simulator& s) { s.Node(kNode) = node; });
  }

  // The program started and connected, measuring with fluidset 2.
  std::unique_ptr<frmMain> ConnectedOnFluidset2() {
    auto window = Start();
    if (!window) return window;
    SwitchOn(*window);
    EXPECT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
    if (Active() != kCustomerSlot) Click(*window, "cmdActivate", kCustomerSlot);
    EXPECT_EQ(Active(), kCustomerSlot) << BoxTextsJoined();
    return window;
  }
  void Disconnected(std::unique_ptr<frmMain> window) {
    if (frmMainProbe::bConnected(*window)) SwitchOff(*window);
    window->close();
  }

  static void Click(frmMain& window, const char* sButton, std::int32_t lSlot) {
    testing::SelectFluidsetRow(window, lSlot);
    window.findChild<QPushButton*>(sButton)->click();
  }
  static void Enter(QLineEdit* box, const char* sText) {
    box->selectAll();
    QTest::keyClicks(box, sText);
    QTest::keyClick(box, Qt::Key_Return);
  }
  // Temperature 25 typed, the focus moved on.
  static void TypeTwentyFive(frmEditFluidsetProbe& probe) {
    QLineEdit* temperature = probe.Box("txtTemperature");
    temperature->selectAll();
    QTest::keyClicks(temperature, "25");
    probe.Box("txtPdown")->setFocus();
  }

  void InTheEditor(frmMain& window, const std::function<void(frmEditFluidsetProbe&)>& whileOpen) {
    testing::OpenEditor(
        window, *advPrompter, "cmdEdit", kCustomerSlot,
        [&](frmEditFluidset& form) {
          frmEditFluidsetProbe probe(form);
          whileOpen(probe);
        },
        [this] { return BoxTextsJoined(); });
  }

  // The calculation of fluidset 2 at temperature 25, `lose` called just before "Calculate range";
  // the editor cancelled.
  void Calculate(frmMain& window, const std::function<void()>& lose) {
    InTheEditor(window, [&](frmEditFluidsetProbe& probe) {
      TypeTwentyFive(probe);
      lose();
      QTest::mouseClick(probe.Button("cmdCalculate"), Qt::LeftButton);
    });
  }

  // The work of the case, `lose` called just before its last click.
  void Act(frmMain& window, Work work, const std::function<void()>& lose) {
    const auto okWith = [&](const std::function<void(frmEditFluidsetProbe&)>& change) {
      InTheEditor(window, [&](frmEditFluidsetProbe& probe) {
        change(probe);
        lose();
        probe.PressOk();
      });
    };
    switch (work) {
      case Work::kActivation:
        testing::SelectFluidsetRow(window, kActivatedSlot);
        lose();
        window.findChild<QPushButton*>("cmdActivate")->click();
        break;
      case Work::kRemoval:
        Click(window, "cmdActivate", kActivatedSlot);
        testing::SelectFluidsetRow(window, kCustomerSlot);
        lose();
        window.findChild<QPushButton*>("cmdRemove")->click();
        break;
      case Work::kWholeWrite:
        okWith([](frmEditFluidsetProbe& probe) {
          TypeTwentyFive(probe);
          QTest::mouseClick(probe.Button("cmdCalculate"), Qt::LeftButton);
          ASSERT_TRUE(probe.bCalcValid()) << probe.sStatus();
        });
        break;
      case Work::kCapacitiesWrite:
        okWith([](frmEditFluidsetProbe& probe) { Enter(probe.Box("txtCapacity"), "1.2"); });
        break;
      case Work::kSpeedWrite:
        okWith([](frmEditFluidsetProbe& probe) {
          QLineEdit* box = probe.Box("txtKspeed");
          Enter(box, box->text() == "0.5" ? "1.5" : "0.5");
        });
        break;
      case Work::kCalculation:
        Calculate(window, lose);
        break;
      case Work::kGiveBack:
        lose();
        SwitchOn(window);
        break;
    }
  }
};

}  // namespace Mervane::testing
