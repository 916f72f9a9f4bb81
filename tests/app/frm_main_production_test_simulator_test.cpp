// The production test panel of the program's main window over the real configuration engine
// against the simulated Modbus instrument: the button "3" opens the line, reads the instrument,
// changes its fieldbus address and closes the line again, also when a step fails.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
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
  // An instrument with a Modbus interface at address 17, or one as it comes without any.
  explicit ProductionTestSimulatorTest(bool bModbus = true) {
    ProgramSettings("[Program Settings]\nProductionTestMode=True\n");
    if (bModbus) SetValue("Fieldbus", std::string("Modbus"));
    SetValue("FieldbusAddress", std::int64_t{17});
  }

  // The window in production test mode.
  std::unique_ptr<frmMain> InTestMode() {
    auto window = Start();
    if (!window) return window;
    window->show();
    Action(*window, "Production &test mode")->trigger();
    return window;
  }
};

class NoFieldbusProductionTestSimulatorTest : public ProductionTestSimulatorTest {
 protected:
  NoFieldbusProductionTestSimulatorTest() : ProductionTestSimulatorTest(false) {}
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

// An address typed into the "Write" box is read as every number box reads it: one that is no whole
// number from 0 to 4095 is refused with that range before any line is opened, and the instrument
// keeps its address.
TEST_F(ProductionTestSimulatorTest, WriteRefusesAnAddressThatIsNoWholeNumberBeforeOpeningTheLine) {
  auto window = InTestMode();
  ASSERT_NE(window, nullptr);
  for (const char* sText : {"2.5", "1 7", "", "abc", "-3", "4096", "1e9"}) {
    SCOPED_TRACE(sText);
    const auto uBoxesBefore = BoxTexts().size();
    const int iOpenedBefore = line->iOpened();
    window->findChild<QLineEdit*>("txtCustomAddress")->setText(sText);
    QTest::mouseClick(window->findChild<QPushButton*>("cmdFieldbusAddressC"), Qt::LeftButton);
    EXPECT_EQ(std::get<std::int64_t>(Value("FieldbusAddress")), 17);
    EXPECT_EQ(line->iOpened(), iOpenedBefore);
    EXPECT_EQ(BoxTextsSince(uBoxesBefore),
              std::vector<std::string>{"Address must be a whole number from 0 to 4095."});
  }
  window->close();
}

// Every button refuses an instrument without a fieldbus as "Change fieldbus settings" does, after
// reading it, and writes nothing to it.
TEST_F(NoFieldbusProductionTestSimulatorTest, EveryButtonRefusesAnInstrumentWithoutAFieldbus) {
  const std::string sRefusal =
      "Fieldbus could not be determined for the connected instrument. The instrument may not have a "
      "fieldbus connection or it is older TALNET instrument.\r\nThe fieldbus address cannot be changed for "
      "the connected instrument.";
  auto window = InTestMode();
  ASSERT_NE(window, nullptr);
  for (const char* sButton : {"cmdFieldbusAddress1", "cmdFieldbusAddress2", "cmdFieldbusAddressC"}) {
    SCOPED_TRACE(sButton);
    const auto uBoxesBefore = BoxTexts().size();
    QTest::mouseClick(window->findChild<QPushButton*>(sButton), Qt::LeftButton);
    EXPECT_EQ(std::get<std::int64_t>(Value("FieldbusAddress")), 17);
    EXPECT_FALSE(line->bOpen()) << "closed again";
    EXPECT_EQ(BoxTextsSince(uBoxesBefore), std::vector<std::string>{sRefusal});
    EXPECT_FALSE(
        window->findChild<QLabel*>("staStatus")->text().toStdString().starts_with("The instrument holds"));
  }
  window->close();
}

}  // namespace
}  // namespace Mervane
