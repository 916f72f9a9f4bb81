// The instrument held in its safe state whose power dips where the connection check sees no trace of
// it: inside the user's activation, after the program's own writes, or before a poll, its boot over.
// The program reads the controller itself, puts it back into its safe state and tells the user; where
// the instrument does not take it back, the user is told that its controller may be running, and the
// window no longer holds it: it does not offer, at the switch-off, to give back a mode the controller
// may run in already. Judged by the simulator's words and the boxes shown.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

#include "automation/bindings.h"
#include "config/booting_wait.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/received_telegrams.h"
#include "tests/app/simulator_test_names.h"
#include "tests/tools/instrument-sim/instrument_time_clock.h"

namespace Mervane {
namespace {
// Its own names: the simulator tests are compiled together.
namespace power_dip {

using testing::kFluidNrNr;

constexpr std::int32_t kAirSlot = 1;
constexpr std::int32_t kControlModeNr = 12;
constexpr const char* kPutBack = "The instrument was found out of its safe state, as after a power dip";
constexpr const char* kMayRun = "its controller may be running";

enum class DipAt {
  // Right after the host's fluid number write of the user's activation.
  kActivationsFluidNr,
  // Before the poll, its boot over by then.
  kBeforeThePoll,
};

struct PowerDipCase {
  const char* sName;
  DipAt at;
  // The instrument ignores writes of its control mode: it cannot be put back.
  bool bRefused;
};
void PrintTo(const PowerDipCase& c, std::ostream* os) { *os << c.sName; }

const PowerDipCase kCases[] = {
    {"InsideTheActivation", DipAt::kActivationsFluidNr, false},
    {"BootOverBeforeThePoll", DipAt::kBeforeThePoll, false},
    {"InsideTheActivationNotPutBack", DipAt::kActivationsFluidNr, true},
    {"BootOverBeforeThePollNotPutBack", DipAt::kBeforeThePoll, true},
};

class PowerDipWhileHeldTest : public testing::DefaultSimulatorTest,
                              public ::testing::WithParamInterface<PowerDipCase> {
 protected:
  std::int64_t Held(const char* sName) { return std::get<std::int64_t>(simulator.GetValue(kNode, sName)); }
  void Activate(frmMain& window) {
    QTableWidget& grid = Grid(window);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualItemRect(grid.item(kAirSlot, 1)).center());
    window.findChild<QPushButton*>("cmdActivate")->click();
  }
};

TEST_P(PowerDipWhileHeldTest, TheWindowTellsAndHoldsOnlyWhatTheEngineHolds) {
  const PowerDipCase& c = GetParam();
  ProgramSettings("[Program Settings]\nPollInstrument=True\n");
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  ASSERT_TRUE(frmMainProbe::bSafeState(*window));
  const std::size_t uBoxesBefore = BoxTexts().size();
  if (c.bRefused) {
    simulator.InjectFault(
        {.kind = instrument_sim::FaultKind::kIgnoredWrite, .iTimes = 0, .lParameter = kControlModeNr});
  }
  if (c.at == DipAt::kActivationsFluidNr) {
    simulator.InjectFault({.kind = instrument_sim::FaultKind::kPowerDip,
                           .lParameter = kFluidNrNr,
                           .bootTime = std::chrono::seconds(3),
                           .telegramKind = instrument_sim::TelegramKind::kSend});
    Activate(*window);
  } else {
    const auto clock = std::make_shared<instrument_sim::testing::InstrumentTimeClock>(simulator);
    const automation::ScopedBinding<automation::Clock> clockBinding(clock);
    simulator.WithSimulator(
        [](instrument_sim::Simulator& s) { s.Node(kNode).PowerUpAgain(std::chrono::seconds(2)); });
    clock->SleepFor(KVNFluidConfigDLL::kBootingWait);
    frmMainProbe::TimerTick(*window);
  }
  std::string sShown;
  for (const std::string& sBox : BoxTextsSince(uBoxesBefore)) sShown += sBox + "\n";
  if (!c.bRefused) {
    EXPECT_NE(sShown.find(kPutBack), std::string::npos) << sShown;
    EXPECT_EQ(Held("ControlMode"), 4) << sShown;
    EXPECT_EQ(Held("ValveOut"), 0) << sShown;
    EXPECT_TRUE(frmMainProbe::bSafeState(*window));
  } else {
    EXPECT_NE(sShown.find(kMayRun), std::string::npos) << sShown;
    EXPECT_NE(Held("ControlMode"), 4) << sShown;
    EXPECT_FALSE(frmMainProbe::bSafeState(*window)) << "the window holds what the engine no longer holds";
  }
  simulator.WithSimulator([](instrument_sim::Simulator& s) {
    s.ClearFaults();
    s.ClearReceivedFrames();
  });
  const std::size_t uBoxesAtSwitchOff = BoxTexts().size();
  SwitchOff(*window);
  std::string sAtSwitchOff;
  for (const std::string& sBox : BoxTextsSince(uBoxesAtSwitchOff)) sAtSwitchOff += sBox + "\n";
  // The controller given back its mode where held; where it may run already, no mode is written and
  // nothing says that it stays disabled.
  bool bModeGivenBack = false;
  for (const auto& telegram : testing::ReceivedTelegrams(simulator))
    bModeGivenBack |= telegram.kind == instrument_sim::TelegramKind::kSend && telegram.lNr == kControlModeNr;
  EXPECT_EQ(bModeGivenBack, !c.bRefused) << sAtSwitchOff;
  EXPECT_EQ(sAtSwitchOff.find("stays disabled"), std::string::npos) << sAtSwitchOff;
  window->close();
}

INSTANTIATE_TEST_SUITE_P(EveryDip, PowerDipWhileHeldTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.sName); });

