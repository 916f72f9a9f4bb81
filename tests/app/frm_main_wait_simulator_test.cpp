// Waits on an instrument that does not answer, as a user meets them through the real bus facade over
// the paced line: opening the line holds the window for seconds, so what the window says it does
// must be on the screen before the first byte goes out, and that it waits for the instrument's
// answer while the opening still waits, not only once the wait is over; a transfer the instrument
// leaves unanswered says that it waits for the instrument's answer while the bus still tries,
// whatever action it belongs to; and the box that ends the wait says what failed in words and what
// to check.
#include <gtest/gtest.h>

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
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
      {"activation", "", true, unanswered,
       [](frmMain& window) {
         auto& grid = Grid(window);
         QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                           grid.visualItemRect(grid.item(1, 1)).center());
         window.findChild<QPushButton*>("cmdActivate")->click();
       }},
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

}  // namespace
}  // namespace Mervane
