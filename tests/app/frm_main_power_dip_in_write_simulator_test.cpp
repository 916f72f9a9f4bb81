// The user's write of a fluidset's capacity from the editor over the paced line (150 ms turnaround),
// the window's poll off, the instrument held in its safe state, and its power dipping right after the
// write's last write of "InitReset": the instrument boots while the program returns to the fluidset
// it measured with, answering the program's read of "InitReset" 73, and has booted before the
// program writes the fluid number. Nothing else is connected: the program does not ask about another
// program, leaves no 73 of its own behind, and the window shows the fluidset the instrument measures
// with; the user is told what the program found and what the write wrote. Judged by the simulator's
// words, the boxes shown and the window's list, at the write and at the next connection.
#include <gtest/gtest.h>

#include <QTableWidget>
#include <chrono>
#include <cstdint>
#include <string>
#include <variant>

#include "app/frm_fluidset_editor.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/editor_opening.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/received_telegrams.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {
// Its own names: the simulator tests are compiled together.
namespace power_dip_in_write {

using instrument_sim::FaultKind;
using instrument_sim::TelegramKind;
using testing::kCustomerSlot;
using testing::kInitResetNr;

constexpr std::chrono::milliseconds kTurnaround{150};
// The boot outlasts the read of "InitReset" that follows the dip, whose answer is late enough for the
// boot to be over when the fluid number is written; both well within the driver's time-out.
constexpr std::chrono::milliseconds kBoot{350};
constexpr std::chrono::milliseconds kLate{250};
// The "InitReset" transfers from the OK on: the read of what the fluidset holds before the write, made
// fluidset by fluidset under 64 and closed with 0, then the write: the check, the activation, the
// capacity unit types and the writer's own sequence, whose write back of 0 is the dip's; then the
// read of the return to fluidset 1.
constexpr int kZerosBeforeTheDip = 8;
constexpr int kReadsBeforeTheReturn = 18;
constexpr const char* kAnother = "nother program";

class PowerDipInWriteTest : public testing::DefaultSimulatorTest {
 protected:
  PowerDipInWriteTest()
      : DefaultSimulatorTest(instrument_sim::Role::kGasController, instrument_sim::Fieldbus::kNone,
                             kTurnaround) {}

  std::int64_t Held(const char* sName) { return std::get<std::int64_t>(simulator.GetValue(kNode, sName)); }
  std::string Sent() {
    std::string sSent;
    for (const auto& telegram : testing::ReceivedTelegrams(simulator)) {
      sSent += (telegram.kind == TelegramKind::kSend ? "write " : "read ") + std::to_string(telegram.lNr);
      if (telegram.kind == TelegramKind::kSend && !telegram.abyValue.empty())
        sSent += " " + std::to_string(telegram.abyValue.front());
      sSent += "\n";
    }
    return sSent;
  }
};

TEST_F(PowerDipInWriteTest, OnlyThePowerDippedAndTheWindowShowsWhatTheInstrumentMeasuresWith) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  ASSERT_TRUE(frmMainProbe::bSafeState(*window));
  ASSERT_EQ(Held("FluidNr"), 0);

  const std::size_t uBoxesBefore = BoxTexts().size();
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        frmEditFluidsetProbe probe(form);
        QLineEdit* box = probe.Box("txtCapacity");
        box->setText("1.3");
        QTest::keyClick(box, Qt::Key_Return);
        simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearReceivedFrames(); });
        simulator.InjectFault({.kind = FaultKind::kPowerDip,
                               .iAfter = kZerosBeforeTheDip,
                               .lParameter = kInitResetNr,
                               .bootTime = kBoot,
                               .telegramKind = TelegramKind::kSend,
                               .abyWrittenValue = instrument_sim::Bytes{0}});
        simulator.InjectFault({.kind = FaultKind::kLateAnswer,
                               .iAfter = kReadsBeforeTheReturn,
                               .lParameter = kInitResetNr,
                               .delay = kLate,
                               .telegramKind = TelegramKind::kRequest});
        probe.PressOk();
      },
      [this] { return BoxTextsJoined(); });
  simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearFaults(); });
  std::string sShown;
  for (const std::string& sBox : BoxTextsSince(uBoxesBefore)) sShown += sBox + "\n";
  sShown += "\nsent:\n" + Sent();

  EXPECT_EQ(sShown.find(kAnother), std::string::npos) << sShown;
  EXPECT_EQ(sShown.find("did not leave it so"), std::string::npos) << sShown;
  EXPECT_EQ(sShown.find("cannot be activated"), std::string::npos) << sShown;
  EXPECT_NE(sShown.find("out of its safe state"), std::string::npos) << "told what it found\n" << sShown;
  EXPECT_NE(
      sShown.find("wrote nothing more until the instrument had booted and was back in its safe state, and "
                  "then wrote the capacity of fluidset 2 again from the start."),
      std::string::npos)
      << "told what the write wrote before and after\n"
      << sShown;
  EXPECT_EQ(Held("InitReset"), 0) << sShown;
  EXPECT_EQ(Held("ControlMode"), 4) << sShown;
  EXPECT_EQ(Held("ValveOut"), 0) << sShown;
  EXPECT_TRUE(frmMainProbe::bSafeState(*window));
  const std::int64_t lMeasuresWith = Held("FluidNr");
  EXPECT_EQ(lMeasuresWith, 0) << "the fluidset active before is active again\n" << sShown;
  EXPECT_TRUE(Grid(*window).item(static_cast<int>(lMeasuresWith), 1)->font().bold())
      << "the window shows the fluidset the instrument measures with\n"
      << sShown;
  EXPECT_NEAR(std::get<double>(simulator.GetValue(kNode, "Capacity", {kCustomerSlot, -1})), 1.3, 1e-6)
      << sShown;

  // The next connection finds nothing held open and nothing owed.
  SwitchOff(*window);
  const std::size_t uBoxesAtConnect = BoxTexts().size();
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  for (const std::string& sBox : BoxTextsSince(uBoxesAtConnect))
    EXPECT_EQ(sBox.find("InitReset"), std::string::npos) << sBox;
  SwitchOff(*window);
  window->close();
}

}  // namespace power_dip_in_write
}  // namespace
}  // namespace Mervane
