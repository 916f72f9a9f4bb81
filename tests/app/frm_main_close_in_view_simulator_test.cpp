// The close while connected, on a slow line (the instrument answers each request 150 ms after it
// came): the window stays on the screen while the close gives the controller back and closes the
// line, and every telegram the instrument gets meanwhile, the closing telegram of the line last, goes
// while the window's status line names that work and its bar runs, as every other action shows its
// work; the user's second close request through the close box, as the window manager delivers it to
// the window, changes nothing. The window goes only once the controller has its mode back and the
// line is closed, the bus driver's threads ended. Judged at each telegram as the simulated instrument
// receives it, by what the window showed then, and by the mode the instrument holds after.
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
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/core/adv_prompter.h"
#include "app/core/safe_state_texts.h"
#include "tests/app/default_simulator_fixture.h"
#include "tools/instrument-sim/telegram.h"

namespace Mervane {
namespace {

// What the window showed when the instrument received a telegram.
struct ShownAtTelegram {
  bool bOnScreen;
  std::string sStatus;
  bool bBarRunning;
};

// The names of the threads of this process that the bus driver runs ("talnet32 main", ...).
std::vector<std::string> DriverThreads() {
  std::vector<std::string> asThreads;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string sName;
    if (std::getline(comm, sName) && sName.starts_with("talnet32")) asThreads.push_back(sName);
  }
  return asThreads;
}

// The driver's last telegram before it closes the line: a write of its own, parameter 17 of process 0.
bool IsClosingTelegram(const instrument_sim::Frame& frame) {
  const auto parsed = instrument_sim::ParseHostTelegram(frame.abyTelegram);
  return parsed.telegram && parsed.telegram->kind == instrument_sim::TelegramKind::kSend &&
         !parsed.telegram->items.empty() && parsed.telegram->items.front().bytProc == 0 &&
         parsed.telegram->items.front().bytParm == 17;
}

// What the window shows, as the program's own thread last left it: taken anew at every event that
// thread handles, among them the status line painted as soon as a status is shown, the bar shown or
// hidden and the window hidden, and read by the simulator's thread as each telegram arrives, so that
// a telegram the close sends while it handles no event (the line's closing telegram) is judged as
// well. At the window's hide it notes whether the line was closed and which driver threads still ran.
class ShownAtEachTelegram final : public QObject {
 public:
  ShownAtEachTelegram(frmMain& window, instrument_sim::PtySimulator& simulator)
      : window_(window),
        status_(*window.findChild<QLabel*>("staStatus")),
        bar_(*window.findChild<QProgressBar*>("prgStatus")),
        simulator_(simulator) {
    Take();
    QCoreApplication::instance()->installEventFilter(this);
    simulator_.WithSimulator([this](instrument_sim::Simulator& s) {
      s.ObserveReceivedFrames([this](const instrument_sim::Frame& frame) {
        const std::lock_guard lock(mutex_);
        shown_.push_back(now_);
        bClosingTelegramLast_ = IsClosingTelegram(frame);
        bClosingTelegramSeen_ = bClosingTelegramSeen_ || bClosingTelegramLast_;
      });
    });
  }
  ~ShownAtEachTelegram() override {
    simulator_.WithSimulator([](instrument_sim::Simulator& s) { s.ObserveReceivedFrames({}); });
    QCoreApplication::instance()->removeEventFilter(this);
  }
  ShownAtEachTelegram(const ShownAtEachTelegram&) = delete;
  ShownAtEachTelegram& operator=(const ShownAtEachTelegram&) = delete;

  std::vector<ShownAtTelegram> Shown() const {
    const std::lock_guard lock(mutex_);
    return shown_;
  }
  bool bClosingTelegramLast() const {
    const std::lock_guard lock(mutex_);
    return bClosingTelegramLast_;
  }
  // At the window's hide: whether the closing telegram had gone, and the driver's threads running.
  std::optional<bool> bClosedAtHide;
  std::vector<std::string> asDriverThreadsAtHide;

  bool eventFilter(QObject* watched, QEvent* event) override {
    Take();
    if (watched == &window_ && event->type() == QEvent::Hide && !bClosedAtHide) {
      const std::lock_guard lock(mutex_);
      bClosedAtHide = bClosingTelegramSeen_;
      asDriverThreadsAtHide = DriverThreads();
    }
    return false;
  }

 private:
  void Take() {
    const QWindow* onScreen = window_.windowHandle();
    ShownAtTelegram now{window_.isVisible() && onScreen != nullptr && onScreen->isExposed(),
                        status_.text().toStdString(), bar_.isVisible()};
    const std::lock_guard lock(mutex_);
    now_ = std::move(now);
  }

  frmMain& window_;
  const QLabel& status_;
  const QProgressBar& bar_;
  instrument_sim::PtySimulator& simulator_;
  mutable std::mutex mutex_;
  ShownAtTelegram now_;
  std::vector<ShownAtTelegram> shown_;
  bool bClosingTelegramSeen_ = false;
  bool bClosingTelegramLast_ = false;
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
  ASSERT_NE(window->findChild<QLabel*>("staStatus"), nullptr);
  ASSERT_NE(window->findChild<QProgressBar*>("prgStatus"), nullptr);

  std::vector<ShownAtTelegram> shown;
  std::optional<bool> bClosedAtHide;
  std::vector<std::string> asDriverThreadsAtHide;
  bool bClosingTelegramLast = false;
  const auto question = std::make_shared<ReturnAnsweredThenCloseBox>(*window);
  {
    const ShownAtEachTelegram watch(*window, simulator);
    {
      const ScopedAdvPrompter questions(question);
      window->close();
    }
    shown = watch.Shown();
    bClosedAtHide = watch.bClosedAtHide;
    asDriverThreadsAtHide = watch.asDriverThreadsAtHide;
    bClosingTelegramLast = watch.bClosingTelegramLast();
  }

  EXPECT_TRUE(question->bCloseBoxPressed);
  EXPECT_EQ(std::get<std::int64_t>(simulator.GetValue(kNode, "ControlMode")), kControlModeDigital);
  EXPECT_FALSE(window->isVisible()) << "the program did not close";
  ASSERT_FALSE(shown.empty()) << "the close sent nothing";
  EXPECT_TRUE(bClosingTelegramLast) << "the line's closing telegram is the close's last";
  EXPECT_EQ(bClosedAtHide, std::optional<bool>(true)) << "the window went before the line was closed";
  EXPECT_EQ(asDriverThreadsAtHide, std::vector<std::string>{}) << "the window went while the driver ran";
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
