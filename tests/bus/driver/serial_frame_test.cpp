// The RS232 frame: doubling, sequence numbers and the receive state machine.
#include "bus/driver/serial_frame.h"

#include <gtest/gtest.h>

#include "tests/bus/driver/telegram_builders.h"

namespace talnet32 {
namespace {

using testing::Bytes;
using testing::BytesOf;

Protocol Telegram(const Bytes& bytes) {
  Protocol telegram;
  telegram.SetTelegram(bytes);
  return telegram;
}

TEST(SerialFrame, DoublesEveryDleInsideTheFrame) {
  FrameEncoder encoder;
  FrameBytes frame;
  for (int i = 1; i < 16; ++i) encoder.Encode(Telegram({0x01}), 3, frame);
  ASSERT_EQ(encoder.Encode(Telegram({0x01, 0x10, 0x22, 0x00, 0x0A}), 3, frame), 16);
  EXPECT_EQ(frame,
            (Bytes{0x10, 0x02, 0x10, 0x10, 0x03, 0x05, 0x01, 0x10, 0x10, 0x22, 0x00, 0x0A, 0x10, 0x03}));
  ASSERT_EQ(encoder.Encode(Telegram({0x01}), 0x10, frame), 17);
  EXPECT_EQ(frame, (Bytes{0x10, 0x02, 0x11, 0x10, 0x10, 0x01, 0x01, 0x10, 0x03}));
}

TEST(SerialFrame, SequenceGoesFrom255BackTo1) {
  FrameEncoder encoder;
  FrameBytes frame;
  for (int i = 1; i <= 255; ++i) ASSERT_EQ(encoder.Encode(Telegram({0x01}), 3, frame), i);
  EXPECT_EQ(encoder.Encode(Telegram({0x01}), 3, frame), 1);
  Protocol empty;
  EXPECT_EQ(encoder.Encode(empty, 3, frame), 0) << "nothing to send";
  EXPECT_TRUE(frame.empty());
}

TEST(SerialFrame, DecodesDataAndStatusOnlyAnswers) {
  Protocol answer;
  std::uint8_t node = 0;
  const Bytes data = {0x10, 0x02, 0x10, 0x10, 0x03, 0x03, 0x00, 0x10, 0x10, 0x04, 0x10, 0x03};
  ASSERT_EQ(DecodeFrame(data, answer, node), 0x10);
  EXPECT_EQ(node, 3);
  EXPECT_EQ(BytesOf(answer), (Bytes{0x00, 0x10, 0x04}));

  ASSERT_EQ(DecodeFrame(Bytes{0x10, 0x02, 0x07, 0x05, 0x00, 0x09, 0x10, 0x03}, answer, node), 7);
  EXPECT_TRUE(answer.IsStatusOnly());
  std::uint8_t code = 0;
  answer.CopyTelegram(std::span(&code, 1));
  EXPECT_EQ(code, 9);

  std::uint8_t sequence = 0;
  ASSERT_TRUE(ReadAnswerHeader(data, node, sequence));
  EXPECT_EQ(sequence, 0x10);
  EXPECT_EQ(node, 3);
}

TEST(SerialFrame, RefusesFramesWhoseLengthDoesNotFit) {
  const Bytes refused[] = {
      {0x10, 0x02, 0x01, 0x03, 0x05, 1, 2, 3, 4, 5, 6, 0x10, 0x03},  // LEN 5 carrying 6
      {0x10, 0x02, 0x01, 0x03, 0x05, 1, 2, 3, 4, 0x10, 0x03},        // LEN 5 carrying 4
      {0x10, 0x02, 0x01, 0x03, 0x80, 1, 0x10, 0x03},                 // a negative LEN
      {0x10, 0x02, 0x01, 0x03, 0x02, 0x10, 0x05, 0x10, 0x03},        // a DLE that is not doubled
      {0x10, 0x02, 0x01, 0x03, 0x00, 0x10, 0x03},                    // status-only without its code
      {0x10, 0x02, 0x01, 0x10, 0x03},                                // too short for a header
  };
  for (const Bytes& frame : refused) {
    Protocol answer;
    std::uint8_t node = 0;
    EXPECT_EQ(DecodeFrame(frame, answer, node), 0) << ::testing::PrintToString(frame);
  }
}

TEST(SerialFrame, ReceiverCarriesASecondFrameOverToTheNextCall) {
  FrameReceiver receiver;
  const Bytes first = {0x10, 0x02, 0x01, 0x03, 0x01, 0x07, 0x10, 0x03};
  const Bytes second = {0x10, 0x02, 0x02, 0x03, 0x01, 0x08, 0x10, 0x03};
  Bytes both = {0x55, 0x10, 0x41};  // noise, and a broken DLE pair, before the start
  both.insert(both.end(), first.begin(), first.end());
  both.insert(both.end(), second.begin(), second.end());

  EXPECT_TRUE(receiver.Feed(both));
  ASSERT_TRUE(receiver.HasFrame());
  EXPECT_EQ(Bytes(receiver.Frame().begin(), receiver.Frame().end()), first);
  receiver.Reset();
  ASSERT_TRUE(receiver.HasCarryOver());
  receiver.Feed(receiver.TakeCarryOver());
  ASSERT_TRUE(receiver.HasFrame());
  EXPECT_EQ(Bytes(receiver.Frame().begin(), receiver.Frame().end()), second);
}

TEST(SerialFrame, ReceiverJoinsAFrameSplitOverReads) {
  FrameReceiver receiver;
  const Bytes frame = {0x10, 0x02, 0x10, 0x10, 0x03, 0x02, 0x10, 0x10, 0x05, 0x10, 0x03};
  for (std::size_t split = 1; split < frame.size(); ++split) {
    receiver.Reset();
    receiver.Feed(std::span(frame).first(split));
    EXPECT_FALSE(receiver.HasFrame()) << split;
    receiver.Feed(std::span(frame).subspan(split));
    ASSERT_TRUE(receiver.HasFrame()) << split;
    EXPECT_EQ(Bytes(receiver.Frame().begin(), receiver.Frame().end()), frame) << split;
  }
}

TEST(SerialFrame, ReceiverDropsAFrameLongerThanTheBuffer) {
  FrameReceiver receiver;
  Bytes endless = {0x10, 0x02};
  endless.resize(600, 0x41);
  receiver.Feed(endless);
  EXPECT_FALSE(receiver.HasFrame());
  const Bytes next = {0x10, 0x02, 0x01, 0x03, 0x01, 0x07, 0x10, 0x03};
  receiver.Feed(next);
  ASSERT_TRUE(receiver.HasFrame());
  EXPECT_EQ(Bytes(receiver.Frame().begin(), receiver.Frame().end()), next);
}

}  // namespace
}  // namespace talnet32
