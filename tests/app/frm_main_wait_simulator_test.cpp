// Waits on an instrument that does not answer, as a user meets them through the real bus facade over
// the paced line: opening the line holds the window for seconds, so what the window says it waits
// for must be on the screen before the first byte goes out, not only once the wait is over; and the
// box that ends the wait says what failed in words and what to check.
#include <gtest/gtest.h>

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/core/connection_rules.h"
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

TEST_F(DefaultSimulatorTest, OpeningALineWhereNothingAnswersSaysWhatItWaitsForAndWhatToCheck) {
  struct Case {
    const char* sWhat;
    std::string sProgramSettings;
    std::function<void(frmMain&)> act;
    const char* sSwitchShown;  // what the switch says while the line opens; nothing: not looked at
  };
  const std::vector<Case> cases{
      {"F3", "", [](frmMain& window) { Action(window, "&Open communication")->trigger(); },
       kSwitchCaptionConnecting},
      {"production test button 3", "ProductionTestMode=True\n",
       [](frmMain& window) {
         Action(window, "Production &test mode")->trigger();
         QTest::mouseClick(window.findChild<QPushButton*>("cmdFieldbusAddress1"), Qt::LeftButton);
       },
       nullptr},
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
    simulator.InjectFault({.kind = instrument_sim::FaultKind::kNoAnswer, .iTimes = 0});
    const auto uBoxesBefore = prompter->Shown().size();
    const std::uint64_t uBytesBefore = simulator.BytesFromHost();
    c.act(*window);
    simulator.WithSimulator([](instrument_sim::Simulator& all) { all.ClearFaults(); });

    EXPECT_TRUE(painted.bShownBefore("Trying to open communication", uBytesBefore)) << painted.All();
    if (c.sSwitchShown != nullptr) {
      EXPECT_TRUE(painted.bShownBefore(c.sSwitchShown, uBytesBefore)) << painted.All();
    }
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

}  // namespace
}  // namespace Mervane
