// The fluidset editor's boxes under one rule each, over the simulator as a user meets them: no box
// takes anything typed while the editor still loads on a slow line; the information panel says what
// the conditions typed now come to, as the condition boxes do; a refused calculation keeps what was
// typed where it refuses nothing and says it alike everywhere; "-0" is 0 in every number box; and a
// box that holds no number when it is left says so and shows its last value again, whichever box.
#include <gtest/gtest.h>

#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/number_texts.h"
#include "app/frm_edit_mix.h"
#include "app/frm_fluidset_editor.h"
#include "app/wrapped_label.h"
#include "automation/text.h"
#include "tests/app/box_typing.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/editor_opening.h"
#include "tests/app/fluid_dialog_launch.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/line_starts.h"
#include "tests/app/mixture_rows.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {

using testing::kCustomerSlot;

// Every box of the editor the user types a number into, with what it holds.
struct EditorNumberBox {
  const char* sBox;
  const char* sQuantity;
};
constexpr EditorNumberBox kEditorNumberBoxes[] = {{"txtCapacity", "Full scale capacity"},
                                                  {"txtPup", "Pressure inlet"},
                                                  {"txtPdown", "Pressure outlet"},
                                                  {"txtTemperature", "Temperature"},
                                                  {"txtKspeed", "Speed"}};

bool ShownRed(const QLineEdit* box) {
  return box->palette().color(QPalette::Active, QPalette::Base) == QColor(255, 0, 0);
}

class EditorBoxSimulatorTest : public testing::DefaultSimulatorTest {
 protected:
  explicit EditorBoxSimulatorTest(instrument_sim::Role role = instrument_sim::Role::kFamilyController,
                                  std::chrono::milliseconds turnaround = {})
      : DefaultSimulatorTest(role, instrument_sim::Fieldbus::kNone, turnaround) {}

  std::unique_ptr<frmMain> Connected() {
    auto window = Start();
    if (window) SwitchOn(*window);
    if (window && frmMainProbe::bConnected(*window)) return window;
    ADD_FAILURE() << "not connected: " << BoxTextsJoined();
    return nullptr;
  }
  // Every word the instrument holds for the customer's fluidset.
  std::map<std::pair<std::int32_t, int>, instrument_sim::Bytes> Store() {
    return simulator.WithSimulator(
        [](instrument_sim::Simulator& s) { return s.Node(kNode).FluidsetStore(kCustomerSlot); });
  }
  void OpenEditor(frmMain& window, const std::function<void(frmEditFluidset&)>& whileOpen) {
    testing::OpenEditor(window, *advPrompter, "cmdEdit", kCustomerSlot, whileOpen,
                        [this] { return BoxTextsJoined(); });
  }
  // C4H10 #1 chosen at 5 bar (a) and 40 °C, where it is not gas: the editor refuses to calculate it.
  static void ChooseButaneWhereItIsNoGas(frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    testing::TypeAndLeave(form, probe.Box("txtPup"), "5");
    testing::TypeAndLeave(form, probe.Box("txtTemperature"), "40");
    QComboBox* fluids = probe.Combo("cboFluid");
    fluids->setCurrentIndex(fluids->findText("C4H10 #1"));
    ASSERT_FALSE(probe.bCalcValid()) << "not gas at 40 °C and 5 bar (a)";
  }
};

// The line answers each request late, as a slow converter does: the load takes long enough to type.
class SlowLineEditorTest : public EditorBoxSimulatorTest {
 protected:
  SlowLineEditorTest()
      : EditorBoxSimulatorTest(instrument_sim::Role::kGasController, std::chrono::milliseconds(20)) {}
};

