// The main window connecting to the simulated instrument as a user sees it: on a line paced as
// 38400 baud the status text follows the connect's stages under the wait cursor and the bar
// advances slot by slot while the window keeps painting; and the program's own boxes of the entry
// and return questions, photographed in the connect's flow.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/core/safe_state_texts.h"
#include "app/frm_adv_msg_box.h"
#include "app/switch_led.h"
#include "tests/app/modal_dialog_driver.h"
#include "tests/app/screenshot_folder.h"
#include "tests/app/simulator_program_fixture.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {

using testing::SimulatorProgramTest;

using testing::kYes;

// What a widget showed each time it was painted.
class PaintWatcher final : public QObject {
 public:
  PaintWatcher(QWidget& watched, std::function<void()> onPaint) : onPaint_(std::move(onPaint)) {
    watched.installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) onPaint_();
    return false;
  }

 private:
  std::function<void()> onPaint_;
};

class PacedConnectTest : public SimulatorProgramTest {
 protected:
  PacedConnectTest()
      : SimulatorProgramTest({.uBaudRate = 38400, .turnaround = std::chrono::milliseconds(1)}) {}
};

TEST_F(PacedConnectTest, TheStatusFollowsTheStagesAndTheBarAdvancesOncePerSlotWhileTheWindowPaints) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  auto* status = window->findChild<QLabel*>("staStatus");
  auto* bar = window->findChild<QProgressBar*>("prgStatus");
  ASSERT_NE(status, nullptr);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  const std::vector<std::string> asStages{"Trying to open communication", "Determining instrument properties",
                                          "Reading instrument data", "Reading fluidsets"};
  bool bConnecting = false;
  std::vector<std::string> asPainted;
  bool bWaitCursorWhilePainting = true;
  const PaintWatcher statusPaints(*status, [&] {
    if (!bConnecting) return;
    const std::string sText = status->text().toStdString();
    if (asPainted.empty() || asPainted.back() != sText) asPainted.push_back(sText);
    if (std::ranges::count(asStages, sText) == 0) return;
    bWaitCursorWhilePainting = bWaitCursorWhilePainting && WaitCursorShown();
  });
  int iBarPaints = 0;
  const PaintWatcher barPaints(*bar, [&] { iBarPaints += bar->maximum() > 0; });
  std::vector<std::string> asSteps;
  QObject::connect(bar, &QProgressBar::valueChanged, [&](int iValue) {
    if (bar->maximum() == 0) return;
    asSteps.push_back(std::to_string(iValue) + "/" + std::to_string(bar->maximum()));
    if (iValue != 5) return;
    // Mid-read: the window shows the stage and the bar part-way once it has painted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return iBarPaints > 0; }, testing::kDialogTimeoutMs));
    const QImage shot = window->grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString(
        (testing::ScreenshotFolder() / "main_window_reading_simulator.png").string())));
    EXPECT_EQ(status->text().toStdString(), "Reading fluidsets");
    EXPECT_TRUE(bar->isVisible());
  });
  advPrompter->Queue(kYes);
  bConnecting = true;
  Switch(*window).setChecked(true);
  bConnecting = false;
  ASSERT_TRUE(frmMainProbe::bConnected(*window));

  // A stage the window names again after saying that it waits for an overdue answer (on a loaded
  // machine) is the same stage, painted once more.
  std::vector<std::string> asStagesPainted;
  for (const std::string& sText : asPainted)
    if (std::ranges::count(asStages, sText) > 0 &&
        (asStagesPainted.empty() || asStagesPainted.back() != sText))
      asStagesPainted.push_back(sText);
  EXPECT_EQ(asStagesPainted, asStages) << ::testing::PrintToString(asPainted);
  EXPECT_TRUE(bWaitCursorWhilePainting);
  EXPECT_EQ(asSteps,
            (std::vector<std::string>{"1/9", "2/9", "3/9", "4/9", "5/9", "6/9", "7/9", "8/9", "9/9"}));
  EXPECT_GT(iBarPaints, 0);
  EXPECT_FALSE(bar->isVisible());
  advPrompter->Queue(kYes);
  window->close();
}

