// Node slots: which messages share a telegram, retries waiting for their node, and resizing.
#include "bus/driver/application_buffer.h"

#include <gtest/gtest.h>

#include "bus/driver/debug_box.h"
#include "tests/bus/driver/telegram_builders.h"

namespace talnet32 {
namespace {

using testing::Bytes;
using testing::BytesOf;

std::unique_ptr<Message> ClientRead(std::uint8_t process, std::uint8_t parameter) {
  auto message = std::make_unique<Message>(testing::Request(process, parameter, ParameterType::kChar));
  message->applicationId = 1;
  return message;
}

class ApplicationBufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDebugSink([this](std::string_view, std::string_view text) { reports.emplace_back(text); });
  }
  void TearDown() override { SetDebugSink({}); }

  bool Add(std::uint8_t node, std::unique_ptr<Message> message) { return slots.AddMessage(node, message); }

  RequestCounter counter;
  ApplicationBuffer slots{counter};
  std::vector<std::string> reports;
};

TEST_F(ApplicationBufferTest, ChainedRequestsStopAtTheRoomRule) {
  slots.SetChaining(true, true);
  int taken = 0;
  for (std::uint8_t parameter = 0; parameter < 30; ++parameter) {
    auto read = ClientRead(1, parameter);
    if (!slots.CanChain(7, *read)) break;
    ASSERT_TRUE(slots.AddMessage(7, read));
    ++taken;
  }
  // 5 bytes for the first request and 3 for each further one, while at least 4 bytes remain.
  EXPECT_EQ(taken, 20);
  const Slot* slot = slots.SlotOf(7);
  ASSERT_NE(slot, nullptr);
  const Bytes telegram = BytesOf(slot->telegram);
  ASSERT_EQ(telegram.size(), 62u);
  EXPECT_EQ((Bytes(telegram.begin(), telegram.begin() + 8)),
            (Bytes{0x04, 0x01, 0x80, 0x01, 0x00, 0x81, 0x01, 0x01}));
  EXPECT_EQ((Bytes(telegram.end() - 3, telegram.end())), (Bytes{0x13, 0x01, 0x13}))
      << "the last is not chained";
  EXPECT_EQ(slot->State(), TelegramState::kPacked);
}

TEST_F(ApplicationBufferTest, WithoutChainingABusyNodeTakesNoFurtherClientMessage) {
  ASSERT_TRUE(Add(7, ClientRead(1, 1)));
  auto second = ClientRead(1, 2);
  EXPECT_FALSE(slots.CanChain(7, *second));
  EXPECT_FALSE(slots.AddMessage(7, second));
  EXPECT_NE(second, nullptr) << "the refused message stays with its caller";
  EXPECT_TRUE(slots.CanChain(8, *second)) << "another node takes a free slot";

  slots.ClearSlot(7, true);
  EXPECT_TRUE(slots.CanChain(7, *second));
}

TEST_F(ApplicationBufferTest, ChainingRulesFollowKindProcessAndStrings) {
  slots.SetChaining(false, true);
  ASSERT_TRUE(Add(7, ClientRead(1, 1)));
  EXPECT_TRUE(slots.CanChain(7, *ClientRead(1, 2)));
  EXPECT_FALSE(slots.CanChain(7, *ClientRead(2, 2))) << "process chaining is off";
  Message write = testing::Send(1, 2, ParameterType::kChar, 1);
  EXPECT_FALSE(slots.CanChain(7, write)) << "a write does not join a read";

  auto stringRead = std::make_unique<Message>(testing::Request(1, 3, ParameterType::kString));
  ASSERT_TRUE(Add(7, std::move(stringRead)));
  EXPECT_FALSE(slots.CanChain(7, *ClientRead(1, 4))) << "nothing follows a string";

  slots.SlotOf(7)->SetState(TelegramState::kSent);
  slots.SetChaining(true, true);
  ASSERT_TRUE(Add(8, ClientRead(1, 1)));
  slots.SlotOf(8)->SetState(TelegramState::kSent);
  EXPECT_FALSE(slots.CanChain(8, *ClientRead(1, 2))) << "the telegram already went out";
}