// A number typed and Tab in every box while the editor loads: no box takes it, nothing is judged
// against a range that is not calculated yet, and the instrument keeps every word.
TEST_F(SlowLineEditorTest, NoBoxTakesTypingWhileTheEditorLoads) {
  const auto window = Connected();
  ASSERT_NE(window, nullptr);
  const auto held = Store();
  auto& grid = *window->findChild<QTableWidget*>("grdFluidsets");
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                    grid.visualItemRect(grid.item(kCustomerSlot, 1)).center());
  advPrompter->Queue({kResultYes, false});
  // The typing runs inside the load's own waits for the line, so it never waits itself: the load
  // goes on only once it returns.
  bool bTyped = false;
  bool bClosed = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* form = dynamic_cast<frmEditFluidset*>(QApplication::activeModalWidget());
    if (form == nullptr || !form->isVisible()) return;
    frmEditFluidsetProbe probe(*form);
    if (!bTyped) {
      // The load has begun once it says what it does.
      if (probe.sStatus().empty() || probe.bReady()) return;
      for (const EditorNumberBox& number : kEditorNumberBoxes) {
        SCOPED_TRACE(number.sBox);
        QLineEdit* box = probe.Box(number.sBox);
        const std::string sBefore = box->text().toStdString();
        form->activateWindow();
        QTest::mouseClick(box, Qt::LeftButton);
        box->setFocus();
        QTest::keyClicks(box, "60");
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(box->text().toStdString(), sBefore);
      }
      bTyped = true;
      EXPECT_FALSE(probe.bReady()) << "the load ended before every box was typed";
      return;
    }
    if (!probe.bReady()) return;
    poll.stop();
    bClosed = true;
    form->done(QDialog::Rejected);
  });
  poll.start(1);
  window->findChild<QPushButton*>("cmdEdit")->click();
  EXPECT_TRUE(bTyped && bClosed);
  EXPECT_EQ(BoxTextsJoined(), "");
  EXPECT_TRUE(Store() == held) << "the instrument's fluidset changed";
}

using EditorBoxRulesTest = EditorBoxSimulatorTest;

// The information panel after C4H10 #1 was refused at 40 °C and 5 bar (a), as each condition is
// changed in turn: it says the calculation's refusal while the boxes hold the conditions calculated,
// else what the condition boxes refuse now (nothing where they take every condition). Back at the
// conditions calculated, the status line says why the Temperature box is refused, not "Ready".
TEST_F(EditorBoxRulesTest, TheInformationPanelFollowsTheConditionsTypedNow) {
  const auto window = Connected();
  ASSERT_NE(window, nullptr);
  enum class Panel { kNothing, kBoxesRefusal, kCalculated };
  OpenEditor(*window, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    QLineEdit* temperature = probe.Box("txtTemperature");
    ASSERT_NO_FATAL_FAILURE(ChooseButaneWhereItIsNoGas(form));
    const std::string sCalculated = probe.sDiagnosticShown();
    ASSERT_TRUE(sCalculated.starts_with("C4H10 #1 is not gas at 40 °C and 5 bar (a)")) << sCalculated;
    const std::string sOutletCalculated = probe.Box("txtPdown")->text().toStdString();
    const struct {
      const char* sName;
      const char* sBox;
      std::string sTyped;
      Panel panel;
    } steps[] = {
        {"inlet 1.5", "txtPup", "1.5", Panel::kNothing},
        {"inlet 8", "txtPup", "8", Panel::kBoxesRefusal},
        {"inlet 1.5 again", "txtPup", "1.5", Panel::kNothing},
        {"outlet 0.5", "txtPdown", "0.5", Panel::kNothing},
        {"inlet 5 as calculated, the outlet not", "txtPup", "5", Panel::kBoxesRefusal},
        {"outlet as calculated", "txtPdown", sOutletCalculated, Panel::kCalculated},
        {"temperature 60", "txtTemperature", "60", Panel::kNothing},
        {"temperature 40 as calculated", "txtTemperature", "40", Panel::kCalculated},
    };
    for (const auto& step : steps) {
      SCOPED_TRACE(step.sName);
      testing::TypeAndLeave(form, probe.Box(step.sBox), step.sTyped);
      switch (step.panel) {
        case Panel::kNothing:
          EXPECT_EQ(probe.sDiagnosticShown(), "");
          EXPECT_FALSE(ShownRed(temperature));
          break;
        case Panel::kBoxesRefusal:
          ASSERT_TRUE(ShownRed(temperature));
          EXPECT_EQ(probe.sDiagnosticShown(), temperature->toolTip().toStdString() + ".");
          break;
        case Panel::kCalculated:
          EXPECT_EQ(probe.sDiagnosticShown(), sCalculated);
          // The Temperature box, refused at the conditions calculated, keeps its reason in the status
          // line whichever box was left.
          ASSERT_TRUE(ShownRed(temperature));
          EXPECT_EQ(probe.sStatus(), temperature->toolTip().toStdString());
          break;
      }
    }
  });
}

