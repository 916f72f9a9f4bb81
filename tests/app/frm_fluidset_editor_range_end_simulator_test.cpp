// The fluidset editor on the simulator's gas controller, its air set by the customer (fluidset 2),
// with new conditions calculated as a user calculates them ("&Calculate range"). A capacity the new
// range's end leaves outside is set to that end and said, however small the step; the range, the
// status line and the box show that end with the digits OK writes, and the instrument then holds it.
// And the temperature box takes only what the fluid's calculation takes where the sensor heats the
// fluid, known before any calculation; the range line is read whole in every unit; and the fluidset
// editor and the capacity editor judge a capacity against the range held alike.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "app/core/editor_texts.h"
#include "app/core/number_texts.h"
#include "app/frm_edit_capacity.h"
#include "app/frm_fluidset_editor.h"
#include "tests/app/box_typing.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/editor_opening.h"
#include "tests/app/fluid_dialog_launch.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/instrument_words.h"
#include "tests/app/modal_dialog_driver.h"
#include "tests/app/screenshot_folder.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {

using testing::TypeAndLeave;

// The simulator's fluidset of air set by the customer, and its conditions as the issue found them.
using testing::kCustomerSlot;
constexpr const char* kInlet = "4.01234";
constexpr const char* kOutlet = "1.01234";
constexpr const char* kTemperatureBefore = "47.72";

enum class Lies { kAboveWithinShownDigit, kAboveBeyondShownDigit, kAt, kBelow };

struct EndCase {
  const char* sName;
  // The capacity typed at the conditions before, and the temperature calculated with after it.
  const char* sCapacity;
  const char* sTemperatureAfter;
  Lies lies;
};

class RangeEndSimulatorTest : public testing::DefaultSimulatorTest {
 protected:
  double HeldCapacity() {
    return std::get<double>(simulator.GetValue(kNode, "Capacity", {kCustomerSlot, -1}));
  }

  // The capacity editor as the user opens it, with a right click on the slot's row; `inDialog` runs
  // while it shows, and Cancel closes it after that where it is still open.
  static void InCapacityEditor(frmMain& window, const std::function<void(frmEditCapacity&)>& inDialog) {
    auto& grid = *window.findChild<QTableWidget*>("grdFluidsets");
    const QPoint row = grid.visualItemRect(grid.item(kCustomerSlot, 1)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, row);
    bool bShown = false;
    testing::WhenModalDialogOfClassOpens<frmEditCapacity>([&](frmEditCapacity& dialog) {
      bShown = true;
      inDialog(dialog);
      if (dialog.isVisible()) testing::PressButton(dialog, "Cancel");
    });
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, row);
    EXPECT_TRUE(bShown);
  }
};

// What the editor showed after the calculation with the new temperature.
struct Shown {
  std::string sCapacity;
  std::string sStatus;
  std::string sRange;
  std::string sMin;
  std::string sMax;
};