// The connect's reads of the fluidsets meet a power dip right after their first activation. Where the
// instrument takes its safe state back, the connection stands, held; where it does not, the engine no
// longer holds it and the connect fails: the window, which asks the engine after every call, neither
// offers the controller its mode as if it idled nor says it stays disabled, and tells that it may run.
struct ConnectDipCase {
  const char* sName;
  bool bRefused;
};
void PrintTo(const ConnectDipCase& c, std::ostream* os) { *os << c.sName; }

const ConnectDipCase kConnectDipCases[] = {{"PutBack", false}, {"NotPutBack", true}};

class PowerDipAtConnectTest : public testing::DefaultSimulatorTest,
                              public ::testing::WithParamInterface<ConnectDipCase> {
 protected:
  std::int64_t Held(const char* sName) { return std::get<std::int64_t>(simulator.GetValue(kNode, sName)); }
};

TEST_P(PowerDipAtConnectTest, TheWindowFollowsTheEnginesHold) {
  const ConnectDipCase& c = GetParam();
  auto window = Start();
  ASSERT_NE(window, nullptr);
  simulator.InjectFault({.kind = instrument_sim::FaultKind::kPowerDip,
                         .lParameter = kFluidNrNr,
                         .bootTime = std::chrono::seconds(3),
                         .telegramKind = instrument_sim::TelegramKind::kSend});
  // The entry's own write of the idle mode is taken; every later one is not.
  if (c.bRefused) {
    simulator.InjectFault({.kind = instrument_sim::FaultKind::kIgnoredWrite,
                           .iTimes = 0,
                           .iAfter = 1,
                           .lParameter = kControlModeNr,
                           .telegramKind = instrument_sim::TelegramKind::kSend});
  }
  SwitchOn(*window);
  std::string sShown = BoxTextsJoined();
  for (const AdvPrompt& prompt : advPrompter->Shown()) sShown += prompt.sText + "\n";
  EXPECT_EQ(frmMainProbe::bConnected(*window), !c.bRefused) << sShown;
  EXPECT_EQ(frmMainProbe::bSafeState(*window), !c.bRefused) << sShown;
  EXPECT_EQ(sShown.find("will return to its original controlling mode"), std::string::npos) << sShown;
  EXPECT_EQ(sShown.find("stays disabled"), std::string::npos) << sShown;
  if (c.bRefused) {
    EXPECT_NE(sShown.find(kMayRun), std::string::npos) << sShown;
    EXPECT_NE(Held("ControlMode"), 4) << sShown;
  } else {
    EXPECT_NE(sShown.find(kPutBack), std::string::npos) << sShown;
    EXPECT_EQ(Held("ControlMode"), 4) << sShown;
    EXPECT_EQ(Held("ValveOut"), 0) << sShown;
  }
  simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearFaults(); });
  window->close();
}

INSTANTIATE_TEST_SUITE_P(EveryOutcome, PowerDipAtConnectTest, ::testing::ValuesIn(kConnectDipCases),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace power_dip
}  // namespace
}  // namespace Mervane
