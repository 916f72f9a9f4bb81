// The outgoing and answered stores: their limit, their node entries and their lock.
#include "bus/driver/interface_buffer.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "automation/bindings.h"
#include "automation/headless_event_pump.h"
#include "automation/message_window.h"
#include "bus/driver/codes.h"
#include "tests/bus/driver/telegram_builders.h"

namespace talnet32 {
namespace {

Message Read(std::uint16_t applicationId, std::uint8_t process, std::uint8_t parameter) {
  Message message = testing::Request(process, parameter, ParameterType::kChar);
  message.applicationId = applicationId;
  return message;
}

TEST(InterfaceBuffer, HoldsAtMost500Messages) {
  InterfaceBuffer store;
  for (int i = 0; i < 500; ++i)
    ASSERT_EQ(store.Add(static_cast<std::uint8_t>(i % 7 + 1), Read(1, 1, 1)), kSuccess);
  EXPECT_EQ(store.Add(3, Read(1, 1, 1)), kStoreFull);
  EXPECT_EQ(store.Count(), 500u);

  std::unique_ptr<Message> finished = std::make_unique<Message>(Read(1, 1, 1));
  EXPECT_FALSE(store.AddFinished(3, finished, 1000u));
  EXPECT_NE(finished, nullptr) << "a refused message stays with the caller";

  EXPECT_TRUE(store.Remove(1, 1, 1, 1));
  EXPECT_EQ(store.Add(3, Read(1, 1, 1)), kSuccess);
}

TEST(InterfaceBuffer, NodeEntryGoesWithItsLastMessage) {
  InterfaceBuffer store;
  store.Add(9, Read(1, 1, 1));
  store.Add(4, Read(1, 1, 2));
  store.Add(9, Read(2, 1, 3));
  EXPECT_EQ(store.Nodes(), (std::vector<std::uint8_t>{9, 4})) << "in the order the nodes entered";

  EXPECT_FALSE(store.Remove(1, 9, 1, 3)) << "owner must match";
  EXPECT_TRUE(store.Remove(2, 9, 1, 3));
  EXPECT_EQ(store.TakeFirst(9)->parameter, 1);
  EXPECT_EQ(store.Nodes(), (std::vector<std::uint8_t>{4}));
  EXPECT_EQ(store.TakeFirst(4)->parameter, 2);
  EXPECT_TRUE(store.Nodes().empty());
  EXPECT_EQ(store.Count(), 0u);
  EXPECT_EQ(store.TakeFirst(4), nullptr);
}

TEST(InterfaceBuffer, FindsByOwnerNodeProcessAndKind) {
  InterfaceBuffer store;
  store.Add(5, Read(1, 2, 3));
  Message claim{.process = 2, .kind = MessageKind::kClaim, .applicationId = 1};
  Message broadcast{.process = 2, .kind = MessageKind::kStartBroadcast, .applicationId = 1};
  store.Add(5, claim);
  store.Add(6, broadcast);
  store.Add(7, Read(4, 1, 1));

  EXPECT_EQ(store.Find(1, 5, 2, 3)->kind, MessageKind::kRequest);
  EXPECT_FALSE(store.Find(2, 5, 2, 3));
  EXPECT_EQ(store.FindClaimStatus(1, 5, 2)->kind, MessageKind::kClaim);
  EXPECT_FALSE(store.FindClaimStatus(1, 6, 2));
  EXPECT_EQ(store.FindBroadcastStatus(1, 6, 2)->kind, MessageKind::kStartBroadcast);
  const auto first = store.FindFirstOfApplication(4);
  ASSERT_TRUE(first);
  EXPECT_EQ(first.node(), 7);
}

TEST(InterfaceBuffer, FoundMessageHoldsTheLockUntilReleasedOnEveryPath) {
  InterfaceBuffer store;
  store.Add(5, Read(1, 2, 3));
  {
    auto found = store.Find(1, 5, 2, 3);
    ASSERT_TRUE(found);
    auto blocked = std::async(std::launch::async, [&] { return store.Add(5, Read(1, 2, 4)); });
    EXPECT_EQ(blocked.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout)
        << "a writer waits while the caller reads the found message";
    found = {};
    EXPECT_EQ(blocked.get(), kSuccess);
  }
  // A reader that fails half-way still gives the lock back.
  EXPECT_THROW(
      {
        auto found = store.Find(1, 5, 2, 3);
        throw std::runtime_error("reader failed");
      },
      std::runtime_error);
  EXPECT_EQ(store.Add(5, Read(1, 2, 5)), kSuccess);
}

TEST(InterfaceBuffer, DriverAnswerHandlerRunsAfterTheLockIsReleased) {
  InterfaceBuffer store;
  std::vector<std::uint8_t> told;
  store.SetDriverAnswerHandler([&](std::uint8_t node) {
    told.push_back(node);
    EXPECT_TRUE(store.Find(0, node, 0, 26)) << "the handler can search the store";
  });
  auto own = std::make_unique<Message>(Read(0, 0, 26));
  auto client = std::make_unique<Message>(Read(3, 0, 26));
  auto unstamped = std::make_unique<Message>(Read(0, 0, 26));
  ASSERT_TRUE(store.AddFinished(128, own, 77u));
  ASSERT_TRUE(store.AddFinished(4, client, 78u));
  ASSERT_TRUE(store.AddFinished(5, unstamped, std::nullopt));
  EXPECT_EQ(told, (std::vector<std::uint8_t>{128}));
  EXPECT_EQ(store.Find(3, 4, 0, 26)->answerTime, 78u);
}

// Only a client's answered (stamped) message that names a window is told to it, from the engine's
// thread: wParam the node, lParam process × 256 + parameter.
TEST(InterfaceBuffer, AStoredAnswerIsToldToTheWindowItsMessageNames) {
  automation::ScopedBinding<automation::EventPump> pump{std::make_shared<automation::HeadlessEventPump>()};
  std::vector<automation::WindowMessage> told;
  automation::MessageWindow window(
      [&](const automation::WindowMessage& message) { told.push_back(message); });
  InterfaceBuffer store;
  const auto add = [&](std::uint16_t applicationId, std::int32_t lWindow, std::uint8_t parameter,
                       std::optional<std::uint32_t> stamp) {
    auto message = std::make_unique<Message>(Read(applicationId, 1, parameter));
    message->window = lWindow;
    ASSERT_TRUE(store.AddFinished(4, message, stamp));
  };
  std::thread([&] {
    add(3, window.Handle(), 5, 10u);
    add(3, 0, 6, 11u);
    add(3, window.Handle(), 7, std::nullopt);
    add(0, window.Handle(), 8, 12u);
  }).join();
  EXPECT_TRUE(told.empty()) << "told inside the event handling only";
  automation::ProcessPendingEvents();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].message, InterfaceBuffer::kAnswerStoredMessage);
  EXPECT_EQ(told[0].wParam, 4);
  EXPECT_EQ(told[0].lParam, 1 * 256 + 5);
}

