// The engine on virtual time against a scripted line: resends, give-up, purge and a broken line.
#include "bus/driver/engine.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>

#include "bus/driver/codes.h"
#include "tests/bus/driver/telegram_builders.h"
#include "tests/bus/driver/virtual_clock.h"

namespace talnet32 {
namespace {

using testing::Bytes;
using testing::VirtualClock;

// A line whose other side is a function: it sees each telegram written and may answer it.
class ScriptedPort : public Port {
 public:
  using Responder = std::function<std::optional<Bytes>(std::uint8_t node, const Bytes& telegram)>;

  explicit ScriptedPort(Responder responder, bool serial = false)
      : responder_(std::move(responder)), serial_(serial) {}

  int Open() override {
    SetOpen(true);
    return kSuccess;
  }
  int Close() override {
    SetOpen(false);
    return kSuccess;
  }
  int Reopen() override { return kSuccess; }
  std::uint8_t Frame(const Protocol& telegram, std::uint8_t node) override {
    framed_ = {node, testing::BytesOf(telegram)};
    if (++sequence_ == 0) sequence_ = 1;
    return sequence_;
  }
  bool Write() override {
    written.push_back(framed_);
    if (auto answer = responder_(framed_.node, framed_.telegram))
      answers_.push_back({framed_.node, sequence_, *answer});
    return true;
  }
  bool Receive() override { return !answers_.empty(); }
  bool IsAnswerReady() override { return !answers_.empty(); }
  bool GetAnswerHeader(std::uint8_t& node, std::uint8_t& sequence) override {
    node = answers_.front().node;
    sequence = answers_.front().sequence;
    return true;
  }
  std::uint8_t Unframe(Protocol& answer, std::uint8_t& node) override {
    const Bytes& bytes = answers_.front().telegram;
    if (bytes.size() == 1)
      answer.SetStatusOnly(bytes[0]);
    else
      answer.SetTelegram(bytes);
    node = answers_.front().node;
    return answers_.front().sequence;
  }
  void ResetReceive() override {
    if (!answers_.empty()) answers_.pop_front();
  }
  std::string PortName() const override { return "Scripted"; }
  bool IsSerial() const override { return serial_; }

  struct Written {
    std::uint8_t node;
    Bytes telegram;
  };
  std::vector<Written> written;

  int WritesTo(std::uint8_t node) const {
    int count = 0;
    for (const auto& w : written) count += w.node == node ? 1 : 0;
    return count;
  }

 private:
  struct Answer {
    std::uint8_t node;
    std::uint8_t sequence;
    Bytes telegram;
  };
  Responder responder_;
  bool serial_;
  Written framed_;
  std::uint8_t sequence_ = 0;
  std::deque<Answer> answers_;
};

constexpr std::uint8_t kOwnNode = 7;
constexpr std::uint8_t kSilentNode = 20;
constexpr std::uint8_t kAbsentCode = 3;

// The interface itself answers its host requests; node 20 never answers.
std::optional<Bytes> Responder(std::uint8_t node, const Bytes& telegram) {
  if (node == kSilentNode) return std::nullopt;
  if (node == kOwnNode && telegram.size() == 5 && telegram[4] == 26) return Bytes{0x02, 0x00, 0x1A, 0x05};
  return Bytes{kAbsentCode};
}

class EngineTest : public ::testing::Test {
 protected:
  explicit EngineTest(LineTiming timing = {}) : core{clock, line, timing} {}

  void SetUp() override {
    core.network.SetByte(NetworkConfiguration::kOwnNode, kOwnNode);
    ASSERT_EQ(engine.OpenCommunication("TalnetDev1"), kSuccess);
    ASSERT_EQ(engine.host().state(), HostMachine::kRunning);
  }

  void QueueRead(std::uint8_t node, std::uint8_t parameter) {
    ASSERT_EQ(core.outgoing.Add(node, Message{.process = 1,
                                              .parameter = parameter,
                                              .kind = MessageKind::kRequest,
                                              .type = ParameterType::kChar,
                                              .applicationId = 1,
                                              .messageId = parameter}),
              kSuccess);
    core.pending.Raise(1);
  }

  // Runs passes as the main task would, every 100 virtual milliseconds.
  void RunFor(std::uint32_t ms) {
    for (std::uint32_t t = 0; t < ms; t += 100) {
      clock.Advance(100);
      engine.Pass(0);
    }
  }