// Before a removal the program reads what the fluidset holds: the status names that read while it
// runs, then the removal.
TEST_F(PacedConnectTest, TheStatusNamesTheReadBeforeARemovalThenTheRemoval) {
  Simulator().SetValue(kNode, "FluidSetProperties", std::int64_t{1}, {2, -1});
  auto window = Start();
  ASSERT_NE(window, nullptr);
  advPrompter->Queue(kYes);
  Switch(*window).setChecked(true);
  ASSERT_TRUE(frmMainProbe::bConnected(*window));
  auto* status = window->findChild<QLabel*>("staStatus");
  ASSERT_NE(status, nullptr);
  std::vector<std::string> asPainted;
  const PaintWatcher statusPaints(*status, [&] {
    const std::string sText = status->text().toStdString();
    if (asPainted.empty() || asPainted.back() != sText) asPainted.push_back(sText);
  });
  auto& grid = *window->findChild<QTableWidget*>("grdFluidsets");
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(2, 1)).center());
  QTest::mouseClick(window->findChild<QPushButton*>("cmdRemove"), Qt::LeftButton);
  EXPECT_EQ(Simulator().GetValue(kNode, "FluidSetProperties", {2, -1}),
            instrument_sim::ParameterValue(std::int64_t{0}));
  const auto reading = std::ranges::find(asPainted, "Reading what fluidset 3 holds before removing it");
  ASSERT_NE(reading, asPainted.end()) << ::testing::PrintToString(asPainted);
  EXPECT_NE(std::find(reading, asPainted.end(), "Removing fluidset"), asPainted.end())
      << ::testing::PrintToString(asPainted);
  advPrompter->Queue(kYes);
  window->close();
}

// Shows each question in the program's own box, photographs it under the next name and presses
// Yes.
class PhotographingAdvPrompter final : public AdvPrompter {
 public:
  explicit PhotographingAdvPrompter(std::vector<std::string> asFiles) : asFiles_(std::move(asFiles)) {}
  AdvAnswer Answer(const AdvPrompt& prompt) override {
    const std::string sFile = uNext_ < asFiles_.size() ? asFiles_[uNext_] : "unexpected_question.png";
    ++uNext_;
    testing::WhenModalDialogOpens([this, sFile](QDialog& dialog) {
      auto& box = dynamic_cast<frmAdvMsgBox&>(dialog);
      const QImage shot = dialog.grab().toImage();
      EXPECT_TRUE(shot.save(QString::fromStdString((testing::ScreenshotFolder() / sFile).string())));
      // The yellow banner across the top, the question below it.
      EXPECT_EQ(shot.pixelColor(shot.width() - 3, 3), QColor(255, 255, 0)) << sFile;
      asShownTexts.push_back(testing::TextAsRead(box.Text()->text()));
      testing::PressButton(dialog, "Yes");
    });
    return dialogs_.Answer(prompt);
  }

  std::vector<std::string> asShownTexts;

 private:
  DialogAdvPrompter dialogs_;
  std::vector<std::string> asFiles_;
  std::size_t uNext_ = 0;
};

TEST_F(SimulatorProgramTest, TheEntryAndReturnQuestionsAreShownInTheProgramsOwnBoxes) {
  SetValue("Setpoint", std::int64_t{16000});
  auto photographer = std::make_shared<PhotographingAdvPrompter>(
      std::vector<std::string>{"entry_question_simulator.png", "return_question_simulator.png"});
  const ScopedAdvPrompter boxes(photographer);
  auto window = Start();
  ASSERT_NE(window, nullptr);
  Switch(*window).setChecked(true);
  ASSERT_TRUE(frmMainProbe::bConnected(*window));
  EXPECT_EQ(std::get<std::int64_t>(Value("ControlMode")), 4);
  Switch(*window).setChecked(false);
  EXPECT_EQ(std::get<std::int64_t>(Value("ControlMode")), 0);
  ASSERT_EQ(photographer->asShownTexts.size(), 2U);
  const auto plain = [](std::string sText) {
    std::erase(sText, '\r');
    return sText;
  };
  EXPECT_EQ(plain(photographer->asShownTexts[0]), plain(EntryQuestionWithValve(0)));
  EXPECT_EQ(plain(photographer->asShownTexts[1]), plain(ReturnQuestion("digital operated", 16000)));
}

}  // namespace
}  // namespace Mervane
