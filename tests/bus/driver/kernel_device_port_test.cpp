// The card port at its device-control contract, against a scripted card on virtual time: the
// opening steps, sequence numbers, the write record, a card that stays busy, and answers whose
// node or length do not fit what the card delivered.
#include "bus/driver/kernel_device_port.h"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>

#include "bus/driver/codes.h"
#include "bus/driver/serial_port.h"
#include "tests/bus/driver/telegram_builders.h"
#include "tests/bus/driver/virtual_clock.h"

namespace talnet32 {
namespace {

using testing::Bytes;
using testing::VirtualClock;

struct Call {
  CardControl code;
  Bytes input;
  bool operator==(const Call&) const = default;
};

// What the scripted card has seen and what it is to answer; shared with the open device.
struct CardScript {
  std::vector<Call> calls;
  std::deque<Bytes> answers;  // answer records, read one per call
  int busyQueries = 0;        // the card reports busy to this many queries
  int readCalls = 0;
};

class ScriptedCard : public CardDevice {
 public:
  explicit ScriptedCard(CardScript& script) : script_(script) {}
  std::optional<std::size_t> Control(CardControl code, std::span<const std::uint8_t> input,
                                     std::span<std::uint8_t> output) override {
    script_.calls.push_back({code, Bytes(input.begin(), input.end())});
    if (code == CardControl::kQueryBusy) {
      output[0] = script_.busyQueries > 0 ? 1 : 0;
      if (script_.busyQueries > 0) --script_.busyQueries;
      return 1;
    }
    if (code != CardControl::kReadAnswer) return 0;
    ++script_.readCalls;
    if (script_.answers.empty()) return 2;  // result word 0: nothing waits
    const Bytes record = script_.answers.front();
    script_.answers.pop_front();
    const std::size_t count = std::min(record.size(), output.size());
    std::copy_n(record.begin(), count, output.begin());
    return count;
  }

 private:
  CardScript& script_;
};

// An answer record as the card fills it: result 1, node, sequence, a spare byte, length, bytes.
Bytes AnswerRecord(std::uint16_t node, std::uint8_t sequence, std::uint16_t length, const Bytes& bytes) {
  Bytes record(card_record::kAnswerTelegramAt + bytes.size());
  record[card_record::kAnswerResultAt] = 1;
  record[card_record::kAnswerNodeAt] = static_cast<std::uint8_t>(node);
  record[card_record::kAnswerNodeAt + 1] = static_cast<std::uint8_t>(node >> 8);
  record[card_record::kAnswerSequenceAt] = sequence;
  record[card_record::kAnswerLengthAt] = static_cast<std::uint8_t>(length);
  record[card_record::kAnswerLengthAt + 1] = static_cast<std::uint8_t>(length >> 8);
  std::copy(bytes.begin(), bytes.end(), record.begin() + card_record::kAnswerTelegramAt);
  return record;
}

Protocol TelegramOf(const Bytes& bytes) {
  Protocol telegram;
  telegram.SetTelegram(bytes);
  return telegram;
}

constexpr const char* kCardPath = "/dev/talnet-test";

class KernelDevicePortTest : public ::testing::Test {
 protected:
  KernelDevicePortTest() {
    cards.Set("TalnetDev1", kCardPath);
    core.port = &card;
  }

  CardDeviceOpening OpenCard(const std::string& path) {
    openedPaths.push_back(path);
    if (inUse) return {nullptr, true};
    if (path != kCardPath) return {};
    return {std::make_unique<ScriptedCard>(script), false};
  }

  std::vector<CardControl> Codes() const {
    std::vector<CardControl> codes;
    for (const Call& call : script.calls) codes.push_back(call.code);
    return codes;
  }