  int StatusOf(std::uint8_t node, std::uint8_t parameter) {
    auto found = core.answered.Find(1, node, 1, parameter);
    return found ? found->status : -1;
  }

  VirtualClock clock;
  ComPortMap noPorts;
  SerialPort serial{noPorts, [] {}};
  ScriptedPort line{Responder};
  DriverCore core;
  Engine engine{core, serial, line};
};

TEST_F(EngineTest, HostConfigurationOfACardAsksOnlyForItsBuffers) {
  ASSERT_GE(line.written.size(), 2u);
  EXPECT_EQ(line.written[0].node, kOwnNode);
  EXPECT_EQ(line.written[0].telegram, (Bytes{0x04, 0x01, 0x00, 0x00, 0x1A}));
  EXPECT_EQ(line.written[1].node, kOwnNode + 2) << "then the node above the interface is asked";
  EXPECT_EQ(core.sendSlots.Size(), 5u);
}

TEST_F(EngineTest, SilentNodeIsAskedFourTimesThenGivenUpWithError12) {
  QueueRead(kSilentNode, 1);
  engine.Pass(0);
  EXPECT_EQ(line.WritesTo(kSilentNode), 1);
  RunFor(2000);
  EXPECT_EQ(line.WritesTo(kSilentNode), 1) << "no resend before the answer time-out";
  RunFor(200);
  EXPECT_EQ(line.WritesTo(kSilentNode), 2) << "resent after the time-out";
  RunFor(4200);
  EXPECT_EQ(line.WritesTo(kSilentNode), 4);
  EXPECT_EQ(StatusOf(kSilentNode, 1), -1) << "still waiting for the last try";
  RunFor(2200);
  EXPECT_EQ(line.WritesTo(kSilentNode), 4);
  EXPECT_EQ(StatusOf(kSilentNode, 1), kNoAnswer);
  EXPECT_EQ(core.pending.Count(1), 1) << "counted until collected";
}

// A test of something else may run the line on a shortened answer time-out: every try then waits
// that long, and no less.
class ShortenedAnswerTimeoutTest : public EngineTest {
 protected:
  static constexpr std::uint32_t kTimeoutMs = 300;
  ShortenedAnswerTimeoutTest()
      : EngineTest(LineTiming{.answerTimeoutMs = kTimeoutMs, .closingTelegramMs = 50}) {}
};

TEST_F(ShortenedAnswerTimeoutTest, EachTryWaitsTheShortenedTimeOut) {
  QueueRead(kSilentNode, 1);
  engine.Pass(0);
  for (int tries = 1; tries <= 4; ++tries) {
    RunFor(kTimeoutMs);
    EXPECT_EQ(line.WritesTo(kSilentNode), tries) << "no resend before the time-out";
    RunFor(100);
  }
  EXPECT_EQ(StatusOf(kSilentNode, 1), kNoAnswer);
}

TEST_F(EngineTest, HeldUpEngineRestartsTheAnswerTimers) {
  QueueRead(kSilentNode, 1);
  engine.Pass(0);
  clock.Advance(2500);
  engine.Pass(0);
  EXPECT_EQ(line.WritesTo(kSilentNode), 1) << "a late pass is no time-out";
  RunFor(1900);
  EXPECT_EQ(line.WritesTo(kSilentNode), 1);
  RunFor(300);
  EXPECT_EQ(line.WritesTo(kSilentNode), 2);
}

TEST_F(EngineTest, UncollectedAnswersArePurged) {
  QueueRead(kSilentNode + 1, 2);  // answered with a status-only code: sent, then taken in
  RunFor(200);
  EXPECT_EQ(StatusOf(kSilentNode + 1, 2), kNodeOccupied);
  RunFor(19800);
  EXPECT_EQ(StatusOf(kSilentNode + 1, 2), kNodeOccupied) << "kept for 20 seconds";
  RunFor(5100);
  EXPECT_EQ(StatusOf(kSilentNode + 1, 2), -1);
  EXPECT_EQ(core.pending.Count(1), 0);
}

TEST_F(EngineTest, SixteenTimeoutsInARowCloseTheCommunication) {
  for (std::uint8_t parameter = 1; parameter <= 13; ++parameter) QueueRead(kSilentNode, parameter);
  RunFor(40000);
  EXPECT_FALSE(line.IsOpen());
  EXPECT_EQ(core.outgoing.Count(), 0u);
  EXPECT_EQ(core.answered.Count(), 0u);
}

// An RS232 converter that has no node address yet: it answers its configuration with 0.
std::optional<Bytes> ConverterWithoutAddress(std::uint8_t node, const Bytes& telegram) {
  if (node == kConverterQueryNode)
    return Bytes{0x02, 0x00, 0x81, 0x00, 0x82, 0x7F, 0x83, 0x01, 0x84, 0x7D, 0x05, 0x03};
  if (node != 0) return Bytes{kAbsentCode};
  if (telegram[0] == 0x04) return Bytes{0x02, 0x00, 0x1A, 0x05};
  return Bytes{0x00, 0x00, static_cast<std::uint8_t>(telegram.size())};
}

// Passes every 100 virtual milliseconds until the host configuration has run, at most 20.
void RunUntilTheHostRuns(VirtualClock& clock, Engine& engine) {
  for (int pass = 0; pass < 20 && engine.host().state() != HostMachine::kRunning; ++pass) {
    clock.Advance(100);
    engine.Pass(0);
  }
}

TEST(EngineSerialHost, ConverterWithoutAddressStillEndsTheCheckAndConfiguresTheHost) {
  VirtualClock clock;
  ComPortMap noPorts;
  SerialPort serial{noPorts, [] {}};
  ScriptedPort line{ConverterWithoutAddress, true};
  DriverCore core{clock, line};
  Engine engine{core, serial, line};
  line.Open();
  RunUntilTheHostRuns(clock, engine);
  EXPECT_EQ(engine.host().state(), HostMachine::kRunning);
  EXPECT_EQ(core.systemLastNode, kDefaultLastNode) << "no own node: the last node is the default";
  std::vector<Bytes> sent;
  for (const auto& written : line.written) sent.push_back(written.telegram);
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(line.written[0].node, kConverterQueryNode);
  EXPECT_EQ(sent[1], (Bytes{0x01, 0x00, 0x0A, 73})) << "init host";
  EXPECT_EQ(sent[2], (Bytes{0x01, 0x00, 0x81, 0x00, 0x82, 0x7F, 0x83, 0x01, 0x84, 0x7D, 0x05, 0x03}))
      << "the configuration goes back to the converter";
  EXPECT_EQ(sent[3], (Bytes{0x01, 0x00, 0x0A, 82})) << "reset host";
  EXPECT_EQ(sent[4][4], 26) << "then its buffers are asked";
}

// A serial line that notes when it was last written and when it closed.
class TimedSerialPort : public ScriptedPort {
 public:
  explicit TimedSerialPort(VirtualClock& clock)
      : ScriptedPort(ConverterWithoutAddress, true), clock_(clock) {}
  bool Write() override {
    lastWriteMs = clock_.NowMs();
    return ScriptedPort::Write();
  }
  int Close() override {
    closedMs = clock_.NowMs();
    return ScriptedPort::Close();
  }
  std::uint32_t lastWriteMs = 0;
  std::uint32_t closedMs = 0;

 private:
  VirtualClock& clock_;
};

// The closing telegram is given the line's closing pause before the port closes, real or shortened.
TEST(EngineSerialHost, TheClosingTelegramIsGivenTheClosingPause) {
  for (const std::uint32_t pauseMs : {kClosingTelegramMs, 40u}) {
    SCOPED_TRACE(pauseMs);
    VirtualClock clock;
    ComPortMap noPorts;
    SerialPort serial{noPorts, [] {}};
    TimedSerialPort line{clock};
    DriverCore core{clock, line,
                    LineTiming{.answerTimeoutMs = kAnswerTimeoutMs, .closingTelegramMs = pauseMs}};
    Engine engine{core, serial, line};
    line.Open();
    RunUntilTheHostRuns(clock, engine);
    ASSERT_EQ(engine.host().state(), HostMachine::kRunning);
    ASSERT_EQ(engine.CloseCommunication(false), kSuccess);
    EXPECT_EQ(line.written.back().telegram, (Bytes{0x01, 0x00, 0x11, 0x01})) << "the closing telegram";
    EXPECT_EQ(line.closedMs - line.lastWriteMs, pauseMs);
  }
}

}  // namespace
}  // namespace talnet32
