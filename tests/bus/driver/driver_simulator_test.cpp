// The driver through its exports against the instrument simulator on a real pseudo-terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "bus/driver/codes.h"
#include "bus/driver/driver.h"
#include "bus/driver/talnet32.h"
#include "tests/bus/driver/await_limit.h"
#include "tools/instrument-sim/gas_controller.h"
#include "tools/instrument-sim/pty_simulator.h"

namespace talnet32 {
namespace {

using instrument_sim::Bytes;
using instrument_sim::Fault;
using instrument_sim::FaultKind;
using instrument_sim::ParameterValue;

constexpr std::uint8_t kConverter = 3;
constexpr std::uint8_t kSecondNode = 4;

// The driver lives as long as the process: COM1 names this simulator's terminal, and the line is
// COM1 at 38400 baud whatever an earlier test in the process configured.
void UseLine(const instrument_sim::PtySimulator& simulator) {
  Driver::Instance().ports().Set("COM1", simulator.SlavePath());
  ASSERT_EQ(ConfigureRS232("COM1", 38400 - 65536), kSuccess);
}

class DriverSimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    simulator.Start();
    UseLine(simulator);
    id = OpenDLL(0);
    ASSERT_GT(id, 0);
    ASSERT_EQ(ConfigureChaining(1, 1), 0);
  }
  void TearDown() override {
    CloseDLL(id);
    simulator.Stop();
  }

  // Polls as a client does until the answer of the parameter is in.
  bool AwaitAnswer(std::uint8_t node, std::uint8_t process, std::uint8_t parameter) {
    const auto deadline = std::chrono::steady_clock::now() + testing::kAwaitLimit;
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

  // Reads ControlMode of a node and gives the status it ended with.
  int ReadControlMode(std::uint8_t node, std::int16_t messageId) {
    if (ReadChar(id, 0, node, 1, 4, messageId) != kSuccess) return -1;
    if (!AwaitAnswer(node, 1, 4)) return -2;
    std::uint8_t status = 0;
    std::int16_t found = 0;
    GetStatus(id, node, 1, 4, &status, &found);
    RemoveMsg(id, node, 1, 4);
    return status;
  }

  int FramesTo(std::uint8_t node) {
    int count = 0;
    for (const auto& frame : simulator.ReceivedFrames()) count += frame.bytNode == node ? 1 : 0;
    return count;
  }

  // The driver's own threads, which carry its name, as the system lists them.
  static int DriverThreads() {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
      std::ifstream comm(task.path() / "comm");
      std::string name;
      if (std::getline(comm, name) && name.starts_with("talnet32 ")) ++count;
    }
    return count;
  }

  // A thread that was joined can stay listed a moment while the system takes it down, so the
  // count is waited for.
  static bool DriverThreadsCome(int expected) {
    const auto deadline = std::chrono::steady_clock::now() + testing::kAwaitLimit;
    while (DriverThreads() != expected) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  instrument_sim::PtySimulator simulator{instrument_sim::SimulatorConfig{kConverter, {kSecondNode}, 5}};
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

// A converter without an address: the driver finds the lowest free node, takes it and runs the
// host configuration again on it; a node below it learns that the interface follows.
struct UnaddressedCase {
  std::vector<std::uint8_t> abyNodes;
  std::uint8_t bytFreeNode;
};

class DriverUnaddressedConverterTest : public ::testing::TestWithParam<UnaddressedCase> {};

TEST_P(DriverUnaddressedConverterTest, OpeningTakesTheFirstFreeNode) {
  const UnaddressedCase& bus = GetParam();
  instrument_sim::PtySimulator simulator{instrument_sim::SimulatorConfig{0, bus.abyNodes, 5}};
  simulator.Start();
  UseLine(simulator);
  const std::int16_t id = OpenDLL(0);
  ASSERT_GT(id, 0);

  ASSERT_EQ(OpenCommunication("COM1"), kSuccess);
  EXPECT_EQ(GetCommunication(), 1);
  std::uint8_t bytes[7];
  char device[25];
  GetVornConfig(&bytes[0], &bytes[1], &bytes[2], &bytes[3], &bytes[4], &bytes[5], &bytes[6], device);
  EXPECT_EQ(bytes[0], bus.bytFreeNode);
  EXPECT_EQ(bytes[2], bus.bytFreeNode + 1);
  EXPECT_EQ(bytes[3], 125);
  EXPECT_EQ(simulator.WithSimulator([](auto& s) { return s.Converter().Address(); }), bus.bytFreeNode);

  // The host configuration first ran on node 0, then again on the address found.
  const auto frames = simulator.ReceivedFrames();
  ASSERT_GE(frames.size(), 2u);
  EXPECT_EQ(frames[0].bytNode, 128);
  EXPECT_EQ(frames[1].bytNode, 0);
  EXPECT_EQ(frames[1].abyTelegram, (Bytes{0x01, 0x00, 0x0A, 73}));
  const Bytes initOnFreeNode{0x01, 0x00, 0x0A, 73};
  EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [&](const auto& frame) {
    return frame.bytNode == bus.bytFreeNode && frame.abyTelegram == initOnFreeNode;
  }));

