#include "tools/instrument-sim/pty_simulator.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>

#include "tools/instrument-sim/frame_reader.h"
#include "tools/instrument-sim/hand_command.h"

namespace instrument_sim {
namespace {

using namespace std::chrono_literals;

// A plain raw termios client, as a host opens a serial line.
class TermiosClient {
 public:
  explicit TermiosClient(const std::string& path) : iFd_(open(path.c_str(), O_RDWR | O_NOCTTY)) {
    termios settings{};
    if (iFd_ >= 0 && tcgetattr(iFd_, &settings) == 0) {
      cfmakeraw(&settings);
      cfsetispeed(&settings, B38400);
      cfsetospeed(&settings, B38400);
      tcsetattr(iFd_, TCSANOW, &settings);
    }
  }
  ~TermiosClient() {
    if (iFd_ >= 0) close(iFd_);
  }
  bool IsOpen() const { return iFd_ >= 0; }

  void Write(const Bytes& bytes) const {
    ASSERT_EQ(write(iFd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // Reads until `count` frames are complete or nothing arrives for the time limit.
  std::vector<Frame> ReadFrames(std::size_t count) const {
    FrameReader reader;
    std::vector<Frame> frames;
    while (frames.size() < count) {
      pollfd fd{iFd_, POLLIN, 0};
      if (poll(&fd, 1, 5000) <= 0) break;
      std::uint8_t buffer[512];
      const ssize_t got = read(iFd_, buffer, sizeof buffer);
      if (got <= 0) break;
      auto more = reader.Feed(std::span(buffer, static_cast<std::size_t>(got)));
      frames.insert(frames.end(), more.begin(), more.end());
    }
    return frames;
  }

 private:
  int iFd_;
};

class PtySimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    simulator.Start();
    ASSERT_FALSE(simulator.SlavePath().empty());
  }
  PtySimulator simulator;
};

TEST_F(PtySimulatorTest, AnswersOverARealPty) {
  TermiosClient client(simulator.SlavePath());
  ASSERT_TRUE(client.IsOpen());
  simulator.SetValue(3, "Capacity", 250.0);
  // "ControlMode" := 4 with sequence 16 (doubled on the line), then a read of "Capacity".
  client.Write(EncodeFrame({0x10, 3, {0x01, 0x01, 0x04, 0x04}, false}));
  client.Write(EncodeFrame({0x11, 3, {0x04, 0x01, 0x40, 0x01, 0x4D}, false}));
  auto frames = client.ReadFrames(2);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0], (Frame{0x10, 3, {0x00, 0x00, 0x04}, false}));
  EXPECT_EQ(frames[1], (Frame{0x11, 3, {0x02, 0x01, 0x4D, 0x43, 0x7A, 0x00, 0x00}, false}));
  EXPECT_EQ(simulator.GetValue(3, "ControlMode"), ParameterValue{std::int64_t{4}});
  auto received = simulator.ReceivedFrames();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].abyTelegram, (Bytes{0x01, 0x01, 0x04, 0x04}));
}

// How the pieces meet the client's reads depends on its scheduling; the pieces themselves
// are checked byte for byte on the simulator. Here the client must get whole frames in order.
TEST_F(PtySimulatorTest, SplitAndJoinedAnswersArriveWhole) {
  TermiosClient client(simulator.SlavePath());
  simulator.InjectFault({.kind = FaultKind::kSplitAnswer, .delay = 30ms, .iParts = 2});
  client.Write(EncodeFrame({1, 3, {0x01, 0x01, 0x04, 0x04}, false}));
  auto frames = client.ReadFrames(1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].bytSeq, 1);

  simulator.InjectFault({.kind = FaultKind::kTwoFramesInOneWrite});
  client.Write(EncodeFrame({2, 3, {0x01, 0x01, 0x04, 0x04}, false}));
  client.Write(EncodeFrame({3, 3, {0x01, 0x01, 0x04, 0x04}, false}));
  frames = client.ReadFrames(2);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].bytSeq, 2);
  EXPECT_EQ(frames[1].bytSeq, 3);
}

