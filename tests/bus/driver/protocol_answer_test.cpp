// Taking answers apart: statuses, values, and answers that do not fit what was asked.
#include <gtest/gtest.h>

#include "bus/driver/codes.h"
#include "bus/driver/protocol.h"
#include "tests/bus/driver/telegram_builders.h"

namespace talnet32 {
namespace {

using testing::Answer;
using testing::Bytes;
using testing::Request;
using testing::Send;
using testing::SendString;

struct Outcome {
  bool done;
  int status;
};

Outcome Interpret(Protocol& answer, Message& message) {
  const bool done = answer.InterpretMessage(message);
  return {done, message.status};
}

TEST(ProtocolAnswer, StatusOnlyCodesMapToStatuses) {
  struct Case {
    std::uint8_t code;
    Outcome expected;
  };
  const Case cases[] = {
      {3, {true, kNodeOccupied}}, {5, {false, kNoAnswer}}, {8, {false, kNodeBusy}},
      {9, {false, kNodeRefused}}, {0, {true, 0}},          {4, {true, 4}},
      {0xFE, {true, -2}},
  };
  for (const auto& c : cases) {
    Protocol answer;
    answer.SetStatusOnly(c.code);
    Message message = Send(1, 4, ParameterType::kChar, 4);
    const Outcome outcome = Interpret(answer, message);
    EXPECT_EQ(outcome.done, c.expected.done) << int(c.code);
    EXPECT_EQ(outcome.status, c.expected.status) << int(c.code);
  }
}

TEST(ProtocolAnswer, StatusAnswerAcceptsTheIndexOfTheWholeTelegram) {
  struct Case {
    const char* name;
    Message message;
    int sentLength;
    Bytes answer;
    Outcome expected;
  };
  const Case cases[] = {
      {"all taken", Send(1, 4, ParameterType::kChar, 4), 4, {0x00, 0x00, 0x04}, {true, 0}},
      {"stopped early", Send(1, 4, ParameterType::kChar, 4), 4, {0x00, 0x00, 0x03}, {false, kProtocolError}},
      {"string send one short", SendString(1, 3, 0, "AB"), 7, {0x00, 0x00, 0x06}, {true, 0}},
      {"string request one short",
       Request(1, 3, ParameterType::kString),
       6,
       {0x00, 0x00, 0x05},
       {false, kProtocolError}},
      {"request status answer", Request(1, 3, ParameterType::kChar), 5, {0x00, 0x00, 0x05}, {true, 0}},
      {"status 6 always retried", Send(1, 4, ParameterType::kChar, 4), 4, {0x00, 0x06, 0x02}, {false, 6}},
      {"node status on a fresh message",
       Send(1, 4, ParameterType::kChar, 4),
       4,
       {0x00, 0x11, 0x02},
       {false, 0x11}},
  };
  for (auto c : cases) {
    Protocol answer = Answer(c.answer, c.sentLength);
    const Outcome outcome = Interpret(answer, c.message);
    EXPECT_EQ(outcome.done, c.expected.done) << c.name;
    EXPECT_EQ(outcome.status, c.expected.status) << c.name;
  }
}

TEST(ProtocolAnswer, NodeStatusFinishesAMessageThatWasRetriedBefore) {
  Message message = Send(1, 4, ParameterType::kChar, 4);
  message.retries = 1;
  Protocol answer = Answer({0x00, 0x11, 0x02}, 4);
  EXPECT_EQ((Interpret(answer, message).done), true);
  EXPECT_EQ(message.status, 0x11);
}

TEST(ProtocolAnswer, DataAnswerGivesEachRequestItsValue) {
  // Process 1: char param 1, int param 2 (negative), float param 3; process 2: long param 4.
  Protocol answer = Answer({0x02, 0x81, 0x81, 0xC8, 0xA2, 0x9C, 0x40, 0x43, 0x3F, 0xC0, 0x00, 0x00, 0x02,
                            0x44, 0x00, 0x01, 0x00, 0x02},
                           0);
  Message charRead = Request(1, 1, ParameterType::kChar);
  Message intRead = Request(1, 2, ParameterType::kInt);
  Message floatRead = Request(1, 3, ParameterType::kFloat);
  Message longRead = Request(2, 4, ParameterType::kLong);
  for (Message* message : {&charRead, &intRead, &floatRead, &longRead}) {
    EXPECT_TRUE(answer.InterpretMessage(*message)) << int(message->parameter);
    EXPECT_EQ(message->status, 0);
  }
  EXPECT_EQ(charRead.value, 200);
  EXPECT_EQ(intRead.value, 40000 - 65536) << "an int reads back as a signed 16-bit value";
  EXPECT_EQ(floatRead.FloatValue(), 1.5f);
  EXPECT_EQ(longRead.value, 0x00010002);
}

TEST(ProtocolAnswer, StringAnswersKeepTheirLengthByte) {
  struct Case {
    const char* name;
    Bytes answer;
    Bytes stored;
  };
  const Case cases[] = {
      {"zero length byte", {0x02, 0x01, 0x63, 0x00, 'A', 'B', 'C', 0x00}, {0x00, 'A', 'B', 'C', 0x00}},
      {"length byte", {0x02, 0x01, 0x63, 0x03, 'A', 'B', 'C'}, {0x03, 'A', 'B', 'C'}},
      {"padding skipped", {0x02, 0x01, 0x63, 0x02, 'A', 'B', 0x00, 0x00}, {0x02, 'A', 'B'}},
      {"empty text", {0x02, 0x01, 0x63, 0x00, 0x00}, {0x00, 0x00}},
  };
  for (const auto& c : cases) {
    Protocol answer = Answer(c.answer, 0);
    Message read = Request(1, 3, ParameterType::kString);
    EXPECT_TRUE(answer.InterpretMessage(read)) << c.name;
    EXPECT_EQ(read.stringValue, c.stored) << c.name;
  }
}

TEST(ProtocolAnswer, StringsUpTo250BytesAreTaken) {
  const auto answerWithText = [](std::size_t characters) {
    Bytes bytes = {0x02, 0x01, 0x63, 0x00};
    bytes.resize(bytes.size() + characters, 'x');
    bytes.push_back(0x00);
    return Answer(bytes, 0);
  };
  Protocol longest = answerWithText(249);
  Message read = Request(1, 3, ParameterType::kString);
  ASSERT_TRUE(longest.InterpretMessage(read));
  EXPECT_EQ(read.stringValue.size(), 251u) << "the 0, 249 characters and the NUL: 250 after the length byte";

  Protocol tooLong = answerWithText(250);
  Message again = Request(1, 3, ParameterType::kString);
  EXPECT_FALSE(tooLong.InterpretMessage(again));
  EXPECT_EQ(again.status, kProtocolError);

  // A length byte is signed on the wire: 128 and above is no length at all.
  Bytes signedLength = {0x02, 0x01, 0x63, 0x80};
  signedLength.resize(signedLength.size() + 128, 'x');
  Protocol negative = Answer(signedLength, 0);
  Message third = Request(1, 3, ParameterType::kString);
  EXPECT_FALSE(negative.InterpretMessage(third));
  EXPECT_EQ(third.status, kProtocolError);
}

TEST(ProtocolAnswer, MalformedAnswersAreRefusedWithoutTouchingTheValue) {
  struct Case {
    const char* name;
    Message message;
    Bytes answer;
  };
  const Case cases[] = {
      {"int cut short", Request(1, 2, ParameterType::kInt), {0x02, 0x01, 0x22, 0x12}},
      {"long cut short", Request(1, 2, ParameterType::kLong), {0x02, 0x01, 0x42, 0x12, 0x34, 0x56}},
      {"no value at all", Request(1, 2, ParameterType::kChar), {0x02, 0x01, 0x02}},
      {"header only", Request(1, 2, ParameterType::kChar), {0x02}},
      {"string longer than sent", Request(1, 3, ParameterType::kString), {0x02, 0x01, 0x63, 0x05, 'A', 'B'}},
      {"string without its NUL", Request(1, 3, ParameterType::kString), {0x02, 0x01, 0x63, 0x00, 'A', 'B'}},
      {"string over expected length",
       Request(1, 3, ParameterType::kString, 2),
       {0x02, 0x01, 0x63, 0x04, 'A', 'B', 'C', 'D'}},
      {"extra bytes after the last value",
       Request(1, 2, ParameterType::kChar),
       {0x02, 0x01, 0x02, 0x07, 0x08}},
      {"other process", Request(1, 2, ParameterType::kChar), {0x02, 0x05, 0x02, 0x07}},
      {"other parameter", Request(1, 2, ParameterType::kChar), {0x02, 0x01, 0x03, 0x07}},
      {"other type", Request(1, 2, ParameterType::kChar), {0x02, 0x01, 0x22, 0x07, 0x08}},
      {"status answer too short", Send(1, 4, ParameterType::kChar, 4), {0x00, 0x00}},
      {"status answer too long", Send(1, 4, ParameterType::kChar, 4), {0x00, 0x00, 0x04, 0x00}},
  };
  for (auto c : cases) {
    c.message.value = 0x5A5A;
    Protocol answer = Answer(c.answer, 4);
    EXPECT_FALSE(answer.InterpretMessage(c.message)) << c.name;
    EXPECT_EQ(c.message.status, kProtocolError) << c.name;
    EXPECT_EQ(c.message.value, 0x5A5A) << c.name;
    EXPECT_TRUE(c.message.stringValue.empty()) << c.name;
  }
}

TEST(ProtocolAnswer, MissingChainedBlockFailsOnlyTheMessageWithoutAValue) {
  Protocol answer = Answer({0x02, 0x01, 0x01, 0x0A}, 0);
  Message first = Request(1, 1, ParameterType::kChar);
  Message second = Request(1, 2, ParameterType::kChar);
  EXPECT_TRUE(answer.InterpretMessage(first));
  EXPECT_EQ(first.value, 0x0A);
  EXPECT_FALSE(answer.InterpretMessage(second));
  EXPECT_EQ(second.status, kProtocolError);

  Protocol truncated = Answer({0x02, 0x01, 0x81, 0x0A}, 0);
  Message third = Request(1, 1, ParameterType::kChar);
  Message fourth = Request(1, 2, ParameterType::kChar);
  EXPECT_TRUE(truncated.InterpretMessage(third));
  EXPECT_FALSE(truncated.InterpretMessage(fourth)) << "announced but never sent";
  EXPECT_EQ(fourth.status, kProtocolError);
}

TEST(ProtocolAnswer, ReceivedTelegramIsCutTo254Bytes) {
  Protocol answer;
  answer.SetTelegram(Bytes(300, 0x41));
  EXPECT_EQ(answer.length(), 254);
}

}  // namespace
}  // namespace talnet32
