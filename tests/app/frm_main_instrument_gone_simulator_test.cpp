// The simulated controller pulled from the line while the program writes to it or reads from it,
// in the editor, on activation and while connecting:
// the engine asks once whether to try again; after Cancel one message tells what failed, whatever
// else failed with it goes to the log only, and the window shows itself disconnected without
// asking after the instrument again.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bus/messaging/parameter_table.h"
#include "tests/app/editor_simulator_fixture.h"
#include "tests/app/screenshot_folder.h"

namespace Mervane {
namespace {

using instrument_sim::FaultKind;

constexpr std::int32_t kFluidNrNr = 24;

// Every request lost from now on, as when the instrument's cable is pulled.
instrument_sim::Fault Pulled() { return {.kind = FaultKind::kNoAnswer, .iTimes = 0}; }

class InstrumentGoneTest : public testing::EditorSimulatorFixture {
 protected:
  InstrumentGoneTest() : EditorSimulatorFixture(KVNMultiFluidDLL::testing::GasController::kSensorCode) {}

  void GiveProperties(KVNDataClassic::FluidSet& fs) override {
    fs.sInfo = "SSSSSSSS";
    fs.SetCapUnitType("Custom Volume Flow", 1.2041, 20, kNormalPressureBara);
  }

  static QTableWidget& Grid(frmMain& window) { return *window.findChild<QTableWidget*>("grdFluidsets"); }
  static void SelectRow(frmMain& window, std::int32_t lSlot) {
    QTableWidget& grid = Grid(window);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(lSlot, 1)).center());
  }

  // The instrument is pulled once it has received a write of the parameter, whose answer is lost,
  // so that the transfer it belongs to fails half done.
  void PullDuringTheWriteOf(std::int32_t lParameter) {
    Simulator().WithSimulator([](instrument_sim::Simulator& simulator) { simulator.ClearReceivedFrames(); });
    InjectFault({.kind = FaultKind::kNoAnswer,
                 .iTimes = 0,
                 .lParameter = lParameter,
                 .telegramKind = instrument_sim::TelegramKind::kSend});
    const auto& row = *KVNBusComTalnetDLL::ParameterTable::FindRowByNumber(lParameter);
    watch_ = std::make_unique<QTimer>();
    watch_->callOnTimeout([this, row] {
      for (const auto& frame : Simulator().ReceivedFrames()) {
        const auto parsed = instrument_sim::ParseHostTelegram(frame.abyTelegram);
        if (!parsed.telegram || parsed.telegram->kind != instrument_sim::TelegramKind::kSend) continue;
        for (const auto& item : parsed.telegram->items) {
          if (item.bytProc != row.bytProc || item.bytParm != row.bytParm) continue;
          watch_->stop();
          InjectFault(Pulled());
          return;
        }
      }
    });
    watch_->start(1);
  }

  // Opens the editor on the slot's row; `whileReady` runs once the load has ended, unless the
  // editor closed itself. True when it ran.
  bool OpenEditor(frmMain& window, std::int32_t lSlot,
                  const std::function<void(frmEditFluidset&)>& whileReady) {
    SelectRow(window, lSlot);
    advPrompter->Queue(kAnswerYes);
    return WhenTheEditorIsReady(*window.findChild<QPushButton*>("cmdEdit"), whileReady);
  }

  // Connects, runs `prepare` (its boxes not counted), then `pull`, which loses the instrument: the
  // engine has asked once, one message tells what failed, the window is disconnected, and it
  // connects again. Saves the window to `sScreenshot` when one is named.
  void ExpectOneQuestionOneMessageAndDisconnected(const std::function<void(frmMain&)>& pull,
                                                  const std::function<void(frmMain&)>& prepare = {},
                                                  const char* sScreenshot = nullptr) {
    auto window = SwitchedOn();
    ASSERT_NE(window, nullptr);
    PrepareSlots(*window);
    if (prepare) prepare(*window);
    const std::size_t uBoxesBefore = BoxTexts().size();
    pull(*window);
    ClearFaults();
    const std::vector<std::string> boxes = BoxTextsSince(uBoxesBefore);
    ASSERT_EQ(boxes.size(), 2U) << BoxTextsJoined();
    EXPECT_TRUE(boxes[0].starts_with("Instrument disconnected.")) << boxes[0];
    EXPECT_FALSE(boxes[1].starts_with("Instrument disconnected.")) << boxes[1];
    EXPECT_FALSE(Switch(*window).isChecked());
    EXPECT_FALSE(frmMainProbe::bConnected(*window));
    EXPECT_FALSE(line->bOpen());
    if (sScreenshot != nullptr) {
      EXPECT_TRUE(
          window->grab().save(QString::fromStdString((testing::ScreenshotFolder() / sScreenshot).string())));
    }

    advPrompter->Queue(kAnswerYes);
    Switch(*window).setChecked(true);
    ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  }

 private:
  std::unique_ptr<QTimer> watch_;
};

TEST_F(InstrumentGoneTest, PulledWhileTheEditorWrites) {
  ExpectOneQuestionOneMessageAndDisconnected(
      [&](frmMain& window) {
        EXPECT_TRUE(OpenEditor(window, testing::kAirSlot, [&](frmEditFluidset& form) {
          frmEditFluidsetProbe probe(form);
          QLineEdit* box = probe.Box("txtCapacity");
          box->setText("1.5");
          QTest::keyClick(box, Qt::Key_Return);
          PullDuringTheWriteOf(testing::kCapacityNr);
          probe.PressOk();
        }));
      },
      {}, "main_window_instrument_gone.png");
}

TEST_F(InstrumentGoneTest, PulledBeforeTheEditorReads) {
  ExpectOneQuestionOneMessageAndDisconnected([&](frmMain& window) {
    InjectFault(Pulled());
    EXPECT_FALSE(OpenEditor(window, testing::kAirSlot, [](frmEditFluidset&) {}))
        << "the editor closed itself";
  });
}

TEST_F(InstrumentGoneTest, PulledOnActivation) {
  ExpectOneQuestionOneMessageAndDisconnected([&](frmMain& window) {
    SelectRow(window, testing::kAirSlot);
    InjectFault(Pulled());
    window.findChild<QPushButton*>("cmdActivate")->click();
  });
}

TEST_F(InstrumentGoneTest, PulledWhileConnectingReadsTheFluidsets) {
  ExpectOneQuestionOneMessageAndDisconnected(
      [&](frmMain& window) {
        PullDuringTheWriteOf(kFluidNrNr);
        advPrompter->Queue(kAnswerYes);
        Switch(window).setChecked(true);
      },
      [&](frmMain& window) {
        advPrompter->Queue(kAnswerYes);
        Switch(window).setChecked(false);
      });
}

}  // namespace
}  // namespace Mervane