TEST_F(RangeEndSimulatorTest, ACapacityTheNewRangeEndLeavesOutsideIsSetToItSaidAndWrittenAsShown) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  for (const EndCase& c : {
           EndCase{"AboveByLessThanTheShownDigit", "1.446", "48", Lies::kAboveWithinShownDigit},
           EndCase{"AboveByLessThanTheShownDigitNearTheOldEnd", "1.44639", "48",
                   Lies::kAboveWithinShownDigit},
           EndCase{"AboveByOneKeptDigit", "1.44578", "48", Lies::kAboveWithinShownDigit},
           EndCase{"AboveByMoreThanTheShownDigit", "1.446", "50", Lies::kAboveBeyondShownDigit},
           // The end shown, a hair above the end calculated, which it is taken for.
           EndCase{"AtTheEnd", "1.44577", "48", Lies::kAt},
           EndCase{"OneKeptDigitBelowTheEnd", "1.44576", "48", Lies::kBelow},
           EndCase{"BelowTheEnd", "1.4457", "48", Lies::kBelow},
       }) {
    SCOPED_TRACE(c.sName);
    Shown shown;
    const std::size_t uBoxes = BoxTexts().size();
    std::vector<std::string> asMoves;
    testing::OpenEditor(
        *window, *advPrompter, "cmdEdit", kCustomerSlot,
        [&](frmEditFluidset& form) {
          frmEditFluidsetProbe probe(form);
          TypeAndLeave(form, probe.Box("txtPup"), kInlet);
          TypeAndLeave(form, probe.Box("txtPdown"), kOutlet);
          TypeAndLeave(form, probe.Box("txtTemperature"), kTemperatureBefore);
          QTest::mouseClick(probe.Button("cmdCalculate"), Qt::LeftButton);
          // The capacity the fluidset holds, where this range leaves it outside, is set to its end.
          if (!probe.sMoveSaid().empty()) asMoves.push_back(probe.sMoveSaid());
          TypeAndLeave(form, probe.Box("txtCapacity"), c.sCapacity);
          ASSERT_EQ(probe.Box("txtCapacity")->text().toStdString(), c.sCapacity) << probe.sStatus();
          TypeAndLeave(form, probe.Box("txtTemperature"), c.sTemperatureAfter);
          QTest::mouseClick(probe.Button("cmdCalculate"), Qt::LeftButton);
          // Every digit of the ends is readable where they stand.
          for (const char* sLabel : {"lblCapRange", "lblCapMin", "lblCapMax"}) {
            const QLabel* label = probe.Label(sLabel);
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
                << sLabel << ": " << label->text().toStdString();
          }
          EXPECT_TRUE(form.grab().save(QString::fromStdString(
              (testing::ScreenshotFolder() / (std::string("range_end_") + c.sName + ".png")).string())));
          shown = {probe.Box("txtCapacity")->text().toStdString(), probe.sStatus(),
                   probe.Label("lblCapRange")->text().toStdString(),
                   probe.Label("lblCapMin")->text().toStdString(),
                   probe.Label("lblCapMax")->text().toStdString()};
          probe.PressOk();
        },
        [this] { return BoxTextsJoined(); });
    // The range line shows the ends its labels show, with every digit a capacity is set with there.
    EXPECT_EQ(shown.sRange, "Full scale capacity range: " + shown.sMin + " - " + shown.sMax + " ln/min AiR");
    const double dEnd = StrToDbl(shown.sMax);
    EXPECT_EQ(KeptNumberText(dEnd), shown.sMax);
    const double dTyped = StrToDbl(c.sCapacity);
    switch (c.lies) {
      case Lies::kAboveWithinShownDigit:
        EXPECT_TRUE(dTyped > dEnd && IsEqualAsDisplayed(dTyped, dEnd)) << shown.sMax;
        break;
      case Lies::kAboveBeyondShownDigit:
        EXPECT_TRUE(dTyped > dEnd && !IsEqualAsDisplayed(dTyped, dEnd)) << shown.sMax;
        break;
      case Lies::kAt:
        EXPECT_EQ(dTyped, dEnd) << shown.sMax;
        break;
      case Lies::kBelow:
        EXPECT_LT(dTyped, dEnd) << shown.sMax;
        break;
    }
    if (dTyped > dEnd) {
      // Said in a box too, in the status line's words.
      asMoves.push_back(shown.sStatus);
      EXPECT_EQ(shown.sCapacity, shown.sMax);
      EXPECT_EQ(shown.sStatus, "Full scale capacity " + std::string(c.sCapacity) +
                                   " ln/min lies outside the range of AiR (" + shown.sMin + " - " +
                                   shown.sMax + " ln/min); set to " + shown.sMax + " ln/min.");
    } else {
      EXPECT_EQ(shown.sCapacity, c.sCapacity);
      EXPECT_EQ(shown.sStatus, "Ready");
    }
    EXPECT_EQ(BoxTextsSince(uBoxes), asMoves);
    // What the box showed is what the instrument holds.
    EXPECT_EQ(RoundSignificant(HeldCapacity()), StrToDbl(shown.sCapacity));
  }
}

