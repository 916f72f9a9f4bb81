// The driver through the interface card: a simulated card device in front of the instrument
// simulator, reached by the device path the settings give its device name.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "bus/driver/codes.h"
#include "bus/driver/driver.h"
#include "bus/driver/talnet32.h"
#include "tests/bus/driver/await_limit.h"
#include "tests/bus/driver/simulated_card.h"

namespace talnet32 {
namespace {

using instrument_sim::ParameterValue;
using testing::SimulatedCard;

constexpr const char* kCardPath = "/dev/talnet-simulated";
constexpr std::uint8_t kInstrument = 3;
constexpr std::uint8_t kSecondInstrument = 4;
// ControlMode: process 1, parameter 4, a char.
constexpr std::uint8_t kProcess = 1;
constexpr std::uint8_t kControlMode = 4;

CardDeviceMap CardAt(const char* path) {
  CardDeviceMap cards;
  cards.Set("TalnetDev1", path);
  return cards;
}

bool IsOpeningStep(CardControl code) {
  return code != CardControl::kQueryBusy && code != CardControl::kWriteTelegram &&
         code != CardControl::kReadAnswer;
}

class DriverCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    id = driver.OpenDLL();
    ASSERT_GT(id, 0);
    driver.ConfigureChaining(true, true);
  }

  // Polls as a client does until the message is answered: its status.
  int AwaitStatus(std::uint8_t node, std::uint8_t parameter) {
    const Address at{static_cast<std::uint16_t>(id), 0, node, kProcess, parameter, 0};
    const auto deadline = std::chrono::steady_clock::now() + testing::kAwaitLimit;
    while (std::chrono::steady_clock::now() < deadline) {
      std::uint8_t status = 0;
      std::int16_t messageId = 0;
      if (driver.GetStatus(at, status, messageId) == kSuccess) return status;
      ReceivedMessage received;
      driver.CheckReceivedMsg(static_cast<std::uint16_t>(id), received);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
  }

  Address To(std::uint8_t node, std::uint8_t parameter, std::int16_t messageId) const {
    return Address{static_cast<std::uint16_t>(id), 0, node, kProcess, parameter, messageId};
  }

  SimulatedCard card{kCardPath, instrument_sim::SimulatorConfig{kInstrument, {kSecondInstrument}, 5}};
  SteadyClock clock;
  Driver driver{clock, ComPortMap{}, CardAt(kCardPath), card.Opener()};
  std::int16_t id = 0;
};

TEST_F(DriverCardTest, OpeningLoadsTheCardTakesTheFirstFreeNodeAndNumbersEveryTelegram) {
  ASSERT_EQ(driver.OpenCommunication("TalnetDev1"), kSuccess);
  EXPECT_TRUE(driver.IsCommunicationOpen());
  EXPECT_EQ(driver.InterfaceType(), "TalnetDev1");

  // Opened on node 0, the free-node search found node 1, and the card was opened again on it.
  std::vector<CardControl> steps;
  for (CardControl code : card.Controls())
    if (IsOpeningStep(code)) steps.push_back(code);
  const std::vector<CardControl> opening{CardControl::kPrepare, CardControl::kStart, CardControl::kSetState,
                                         CardControl::kLoadConfiguration, CardControl::kFinishOpening};
  std::vector<CardControl> expected = opening;
  expected.push_back(CardControl::kSetState);  // closed for the new configuration
  expected.insert(expected.end(), opening.begin(), opening.end());
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(card.LoadedConfiguration(), (NetworkConfiguration::Bytes{1, 127, 2, 125, 3, 6, 5}));
  std::string deviceName;
  EXPECT_EQ(driver.GetVornConfig(deviceName)[NetworkConfiguration::kOwnNode], 1);

  // Sequence numbers start at 2 and go up by one over both openings; the simulator saw each
  // telegram under its number and answered under it, or nothing would have been taken.
  const auto written = card.WrittenTelegrams();
  ASSERT_GE(written.size(), 4u);
  for (std::size_t i = 0; i < written.size(); ++i) EXPECT_EQ(written[i].sequence, i + 2) << i;
  EXPECT_EQ(written.front().node, 0) << "the card's buffers, asked on its own node before it has one";
  const auto frames = card.WithSimulator([](auto& simulator) { return simulator.ReceivedFrames(); });
  ASSERT_FALSE(frames.empty());
  for (const auto& frame : frames)
    EXPECT_TRUE(std::any_of(written.begin(), written.end(),
                            [&](const auto& telegram) {
                              return telegram.node == frame.bytNode && telegram.sequence == frame.bytSeq;
                            }))
        << "frame to node " << int(frame.bytNode) << " numbered " << int(frame.bytSeq);
  EXPECT_EQ(frames.front().bytNode, 1) << "the search asks node 1 first";
  EXPECT_EQ(frames.back().bytNode, kInstrument) << "the node above the interface's own is asked last";

  EXPECT_EQ(driver.CloseCommunication(), kSuccess);
  EXPECT_FALSE(driver.IsCommunicationOpen());
  EXPECT_EQ(card.Controls().back(), CardControl::kSetState);
}

TEST_F(DriverCardTest, ReadsAndWritesAnInstrumentThroughTheCard) {
  ASSERT_EQ(driver.OpenCommunication("TalnetDev1"), kSuccess);
  card.WithSimulator([](auto& simulator) {
    simulator.Node(kInstrument).SetValue("ControlMode", ParameterValue{std::int64_t{9}});
  });

  ASSERT_EQ(driver.QueueRead(To(kInstrument, kControlMode, 11), ParameterType::kChar), kSuccess);
  ASSERT_EQ(AwaitStatus(kInstrument, kControlMode), kSuccess);
  std::int32_t value = 0;
  std::int16_t messageId = 0;
  ASSERT_EQ(driver.GetValue(To(kInstrument, kControlMode, 0), value, messageId), kSuccess);
  EXPECT_EQ(value, 9);
  EXPECT_EQ(messageId, 11);
  EXPECT_TRUE(driver.RemoveMsg(To(kInstrument, kControlMode, 0)));

  ASSERT_EQ(driver.QueueWrite(To(kInstrument, kControlMode, 12), ParameterType::kChar, 4), kSuccess);
  ASSERT_EQ(AwaitStatus(kInstrument, kControlMode), kSuccess);
  EXPECT_EQ(
      card.WithSimulator([](auto& simulator) { return simulator.Node(kInstrument).GetValue("ControlMode"); }),
      ParameterValue{std::int64_t{4}});
  EXPECT_TRUE(driver.RemoveMsg(To(kInstrument, kControlMode, 0)));
}

TEST_F(DriverCardTest, PresentCardIsListedAndBusyWhileOpen) {
  const InterfaceEntry free{false, "PC_ISA: \tTalnetDev1"};
  auto entries = driver.InterfaceList();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, free.name);
  EXPECT_FALSE(entries[0].busy);
  EXPECT_EQ(driver.CheckPCISA(), 1);