// "Calculate range" refused by the Temperature box after the inlet was typed twice: the inlet keeps
// what was typed last, and the refusal, the status line, the refused box's tool tip and the
// information panel name the same conditions, with that inlet.
TEST_F(EditorBoxRulesTest, ARefusedCalculationKeepsWhatWasTypedAndEveryPlaceSaysTheSame) {
  const auto window = Connected();
  ASSERT_NE(window, nullptr);
  OpenEditor(*window, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    QLineEdit* inlet = probe.Box("txtPup");
    QLineEdit* temperature = probe.Box("txtTemperature");
    ASSERT_NO_FATAL_FAILURE(ChooseButaneWhereItIsNoGas(form));
    const std::string sOutlet = probe.Box("txtPdown")->text().toStdString();
    testing::TypeAndLeave(form, inlet, "1.5");
    testing::TypeAndLeave(form, inlet, "8");
    auto* calculate = form.findChild<QPushButton*>("cmdCalculate");
    ASSERT_TRUE(calculate->isEnabled());
    const std::size_t uSaid = BoxTexts().size();
    QTest::mouseClick(calculate, Qt::LeftButton);
    const std::vector<std::string> asSaid = BoxTextsSince(uSaid);
    ASSERT_EQ(asSaid.size(), 1U) << BoxTextsJoined();
    EXPECT_NE(asSaid[0].find("C4H10 #1 at 8 bar (a)"), std::string::npos) << asSaid[0];
    EXPECT_EQ(inlet->text().toStdString(), "8");
    EXPECT_EQ(probe.Box("txtPdown")->text().toStdString(), sOutlet);
    EXPECT_EQ(temperature->text().toStdString(), "40");
    EXPECT_TRUE(ShownRed(temperature));
    const std::string sReason = temperature->toolTip().toStdString() + ".";
    EXPECT_EQ(sReason, asSaid[0]);
    EXPECT_EQ(probe.sStatus(), sReason);
    EXPECT_EQ(probe.sDiagnosticShown(), sReason);
    EXPECT_FALSE(probe.bCalcValid());
  });
}

// What the box shows after it is left, and what is said.
enum class LeftShowing { kBefore, kZero, kRangeStart };

// "-0" typed into every number box is 0: shown as "0" where it is taken, and said as 0 where the
// box sets the range's start in its place or refuses it.
TEST_F(EditorBoxRulesTest, MinusZeroIsZeroInEveryBox) {
  const auto window = Connected();
  ASSERT_NE(window, nullptr);
  OpenEditor(*window, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    const std::string sUnit(automation::TrimEnd(probe.Selected("cboUnit")));
    const std::string sCapacityStart = KeptNumberText(probe.CapacityRange().first);
    const struct {
      const char* sBox;
      LeftShowing shown;
      std::string sSaid;
    } cases[] = {
        {"txtCapacity", LeftShowing::kRangeStart,
         "Full scale capacity 0 " + sUnit + " was set to the range's start " + sCapacityStart + " " + sUnit +
             "."},
        {"txtPup", LeftShowing::kBefore, "Pressure inlet must be 0.8 bar (a) or above."},
        {"txtPdown", LeftShowing::kZero, ""},
        {"txtTemperature", LeftShowing::kZero, ""},
        {"txtKspeed", LeftShowing::kRangeStart, "Speed 0 was set to the range's start 0.2."},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.sBox);
      QLineEdit* box = probe.Box(c.sBox);
      const std::string sBefore = box->text().toStdString();
      const std::size_t uSaid = BoxTexts().size();
      testing::TypeAndLeave(form, box, "-0");
      const std::string sStart = std::string(c.sBox) == "txtKspeed" ? "0.2" : sCapacityStart;
      const std::string sShown = c.shown == LeftShowing::kBefore ? sBefore
                                 : c.shown == LeftShowing::kZero ? "0"
                                                                 : sStart;
      EXPECT_EQ(box->text().toStdString(), sShown);
      EXPECT_EQ(BoxTextsSince(uSaid), c.sSaid.empty() ? std::vector<std::string>{} : std::vector{c.sSaid});
    }
  });
}

