// The production test panel of the program's main window over the real configuration engine
// against the simulated Modbus instrument: the button "3" opens the line, reads the instrument,
// changes its fieldbus address and closes the line again, also when a step fails.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/owed/owed_fluidsets_file.h"
#include "tests/app/received_telegrams.h"
#include "tests/app/simulator_program_fixture.h"

namespace Mervane {
namespace {

using instrument_sim::FaultKind;
using testing::SimulatorProgramTest;

constexpr std::int32_t kFieldbusAddressNr = 199;
constexpr std::int32_t kIdentNrNr = 175;

class ProductionTestSimulatorTest : public SimulatorProgramTest {
 protected:
  // An instrument with an interface of that fieldbus at address 17, or one as it comes without any
  // (nullptr).
  explicit ProductionTestSimulatorTest(const char* sFieldbus = "Modbus") {
    ProgramSettings("[Program Settings]\nProductionTestMode=True\n");
    if (sFieldbus) SetValue("Fieldbus", std::string(sFieldbus));
    SetValue("FieldbusAddress", std::int64_t{17});
  }

  // How many writes of the fieldbus address the instrument received so far.
  std::size_t AddressWrites() {
    return std::ranges::count_if(
        testing::ReceivedTelegrams(Simulator()), [](const testing::Telegram& telegram) {
          return telegram.kind == instrument_sim::TelegramKind::kSend && telegram.lNr == kFieldbusAddressNr;
        });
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
  NoFieldbusProductionTestSimulatorTest() : ProductionTestSimulatorTest(nullptr) {}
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

// Another copy of the program is connected to the instrument: a test button, fixed or "Write", reads
// only its serial number, writes nothing into it, closes the line again and says that the other copy
// is connected, never which address the instrument holds.
TEST_F(ProductionTestSimulatorTest, AButtonWritesNothingIntoAnInstrumentAnotherCopyIsConnectedTo) {
  auto window = InTestMode();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(realEngine, nullptr);
  const std::filesystem::path record(realEngine->OwedFilePath(kSerialNr));
  std::optional<KVNFluidConfigDLL::InstrumentHold> otherCopy =
      KVNFluidConfigDLL::OwedFluidsetsFile(record.parent_path().string()).HoldInstrument(kSerialNr);
  ASSERT_TRUE(otherCopy.has_value());
  window->findChild<QLineEdit*>("txtCustomAddress")->setText("4");
  for (const char* sButton : {"cmdFieldbusAddress1", "cmdFieldbusAddressC"}) {
    SCOPED_TRACE(sButton);
    Simulator().WithSimulator([](instrument_sim::Simulator& simulator) { simulator.ClearReceivedFrames(); });
    const auto uBoxesBefore = BoxTexts().size();
    QTest::mouseClick(window->findChild<QPushButton*>(sButton), Qt::LeftButton);
    for (const testing::Telegram& telegram : testing::ReceivedTelegrams(Simulator()))
      EXPECT_NE(telegram.kind, instrument_sim::TelegramKind::kSend) << "parameter " << telegram.lNr;
    EXPECT_EQ(std::get<std::int64_t>(Value("FieldbusAddress")), 17);
    const std::vector<std::string> asBoxes = BoxTextsSince(uBoxesBefore);
    ASSERT_EQ(asBoxes.size(), 1U);
    EXPECT_TRUE(asBoxes.front().starts_with(
        "Another copy of the program is connected to the instrument with serial number SIM00003"))
        << asBoxes.front();
    const std::string sStatus = window->findChild<QLabel*>("staStatus")->text().toStdString();
    EXPECT_EQ(sStatus.find("The instrument holds fieldbus address"), std::string::npos) << sStatus;
    EXPECT_FALSE(line->bOpen()) << "closed again";
  }
  window->close();
}

// "DEMO" marks the demonstration data and goes with them, whichever way the user leaves them: it
// does not come back under the line of the instrument production test mode read afterwards, and
// that mode names no instrument before a test button reads one.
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
    EXPECT_EQ(window->findChild<QLabel*>("lblInstrInfo")->text().toStdString(), "")
        << "the demonstration instrument is on no line";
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

// What the panel takes on one fieldbus: the "Write" box's one refusal that names its range, the
// texts it refuses and a text it writes, with the address that then holds; and why the second fixed
// button, "126", is not offered once a button has read the instrument ("" where it is).
struct WriteBoxCase {
  const char* sFieldbus;
  const char* sRefusal;
  std::vector<const char*> asRefused;
  const char* sTaken;
  std::int64_t lTaken;
  const char* sSecondNotOffered;
};

void PrintTo(const WriteBoxCase& c, std::ostream* out) { *out << c.sFieldbus; }

class ProductionTestWriteSimulatorTest : public ProductionTestSimulatorTest,
                                         public ::testing::WithParamInterface<WriteBoxCase> {
 protected:
  ProductionTestWriteSimulatorTest() : ProductionTestSimulatorTest(GetParam().sFieldbus) {}
};

// The range a typed address must lie in is the instrument's: every text the box refuses, whether no
// whole number in digits or a number outside the range, is refused with that one range after the
// instrument is read, nothing is written to it and the line is closed again; the refusal's line
// stands until the box holds an address in that range. A whole number within it is written.
TEST_P(ProductionTestWriteSimulatorTest, EveryRefusalNamesTheInstrumentsRangeAndWritesNothing) {
  const WriteBoxCase& param = GetParam();
  auto window = InTestMode();
  ASSERT_NE(window, nullptr);
  auto* box = window->findChild<QLineEdit*>("txtCustomAddress");
  auto* status = window->findChild<QLabel*>("staStatus");
  for (const char* sText : param.asRefused) {
    SCOPED_TRACE(std::string("\"") + sText + "\"");
    const auto uBoxesBefore = BoxTexts().size();
    const std::size_t uWritesBefore = AddressWrites();
    box->setText(sText);
    QTest::mouseClick(window->findChild<QPushButton*>("cmdFieldbusAddressC"), Qt::LeftButton);
    EXPECT_EQ(BoxTextsSince(uBoxesBefore), std::vector<std::string>{param.sRefusal});
    EXPECT_EQ(status->text().toStdString(), param.sRefusal);
    EXPECT_EQ(AddressWrites(), uWritesBefore);
    EXPECT_EQ(std::get<std::int64_t>(Value("FieldbusAddress")), 17);
    EXPECT_FALSE(line->bOpen()) << "closed again";
    box->setText("1e1");
    EXPECT_EQ(status->text().toStdString(), param.sRefusal) << "no address in the range yet";
    box->setText(param.sTaken);
    EXPECT_EQ(status->text().toStdString(), "Ready");
  }
  const auto uBoxesBefore = BoxTexts().size();
  QTest::mouseClick(window->findChild<QPushButton*>("cmdFieldbusAddressC"), Qt::LeftButton);
  EXPECT_EQ(BoxTextsSince(uBoxesBefore), std::vector<std::string>{});
  EXPECT_EQ(std::get<std::int64_t>(Value("FieldbusAddress")), param.lTaken);
  EXPECT_EQ(status->text().toStdString(),
            "The instrument holds fieldbus address " + std::to_string(param.lTaken) + " (read back).");
  window->close();
}

// A fixed address button is offered only where the fieldbus of the instrument read takes its
// address: beyond a DeviceNet instrument's MAC-IDs "126" is no longer offered and says why before it
// is pressed, so it is never pressed only to be refused; a Modbus instrument takes it.
TEST_P(ProductionTestWriteSimulatorTest, AFixedAddressIsOfferedOnlyWhereTheFieldbusTakesIt) {
  const WriteBoxCase& param = GetParam();
  auto window = InTestMode();
  ASSERT_NE(window, nullptr);
  auto* second = window->findChild<QPushButton*>("cmdFieldbusAddress2");
  EXPECT_TRUE(second->isEnabled()) << "no instrument read yet";
  QTest::mouseClick(window->findChild<QPushButton*>("cmdFieldbusAddress1"), Qt::LeftButton);
  ASSERT_EQ(std::get<std::int64_t>(Value("FieldbusAddress")), 3);
  EXPECT_EQ(second->isEnabled(), *param.sSecondNotOffered == '\0');
  EXPECT_EQ(second->toolTip().toStdString(), param.sSecondNotOffered);
  EXPECT_TRUE(window->findChild<QPushButton*>("cmdFieldbusAddress1")->isEnabled());
  const auto uBoxesBefore = BoxTexts().size();
  QTest::mouseClick(second, Qt::LeftButton);
  EXPECT_EQ(BoxTextsSince(uBoxesBefore), std::vector<std::string>{});
  EXPECT_EQ(std::get<std::int64_t>(Value("FieldbusAddress")), *param.sSecondNotOffered ? 3 : 126);
  window->close();
}

INSTANTIATE_TEST_SUITE_P(
    EachFieldbus, ProductionTestWriteSimulatorTest,
    ::testing::Values(WriteBoxCase{"Modbus",
                                   "Address must be a whole number from 1 to 247.",
                                   {"abc", "", "2.5", "1 7", "-3", "0", "248", "1e3", "1e1", "1d1", ".5e1",
                                    "17.0", "+5", "4096", "99999999999"},
                                   " 247 ",
                                   247,
                                   ""},
                      WriteBoxCase{
                          "DeviceNet",
                          "MAC-ID must be a whole number from 0 to 63.",
                          {"abc", "", "2.5", "1 7", "-3", "64", "248", "1e3", "1e1", "1d1", ".5e1", "17.0",
                           "+5", "4096", "99999999999"},
                          "0",
                          0,
                          "The instrument read last (DeviceNet) takes no address 126: MAC-ID must be "
                          "a whole number from 0 to 63."}),
    [](const ::testing::TestParamInfo<WriteBoxCase>& info) { return std::string(info.param.sFieldbus); });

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