TEST(InterfaceBuffer, PurgeTakesMessagesOlderThanTheLimitFromEachNodesHead) {
  InterfaceBuffer store;
  const auto finish = [&](std::uint8_t node, std::uint8_t parameter, std::uint32_t stamp) {
    auto message = std::make_unique<Message>(Read(1, 1, parameter));
    ASSERT_TRUE(store.AddFinished(node, message, stamp));
  };
  const std::uint32_t now = 5000;
  finish(1, 1, now - 20001);
  finish(1, 2, now - 20000);  // exactly at the limit: kept, and it stops the node's purge
  finish(1, 3, now - 30000);
  finish(2, 4, now - 25000);  // stamped before the tick wrapped
  const MessageList purged = store.TakeOlderThan(now, 20000);
  EXPECT_EQ(purged.Size(), 2u);
  EXPECT_EQ(store.Count(), 2u);
  EXPECT_EQ(store.Nodes(), (std::vector<std::uint8_t>{1}));
  EXPECT_EQ(store.TakeAll().Size(), 2u);
  EXPECT_EQ(store.Count(), 0u);
}

TEST(InterfaceBuffer, TakeFirstIfLeavesAMessageThatFailsTheTest) {
  InterfaceBuffer store;
  store.Add(5, Read(1, 2, 3));
  EXPECT_EQ(store.TakeFirstIf(5, [](const Message&) { return false; }), nullptr);
  EXPECT_EQ(store.Count(), 1u);
  EXPECT_NE(store.TakeFirstIf(5, [](const Message& m) { return m.parameter == 3; }), nullptr);
  EXPECT_EQ(store.Count(), 0u);
}

}  // namespace
}  // namespace talnet32