// A text that is no number in any number box, left with Tab or taken with Enter: the box says so and
// shows its last value again, not marked.
TEST_F(EditorBoxRulesTest, EveryBoxLeftWithoutANumberSaysSoAndShowsItsLastValue) {
  const auto window = Connected();
  ASSERT_NE(window, nullptr);
  const auto held = Store();
  OpenEditor(*window, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
      for (const EditorNumberBox& number : kEditorNumberBoxes) {
        SCOPED_TRACE(std::string(number.sBox) + (key == Qt::Key_Tab ? " left with Tab" : " with Enter"));
        QLineEdit* box = probe.Box(number.sBox);
        const std::string sBefore = box->text().toStdString();
        const std::size_t uSaid = BoxTexts().size();
        testing::TypeInto(form, box, "abc");
        QTest::keyClick(box, key);
        EXPECT_EQ(box->text().toStdString(), sBefore);
        EXPECT_FALSE(ShownRed(box));
        EXPECT_EQ(BoxTextsSince(uSaid), std::vector{std::string(number.sQuantity) + " must be a number."});
      }
    }
  });
  EXPECT_TRUE(Store() == held) << "the instrument's fluidset changed";
}

// Each condition box left with a value it takes, then with one it refuses (no number, then a number
// beyond its limit): the box shows again the value it took, still marked as typed, not the value the
// fluidset was last calculated with.
TEST_F(EditorBoxRulesTest, ARefusedEntryBringsBackTheValueTheBoxTookLast) {
  const auto window = Connected();
  ASSERT_NE(window, nullptr);
  const struct {
    const char* sBox;
    const char* sTaken;
    std::vector<std::string> asRefused;
  } cases[] = {
      {"txtTemperature", "30", {"abc", "-300"}},
      {"txtPup", "3", {"abc", "-5"}},
      {"txtPdown", "0.5", {"abc", "-1"}},
  };
  OpenEditor(*window, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    for (const auto& c : cases) {
      QLineEdit* box = probe.Box(c.sBox);
      const std::string sCalculated = box->text().toStdString();
      ASSERT_NE(sCalculated, c.sTaken) << c.sBox;
      testing::TypeAndLeave(form, box, c.sTaken);
      ASSERT_EQ(box->text().toStdString(), c.sTaken) << c.sBox;
      for (const std::string& sRefused : c.asRefused) {
        SCOPED_TRACE(std::string(c.sBox) + " " + c.sTaken + ", then " + sRefused);
        const std::size_t uSaid = BoxTexts().size();
        testing::TypeAndLeave(form, box, sRefused);
        EXPECT_EQ(BoxTextsSince(uSaid).size(), 1U) << "the refusal is said";
        EXPECT_EQ(box->text().toStdString(), c.sTaken);
        EXPECT_FALSE(ShownRed(box));
      }
    }
  });
}

// What a window's label lays out: a label that wraps the program's texts its text with the marks that
// steer where its lines end, any other its text as it is.
QString LaidOut(const QLabel& label) {
  const auto* wrapped = dynamic_cast<const WrappedLabel*>(&label);
  return wrapped != nullptr ? LaidOutProgramText(wrapped->text()) : label.text();
}