  VirtualClock clock;
  ComPortMap noPorts;
  SerialPort serial{noPorts, [] {}};
  DriverCore core{clock, serial};
  CardDeviceMap cards;
  CardScript script;
  std::vector<std::string> openedPaths;
  bool inUse = false;
  int receiveRuns = 0;
  KernelDevicePort card{core, cards, [this](const std::string& path) { return OpenCard(path); },
                        [this] { ++receiveRuns; }};
};

TEST_F(KernelDevicePortTest, OpeningRunsTheCardsStepsAndTakesTheOwnNodeFromTheConfiguration) {
  core.network.SetByte(NetworkConfiguration::kOwnNode, 9);
  const std::uint32_t start = clock.NowMs();
  ASSERT_EQ(card.Open(), kSuccess);
  EXPECT_TRUE(card.IsOpen());
  EXPECT_EQ(openedPaths, (std::vector<std::string>{kCardPath})) << "the path of the settings' device name";
  EXPECT_EQ(script.calls, (std::vector<Call>{{CardControl::kPrepare, {0, 0}},
                                             {CardControl::kStart, {}},
                                             {CardControl::kSetState, {2, 0}},
                                             {CardControl::kLoadConfiguration, {9, 127, 1, 125, 3, 6, 5}},
                                             {CardControl::kFinishOpening, {}}}));
  EXPECT_EQ(clock.NowMs() - start, 1300u) << "300 ms after the second step, 1000 ms at the end";
  EXPECT_EQ(core.ownNode, 9);
  EXPECT_EQ(card.PortName(), "TalnetDev1");

  script.calls.clear();
  EXPECT_EQ(card.Close(), kSuccess);
  EXPECT_EQ(script.calls, (std::vector<Call>{{CardControl::kSetState, {2, 0}}}));
  EXPECT_FALSE(card.IsOpen());
  EXPECT_EQ(core.ownNode, 0);
  EXPECT_EQ(card.Close(), kCloseFailed) << "nothing left to close";
  EXPECT_FALSE(card.IsOpen());
  EXPECT_EQ(card.TakeError(), kCloseFailed);
}

TEST_F(KernelDevicePortTest, WithoutItsDeviceTheCardDoesNotOpen) {
  core.network.Configure(core.network.bytes(), "TalnetDev2");  // a name the settings do not map
  EXPECT_EQ(card.Open(), kNotOpen);
  EXPECT_FALSE(card.IsOpen());
  EXPECT_TRUE(openedPaths.empty());
  EXPECT_EQ(card.TakeError(), kNotOpen);
  EXPECT_EQ(card.TakeError(), 0) << "taken once";

  cards.Set("TalnetDev2", "/dev/elsewhere");
  EXPECT_EQ(card.Open(), kNotOpen) << "a path where no device opens";
  EXPECT_TRUE(script.calls.empty());

  EXPECT_EQ(card.Probe("TalnetDev1"), 0);
  EXPECT_EQ(card.Probe("TalnetDev2"), -1);
  EXPECT_EQ(card.Probe("TalnetDev3"), -1);
  inUse = true;
  EXPECT_EQ(card.Probe("TalnetDev1"), 1);
}

TEST_F(KernelDevicePortTest, SequenceNumbersStartAtTwoAndNeverReachZero) {
  const Protocol telegram = TelegramOf({0x04, 0x01, 0x00, 0x00, 0x1A});
  EXPECT_EQ(card.Frame(telegram, 5), 2);
  for (int expected = 3; expected <= 255; ++expected) ASSERT_EQ(card.Frame(telegram, 5), expected);
  EXPECT_EQ(card.Frame(telegram, 5), 1);
  EXPECT_EQ(card.Frame(telegram, 5), 2);
  EXPECT_EQ(card.Frame(Protocol{}, 5), 0) << "nothing to send";
}

TEST_F(KernelDevicePortTest, WriteHandsTheCardNodeSequenceLengthAndTelegram) {
  ASSERT_EQ(card.Open(), kSuccess);
  script.calls.clear();
  ASSERT_EQ(card.Frame(TelegramOf({0x04, 0x01, 0x00, 0x00, 0x1A}), 7), 2);
  EXPECT_TRUE(card.Write());
  EXPECT_EQ(
      script.calls,
      (std::vector<Call>{{CardControl::kQueryBusy, {}},
                         {CardControl::kWriteTelegram, {7, 0, 2, 0, 5, 0, 0x04, 0x01, 0x00, 0x00, 0x1A}}}));

  card.Frame(Protocol{}, 7);
  EXPECT_FALSE(card.Write());
  EXPECT_EQ(card.TakeError(), kWriteFailed) << "nothing to write";
}

TEST_F(KernelDevicePortTest, CardBusyForLongerThan200msThreeTimesRefusesTheWriteWith28) {
  ASSERT_EQ(card.Open(), kSuccess);
  card.Frame(TelegramOf({0x04, 0x01, 0x00, 0x00, 0x1A}), 7);
  script.busyQueries = 1000;
  const std::uint32_t start = clock.NowMs();
  EXPECT_FALSE(card.Write());
  EXPECT_EQ(card.TakeError(), kNodeOccupied);
  EXPECT_EQ(receiveRuns, 6) << "the answers are taken in twice after each try";
  EXPECT_GE(clock.NowMs() - start, 600u);
  EXPECT_LE(clock.NowMs() - start, 606u);

  script.busyQueries = 250;  // free again during the second try
  receiveRuns = 0;
  EXPECT_TRUE(card.Write());
  EXPECT_EQ(receiveRuns, 2);
  EXPECT_EQ(script.calls.back().code, CardControl::kWriteTelegram);
}

TEST_F(KernelDevicePortTest, AnswerIsHeldUntilTheEngineHasHandledIt) {
  ASSERT_EQ(card.Open(), kSuccess);
  EXPECT_FALSE(card.Receive()) << "nothing waits";
  script.answers.push_back(AnswerRecord(3, 2, 4, {0x02, 0x00, 0x1A, 0x05}));
  ASSERT_TRUE(card.Receive());
  EXPECT_TRUE(card.IsAnswerReady());
  EXPECT_TRUE(card.Receive());
  EXPECT_EQ(script.readCalls, 2) << "a held answer is not read again";
  std::uint8_t node = 0;
  std::uint8_t sequence = 0;
  ASSERT_TRUE(card.GetAnswerHeader(node, sequence));
  EXPECT_EQ(node, 3);
  EXPECT_EQ(sequence, 2);
  Protocol answer;
  EXPECT_EQ(card.Unframe(answer, node), 2);
  EXPECT_EQ(testing::BytesOf(answer), (Bytes{0x02, 0x00, 0x1A, 0x05}));
  card.ResetReceive();
  EXPECT_FALSE(card.IsAnswerReady());
  EXPECT_FALSE(card.GetAnswerHeader(node, sequence));
  EXPECT_EQ(card.TakeError(), kProtocolError);

  script.answers.push_back(AnswerRecord(4, 3, 0, {5}));
  ASSERT_TRUE(card.Receive());
  EXPECT_EQ(card.Unframe(answer, node), 3);
  EXPECT_TRUE(answer.IsStatusOnly()) << "length 0 carries one status byte";
  EXPECT_EQ(node, 4);
}

struct MalformedAnswer {
  const char* what;
  Bytes record;
};

void PrintTo(const MalformedAnswer& answer, std::ostream* out) { *out << answer.what; }

class KernelDevicePortMalformedTest : public KernelDevicePortTest,
                                      public ::testing::WithParamInterface<MalformedAnswer> {};

TEST_P(KernelDevicePortMalformedTest, IsDroppedWithoutIndexingPastWhatTheCardDelivered) {
  ASSERT_EQ(card.Open(), kSuccess);
  script.answers.push_back(GetParam().record);
  EXPECT_FALSE(card.Receive());
  EXPECT_FALSE(card.IsAnswerReady());
  std::uint8_t node = 0;
  std::uint8_t sequence = 0;
  EXPECT_FALSE(card.GetAnswerHeader(node, sequence));
  script.answers.push_back(AnswerRecord(3, 2, 1, {7}));
  EXPECT_TRUE(card.Receive()) << "the next answer is taken as usual";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KernelDevicePortMalformedTest,
    ::testing::Values(
        MalformedAnswer{"shorter than its header", {1, 0, 3, 0, 2, 0, 1}},
        MalformedAnswer{"node above 255", AnswerRecord(256, 2, 1, {7})},
        MalformedAnswer{"length beyond the bytes delivered", AnswerRecord(3, 2, 10, {1, 2, 3, 4})},
        MalformedAnswer{"length beyond an answer telegram", AnswerRecord(3, 2, 255, Bytes(255, 1))},
        MalformedAnswer{"length far beyond the record", AnswerRecord(3, 2, 0xFFFF, Bytes(272, 1))},
        MalformedAnswer{"status answer without its byte", AnswerRecord(3, 2, 0, {})}),
    [](const auto& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

}  // namespace
}  // namespace talnet32
