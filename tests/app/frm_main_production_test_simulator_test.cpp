// The production test panel of the program's main window over the real configuration engine
// against the simulated Modbus instrument: the button "3" opens the line, reads the instrument,
// changes its fieldbus address and closes the line again, also when a step fails.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/simulator_program_fixture.h"

namespace Mervane {
namespace {

using instrument_sim::FaultKind;
using testing::SimulatorProgramTest;

constexpr std::int32_t kFieldbusAddressNr = 199;
constexpr std::int32_t kIdentNrNr = 175;

class ProductionTestSimulatorTest : public SimulatorProgramTest {
 protected:
  ProductionTestSimulatorTest() {
    ProgramSettings("[Program Settings]\nProductionTestMode=True\n");
    SetValue("Fieldbus", std::string("Modbus"));
    SetValue("FieldbusAddress", std::int64_t{17});
  }
};

// A change that went through says in the status bar what the instrument holds now, as read back.
TEST_F(ProductionTestSimulatorTest, ButtonThreeChangesTheModbusAddressAndClosesTheLineAlsoWhenAStepFails) {
  struct Case {
    const char* sWhat;
    std::optional<instrument_sim::Fault> fault;
    std::int64_t lAddressAfter;
    std::string sBoxStart;  // empty: no box
  };
  const std::vector<Case> cases{
      {"changed", std::nullopt, 3, ""},
      {"the new address refused",
       instrument_sim::Fault{.kind = FaultKind::kErrorStatus,
                             .iTimes = 0,
                             .lParameter = kFieldbusAddressNr,
                             .bytStatus = 6,
                             .telegramKind = instrument_sim::TelegramKind::kSend},
       17, "Unable to change instrument fieldbus address. Possibly the instrument has rotary switches"},
      {"the identity number unread",
       instrument_sim::Fault{.kind = FaultKind::kErrorStatus,
                             .iTimes = 0,
                             .lParameter = kIdentNrNr,
                             .bytStatus = 6,
                             .telegramKind = instrument_sim::TelegramKind::kRequest},
       17, "An error occured (of course unexpectedly)."},
  };
  auto window = Start();
  ASSERT_NE(window, nullptr);
  window->show();
  Action(*window, "Production &test mode")->trigger();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    SetValue("FieldbusAddress", std::int64_t{17});
    if (c.fault) InjectFault(*c.fault);
    const auto uBoxesBefore = BoxTexts().size();
    const int iOpenedBefore = line->iOpened();
    QTest::mouseClick(window->findChild<QPushButton*>("cmdFieldbusAddress1"), Qt::LeftButton);
    ClearFaults();
    EXPECT_EQ(std::get<std::int64_t>(Value("FieldbusAddress")), c.lAddressAfter);
    EXPECT_EQ(line->iOpened(), iOpenedBefore + 1);
    EXPECT_FALSE(line->bOpen()) << "closed again";
    EXPECT_FALSE(frmMainProbe::bConnected(*window));
    const auto asBoxes = BoxTexts();
    if (c.sBoxStart.empty()) {
      EXPECT_EQ(asBoxes.size(), uBoxesBefore);
      EXPECT_EQ(window->findChild<QLabel*>("staStatus")->text().toStdString(),
                "The instrument holds fieldbus address 3 (read back).");
    } else {
      ASSERT_EQ(asBoxes.size(), uBoxesBefore + 1);
      EXPECT_EQ(asBoxes.back().substr(0, c.sBoxStart.size()), c.sBoxStart);
    }
    EXPECT_TRUE(Action(*window, "Production &test mode")->isEnabled());
  }
  window->close();
}

// "DEMO" marks the demonstration data and goes with them, whichever way the user leaves them: it
// does not come back under the line of the instrument production test mode read afterwards.
TEST_F(ProductionTestSimulatorTest, TheDemonstrationMarkGoesWhenTheDemonstrationDataAreLeft) {
  const std::pair<const char*, std::function<void(frmMain&)>> leaves[] = {
      {"the switch", [](frmMain& window) { Switch(window).setChecked(false); }},
      {"Close communication", [](frmMain& window) { Action(window, "&Close communication")->trigger(); }},
  };
  for (const auto& [sWay, leave] : leaves) {
    SCOPED_TRACE(sWay);
    auto window = Start(true);
    ASSERT_NE(window, nullptr);
    window->show();
    ASSERT_TRUE(frmMainProbe::bDemo(*window));
    auto* demo = window->findChild<QLabel*>("lblDemo");
    ASSERT_TRUE(demo->isVisible());
    leave(*window);
    ASSERT_FALSE(frmMainProbe::bConnected(*window));
    EXPECT_FALSE(demo->isVisible()) << "left";

    QAction* testMode = Action(*window, "Production &test mode");
    testMode->trigger();
    QTest::mouseClick(window->findChild<QPushButton*>("cmdFieldbusAddress1"), Qt::LeftButton);
    EXPECT_EQ(std::get<std::int64_t>(Value("FieldbusAddress")), 3);
    testMode->trigger();
    const std::string sLine = window->findChild<QLabel*>("lblInstrInfo")->text().toStdString();
    EXPECT_NE(sLine.find(kSerialNr), std::string::npos) << sLine;
    EXPECT_FALSE(demo->isVisible()) << "under " << sLine;
    window->close();
    SetValue("FieldbusAddress", std::int64_t{17});
  }
}

}  // namespace
}  // namespace Mervane
