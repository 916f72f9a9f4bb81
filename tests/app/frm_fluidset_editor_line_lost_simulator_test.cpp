// The family instrument the simulator plays, the line pulled while it calculates the propane the user
// chose in the fluidset editor for its customer's fluidset, the box that says so cancelled: the
// editor's panel shows what it says whole, and nothing that needs the instrument stays open: only
// Cancel.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdint>
#include <string>

#include "app/frm_fluidset_editor.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/editor_opening.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/line_lost_while_calculating.h"
#include "tests/app/panel_shown_whole.h"
#include "tests/app/screenshot_folder.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {

using testing::kCustomerSlot;

class EditorLineLostTest : public testing::DefaultSimulatorTest {
 protected:
  EditorLineLostTest() : DefaultSimulatorTest(instrument_sim::Role::kFamilyController) {}

  // The line pulled as the instrument is told to calculate the fluidset (its formula type written with
  // the flag that has it convert).
  void PullTheLineAtTheCalculation() {
    constexpr std::int32_t kFormulaTypeNr = 249;
    simulator.InjectFault({.kind = instrument_sim::FaultKind::kNoAnswer,
                           .lParameter = kFormulaTypeNr,
                           .telegramKind = instrument_sim::TelegramKind::kSend,
                           .abyWrittenValue = instrument_sim::Bytes{0x80, 0x13},
                           .lineAfter = instrument_sim::LineAfter::kSilent});
  }
};

TEST_F(EditorLineLostTest, ThePanelSaysItWholeAndOnlyCancelStaysOpen) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        frmEditFluidsetProbe probe(form);
        ASSERT_EQ(probe.Enabled(), "1111111") << "before the line is lost";
        PullTheLineAtTheCalculation();
        testing::ChooseTheFluidTheLineIsLostIn(form, *prompter, "C3H8");
        EXPECT_TRUE(form.grab().save(
            QString::fromStdString((testing::ScreenshotFolder() / "editor-line-lost.png").string())));
        ASSERT_NE(probe.sDiagnosticShown(), "");
        EXPECT_TRUE(testing::PanelShowsWhole(probe.DiagnosticLabel()));
        // Fluid, unit type, custom fluid, mixture, capacity, unit and speed, OK; Cancel.
        EXPECT_EQ(probe.Enabled(), "0000001");
        for (const char* sBox : {"txtPup", "txtPdown", "txtTemperature"})
          EXPECT_FALSE(probe.Box(sBox)->isEnabled()) << sBox;
        EXPECT_FALSE(probe.Button("cmdCalculate")->isEnabled());
        QTest::mouseClick(probe.Button("cmdCancel"), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
      },
      [this] { return BoxTextsJoined(); });
  simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearFaults(); });
}

}  // namespace
}  // namespace Mervane