// The customer's air, its range's start typed in mln/min as the editor shows it and written; then in
// ln/h, where that capacity lies a hair above the start held (20.31492 from 20.31490). Both windows
// judge a capacity against the range held by one rule: the fluidset editor shows the capacity within
// the range it shows and OK writes the flow as held, the capacity editor's OK leaves every word as
// the instrument holds it, both show the same range, and a capacity typed at, just inside and just
// outside each end is taken, or set to that end, alike in both.
TEST_F(RangeEndSimulatorTest, BothWindowsJudgeACapacityAgainstTheRangeHeldByOneRule) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const auto choose = [](frmEditFluidsetProbe& probe, const char* sUnit) {
    probe.Combo("cboUnit")->setCurrentIndex(probe.Combo("cboUnit")->findText(sUnit));
    ASSERT_EQ(probe.Selected("cboUnit"), sUnit);
  };
  std::string sStart;
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        frmEditFluidsetProbe probe(form);
        choose(probe, "mln/min");
        sStart = probe.Label("lblCapMin")->text().toStdString();
        TypeAndLeave(form, probe.Box("txtCapacity"), sStart);
        EXPECT_EQ(probe.Box("txtCapacity")->text().toStdString(), sStart);
        probe.PressOk();
      },
      [this] { return BoxTextsJoined(); });
  ASSERT_EQ(BoxTextsJoined(), "");
  ASSERT_EQ(RoundSignificant(HeldCapacity()), StrToDbl(sStart));
  const double dPerMinute = HeldCapacity() / 1000;

  std::string sRange;
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        frmEditFluidsetProbe probe(form);
        choose(probe, "ln/h");
        const double dShown = StrToDbl(probe.Box("txtCapacity")->text().toStdString());
        EXPECT_GE(dShown, StrToDbl(probe.Label("lblCapMin")->text().toStdString()));
        EXPECT_LE(dShown, StrToDbl(probe.Label("lblCapMax")->text().toStdString()));
        EXPECT_EQ(probe.sStatus().find("outside"), std::string::npos) << probe.sStatus();
        probe.PressOk();
      },
      [this] { return BoxTextsJoined(); });
  EXPECT_NEAR(HeldCapacity(), dPerMinute * 60, dPerMinute * 60 * 2.5e-7);
  const std::vector<std::string> asHeld = testing::InstrumentWords(simulator, kNode);
  InCapacityEditor(*window, [&](frmEditCapacity& dialog) {
    sRange = dialog.RangeLabel()->text().toStdString();
    testing::PressButton(dialog, "OK");
  });
  EXPECT_EQ(BoxTextsJoined(), "");
  EXPECT_EQ(testing::ChangedWords(asHeld, testing::InstrumentWords(simulator, kNode)),
            std::vector<std::string>{});

  // Each end as both windows show it, and one unit of its last digit inward and outward.
  std::string sMin;
  std::string sMax;
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        frmEditFluidsetProbe probe(form);
        EXPECT_EQ(probe.Label("lblCapRange")->text().toStdString(), sRange);
        sMin = probe.Label("lblCapMin")->text().toStdString();
        sMax = probe.Label("lblCapMax")->text().toStdString();
      },
      [this] { return BoxTextsJoined(); });
  const auto step = [](const std::string& sEnd, int iUnits) {
    const double dEnd = StrToDbl(sEnd);
    return KeptNumberText(dEnd + iUnits * std::pow(10.0, std::floor(std::log10(dEnd)) - 5));
  };
  struct Typed {
    std::string sText;
    // The end it is set to; "" where it is taken as typed.
    std::string sSetTo;
  };
  const std::vector<Typed> typed{{sMin, ""}, {step(sMin, 1), ""},  {step(sMin, -1), sMin},
                                 {sMax, ""}, {step(sMax, -1), ""}, {step(sMax, 1), sMax}};
  // What each window made of each number: the box's text once left, and whether it said so.
  const auto left = [&](QLineEdit* box, std::size_t uBoxes) {
    return box->text().toStdString() + (BoxTextsSince(uBoxes).empty() ? "" : " (said)");
  };
  std::vector<std::string> asEditor;
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        frmEditFluidsetProbe probe(form);
        for (const Typed& t : typed) {
          const std::size_t uBoxes = BoxTexts().size();
          TypeAndLeave(form, probe.Box("txtCapacity"), t.sText);
          asEditor.push_back(left(probe.Box("txtCapacity"), uBoxes));
        }
      },
      [this] { return BoxTextsJoined(); });
  std::vector<std::string> asCapacityEditor;
  std::vector<std::string> asExpected;
  for (const Typed& t : typed) {
    SCOPED_TRACE(t.sText);
    asExpected.push_back(t.sSetTo.empty() ? t.sText : t.sSetTo + " (said)");
    InCapacityEditor(*window, [&](frmEditCapacity& dialog) {
      const std::size_t uBoxes = BoxTexts().size();
      auto* box = dialog.findChild<QLineEdit*>();
      TypeAndLeave(dialog, box, t.sText);
      asCapacityEditor.push_back(left(box, uBoxes));
      testing::PressButton(dialog, "OK");
    });
    EXPECT_EQ(RoundSignificant(HeldCapacity()), StrToDbl(t.sSetTo.empty() ? t.sText : t.sSetTo));
  }
  EXPECT_EQ(asEditor, asExpected);
  EXPECT_EQ(asCapacityEditor, asExpected);
}