  ASSERT_EQ(driver.OpenCommunication("TalnetDev1"), kSuccess);
  entries = driver.InterfaceList();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0].busy);
  EXPECT_EQ(driver.CheckPCISA(), 1);
}

// As on a machine without the card: no device path for its name.
TEST(DriverWithoutCard, CardIsNotOpenedListedOrReported) {
  SteadyClock clock;
  int opens = 0;
  Driver driver{clock, ComPortMap{}, CardDeviceMap{}, [&](const std::string&) {
                  ++opens;
                  return CardDeviceOpening{};
                }};
  driver.OpenDLL();
  EXPECT_EQ(driver.OpenCommunication("TalnetDev1"), kCardNotOpened);
  EXPECT_FALSE(driver.IsCommunicationOpen());
  EXPECT_EQ(driver.TakeError(), kNotOpen);
  EXPECT_TRUE(driver.InterfaceList().empty());
  EXPECT_EQ(driver.CheckPCISA(), 0);
  EXPECT_EQ(opens, 0) << "no device is looked for without a path";
  EXPECT_EQ(driver.QueueRead(Address{1, 0, kInstrument, kProcess, kControlMode, 1}, ParameterType::kChar),
            kNotOpen);

  // The library itself, with settings that name no card device.
  EXPECT_EQ(CheckPCISA(), 0);
}

}  // namespace
}  // namespace talnet32
