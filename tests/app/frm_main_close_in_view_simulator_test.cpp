// The close while connected, on a slow line (the instrument answers each request 150 ms after it
// came): the window stays on the screen while the close gives the controller back, and every
// telegram the instrument gets meanwhile goes while the window's status line names that work and
// its bar runs, as every other action shows its work; the user's second close request through the
// close box, as the window manager delivers it to the window, changes nothing. The window goes only
// once the controller has its mode back. Judged by what the window showed at each telegram the
// simulated instrument received and by the mode it holds after.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/core/adv_prompter.h"
#include "app/core/safe_state_texts.h"
#include "tests/app/default_simulator_fixture.h"

namespace Mervane {
namespace {

// What the window showed when the instrument received a telegram.
struct ShownAtTelegram {
  bool bOnScreen;
  std::string sStatus;
  bool bBarRunning;
};

class CloseInViewTest : public testing::DefaultSimulatorTest {
 protected:
  CloseInViewTest()
      : DefaultSimulatorTest(instrument_sim::Role::kGasController, instrument_sim::Fieldbus::kNone,
                             std::chrono::milliseconds(150)) {}
};

// Yes at the return question; once answered, the user asks to close again by the close box.
class ReturnAnsweredThenCloseBox final : public AdvPrompter {
 public:
  explicit ReturnAnsweredThenCloseBox(frmMain& window) : window_(window) {}
  AdvAnswer Answer(const AdvPrompt&) override {
    QTimer::singleShot(0, &window_, [this] {
      if (QWindow* shown = window_.windowHandle()) {
        QCloseEvent request;
        QCoreApplication::sendEvent(shown, &request);
      }
      bCloseBoxPressed = true;
    });
    return {kResultYes, false};
  }
  bool bCloseBoxPressed = false;

 private:
  frmMain& window_;
};

TEST_F(CloseInViewTest, TheWindowStaysNamingTheWorkWithItsBarUntilTheControllerHasItsModeBack) {
  simulator.SetValue(kNode, "ControlMode", std::int64_t{kControlModeDigital});
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  ASSERT_EQ(std::get<std::int64_t>(simulator.GetValue(kNode, "ControlMode")), kControlModeDisabled);
  const auto* status = window->findChild<QLabel*>("staStatus");
  const auto* bar = window->findChild<QProgressBar*>("prgStatus");
  ASSERT_NE(status, nullptr);
  ASSERT_NE(bar, nullptr);

  std::size_t uTelegrams = simulator.ReceivedFrames().size();
  std::vector<ShownAtTelegram> shown;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    const std::size_t uNow = simulator.ReceivedFrames().size();
    for (; uTelegrams < uNow; ++uTelegrams) {
      const QWindow* onScreen = window->windowHandle();
      shown.push_back({window->isVisible() && onScreen != nullptr && onScreen->isExposed(),
                       status->text().toStdString(), bar->isVisible()});
    }
  });
  watch.start(5);
  const auto question = std::make_shared<ReturnAnsweredThenCloseBox>(*window);
  {
    const ScopedAdvPrompter questions(question);
    window->close();
  }
  watch.stop();

  EXPECT_TRUE(question->bCloseBoxPressed);
  EXPECT_EQ(std::get<std::int64_t>(simulator.GetValue(kNode, "ControlMode")), kControlModeDigital);
  EXPECT_FALSE(window->isVisible()) << "the program did not close";
  ASSERT_FALSE(shown.empty()) << "the close sent nothing while the window's events ran";
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_TRUE(shown[i].bOnScreen) << "telegram " << i + 1 << " of the close went without the window";
    EXPECT_NE(shown[i].sStatus, "Ready") << "telegram " << i + 1;
    EXPECT_NE(shown[i].sStatus, "") << "telegram " << i + 1;
    EXPECT_TRUE(shown[i].bBarRunning)
        << "telegram " << i + 1 << " with the status \"" << shown[i].sStatus << "\"";
  }
}

}  // namespace
}  // namespace Mervane