// Paced, an answer arrives no sooner than the request and the answer take on the wire and the
// instrument's turnaround between them (a lower bound only: how much later is the machine's
// business); the bytes each way are counted.
TEST(PacedPtySimulatorTest, AnAnswerTakesTheWireTimeOfBothFramesAndTheTurnaround) {
  constexpr LinePace kPace{.uBaudRate = 2400, .turnaround = 20ms};
  PtySimulator simulator({}, kPace);
  simulator.Start();
  TermiosClient client(simulator.SlavePath());
  ASSERT_TRUE(client.IsOpen());
  const Bytes request = EncodeFrame({1, 3, {0x04, 0x01, 0x40, 0x01, 0x4D}, false});
  const auto start = std::chrono::steady_clock::now();
  client.Write(request);
  const std::vector<Frame> answers = client.ReadFrames(1);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(simulator.BytesFromHost(), request.size());
  // Counted at the host's end: the simulator counts a write only once it has returned, which can
  // be after the host has read the last byte.
  const std::uint64_t answered = EncodeFrame(answers[0]).size();
  EXPECT_EQ(request.size() + answered, 26u) << "a float read, both frames";
  // Counted when the answer is made, so already whole when the host holds the answer.
  EXPECT_EQ(simulator.BytesAnswered(), answered);
  EXPECT_GE(elapsed, LineTiming::WireTime(kPace.uBaudRate, request.size() + answered) + kPace.turnaround);
}

// A person trying the program types `power-up` while the line has been idle for longer than the
// boot: the node boots from the command, not from the host's last request, and answers "Initreset"
// 73 to the request that follows, until the boot time has passed since the command. The nodes' time
// moves only as the test moves it, so however long the machine takes between the steps, the node
// has lived through just the time the test let pass.
TEST(NodeTimePtySimulatorTest, APowerUpAfterAnIdleLineBootsFromTheCommand) {
  std::atomic<std::chrono::steady_clock::time_point> nodeNow{std::chrono::steady_clock::time_point{}};
  const auto letPass = [&](std::chrono::milliseconds duration) { nodeNow = nodeNow.load() + duration; };
  PtySimulator simulator({}, {}, [&] { return nodeNow.load(); });
  simulator.Start();
  TermiosClient client(simulator.SlavePath());
  ASSERT_TRUE(client.IsOpen());
  const Bytes readInitReset{0x04, 0x01, 0x00, 0x00, 0x0A};  // "Initreset"
  std::uint8_t bytSeq = 0;
  const auto initResetRead = [&] {
    client.Write(EncodeFrame({++bytSeq, 3, readInitReset, false}));
    const std::vector<Frame> answers = client.ReadFrames(1);
    return answers.size() == 1 ? answers[0].abyTelegram : Bytes{};
  };
  ASSERT_FALSE(initResetRead().empty());
  letPass(2500ms);
  EXPECT_EQ(simulator.WithSimulator([](Simulator& s) { return RunHandCommand(s, "power-up 2"); }),
            "powered up again: \"Initreset\" 73 for 2 s, then 0");
  EXPECT_EQ(initResetRead(), (Bytes{0x02, 0x00, 0x0A, 73}));
  letPass(1999ms);
  EXPECT_EQ(initResetRead(), (Bytes{0x02, 0x00, 0x0A, 73})) << "still booting";
  letPass(1ms);
  EXPECT_EQ(initResetRead(), (Bytes{0x02, 0x00, 0x0A, 0})) << "booted";
}

TEST_F(PtySimulatorTest, StopsAndCanBeStoppedAgain) {
  // The line's far end, held open across the stop, is hung up once the simulator is gone. Its path
  // tells nothing: the system gives a freed terminal's number at once to the next one opened, by
  // another test running beside this one, say.
  const int fd = open(simulator.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  simulator.Stop();
  simulator.Stop();
  char byte = 0;
  const ssize_t lRead = read(fd, &byte, 1);
  const int iError = errno;
  close(fd);
  EXPECT_TRUE(lRead == 0 || (lRead < 0 && iError == EIO)) << "read " << lRead << ", errno " << iError;
}

}  // namespace
}  // namespace instrument_sim