TEST_F(ApplicationBufferTest, RetryWaitsForItsNodeAndGoesInATelegramOfItsOwn) {
  slots.SetChaining(true, true);
  ASSERT_TRUE(Add(7, ClientRead(1, 1)));
  slots.SlotOf(7)->SetState(TelegramState::kSent);

  auto retry = ClientRead(1, 5);
  retry->retries = 1;
  retry->state = TelegramState::kResend;
  ASSERT_TRUE(slots.AddMessage(7, retry));
  EXPECT_EQ(slots.SlotOf(7)->breakApart.Size(), 1u);
  EXPECT_EQ(slots.SlotOf(7)->messages.Size(), 1u);

  // The answer arrives: the telegram's messages leave, the slot stays for the waiting retry.
  slots.ClearSlot(7, true);
  ASSERT_NE(slots.SlotOf(7), nullptr);
  EXPECT_TRUE(slots.ActivateBreakApart(7).IsEmpty());
  const Slot* slot = slots.SlotOf(7);
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(slot->breakApart.IsEmpty());
  EXPECT_EQ(slot->messages.First()->parameter, 5);
  EXPECT_EQ(slot->State(), TelegramState::kPacked);
  EXPECT_EQ(BytesOf(slot->telegram), (Bytes{0x04, 0x01, 0x01, 0x01, 0x05}))
      << "the second request: counter 1";
}

TEST_F(ApplicationBufferTest, RetryWithoutChainingIsRefusedAndReported) {
  ASSERT_TRUE(Add(7, ClientRead(1, 1)));
  auto retry = ClientRead(1, 5);
  retry->retries = 1;
  EXPECT_FALSE(slots.AddMessage(7, retry));
  EXPECT_EQ(reports, (std::vector<std::string>{"ApplicationBuffer::AddMessage2"}));
}

TEST_F(ApplicationBufferTest, ReadyAndAnsweredSlotsAreFoundByState) {
  ASSERT_TRUE(Add(3, ClientRead(1, 1)));
  ASSERT_TRUE(Add(4, ClientRead(1, 1)));
  EXPECT_EQ(slots.NextReadySlot(ApplicationBuffer::kFromStart)->node, 3);
  slots.SlotOf(3)->SetState(TelegramState::kSent);
  EXPECT_EQ(slots.NextReadySlot(ApplicationBuffer::kFromStart)->node, 4);
  EXPECT_FALSE(slots.IsSendQueueIdle());
  slots.SlotOf(4)->SetState(TelegramState::kGivenUp);
  EXPECT_EQ(slots.NextReadySlot(ApplicationBuffer::kFromStart), nullptr);
  EXPECT_EQ(slots.NextAnsweredSlot(ApplicationBuffer::kFromStart)->node, 4);
  slots.SlotOf(3)->SetState(TelegramState::kAnswered);
  EXPECT_TRUE(slots.IsSendQueueIdle());
}

TEST_F(ApplicationBufferTest, CopyListElementHandsTheTelegramToTheReceiveSide) {
  ApplicationBuffer received{counter};
  ASSERT_TRUE(Add(3, ClientRead(1, 1)));
  Slot& sent = *slots.SlotOf(3);
  sent.sequence = 42;
  sent.sentTime = 1234;
  ASSERT_TRUE(received.CopyListElement(sent));
  EXPECT_TRUE(sent.messages.IsEmpty());
  EXPECT_FALSE(received.CopyListElement(sent)) << "nothing left to hand over";

  Protocol answer = testing::Answer({0x02, 0x01, 0x01, 0x09}, 0);
  received.ReplaceTelegram(3, answer);
  Slot& slot = *received.SlotOf(3);
  EXPECT_EQ(slot.sequence, 42);
  EXPECT_EQ(slot.sentTime, 1234u);
  EXPECT_EQ(slot.telegram.sentLength(), 5) << "the answer keeps the sent length";
  EXPECT_TRUE(slot.telegram.InterpretMessage(*slot.messages.First()));
  EXPECT_EQ(slot.messages.First()->value, 9);
}

TEST_F(ApplicationBufferTest, ResizeKeepsTheFirstSlots) {
  for (std::uint8_t node = 1; node <= 5; ++node) ASSERT_TRUE(Add(node, ClientRead(1, 1)));
  EXPECT_FALSE(slots.AnyFreeSlot());
  slots.Resize(3);
  EXPECT_EQ(slots.Size(), 3u);
  EXPECT_NE(slots.SlotOf(3), nullptr);
  EXPECT_EQ(slots.SlotOf(4), nullptr);
  EXPECT_EQ(slots.SlotOf(5), nullptr);
  slots.Resize(8);
  EXPECT_EQ(slots.Size(), 8u);
  EXPECT_TRUE(slots.AnyFreeSlot());
  EXPECT_NE(slots.SlotOf(1), nullptr);
}

}  // namespace
}  // namespace talnet32
