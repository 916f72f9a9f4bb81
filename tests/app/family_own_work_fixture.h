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
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/frm_fluidset_editor.h"
#include "app/frm_main.h"
#include "automation/bindings.h"
#include "automation/prompter.h"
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

// Where the work is cut short.
enum class Cut {
  // At the switch of the instrument's own conversion, which the instrument never gets.
  kBeforeTheSwitch,
  // Just after the instrument took that switch and converted: its answer is lost.
  kAfterTheSwitch,
  // At the work's own write of that parameter (a work that switches nothing).
  kAtItsWrite,
};

// Answers the question "Fluidset changed" as the case says, counts it and keeps its text; every
// other box goes to the boxes the test keeps, answered as before.
class ChangedFluidsetAnswer final : public automation::Prompter {
 public:
  ChangedFluidsetAnswer(std::shared_ptr<automation::Prompter> others, automation::PromptAnswer answer)
      : others_(std::move(others)), answer_(answer) {}
  automation::PromptAnswer Answer(const automation::Prompt& prompt) override {
    if (prompt.title != "Fluidset changed") return others_->Answer(prompt);
    ++uAsked;
    sLastQuestion = prompt.text;
    return answer_;
  }
  std::size_t uAsked = 0;
  std::string sLastQuestion;

 private:
  std::shared_ptr<automation::Prompter> others_;
  automation::PromptAnswer answer_;
};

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

  // The work cut short by the cable pulled at its point (at the write of lCutAt, with the switch of
  // the instrument's own conversion where the cut is at that switch); the user cancels the box that
  // says the instrument is gone, the cable goes back in and the switch is turned off.
  void CutShort(frmMain& window, Work work, Cut cut, std::int32_t lCutAt = kFormulaTypeNr) {
    prompter->Queue(automation::PromptAnswer::Cancel);
    Act(window, work, [&] {
      simulator.InjectFault({.kind = cut == Cut::kAfterTheSwitch ? instrument_sim::FaultKind::kLostAnswer
                                                                 : instrument_sim::FaultKind::kNoAnswer,
                             .lParameter = lCutAt,
                             .telegramKind = instrument_sim::TelegramKind::kSend,
                             .abyWrittenValue = cut == Cut::kAtItsWrite
                                                    ? std::nullopt
                                                    : std::optional(kSwitchOfItsOwnConversion),
                             .lineAfter = instrument_sim::LineAfter::kSilent});
    });
    simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearFaults(); });
    if (frmMainProbe::bConnected(window)) SwitchOff(window);
  }

  // The switch turned on, the question "Fluidset changed" answered with `answer`: how often it was
  // asked, its last text, and the boxes shown.
  std::size_t ConnectAnswering(frmMain& window, automation::PromptAnswer answer, std::string& sTold,
                               std::string* psQuestion = nullptr) {
    const auto answering = std::make_shared<ChangedFluidsetAnswer>(prompter, answer);
    const automation::ScopedBinding<automation::Prompter> binding(answering);
    sTold = Connect(window);
    if (psQuestion != nullptr) *psQuestion = answering->sLastQuestion;
    return answering->uAsked;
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
