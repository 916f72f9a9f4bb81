// Waits on an instrument that does not answer, as a user meets them through the real bus facade over
// the paced line: opening the line holds the window for seconds, so what the window says it does
// must be on the screen before the first byte goes out, and that it waits for the instrument's
// answer while the opening still waits, not only once the wait is over; a transfer the instrument
// leaves unanswered says that it waits for the instrument's answer while the bus still tries,
// whatever action it belongs to; the box that ends the wait says what failed in words and what
// to check; and the time given an instrument that may be booting keeps the window drawing and
// answering, says what it waits for, and holds every other action off.
#include <gtest/gtest.h>

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/connection_rules.h"
#include "app/core/main_window_rules.h"
#include "bus/messaging/parameter_table.h"
#include "tests/app/default_simulator_fixture.h"

namespace Mervane {
namespace {

using testing::DefaultSimulatorTest;

// Each text the status bar and the connect switch showed on the screen, that is, as it was painted,
// with the bytes that had reached the instrument by then.
class PaintedTexts final : public QObject {
 public:
  PaintedTexts(QLabel& status, QAbstractButton& connectSwitch, instrument_sim::PtySimulator& simulator)
      : status_(status), switch_(connectSwitch), simulator_(simulator) {
    status_.installEventFilter(this);
    switch_.installEventFilter(this);
  }
  // Whether the text was on the screen before the first byte after uBytesBefore went out.
  bool bShownBefore(const std::string& sText, std::uint64_t uBytesBefore) const {
    return std::ranges::any_of(painted_, [&](const Painted& painted) {
      return painted.sText == sText && painted.uBytesFromHost == uBytesBefore;
    });
  }
  // The bytes that had been sent when the text was first painted; nothing when it never was.
  std::optional<std::uint64_t> BytesWhenFirstShown(const std::string& sText) const {
    const auto found = std::ranges::find(painted_, sText, &Painted::sText);
    if (found == painted_.end()) return std::nullopt;
    return found->uBytesFromHost;
  }
  // Every text painted, with the bytes sent by then, one a line.
  std::string All() const {
    std::string sAll;
    for (const Painted& painted : painted_)
      sAll += painted.sText + " (" + std::to_string(painted.uBytesFromHost) + " bytes sent)\n";
    return sAll;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      const QString sText = watched == &status_ ? status_.text() : switch_.text();
      painted_.push_back({sText.toStdString(), simulator_.BytesFromHost()});
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  struct Painted {
    std::string sText;
    std::uint64_t uBytesFromHost;
  };
  QLabel& status_;
  QAbstractButton& switch_;
  instrument_sim::PtySimulator& simulator_;
  std::vector<Painted> painted_;
};

// The user selects the second fluidset in the list and activates it.
void ActivateTheSecondFluidset(frmMain& window) {
  auto& grid = *window.findChild<QTableWidget*>("grdFluidsets");
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(1, 1)).center());
  window.findChild<QPushButton*>("cmdActivate")->click();
}

// Opening the line waits on the instrument twice: for the interface's own configuration when the
// port opens, and for the instrument's identity. Whichever the instrument leaves unanswered, the
// status says, while the opening still waits, that the program waits for the instrument's answer
// and then that the instrument does not answer, as every other wait does; once the wait is over,
// neither stays.
TEST_F(DefaultSimulatorTest, OpeningALineWhereNothingAnswersSaysWhatItWaitsForAndWhatToCheck) {
  const instrument_sim::Fault lineSilent{.kind = instrument_sim::FaultKind::kNoAnswer, .iTimes = 0};
  const instrument_sim::Fault identityUnanswered{
      .kind = instrument_sim::FaultKind::kNoAnswer,
      .iTimes = 0,
      .lParameter = *KVNBusComTalnetDLL::ParameterTable::FindNumberByName("IdentString")};
  struct Case {
    const char* sWhat;
    std::string sProgramSettings;
    instrument_sim::Fault fault;
    std::function<void(frmMain&)> act;
    const char* sSwitchShown;  // what the switch says while the line opens; nothing: not looked at
  };
  const auto openCommunication = [](frmMain& window) { Action(window, "&Open communication")->trigger(); };
  const std::vector<Case> cases{
      {"F3 on a silent line", "", lineSilent, openCommunication, kSwitchCaptionConnecting},
      {"production test button 3 on a silent line", "ProductionTestMode=True\n", lineSilent,
       [](frmMain& window) {
         Action(window, "Production &test mode")->trigger();
         QTest::mouseClick(window.findChild<QPushButton*>("cmdFieldbusAddress1"), Qt::LeftButton);
       },
       nullptr},
      {"F3 with the identity unanswered", "", identityUnanswered, openCommunication,
       kSwitchCaptionConnecting},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    ProgramSettings("[Program Settings]\n" + c.sProgramSettings);
    auto window = Start();
    ASSERT_NE(window, nullptr);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* status = window->findChild<QLabel*>("staStatus");
    const PaintedTexts painted(*status, Switch(*window), simulator);
    simulator.InjectFault(c.fault);
    const auto uBoxesBefore = prompter->Shown().size();
    const std::uint64_t uBytesBefore = simulator.BytesFromHost();
    c.act(*window);
    simulator.WithSimulator([](instrument_sim::Simulator& all) { all.ClearFaults(); });
    const std::uint64_t uBytesAtEnd = simulator.BytesFromHost();

    EXPECT_TRUE(painted.bShownBefore("Trying to open communication", uBytesBefore)) << painted.All();
    if (c.sSwitchShown != nullptr) {
      EXPECT_TRUE(painted.bShownBefore(c.sSwitchShown, uBytesBefore)) << painted.All();
    }
    const auto uAwaited = painted.BytesWhenFirstShown(kAwaitingAnswerStatus);
    const auto uOverdue = painted.BytesWhenFirstShown(kWaitingForInstrumentStatus);
    EXPECT_TRUE(uAwaited && uOverdue) << painted.All();
    if (uAwaited && uOverdue) {
      EXPECT_LT(*uAwaited, uBytesAtEnd) << "said only once the opening had given up\n" << painted.All();
      EXPECT_LE(*uAwaited, *uOverdue) << painted.All();
    }
    EXPECT_NE(status->text().toStdString(), kAwaitingAnswerStatus);
    EXPECT_NE(status->text().toStdString(), kWaitingForInstrumentStatus);
    ASSERT_EQ(prompter->Shown().size(), uBoxesBefore + 1) << BoxTextsJoined();
    const std::string& sBox = prompter->Shown().back().text;
    const std::size_t uTechnical = sBox.find("Technical error message:");
    ASSERT_NE(uTechnical, std::string::npos) << sBox;
    EXPECT_NE(sBox.substr(0, uTechnical).find("Check that the instrument is switched on"), std::string::npos)
        << sBox;
    EXPECT_EQ(sBox.find("()"), std::string::npos) << sBox;
    EXPECT_FALSE(frmMainProbe::bConnected(*window));
    window->close();
  }
}

// Every kind of action whose transfer the instrument leaves unanswered: reading the instrument's
// data once the line is open (F3, a production test button), the connection check and an
// activation. The status says that the program waits for the instrument's answer while the bus
// still sends the unanswered telegram again, and then that the instrument does not answer; once the
// wait is over, neither stays.
TEST_F(DefaultSimulatorTest, AnUnansweredTransferSaysWhatItWaitsForWhileTheBusStillTries) {
  const std::int32_t lSerialNr = *KVNBusComTalnetDLL::ParameterTable::FindNumberByName("SerialNr");
  const instrument_sim::Fault serialNrUnanswered{
      .kind = instrument_sim::FaultKind::kNoAnswer, .iTimes = 0, .lParameter = lSerialNr};
  const instrument_sim::Fault unanswered{.kind = instrument_sim::FaultKind::kNoAnswer, .iTimes = 0};
  struct Case {
    const char* sWhat;
    std::string sProgramSettings;
    bool bConnectFirst;
    instrument_sim::Fault fault;
    std::function<void(frmMain&)> act;
  };
  const std::vector<Case> cases{
      {"F3 reads the serial number", "", false, serialNrUnanswered,
       [](frmMain& window) { Action(window, "&Open communication")->trigger(); }},
      {"production test button reads the serial number", "ProductionTestMode=True\n", false,
       serialNrUnanswered,
       [](frmMain& window) {
         Action(window, "Production &test mode")->trigger();
         QTest::mouseClick(window.findChild<QPushButton*>("cmdFieldbusAddress1"), Qt::LeftButton);
       }},
      {"connection check", "PollInstrument=True\n", true, unanswered,
       [](frmMain& window) { frmMainProbe::TimerTick(window); }},
      {"activation", "", true, unanswered, ActivateTheSecondFluidset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    ProgramSettings("[Program Settings]\n" + c.sProgramSettings);
    auto window = Start();
    ASSERT_NE(window, nullptr);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    if (c.bConnectFirst) {
      SwitchOn(*window);
      ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
    }
    auto* status = window->findChild<QLabel*>("staStatus");
    const PaintedTexts painted(*status, Switch(*window), simulator);
    simulator.InjectFault(c.fault);
    c.act(*window);
    simulator.WithSimulator([](instrument_sim::Simulator& all) { all.ClearFaults(); });
    const std::uint64_t uBytesAtEnd = simulator.BytesFromHost();

    const auto uAwaited = painted.BytesWhenFirstShown(kAwaitingAnswerStatus);
    const auto uOverdue = painted.BytesWhenFirstShown(kWaitingForInstrumentStatus);
    ASSERT_TRUE(uAwaited) << painted.All() << BoxTextsJoined();
    ASSERT_TRUE(uOverdue) << painted.All();
    EXPECT_LT(*uAwaited, uBytesAtEnd) << "said only once the bus had given up\n" << painted.All();
    EXPECT_LE(*uAwaited, *uOverdue) << painted.All();
    EXPECT_NE(status->text().toStdString(), kAwaitingAnswerStatus);
    EXPECT_NE(status->text().toStdString(), kWaitingForInstrumentStatus);
    if (frmMainProbe::bConnected(*window)) SwitchOff(*window);
    window->close();
  }
}

// What the user tries while the program gives an instrument that may be booting its time, and what
// came of it.
struct TriedWhileBooting {
  bool bTried = false;
  bool bSwitchSetBack = false;
  bool bPollRan = false;
  bool bCloseHeldOff = false;
  bool bRemoveRan = false;
};

// An instrument powered up again, booting for less than the program gives it, met at connect (F3)
// and at the connection check of an activation. While the program waits, the window handles its
// events (a timer of its own runs) and paints the status that it waits for the instrument to finish
// booting; a click on the connect switch is set back, the poll's tick, a close and Remove do
// nothing. The wait ends with what it waited for done, and the status no longer says it waits.
TEST_F(DefaultSimulatorTest, TheBootingWaitKeepsTheWindowAnsweringAndHoldsEveryOtherActionOff) {
  const auto powerUpAgain = [this] {
    simulator.WithSimulator([](instrument_sim::Simulator& all) {
      all.Node(kNode).PowerUpAgain(std::chrono::seconds(2));
      all.ClearReceivedFrames();
    });
  };
  // Each case starts disconnected.
  const std::vector<std::pair<const char*, std::function<void(frmMain&)>>> cases{
      {"connect",
       [&](frmMain& window) {
         powerUpAgain();
         SwitchOn(window);
       }},
      {"activation",
       [&](frmMain& window) {
         SwitchOn(window);
         ASSERT_TRUE(frmMainProbe::bConnected(window)) << BoxTextsJoined();
         powerUpAgain();
         ActivateTheSecondFluidset(window);
       }},
  };
  ProgramSettings("[Program Settings]\nPollInstrument=True\n");
  for (const auto& [sWhat, act] : cases) {
    SCOPED_TRACE(sWhat);
    auto window = Start();
    ASSERT_NE(window, nullptr);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* status = window->findChild<QLabel*>("staStatus");
    const PaintedTexts painted(*status, Switch(*window), simulator);
    TriedWhileBooting tried;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
      if (tried.bTried || status->text().toStdString() != kBootingWaitStatus) return;
      tried.bTried = true;
      const std::uint64_t uBytesBefore = simulator.BytesFromHost();
      const std::size_t uBoxesBefore = BoxTexts().size();
      QAbstractButton& connectSwitch = Switch(*window);
      const bool bOn = connectSwitch.isChecked();
      connectSwitch.click();
      tried.bSwitchSetBack = connectSwitch.isChecked() == bOn;
      frmMainProbe::TimerTick(*window);
      tried.bPollRan = simulator.BytesFromHost() != uBytesBefore;
      tried.bCloseHeldOff = !window->close() && window->isVisible();
      window->findChild<QPushButton*>("cmdRemove")->click();
      tried.bRemoveRan = simulator.BytesFromHost() != uBytesBefore || BoxTexts().size() != uBoxesBefore;
    });
    user.start(10);
    act(*window);
    user.stop();

    EXPECT_TRUE(tried.bTried) << "no event was handled while the status said it waits for booting\n"
                              << painted.All();
    EXPECT_TRUE(painted.BytesWhenFirstShown(kBootingWaitStatus)) << painted.All();
    EXPECT_TRUE(tried.bSwitchSetBack);
    EXPECT_FALSE(tried.bPollRan);
    EXPECT_TRUE(tried.bCloseHeldOff);
    EXPECT_FALSE(tried.bRemoveRan) << BoxTextsJoined();
    EXPECT_NE(status->text().toStdString(), kBootingWaitStatus);
    EXPECT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
    if (std::string(sWhat) == "activation") {
      EXPECT_EQ(std::get<std::int64_t>(simulator.GetValue(kNode, "FluidNr")), 1) << BoxTextsJoined();
    }
    SwitchOff(*window);
    window->close();
  }
}

}  // namespace
}  // namespace Mervane
