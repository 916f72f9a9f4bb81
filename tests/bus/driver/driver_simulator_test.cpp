// The driver through its exports against the instrument simulator on a real pseudo-terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "bus/driver/codes.h"
#include "bus/driver/driver.h"
#include "bus/driver/talnet32.h"
#include "tools/instrument-sim/pty_simulator.h"

namespace talnet32 {
namespace {

using instrument_sim::Bytes;
using instrument_sim::ParameterValue;

constexpr std::uint8_t kConverter = 3;

class DriverSimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    simulator.Start();
    Driver::Instance().ports().Set("COM1", simulator.SlavePath());
    id = OpenDLL(0);
    ASSERT_GT(id, 0);
    ASSERT_EQ(ConfigureChaining(1, 1), 0);
  }
  void TearDown() override {
    CloseDLL(id);
    simulator.Stop();
  }

  // Polls as a client does until the answer of the parameter is in, at most five seconds.
  bool AwaitAnswer(std::uint8_t node, std::uint8_t process, std::uint8_t parameter) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      std::uint8_t status = 0;
      std::int16_t messageId = 0;
      if (GetStatus(id, node, process, parameter, &status, &messageId) == kSuccess) return true;
      std::uint8_t n, p, q, kind, type;
      CheckReceivedMsg(id, &n, &p, &q, &kind, &type, &messageId);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  std::vector<Bytes> SentTelegrams() {
    std::vector<Bytes> telegrams;
    for (const auto& frame : simulator.ReceivedFrames()) telegrams.push_back(frame.abyTelegram);
    return telegrams;
  }

  instrument_sim::PtySimulator simulator;
  std::int16_t id = 0;
};

TEST_F(DriverSimulatorTest, OpeningRunsTheHostConfigurationAndLearnsTheOwnNode) {
  ASSERT_EQ(OpenCommunication("COM1"), kSuccess);
  EXPECT_EQ(GetCommunication(), 1);
  std::uint8_t bytes[7];
  char device[25];
  GetVornConfig(&bytes[0], &bytes[1], &bytes[2], &bytes[3], &bytes[4], &bytes[5], &bytes[6], device);
  EXPECT_EQ(bytes[0], kConverter);
  const auto telegrams = SentTelegrams();
  ASSERT_FALSE(telegrams.empty());
  EXPECT_EQ(simulator.ReceivedFrames().front().bytNode, 128) << "the converter is asked first";
  EXPECT_EQ(CloseCommunication(), kSuccess);
  EXPECT_EQ(GetCommunication(), 0);
  EXPECT_EQ(simulator.WithSimulator([](auto& s) { return s.Converter().CloseCount(); }), 1);
}

TEST_F(DriverSimulatorTest, WritesAndReadsEveryType) {
  ASSERT_EQ(OpenCommunication("COM1"), kSuccess);
  simulator.ReceivedFrames();
  simulator.WithSimulator([](auto& s) {
    s.ClearReceivedFrames();
    return 0;
  });

  ASSERT_EQ(WriteChar(id, 0, kConverter, 1, 4, 4, 11), kSuccess);
  ASSERT_TRUE(AwaitAnswer(kConverter, 1, 4));
  std::uint8_t status = 0xFF;
  std::int16_t messageId = 0;
  ASSERT_EQ(GetStatus(id, kConverter, 1, 4, &status, &messageId), kSuccess);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(messageId, 11);
  EXPECT_EQ(RemoveMsg(id, kConverter, 1, 4), 1);
  EXPECT_EQ(simulator.GetValue(kConverter, "ControlMode"), ParameterValue{std::int64_t{4}});
  EXPECT_EQ(SentTelegrams().back(), (Bytes{0x01, 0x01, 0x04, 0x04}));

  ASSERT_EQ(WriteInt(id, 0, kConverter, 1, 1, 40000 - 65536, 12), kSuccess);
  ASSERT_TRUE(AwaitAnswer(kConverter, 1, 1));
  RemoveMsg(id, kConverter, 1, 1);
  EXPECT_EQ(SentTelegrams().back(), (Bytes{0x01, 0x01, 0x21, 0x9C, 0x40}));

  simulator.SetValue(kConverter, "Capacity", 250.0);
  ASSERT_EQ(ReadFloat(id, 0, kConverter, 1, 13, 13), kSuccess);
  ASSERT_TRUE(AwaitAnswer(kConverter, 1, 13));
  float capacity = 0;
  ASSERT_EQ(GetFloat(id, kConverter, 1, 13, &capacity, &messageId), kSuccess);
  EXPECT_EQ(capacity, 250.0f);
  EXPECT_EQ(messageId, 13);
  RemoveMsg(id, kConverter, 1, 13);

  ASSERT_EQ(WriteLong(id, 0, kConverter, 114, 1, 123456, 14), kSuccess);
  ASSERT_TRUE(AwaitAnswer(kConverter, 114, 1));
  RemoveMsg(id, kConverter, 114, 1);
  ASSERT_EQ(ReadLong(id, 0, kConverter, 114, 1, 15), kSuccess);
  ASSERT_TRUE(AwaitAnswer(kConverter, 114, 1));
  std::int32_t valve = 0;
  ASSERT_EQ(GetLong(id, kConverter, 114, 1, &valve, &messageId), kSuccess);
  EXPECT_EQ(valve, 123456);
  RemoveMsg(id, kConverter, 114, 1);

  ASSERT_EQ(WriteString(id, 0, kConverter, 113, 3, 0, "SN-0042", 16), kSuccess);
  ASSERT_TRUE(AwaitAnswer(kConverter, 113, 3));
  RemoveMsg(id, kConverter, 113, 3);
  EXPECT_EQ(SentTelegrams().back(), (Bytes{0x01, 0x71, 0x63, 0x00, 'S', 'N', '-', '0', '0', '4', '2', 0x00}));
  ASSERT_EQ(ReadString(id, 0, kConverter, 113, 3, 0, 17), kSuccess);
  ASSERT_TRUE(AwaitAnswer(kConverter, 113, 3));
  char text[256];
  std::uint8_t length = 0;
  ASSERT_EQ(GetString(id, kConverter, 113, 3, &messageId, text, &length), kSuccess);
  EXPECT_STREQ(text, "SN-0042");
  EXPECT_EQ(length, 8);
  RemoveMsg(id, kConverter, 113, 3);
  EXPECT_EQ(GetNrPendingMessages(id), 0);
}

}  // namespace
}  // namespace talnet32