// 62.3456 °C typed, below the instrument's 70 °C: the sensor heats the fluid by 20 K, beyond where
// air's data reach at that inlet pressure. Known as soon as the inlet pressure is typed, before any
// calculation: the temperature box takes only what air's calculation takes there, the tighter
// limit than the instrument's, with that one reason as it is typed and as it is left; the limit
// itself, which the calculation takes, calculates, and OK writes it.
TEST_F(RangeEndSimulatorTest, TheTemperatureBoxTakesOnlyWhatTheFluidsCalculationTakesBeforeAnyCalculation) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const std::string sReason =
      "Temperature cannot exceed 60 °C for AiR at 9.87654 bar (a): the sensor heats the fluid by 20 K, and "
      "its properties are calculated up to 80 °C";
  struct Typed {
    const char* sTemperature;
    bool bRefused;
  };
  bool bValidAtTheLimit = false;
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        frmEditFluidsetProbe probe(form);
        QLineEdit* temperature = probe.Box("txtTemperature");
        const std::string sHeld = temperature->text().toStdString();
        TypeAndLeave(form, probe.Box("txtPup"), "9.87654");
        TypeAndLeave(form, probe.Box("txtPdown"), "1.23457");
        for (const Typed& t :
             {Typed{"62.3456", true}, Typed{"70", true}, Typed{"60.0001", true}, Typed{"60", false}}) {
          SCOPED_TRACE(t.sTemperature);
          testing::TypeInto(form, temperature, t.sTemperature);
          EXPECT_EQ(temperature->toolTip().toStdString(), t.bRefused ? sReason : "");
          EXPECT_EQ(probe.sStatus(), t.bRefused ? sReason : kCalculateRangeFirst);
          const std::size_t uBoxes = BoxTexts().size();
          // Left for another box (Tab would go on to Cancel, which leaves the check to what follows).
          probe.Box("txtPup")->setFocus();
          ASSERT_TRUE(QTest::qWaitFor([&] { return !temperature->hasFocus(); }));
          EXPECT_EQ(BoxTextsSince(uBoxes),
                    t.bRefused ? std::vector<std::string>{sReason + "."} : std::vector<std::string>{});
          EXPECT_EQ(temperature->text().toStdString(), t.bRefused ? sHeld : t.sTemperature);
        }
        QTest::mouseClick(probe.Button("cmdCalculate"), Qt::LeftButton);
        bValidAtTheLimit = probe.bCalcValid();
        if (bValidAtTheLimit) testing::WriteWithOk(form);
      },
      [this] { return BoxTextsJoined(); });
  ASSERT_TRUE(bValidAtTheLimit) << BoxTextsJoined();
  EXPECT_EQ(
      RoundSignificant(std::get<double>(simulator.GetValue(kNode, "FluidTemperature", {kCustomerSlot, -1}))),
      60);
}

// Whether a label's whole text, wrapped where the label wraps, stands within it.
void ExpectTextFits(const QLabel& label) {
  const QRect needed = label.fontMetrics().boundingRect(
      QRect(0, 0, label.width(), 10000), label.wordWrap() ? Qt::TextWordWrap : 0, label.text());
  EXPECT_LE(needed.width(), label.width()) << label.text().toStdString();
  EXPECT_LE(needed.height(), label.height()) << label.text().toStdString();
}

