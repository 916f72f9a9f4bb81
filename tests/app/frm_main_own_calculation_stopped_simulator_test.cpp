// The family instrument's fluidset the instrument measures with, its temperature changed in the
// fluidset editor and its range calculated by the instrument (or that calculation written with OK),
// the line lost as a stopped process loses it: every request from the point of the case on kept
// unread until the process goes on, then carried out after the program gave their answers up. The
// user cancels the box that says the instrument is gone and the editor, and connects again once the
// line is back. Nothing but this program touched the instrument: whatever its work left there is its
// own, so the connection asks nothing about a change by other means; it gives a lent fluidset back,
// every word of every fluidset as before, or finishes the write; the same fluidset is active.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/frm_fluidset_editor.h"
#include "app/frm_main.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/editor_opening.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/instrument_words.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {

using instrument_sim::TelegramKind;
using testing::kCustomerSlot;

// The work the line stops in: the instrument's calculation in the lent fluidset, or the editor's
// write of what it calculated.
enum class Work { kCalculation, kWholeWrite };

// Where the line stops: at the telegram of that kind to that parameter, where given only one that
// writes that raw value.
struct StopPoint {
  const char* sName;
  Work work;
  TelegramKind kind;
  std::int32_t lNr;
  std::optional<instrument_sim::Bytes> abyWritten;
};

void PrintTo(const StopPoint& point, std::ostream* os) { *os << point.sName; }

constexpr std::int32_t kCapUnitTypeTemperatureNr = 245;
constexpr std::int32_t kFormulaTypeNr = 249;
constexpr std::int32_t kErrorWordNr = 62;

// From the calculation's write of the capacity unit types to the read-back of what the instrument
// converted.
const StopPoint kStopPoints[] = {
    {"CalculationAtTheCapacityUnitTypes", Work::kCalculation, TelegramKind::kSend, kCapUnitTypeTemperatureNr,
     std::nullopt},
    {"CalculationAtTheSwitchOfItsOwnConversion", Work::kCalculation, TelegramKind::kSend, kFormulaTypeNr,
     instrument_sim::Bytes{0x80, 0x13}},
    {"CalculationAtTheReadBackAfterItConverted", Work::kCalculation, TelegramKind::kRequest, kErrorWordNr,
     std::nullopt},
    {"WholeWriteAtTheCapacityUnitTypes", Work::kWholeWrite, TelegramKind::kSend, kCapUnitTypeTemperatureNr,
     std::nullopt},
    {"WholeWriteAtTheSwitchOfItsOwnConversion", Work::kWholeWrite, TelegramKind::kSend, kFormulaTypeNr,
     instrument_sim::Bytes{0x80, 0x13}},
};

class OwnCalculationStoppedTest : public testing::DefaultSimulatorTest,
                                  public ::testing::WithParamInterface<StopPoint> {
 protected:
  OwnCalculationStoppedTest() : DefaultSimulatorTest(instrument_sim::Role::kFamilyController) {}

  std::int64_t Active() { return std::get<std::int64_t>(simulator.GetValue(kNode, "FluidNr")); }

  // The slot's row selected and Activate pressed.
  void Activate(frmMain& window, std::int32_t lSlot) {
    auto& grid = *window.findChild<QTableWidget*>("grdFluidsets");
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(lSlot, 1)).center());
    window.findChild<QPushButton*>("cmdActivate")->click();
  }

  // Temperature 25 typed and "Calculate range" pressed, and for a write OK, while the line stops at
  // the case's point; the user cancels the box that says the instrument is gone, the line comes
  // back, and he cancels the editor.
  void WorkAtTwentyFiveWhileTheLineStops(frmMain& window) {
    const StopPoint& point = GetParam();
    testing::OpenEditor(
        window, *advPrompter, "cmdEdit", kCustomerSlot,
        [&](frmEditFluidset& form) {
          frmEditFluidsetProbe probe(form);
          QLineEdit* temperature = probe.Box("txtTemperature");
          temperature->selectAll();
          QTest::keyClicks(temperature, "25");
          probe.Box("txtPdown")->setFocus();
          if (point.work == Work::kWholeWrite) {
            QTest::mouseClick(probe.Button("cmdCalculate"), Qt::LeftButton);
            ASSERT_TRUE(probe.bCalcValid()) << probe.sStatus() << BoxTextsJoined();
          }
          simulator.InjectFault({.kind = instrument_sim::FaultKind::kNoAnswer,
                                 .lParameter = point.lNr,
                                 .telegramKind = point.kind,
                                 .abyWrittenValue = point.abyWritten,
                                 .lineAfter = instrument_sim::LineAfter::kStopped});
          const std::size_t uBoxesBefore = BoxTexts().size();
          prompter->Queue(automation::PromptAnswer::Cancel);
          if (point.work == Work::kWholeWrite) {
            probe.PressOk();
          } else {
            QTest::mouseClick(probe.Button("cmdCalculate"), Qt::LeftButton);
          }
          std::string sTold;
          for (const std::string& sBox : BoxTextsSince(uBoxesBefore)) sTold += sBox + "\n";
          EXPECT_NE(sTold.find("Instrument disconnected."), std::string::npos) << sTold;
          simulator.WithSimulator([](instrument_sim::Simulator& s) {
            s.ClearFaults();
            s.Resume();
          });
        },
        [this] { return BoxTextsJoined(); });
  }
};

TEST_P(OwnCalculationStoppedTest, TheNextConnectionPutsItRightWithoutCallingItOtherMeans) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  Activate(*window, kCustomerSlot);
  ASSERT_EQ(Active(), kCustomerSlot) << BoxTextsJoined();
  const std::vector<std::string> asBefore = testing::InstrumentWords(simulator, kNode);

  WorkAtTwentyFiveWhileTheLineStops(*window);
  if (frmMainProbe::bConnected(*window)) SwitchOff(*window);
  const std::size_t uBoxesBefore = BoxTexts().size();
  const std::string sAfter = Connect(*window);

  for (const std::string& sBox : BoxTextsSince(uBoxesBefore))
    EXPECT_EQ(sBox.find("other means"), std::string::npos) << sBox;
  if (GetParam().work == Work::kCalculation) {
    EXPECT_NE(sAfter.find("The program gave it back as it was before."), std::string::npos) << sAfter;
    EXPECT_EQ(testing::ChangedWords(asBefore, testing::InstrumentWords(simulator, kNode)),
              std::vector<std::string>{});
  } else {
    EXPECT_EQ(std::get<double>(simulator.GetValue(kNode, "FluidTemperature", {kCustomerSlot, -1})), 25.0)
        << "the write finished: " << sAfter;
  }
  EXPECT_EQ(Active(), kCustomerSlot);
  window->close();
}

INSTANTIATE_TEST_SUITE_P(FromTheCapacityUnitTypesToTheReadBack, OwnCalculationStoppedTest,
                         ::testing::ValuesIn(kStopPoints),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace Mervane
