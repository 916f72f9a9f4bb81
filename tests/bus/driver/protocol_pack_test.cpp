// Packing messages into telegrams, checked byte for byte.
#include <gtest/gtest.h>

#include "bus/driver/codes.h"
#include "bus/driver/protocol.h"
#include "tests/bus/driver/telegram_builders.h"

namespace talnet32 {
namespace {

using testing::Bytes;
using testing::BytesOf;
using testing::Request;
using testing::Send;
using testing::SendString;

Bytes Pack(std::initializer_list<Message> messages, RequestCounter& counter) {
  Protocol telegram;
  for (const Message& message : messages) EXPECT_EQ(telegram.AppendMessage(&message, counter), kSuccess);
  return BytesOf(telegram);
}

Bytes Pack(std::initializer_list<Message> messages) {
  RequestCounter counter;
  return Pack(messages, counter);
}

struct SingleWrite {
  const char* name;
  Message message;
  Bytes expected;
};

TEST(ProtocolPack, SingleWritesPackInTheEncodingOfTheirType) {
  const SingleWrite cases[] = {
      {"char ControlMode 4", Send(1, 4, ParameterType::kChar, 4), {0x01, 0x01, 0x04, 0x04}},
      {"int", Send(1, 2, ParameterType::kInt, 0x1234), {0x01, 0x01, 0x22, 0x12, 0x34}},
      // An int from 32768 to 65535 travels as the value minus 65536.
      {"int 40000", Send(1, 2, ParameterType::kInt, 40000 - 65536), {0x01, 0x01, 0x22, 0x9C, 0x40}},
      {"int -1", Send(1, 2, ParameterType::kInt, -1), {0x01, 0x01, 0x22, 0xFF, 0xFF}},
      {"float 1.5",
       Send(1, 0, ParameterType::kFloat, 0x3FC00000),
       {0x01, 0x01, 0x40, 0x3F, 0xC0, 0x00, 0x00}},
      {"long", Send(33, 7, ParameterType::kLong, 0x01020304), {0x01, 0x21, 0x47, 0x01, 0x02, 0x03, 0x04}},
      {"long negative", Send(0, 1, ParameterType::kLong, -2), {0x01, 0x00, 0x41, 0xFF, 0xFF, 0xFF, 0xFE}},
      {"string with length", SendString(1, 3, 3, "ABC"), {0x01, 0x01, 0x63, 0x03, 'A', 'B', 'C'}},
      {"string padded to its length", SendString(1, 3, 4, "AB"), {0x01, 0x01, 0x63, 0x04, 'A', 'B', 0, 0}},
      {"string zero-terminated", SendString(1, 3, 0, "ABC"), {0x01, 0x01, 0x63, 0x00, 'A', 'B', 'C', 0x00}},
      {"empty string", SendString(1, 3, 0, ""), {0x01, 0x01, 0x63, 0x00, 0x00}},
  };
  for (const auto& c : cases) EXPECT_EQ(Pack({c.message}), c.expected) << c.name;
}

TEST(ProtocolPack, FloatCarriesItsIeeeBitsMostSignificantFirst) {
  Message message = Send(1, 0, ParameterType::kFloat, 0);
  message.SetFloatValue(-2.5f);
  EXPECT_EQ(Pack({message}), (Bytes{0x01, 0x01, 0x40, 0xC0, 0x20, 0x00, 0x00}));
}

TEST(ProtocolPack, ChainingBitsMarkTheBlockThatIsFollowed) {
  EXPECT_EQ(Pack({Send(1, 1, ParameterType::kChar, 0x0A), Send(1, 2, ParameterType::kChar, 0x14)}),
            (Bytes{0x01, 0x01, 0x81, 0x0A, 0x02, 0x14}));
  EXPECT_EQ(Pack({Send(1, 1, ParameterType::kChar, 0x0A), Send(2, 1, ParameterType::kChar, 0x14)}),
            (Bytes{0x01, 0x81, 0x01, 0x0A, 0x02, 0x01, 0x14}));
  EXPECT_EQ(Pack({Send(1, 1, ParameterType::kChar, 1), Send(1, 2, ParameterType::kInt, 2),
                  Send(2, 5, ParameterType::kChar, 3)}),
            (Bytes{0x01, 0x81, 0x81, 0x01, 0x22, 0x00, 0x02, 0x02, 0x05, 0x03}));
}

TEST(ProtocolPack, RequestsCarryTheCounterInTheirDestinationByte) {
  RequestCounter counter;
  for (int i = 0; i < 5; ++i) counter.Take();
  EXPECT_EQ(Pack({Request(0, 1, ParameterType::kChar)}, counter), (Bytes{0x04, 0x01, 0x05, 0x00, 0x01}));
  EXPECT_EQ(Pack({Request(0, 1, ParameterType::kChar), Request(0, 2, ParameterType::kChar)}, counter),
            (Bytes{0x04, 0x01, 0x86, 0x00, 0x01, 0x07, 0x00, 0x02}));
  // A new process opens a new request block; the previous block's 01 byte is chained.
  EXPECT_EQ(Pack({Request(0, 1, ParameterType::kInt), Request(3, 2, ParameterType::kString, 12)}, counter),
            (Bytes{0x04, 0x81, 0x28, 0x00, 0x21, 0x01, 0x69, 0x03, 0x62, 0x0C}));
}

TEST(ProtocolPack, RequestCounterSendsOnlyItsLowFiveBits) {
  RequestCounter counter;
  EXPECT_EQ(Pack({Request(0, 1, ParameterType::kChar)}, counter)[2], 0x00);
  for (int i = 1; i < 32; ++i) Pack({Request(0, 1, ParameterType::kChar)}, counter);
  EXPECT_EQ(Pack({Request(0, 1, ParameterType::kChar)}, counter)[2], 0x00) << "the 33rd request";
  for (int i = 33; i < 256; ++i) counter.Take();
  EXPECT_EQ(counter.Peek(), 0) << "the counter wraps at 256";
}

TEST(ProtocolPack, ClaimsAndBroadcastsHaveTheirOwnCommands) {
  Message claim{.process = 2, .kind = MessageKind::kClaim};
  Message unclaim{.process = 2, .kind = MessageKind::kUnclaim};
  Message broadcast{.process = 2, .kind = MessageKind::kStartBroadcast, .value = 0x37};
  EXPECT_EQ(Pack({claim}), (Bytes{0x08, 0x02}));
  EXPECT_EQ(Pack({unclaim}), (Bytes{0x09, 0x02}));
  EXPECT_EQ(Pack({broadcast}), (Bytes{0x05, 0x02, 0x37, 0x20}));
}

TEST(ProtocolPack, RoomRuleLimitsJoinedMessagesTo64Bytes) {
  RequestCounter counter;
  const Message charSend = Send(1, 1, ParameterType::kChar, 1);
  const Message fits = SendString(2, 2, 57, "x");
  const Message tooLong = SendString(2, 2, 58, "x");

  Protocol telegram;
  ASSERT_EQ(telegram.AppendMessage(&charSend, counter), kSuccess);
  EXPECT_TRUE(telegram.HasRoomFor(fits));
  EXPECT_FALSE(telegram.HasRoomFor(tooLong));
  EXPECT_EQ(telegram.AppendMessage(&tooLong, counter), kStoreFull);
  EXPECT_EQ(telegram.length(), 4) << "a refused message leaves the bytes as they were";
  EXPECT_EQ(telegram.sentLength(), 4);
  ASSERT_EQ(telegram.AppendMessage(&fits, counter), kSuccess);
  EXPECT_EQ(telegram.length(), 64);
}

TEST(ProtocolPack, FirstMessageIsAlwaysTakenUpToTheTelegramBuffer) {
  RequestCounter counter;
  const Message longest = SendString(1, 2, 127, std::string(127, 'z'));
  Protocol telegram;
  ASSERT_EQ(telegram.AppendMessage(&longest, counter), kSuccess);
  EXPECT_EQ(telegram.length(), 131);

  // A value that could not fit the buffer at all is refused rather than written past it.
  const Message oversized = SendString(1, 2, 255, std::string(255, 'z'));
  Protocol empty;
  EXPECT_EQ(empty.AppendMessage(&oversized, counter), kStoreFull);
  EXPECT_EQ(empty.length(), 0);
  EXPECT_EQ(empty.AppendMessage(nullptr, counter), kNoMemory);
}

TEST(ProtocolPack, ValueSizeFollowsTheStringLengthByte) {
  EXPECT_EQ(Protocol::ValueSize(SendString(0, 0, 5, "abc")), 6);
  EXPECT_EQ(Protocol::ValueSize(SendString(0, 0, 0, "abc")), 5);
  EXPECT_EQ(Protocol::ValueSize(Send(0, 0, ParameterType::kInt, 0)), 2);
  Message unterminated = Send(0, 0, ParameterType::kString, 0);
  unterminated.stringValue = {0, 'a', 'b'};
  EXPECT_EQ(Protocol::ValueSize(unterminated), 4) << "a missing NUL is supplied, not searched for";
}

TEST(ProtocolPack, CopyTelegramNeedsRoomForTheTerminatingNul) {
  RequestCounter counter;
  const Message write = Send(1, 4, ParameterType::kChar, 4);
  Protocol telegram;
  telegram.AppendMessage(&write, counter);
  std::array<std::uint8_t, 4> tooSmall{};
  EXPECT_FALSE(telegram.CopyTelegram(tooSmall));
  std::array<std::uint8_t, 5> enough{0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
  ASSERT_TRUE(telegram.CopyTelegram(enough));
  EXPECT_EQ(enough, (std::array<std::uint8_t, 5>{0x01, 0x01, 0x04, 0x04, 0x00}));

  Protocol statusOnly;
  statusOnly.SetStatusOnly(9);
  std::array<std::uint8_t, 1> code{};
  ASSERT_TRUE(statusOnly.CopyTelegram(code));
  EXPECT_EQ(code[0], 9);
}

}  // namespace
}  // namespace talnet32
