#include "tools/instrument-sim/telegram.h"

#include <gtest/gtest.h>

namespace instrument_sim {
namespace {

struct ItemView {
  std::uint8_t bytProc;
  std::uint8_t bytParm;
  WireClass wireClass;
  Bytes abyValue;
  std::uint8_t bytExpectedLength = 0;
};

void ExpectItems(const Bytes& telegram, TelegramKind kind, const std::vector<ItemView>& expected) {
  ParseResult parsed = ParseHostTelegram(telegram);
  ASSERT_TRUE(parsed.telegram.has_value());
  EXPECT_EQ(parsed.telegram->kind, kind);
  ASSERT_EQ(parsed.telegram->items.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const TelegramItem& item = parsed.telegram->items[i];
    EXPECT_EQ(item.bytProc, expected[i].bytProc) << i;
    EXPECT_EQ(item.bytParm, expected[i].bytParm) << i;
    EXPECT_EQ(item.wireClass, expected[i].wireClass) << i;
    EXPECT_EQ(item.abyValue, expected[i].abyValue) << i;
    EXPECT_EQ(item.bytExpectedLength, expected[i].bytExpectedLength) << i;
  }
}

TEST(Telegram, ReadsSends) {
  ExpectItems({0x01, 0x01, 0x22, 0x12, 0x34}, TelegramKind::kSend, {{1, 2, WireClass::kInt, {0x12, 0x34}}});
  ExpectItems({0x01, 0x01, 0x81, 0x0A, 0x02, 0x14}, TelegramKind::kSend,
              {{1, 1, WireClass::kChar, {0x0A}}, {1, 2, WireClass::kChar, {0x14}}});
  ExpectItems({0x01, 0x81, 0x01, 0x0A, 0x02, 0x01, 0x14}, TelegramKind::kSend,
              {{1, 1, WireClass::kChar, {0x0A}}, {2, 1, WireClass::kChar, {0x14}}});
  ExpectItems({0x01, 0x72, 0x41, 0xFF, 0xFF, 0xFF, 0xFE}, TelegramKind::kSend,
              {{114, 1, WireClass::kFourByte, {0xFF, 0xFF, 0xFF, 0xFE}}});
}

TEST(Telegram, ReadsStringSendsOfBothForms) {
  ExpectItems({0x01, 0x01, 0x71, 0x00, 'A', 'B', 'C', 0x00}, TelegramKind::kSend,
              {{1, 17, WireClass::kString, {'A', 'B', 'C'}}});
  // A fixed length of 7 holding a shorter text ended by a NUL.
  ExpectItems({0x01, 0x01, 0x7F, 0x07, 'l', 'n', '/', 'm', 'i', 'n', 0x00}, TelegramKind::kSend,
              {{1, 31, WireClass::kString, {'l', 'n', '/', 'm', 'i', 'n'}}});
}

TEST(Telegram, ReadsRequests) {
  ExpectItems({0x04, 0x01, 0x05, 0x00, 0x01}, TelegramKind::kRequest, {{0, 1, WireClass::kChar, {}}});
  ExpectItems({0x04, 0x01, 0x85, 0x00, 0x01, 0x06, 0x00, 0x02}, TelegramKind::kRequest,
              {{0, 1, WireClass::kChar, {}}, {0, 2, WireClass::kChar, {}}});
  // A second block for another process, then a string asked with length 7.
  ExpectItems({0x04, 0x81, 0x00, 0x00, 0x01, 0x01, 0x41, 0x01, 0x4D}, TelegramKind::kRequest,
              {{0, 1, WireClass::kChar, {}}, {1, 13, WireClass::kFourByte, {}}});
  ExpectItems({0x04, 0x01, 0x60, 0x01, 0x7F, 0x07}, TelegramKind::kRequest,
              {{1, 31, WireClass::kString, {}, 7}});
}

TEST(Telegram, ReadsClaimsAndBroadcasts) {
  ExpectItems({0x08, 0x81, 0x02}, TelegramKind::kClaim,
              {{1, 0, WireClass::kChar, {}}, {2, 0, WireClass::kChar, {}}});
  ExpectItems({0x09, 0x05}, TelegramKind::kUnclaim, {{5, 0, WireClass::kChar, {}}});
  ExpectItems({0x05, 0x01, 0x0A, 0x20}, TelegramKind::kBroadcast, {{1, 0, WireClass::kChar, {0x0A}}});
}

TEST(Telegram, RefusesWhatItCannotRead) {
  struct Case {
    Bytes telegram;
    bool bReadable;
    std::size_t uStop;
  };
  const Case cases[] = {
      {{}, false, 0},
      {{0x07, 0x01}, false, 0},                        // unknown command
      {{0x01, 0x01, 0x22, 0x12}, false, 3},            // value cut short
      {{0x01, 0x01, 0x02, 0x05, 0x99}, false, 4},      // bytes after the last block
      {{0x01, 0x01, 0x71, 0x00, 'A', 'B'}, false, 4},  // text without its NUL
      {{0x04, 0x02, 0x00, 0x00, 0x01}, false, 2},      // request block mark not 01
      {{0x04, 0x01, 0x80, 0x00, 0x01}, false, 5},      // chaining into nothing
      {{0x05, 0x01, 0x0A, 0x21}, false, 4},            // broadcast trailer not 20
  };
  for (const Case& c : cases) {
    ParseResult parsed = ParseHostTelegram(c.telegram);
    EXPECT_EQ(parsed.telegram.has_value(), c.bReadable);
    EXPECT_EQ(parsed.uStopIndex, c.uStop);
  }
}

TEST(Telegram, BuildsDataAnswersInTheSendLayout) {
  const AnswerValue sameProcess[] = {{0, 1, WireClass::kChar, {0x03}}, {0, 2, WireClass::kChar, {0x7F}}};
  EXPECT_EQ(BuildDataAnswer(sameProcess), (Bytes{0x02, 0x00, 0x81, 0x03, 0x02, 0x7F}));
  const AnswerValue twoProcesses[] = {{0, 1, WireClass::kChar, {0x03}},
                                      {1, 13, WireClass::kFourByte, {0x42, 0xC8, 0x00, 0x00}}};
  EXPECT_EQ(BuildDataAnswer(twoProcesses),
            (Bytes{0x02, 0x80, 0x01, 0x03, 0x01, 0x4D, 0x42, 0xC8, 0x00, 0x00}));
}

TEST(Telegram, EncodesStringsAsTheHostAskedThem) {
  const Bytes text{'l', 'n', '/', 'm', 'i', 'n'};
  EXPECT_EQ(EncodeStringValue(text, 0), (Bytes{0x00, 'l', 'n', '/', 'm', 'i', 'n', 0x00}));
  EXPECT_EQ(EncodeStringValue(text, 7), (Bytes{0x07, 'l', 'n', '/', 'm', 'i', 'n', ' '}));
  EXPECT_EQ(EncodeStringValue(text, 3), (Bytes{0x03, 'l', 'n', '/'}));
  EXPECT_EQ(BuildStatusAnswer(0x0D, 4), (Bytes{0x00, 0x0D, 0x04}));
}

}  // namespace
}  // namespace instrument_sim