// n-butane at 1.5 bar (a) in every unit the editor offers it in: the range line, long with its
// ends in powers of ten ("6.72816E-3 - 3.70048E-1 ln/min C4H10 #1"), is read whole where it stands
// in the fluid frame, and leaves the limits above it, and the hint strip and the diagnostic box
// below it, clear. Written in ln/min, the capacity editor's range line is read whole too.
TEST_F(RangeEndSimulatorTest, TheRangeLineIsReadWholeInEveryUnit) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  constexpr const char* kFluid = "C4H10 #1";
  std::vector<std::string> units;
  std::string sMoved;
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        frmEditFluidsetProbe probe(form);
        TypeAndLeave(form, probe.Box("txtPup"), "1.5");
        TypeAndLeave(form, probe.Box("txtPdown"), "1");
        TypeAndLeave(form, probe.Box("txtTemperature"), "20");
        QComboBox* fluids = probe.Combo("cboFluid");
        fluids->setCurrentIndex(fluids->findText(kFluid));
        QTest::mouseClick(probe.Button("cmdCalculate"), Qt::LeftButton);
        ASSERT_TRUE(probe.bCalcValid()) << BoxTextsJoined();
        // The air's capacity lies above n-butane's range: it is set to its end, and said in a box too.
        sMoved = probe.sMoveSaid();
        ASSERT_NE(sMoved, "");
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{sMoved});
        const QLabel* caption = probe.Label("lblCapRange");
        const QRect frame = form.findChild<QGroupBox*>("fraFluid")->contentsRect();
        for (const std::string& sType : probe.Entries("cboUnitType")) {
          probe.Combo("cboUnitType")->setCurrentIndex(probe.Combo("cboUnitType")->findText(sType.c_str()));
          for (const std::string& sUnit : probe.Entries("cboUnit")) {
            SCOPED_TRACE(sUnit);
            units.push_back(sUnit);
            probe.Combo("cboUnit")->setCurrentIndex(probe.Combo("cboUnit")->findText(sUnit.c_str()));
            ASSERT_TRUE(caption->text().endsWith(QString::fromStdString(" " + sUnit + " " + kFluid)))
                << caption->text().toStdString() << '\n'
                << BoxTextsJoined();
            ExpectTextFits(*caption);
            EXPECT_TRUE(frame.contains(caption->geometry()));
            const QRect hint = probe.Label("lblInfo")->geometry();
            const QRect diagnostic = probe.Label("lblDiagnosticBackground")->geometry();
            for (const char* sNeighbour : {"lblCapMin", "lblCapMax", "lblInfo", "lblDiagnosticBackground"})
              EXPECT_FALSE(caption->geometry().intersects(probe.Label(sNeighbour)->geometry())) << sNeighbour;
            EXPECT_FALSE(hint.intersects(diagnostic));
            EXPECT_TRUE(form.grab().save(QString::fromStdString(
                (testing::ScreenshotFolder() / ("range_line_" + std::to_string(units.size()) + ".png"))
                    .string())));
          }
        }
        probe.Combo("cboUnitType")->setCurrentIndex(0);
        probe.Combo("cboUnit")->setCurrentIndex(probe.Combo("cboUnit")->findText("ln/min"));
        probe.PressOk();
      },
      [this] { return BoxTextsJoined(); });
  // Both unit types of volume flows at normal and at standard conditions.
  EXPECT_GE(units.size(), 8U) << ::testing::PrintToString(units);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{sMoved});

  auto& grid = *window->findChild<QTableWidget*>("grdFluidsets");
  const QPoint row = grid.visualItemRect(grid.item(kCustomerSlot, 1)).center();
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, row);
  std::string sRange;
  testing::WhenModalDialogOfClassOpens<frmEditCapacity>([&](frmEditCapacity& dialog) {
    sRange = dialog.RangeLabel()->text().toStdString();
    ExpectTextFits(*dialog.RangeLabel());
    testing::PressButton(dialog, "Cancel");
  });
  QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, row);
  EXPECT_TRUE(sRange.starts_with("Full scale capacity range: ") && sRange.ends_with(" ln/min C4H10 #1"))
      << sRange;
}

}  // namespace
}  // namespace Mervane