  if (bus.bytFreeNode > 1) {
    // The driver's own NextNodeAddress write reaches the node below on a later engine pass.
    const auto deadline = std::chrono::steady_clock::now() + testing::kAwaitLimit;
    const ParameterValue expected{std::int64_t{bus.bytFreeNode}};
    const auto previous = static_cast<std::uint8_t>(bus.bytFreeNode - 1);
    while (simulator.GetValue(previous, "NextNodeAddress") != expected &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(simulator.GetValue(previous, "NextNodeAddress"), expected);
  }

  EXPECT_EQ(CloseCommunication(), kSuccess);
  CloseDLL(id);
  simulator.Stop();
}

INSTANTIATE_TEST_SUITE_P(Buses, DriverUnaddressedConverterTest,
                         ::testing::Values(UnaddressedCase{{}, 1}, UnaddressedCase{{1, 2, 3}, 4}));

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

TEST_F(DriverSimulatorTest, AnswersSpreadOverReadsOrJoinedInOneAreAllTaken) {
  ASSERT_EQ(OpenCommunication("COM1"), kSuccess);
  simulator.InjectFault(Fault{.kind = FaultKind::kSplitAnswer, .bytNode = kConverter, .iParts = 3});
  EXPECT_EQ(ReadControlMode(kConverter, 1), 0);
  simulator.InjectFault(Fault{.kind = FaultKind::kGarbageBeforeStart, .bytNode = kConverter});
  EXPECT_EQ(ReadControlMode(kConverter, 2), 0);

  // The first answer is held back and arrives in one write with the second.
  const int toConverter = FramesTo(kConverter);
  const int toSecond = FramesTo(kSecondNode);
  simulator.InjectFault(Fault{.kind = FaultKind::kTwoFramesInOneWrite, .bytNode = kConverter});
  ASSERT_EQ(ReadChar(id, 0, kConverter, 1, 4, 3), kSuccess);
  ASSERT_EQ(ReadChar(id, 0, kSecondNode, 1, 4, 4), kSuccess);
  EXPECT_TRUE(AwaitAnswer(kConverter, 1, 4));
  EXPECT_TRUE(AwaitAnswer(kSecondNode, 1, 4));
  EXPECT_EQ(FramesTo(kConverter), toConverter + 1) << "no resend was needed";
  EXPECT_EQ(FramesTo(kSecondNode), toSecond + 1);
}

TEST_F(DriverSimulatorTest, LostOrSpoiltAnswersAreSentAgain) {
  ASSERT_EQ(OpenCommunication("COM1"), kSuccess);
  const FaultKind spoilers[] = {FaultKind::kNoAnswer, FaultKind::kWrongSequence, FaultKind::kWrongLength};
  std::int16_t messageId = 10;
  for (FaultKind kind : spoilers) {
    const int before = FramesTo(kSecondNode);
    simulator.InjectFault(Fault{.kind = kind, .bytNode = kSecondNode});
    EXPECT_EQ(ReadControlMode(kSecondNode, messageId++), 0) << static_cast<int>(kind);
    EXPECT_EQ(FramesTo(kSecondNode) - before, 2) << static_cast<int>(kind);
  }
}

TEST_F(DriverSimulatorTest, NodeStatusesFollowTheRetryRules) {
  ASSERT_EQ(OpenCommunication("COM1"), kSuccess);
  // A node status on a fresh message is tried once more; a lasting one is the result.
  simulator.InjectFault(
      Fault{.kind = FaultKind::kErrorStatus, .iTimes = 0, .bytNode = kSecondNode, .bytStatus = 0x11});
  EXPECT_EQ(ReadControlMode(kSecondNode, 1), 0x11);
  EXPECT_EQ(FramesTo(kSecondNode), 2);
  simulator.WithSimulator([](auto& s) {
    s.ClearFaults();
    s.ClearReceivedFrames();
    return 0;
  });
  // Status-only 9 is retried three times, then reported as 25.
  simulator.InjectFault(
      Fault{.kind = FaultKind::kStatusOnly, .iTimes = 0, .bytNode = kSecondNode, .bytStatus = 9});
  EXPECT_EQ(ReadControlMode(kSecondNode, 2), kNodeRefused);
  EXPECT_EQ(FramesTo(kSecondNode), 4);
  simulator.WithSimulator([](auto& s) {
    s.ClearFaults();
    return 0;
  });
  EXPECT_EQ(ReadControlMode(9, 3), kNodeOccupied) << "a node nobody holds";
}

TEST_F(DriverSimulatorTest, SequenceNumbersWrapFrom255To1) {
  ASSERT_EQ(OpenCommunication("COM1"), kSuccess);
  for (int i = 0; i < 260 && FramesTo(kConverter) < 260; ++i) ASSERT_EQ(ReadControlMode(kConverter, 1), 0);
  const auto frames = simulator.ReceivedFrames();
  for (std::size_t i = 1; i < frames.size(); ++i) {
    const int expected = frames[i - 1].bytSeq == 255 ? 1 : frames[i - 1].bytSeq + 1;
    ASSERT_EQ(frames[i].bytSeq, expected) << i;
  }
}

TEST_F(DriverSimulatorTest, SystemScanFindsTheModules) {
  ASSERT_EQ(OpenCommunication("COM1"), kSuccess);
  EXPECT_EQ(ReadSystemConfig(5), 0);
  EXPECT_EQ(GetProgress(), 100 * (5 + 2 * 7 + 3 * 7) / (5 + 5 * 7));
  for (std::uint8_t node : {kConverter, kSecondNode}) {
    EXPECT_EQ(GetModuleType(node), 7) << int(node);
    char number[21];
    EXPECT_EQ(GetModuleNumber(node, number), 0);
    // The identity from its second character, after the module type.
    EXPECT_EQ(std::string(number), instrument_sim::GasController::IdentityOf(node).substr(1));
  }
  for (std::uint8_t node : {1, 2, 5}) EXPECT_EQ(GetModuleType(node), -1) << int(node);
  EXPECT_EQ(GetMaxNode(), kSecondNode);
  EXPECT_EQ(GetChannel(kConverter, 1), 1);
  EXPECT_EQ(GetChannel(kSecondNode, 1), 2);
  std::int16_t node = 0, process = 0;
  EXPECT_EQ(GetNodeProc(2, &node, &process), 1);
  EXPECT_EQ(node, kSecondNode);
  EXPECT_EQ(process, 1);
  EXPECT_EQ(ReadControlMode(kConverter, 1), 0) << "the main task runs again after the scan";
}

TEST_F(DriverSimulatorTest, ExportsKeepTheirResultCodes) {
  char version[11];
  EXPECT_EQ(GetDLLVersion(version), 11);
  EXPECT_STREQ(version, "V6.38.0.11");
  EXPECT_EQ(ReadChar(id, 0, kConverter, 1, 4, 1), kNotOpen) << "nothing is queued before the open";
  EXPECT_EQ(GetNrPendingMessages(id), 0);
  EXPECT_EQ(GetNrPendingMessages(150), 0);

  // Settings given before the open are kept for it.
  EXPECT_EQ(ConfigureVorn(10, 127, 11, 125, 3, 9, 8, "TalnetDev1"), kSuccess);
  std::uint8_t bytes[7];
  char device[25];
  EXPECT_EQ(
      GetVornConfig(&bytes[0], &bytes[1], &bytes[2], &bytes[3], &bytes[4], &bytes[5], &bytes[6], device), 11);
  EXPECT_EQ(bytes[5], 9);
  EXPECT_EQ(bytes[6], 8);
  EXPECT_EQ(ConfigureRS232("COM1", 38400 - 65536), kSuccess);

  ASSERT_EQ(OpenCommunication("COM1"), kSuccess);
  EXPECT_EQ(WriteString(id, 0, kConverter, 113, 3, 0, std::string(127, 'x').c_str(), 1), kNoMemory);
  EXPECT_EQ(WriteString(id, 0, kConverter, 113, 3, 0, std::string(126, 'x').c_str(), 1), kSuccess);
  EXPECT_EQ(WriteString(id, 0, kConverter, 113, 4, 128, "x", 1), kNoMemory);
  ASSERT_TRUE(AwaitAnswer(kConverter, 113, 3));
  RemoveMsg(id, kConverter, 113, 3);

  // A status the node gave leaves the caller's value and message id as they were.
  simulator.InjectFault(
      Fault{.kind = FaultKind::kStatusOnly, .iTimes = 0, .bytNode = kConverter, .bytStatus = 9});
  ASSERT_EQ(ReadChar(id, 0, kConverter, 1, 4, 5), kSuccess);
  ASSERT_TRUE(AwaitAnswer(kConverter, 1, 4));
  std::uint8_t value = 0xAB;
  std::int16_t messageId = 77;
  EXPECT_EQ(GetChar(id, kConverter, 1, 4, &value, &messageId), kNodeRefused);
  EXPECT_EQ(value, 0xAB);
  EXPECT_EQ(messageId, 77);
  std::int32_t stamp = 0;
  EXPECT_EQ(GetRealTimeChar(id, kConverter, 1, 4, &value, &stamp, &messageId), kNodeRefused);
  RemoveMsg(id, kConverter, 1, 4);
  simulator.WithSimulator([](auto& s) {
    s.ClearFaults();
    return 0;
  });

  // A plain number is no real-time record.
  ASSERT_EQ(ReadChar(id, 0, kConverter, 1, 4, 6), kSuccess);
  ASSERT_TRUE(AwaitAnswer(kConverter, 1, 4));
  EXPECT_EQ(GetRealTimeChar(id, kConverter, 1, 4, &value, &stamp, &messageId), kWrongRealTimeKind);
  EXPECT_EQ(RemoveMsg(id, kConverter, 1, 4), 1);
  EXPECT_EQ(RemoveMsg(id, kConverter, 1, 4), 0);

  // The interface list names the open line as busy.
  ASSERT_GE(GetNrPorts(), 1);
  std::uint8_t busy = 0;
  char name[32];
  EXPECT_EQ(GetPort(0, 5, &busy, name), 14) << "the entry and two bytes more";
  EXPECT_EQ(GetPort(0, sizeof name, &busy, name), 0);
  EXPECT_STREQ(name, "RS232: \tCOM1");
  EXPECT_EQ(busy, 1);
  EXPECT_EQ(GetPort(-1, sizeof name, &busy, name), -1);
}

TEST_F(DriverSimulatorTest, LineConfiguredBeforeTheOpenIsTheOneOpened) {
  Driver::Instance().ports().Set("COM7", simulator.SlavePath());
  ASSERT_EQ(ConfigureRS232("COM7", 19200), kSuccess);
  EXPECT_EQ(GetCommunication(), 0) << "configuring alone opens nothing";
  ASSERT_EQ(OpenCommunication("COM7"), kSuccess);
  char name[7];
  std::int16_t baud = 0;
  GetRS232Config(name, &baud);
  EXPECT_STREQ(name, "COM7");
  EXPECT_EQ(baud, 19200);
  // The terminal itself runs at the configured speed.
  const int terminal = ::open(simulator.SlavePath().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(terminal, 0);
  termios settings{};
  ASSERT_EQ(::tcgetattr(terminal, &settings), 0);
  ::close(terminal);
  EXPECT_EQ(::cfgetospeed(&settings), B19200);
  EXPECT_EQ(ReadControlMode(kConverter, 1), 0);
}

TEST_F(DriverSimulatorTest, ReconfiguringAnOpenLineRunsTheHostConfigurationAgain) {
  ASSERT_EQ(OpenCommunication("COM1"), kSuccess);
  const int closings = simulator.WithSimulator([](auto& s) { return s.Converter().CloseCount(); });
  EXPECT_EQ(ConfigureRS232("COM1", 19200), kSuccess);
  EXPECT_EQ(GetCommunication(), 1);
  EXPECT_EQ(simulator.WithSimulator([](auto& s) { return s.Converter().CloseCount(); }), closings + 1);
  char name[7];
  std::int16_t baud = 0;
  GetRS232Config(name, &baud);
  EXPECT_STREQ(name, "COM1");
  EXPECT_EQ(baud, 19200);
  EXPECT_EQ(ReadControlMode(kConverter, 1), 0);
}

TEST_F(DriverSimulatorTest, CloseDllLeavesNoThreadRunning) {
  CloseDLL(id);
  ASSERT_TRUE(DriverThreadsCome(0)) << DriverThreads();
  id = OpenDLL(0);
  ASSERT_EQ(OpenCommunication("COM1"), kSuccess);
  EXPECT_EQ(DriverThreads(), 2) << "the main task and the line's listener";
  CloseDLL(id);
  EXPECT_TRUE(DriverThreadsCome(0)) << DriverThreads();
  EXPECT_EQ(ReadChar(id, 0, kConverter, 1, 4, 1), kNotOpen);
}

TEST_F(DriverSimulatorTest, ClientsRegisteringAtOnceShareOneMainTask) {
  CloseDLL(id);
  ASSERT_TRUE(DriverThreadsCome(0)) << DriverThreads();
  std::int16_t ids[2] = {};
  {
    std::jthread first([&] { ids[0] = OpenDLL(0); });
    std::jthread second([&] { ids[1] = OpenDLL(0); });
  }
  EXPECT_GT(ids[0], 0);
  EXPECT_GT(ids[1], 0);
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_TRUE(DriverThreadsCome(1)) << DriverThreads();
  for (const std::int16_t client : ids) CloseDLL(client);
}

// The line's last error is set on the engine's thread and taken by clients on theirs. With the
// line gone every write fails; two clients polling the error meanwhile take only that failure,
// and every read ends with it, or with "no answer" where a client took the error first.
TEST_F(DriverSimulatorTest, ClientsPollingTheErrorWhileWritesFailTakeOnlyWriteFailures) {
  ASSERT_EQ(OpenCommunication("COM1"), kSuccess);
  simulator.Stop();
  std::atomic<bool> polling{true};
  std::atomic<int> taken{0};
  std::atomic<int> others{0};
  const auto poll = [&] {
    while (polling) {
      const int error = GetError();
      if (error == kWriteFailed)
        ++taken;
      else if (error != 0)
        ++others;
    }
  };
  std::jthread first(poll);
  std::jthread second(poll);
  int refused = 0;
  for (std::int16_t messageId = 1; messageId <= 20; ++messageId) {
    ASSERT_EQ(ReadChar(id, 0, kConverter, 1, 4, messageId), kSuccess);
    ASSERT_TRUE(AwaitAnswer(kConverter, 1, 4));
    std::uint8_t status = 0;
    std::int16_t found = 0;
    ASSERT_EQ(GetStatus(id, kConverter, 1, 4, &status, &found), kSuccess);
    EXPECT_TRUE(status == kWriteFailed || status == kProtocolError) << int(status);
    refused += status == kWriteFailed ? 1 : 0;
    RemoveMsg(id, kConverter, 1, 4);
  }
  polling = false;
  first.join();
  second.join();
  EXPECT_EQ(others, 0);
  EXPECT_GT(taken + refused, 0);
}

}  // namespace
}  // namespace talnet32