// The labels of the editors that wrap what the program says, each shown with the text the user met
// broken: the fluidset editor's information panel after C4H10 #1 was refused ("... at 40 °C and
// 5 bar (a): it condenses ..."), the mixture editor's line while no fraction type is chosen ("Volume
// %, Mass % or Mole %."), and its row and line that refuse CO2 in 95 C4H10 #1 + 5 CO2 by moles at
// 60 °C and 5 bar (a) ("below 50.2729 °C, the mixture ..."). At no width does a line end between a
// number and its unit or sign, or between a quantity and its per cent sign, and each label lays out
// its text as written.
TEST_F(EditorBoxRulesTest, NoLabelOfTheEditorsEndsALineBetweenANumberAndItsUnit) {
  const auto window = Connected();
  ASSERT_NE(window, nullptr);
  const auto judge = [](const char* sName, const QLabel* label) {
    SCOPED_TRACE(sName);
    ASSERT_NE(label, nullptr);
    const QString written = label->text();
    const std::vector<QString> terms = testing::QuantitiesOf(written);
    ASSERT_FALSE(terms.empty()) << written.toStdString();
    EXPECT_EQ(testing::TextAsRead(LaidOut(*label)), written.toStdString());
    EXPECT_EQ(testing::TermsBroken(LaidOut(*label), written, terms, label->font()),
              (std::map<std::string, int>{}))
        << "term, the first width in pixels that breaks it, in: " << written.toStdString();
  };
  OpenEditor(*window, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    ASSERT_NO_FATAL_FAILURE(ChooseButaneWhereItIsNoGas(form));
    judge("the information panel", probe.DiagnosticLabel());
    testing::TypeAndLeave(form, probe.Box("txtTemperature"), "60");
    QComboBox* fluids = probe.Combo("cboFluid");
    fluids->setCurrentIndex(fluids->findText("N2"));
    ASSERT_TRUE(probe.bCalcValid()) << BoxTextsJoined();
    testing::LaunchFluidDialog<frmEditMix>(form, "cmdEditMix", [&](frmEditMix& dialog) {
      judge("the mixture editor's line without a fraction type", dialog.ReasonLabel());
      dialog.FractionTypeOption(MixFractionType::kMole)->setChecked(true);
      testing::FillMixtureRow(dialog, 0, "95", "C4H10 #1");
      testing::FillMixtureRow(dialog, 1, "5", "CO2");
      judge("the row that refuses CO2", dialog.NameLabel(1));
      judge("the mixture editor's line", dialog.ReasonLabel());
      QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
  });
}

// 95 C4H10 #1 and 5 CO2 by moles at 60 °C and 5 bar (a): the seals withstand CO2 only up to 50 °C,
// and at 5 bar (a) the mixture is too close to its dew point at any temperature the seals take. The
// mixture editor offers no conditions the fluidset editor then refuses to calculate: it says why, and
// OK gives the mixture at 50 °C and a lower inlet pressure, which the editor calculates.
TEST_F(EditorBoxRulesTest, TheMixtureEditorOffersOnlyConditionsTheEditorCalculates) {
  const auto window = Connected();
  ASSERT_NE(window, nullptr);
  OpenEditor(*window, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    testing::TypeAndLeave(form, probe.Box("txtPup"), "5");
    testing::TypeAndLeave(form, probe.Box("txtTemperature"), "60");
    QTest::mouseClick(probe.Button("cmdCalculate"), Qt::LeftButton);
    ASSERT_TRUE(probe.bCalcValid()) << BoxTextsJoined();
    const std::size_t uSaid = BoxTexts().size();
    testing::LaunchFluidDialog<frmEditMix>(form, "cmdEditMix", [&](frmEditMix& dialog) {
      dialog.FractionTypeOption(MixFractionType::kMole)->setChecked(true);
      testing::FillMixtureRow(dialog, 0, "95", "C4H10 #1");
      testing::FillMixtureRow(dialog, 1, "5", "CO2");
      const std::string sReason = dialog.ReasonLabel()->text().toStdString();
      EXPECT_NE(sReason.find("at 5 bar (a): below"), std::string::npos) << sReason;
      EXPECT_NE(sReason.find("the mixture is too close to its dew point"), std::string::npos) << sReason;
      EXPECT_EQ(sReason.find("OK gives the mixture at 50 °C and 5 bar (a)"), std::string::npos) << sReason;
      EXPECT_NE(sReason.find("OK gives the mixture at 50 °C and 4."), std::string::npos) << sReason;
      ASSERT_TRUE(dialog.OkButton()->isEnabled()) << sReason;
      prompter->Queue(automation::PromptAnswer::Yes);
      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    // The sealing refusal with its advice, the question, and what the calculation then says: no
    // refusal, at most the capacity moved into the mixture's range.
    const std::vector<std::string> asSaid = BoxTextsSince(uSaid);
    ASSERT_GE(asSaid.size(), 2U) << BoxTextsJoined();
    EXPECT_TRUE(asSaid[1].starts_with("Give the mixture at 50 °C and 4.")) << asSaid[1];
    for (std::size_t u = 2; u < asSaid.size(); ++u)
      EXPECT_TRUE(asSaid[u].starts_with("Full scale capacity")) << asSaid[u];
    EXPECT_EQ(probe.Box("txtTemperature")->text().toStdString(), "50");
    EXPECT_TRUE(probe.bCalcValid()) << probe.sDiagnosticShown();
    EXPECT_EQ(probe.sDiagnosticShown(), "");
  });
}

// The fluidset editor holding 95 C4H10 #1 and 5 CO2 by moles, the inlet typed back to 5 bar (a) and
// the temperature to 60: its refusal offers the conditions the mixture editor offers the mixture at
// there, 50 °C and 4.9 bar (a), from the same search. No keeps what was calculated and writes
// nothing; Yes calculates there, and OK writes the mixture at those conditions into the instrument.
TEST_F(EditorBoxRulesTest, TheFluidsetEditorOffersTheConditionsTheMixtureEditorOffers) {
  const auto window = Connected();
  ASSERT_NE(window, nullptr);
  std::string sMixtureEditorOffer;
  OpenEditor(*window, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    QLineEdit* inlet = probe.Box("txtPup");
    QLineEdit* temperature = probe.Box("txtTemperature");
    testing::TypeAndLeave(form, inlet, "5");
    testing::TypeAndLeave(form, temperature, "60");
    QTest::mouseClick(probe.Button("cmdCalculate"), Qt::LeftButton);
    ASSERT_TRUE(probe.bCalcValid()) << BoxTextsJoined();
    testing::LaunchFluidDialog<frmEditMix>(form, "cmdEditMix", [&](frmEditMix& dialog) {
      dialog.FractionTypeOption(MixFractionType::kMole)->setChecked(true);
      testing::FillMixtureRow(dialog, 0, "95", "C4H10 #1");
      testing::FillMixtureRow(dialog, 1, "5", "CO2");
      prompter->Queue(automation::PromptAnswer::Yes);
      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(probe.bCalcValid()) << BoxTextsJoined();
    sMixtureEditorOffer =
        temperature->text().toStdString() + " °C and " + inlet->text().toStdString() + " bar (a)";
    ASSERT_EQ(sMixtureEditorOffer, "50 °C and 4.9 bar (a)");
    const auto held = Store();
    for (const automation::PromptAnswer answer :
         {automation::PromptAnswer::No, automation::PromptAnswer::Yes}) {
      SCOPED_TRACE(answer == automation::PromptAnswer::Yes ? "Yes" : "No");
      testing::TypeAndLeave(form, inlet, "5");
      const std::size_t uSaid = BoxTexts().size();
      prompter->Queue(answer);
      testing::TypeAndLeave(form, temperature, "60");
      const std::vector<std::string> asSaid = BoxTextsSince(uSaid);
      ASSERT_FALSE(asSaid.empty()) << BoxTextsJoined();
      EXPECT_TRUE(
          asSaid.front().starts_with("No temperature the box takes (0 - 70 °C) can be calculated for Mix "
                                     "at 5 bar (a)"))
          << asSaid.front();
      EXPECT_TRUE(asSaid.front().ends_with("\r\n\r\nCalculate Mix at " + sMixtureEditorOffer + "?"))
          << asSaid.front();
      EXPECT_TRUE(Store() == held) << "the instrument's fluidset changed";
    }
    EXPECT_EQ(temperature->text().toStdString(), "50");
    EXPECT_EQ(inlet->text().toStdString(), "4.9");
    EXPECT_TRUE(probe.bCalcValid()) << probe.sDiagnosticShown();
    testing::WriteWithOk(form);
  });
  const float fTemperatureC =
      std::get<double>(simulator.GetValue(kNode, "FluidTemperature", {kCustomerSlot, -1}));
  const float fPupBara = std::get<double>(simulator.GetValue(kNode, "Pupstream", {kCustomerSlot, -1}));
  EXPECT_FLOAT_EQ(fTemperatureC, 50);
  EXPECT_FLOAT_EQ(fPupBara, 4.9F);
}

}  // namespace
}  // namespace Mervane
