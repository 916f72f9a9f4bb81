#include "bus/messaging/bus_com_talnet_dll.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <semaphore>
#include <string>
#include <vector>

#include "automation/message_window.h"
#include "automation/runtime_error.h"
#include "bus/driver/line_timing.h"
#include "bus/messaging/message_codes.h"
#include "tests/bus/messaging/bus_test_environment.h"
#include "tests/platform/temp_folder.h"

namespace KVNBusComTalnetDLL::testing {
namespace {

using automation::Variant;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class BusComTalnetDLLTest : public ::testing::Test {
 protected:
  std::int16_t Read(std::uint8_t bytParm = 4) {
    std::int16_t iMsgId = 0;
    EXPECT_EQ(queue->WriteMessage(kRead, 3, 1, bytParm, kChar, 0, Variant(), iMsgId), "");
    return iMsgId;
  }

  clsMessage Fetch(std::int16_t iMsgId) {
    clsMessage oAnswer;
    EXPECT_EQ(queue->GetMessageResult(iMsgId, oAnswer), "");
    return oAnswer;
  }

  BusTestEnvironment env;
  std::shared_ptr<BusComTalnetDLL> queue = env.MakeQueue();
};

TEST_F(BusComTalnetDLLTest, AReadTravelsThroughBothTicksAndIsFetchedOnce) {
  env.talnet->numbers[{1, 4}] = 4;
  const std::int16_t iMsgId = Read();
  EXPECT_EQ(iMsgId, 1);
  EXPECT_THAT(env.talnet->Traffic(), IsEmpty());
  env.Tick();
  EXPECT_THAT(env.talnet->Traffic(), ElementsAre("ReadChar 3 1 4 id=1"));
  EXPECT_EQ(queue->lPendingCount(), 1);
  EXPECT_FALSE(queue->IsMessageReceived(iMsgId));
  env.Tick();
  ASSERT_TRUE(queue->IsMessageReceived(iMsgId));
  EXPECT_EQ(queue->lPendingCount(), 0);
  EXPECT_FALSE(queue->IsPolling());

  const clsMessage oAnswer = Fetch(iMsgId);
  EXPECT_EQ(oAnswer.vntValue(), Variant(std::uint8_t{4}));
  EXPECT_EQ(oAnswer.bytNode(), 3);
  EXPECT_EQ(oAnswer.iErrVal(), 0);
  EXPECT_FALSE(queue->IsMessageReceived(iMsgId));
}

// Neither a queued message nor an answer the driver announces waits for a timer: no time passes.
TEST_F(BusComTalnetDLLTest, QueuedMessagesAndAnnouncedAnswersGoOnWithoutATick) {
  env.talnet->bAnswerWhenPolled = false;
  const std::int16_t iFirst = Read(4);
  const std::int16_t iSecond = Read(5);
  automation::ProcessPendingEvents();
  EXPECT_THAT(env.talnet->Traffic(), ElementsAre("ReadChar 3 1 4 id=1", "ReadChar 3 1 5 id=2"));
  ASSERT_NE(env.talnet->lWindow, 0);

  env.talnet->AnswerQueued();
  automation::ProcessPendingEvents();
  EXPECT_FALSE(queue->IsMessageReceived(iFirst)) << "an answer nobody announced waits for the receive tick";
  ASSERT_TRUE(automation::PostWindowMessage(env.talnet->lWindow, {.message = window_message::kAnswerStored}));
  automation::ProcessPendingEvents();
  EXPECT_TRUE(queue->IsMessageReceived(iFirst));
  EXPECT_TRUE(queue->IsMessageReceived(iSecond));
  EXPECT_FALSE(queue->IsPolling());

  const std::int32_t lWindow = env.talnet->lWindow;
  queue.reset();
  EXPECT_FALSE(automation::PostWindowMessage(lWindow, {.message = window_message::kAnswerStored}))
      << "a queue that is gone takes no more messages";
}

TEST_F(BusComTalnetDLLTest, AllQueuedMessagesLeaveInOneSendTick) {
  Read(4);
  Read(5);
  Read(6);
  env.Tick();
  EXPECT_EQ(env.talnet->Traffic().size(), 3u);
  EXPECT_EQ(env.talnet->QueuedCount(), 3u);
}

TEST_F(BusComTalnetDLLTest, IdsRunToTenThousandAndStartAgainAtOne) {
  for (int i = 0; i < BusComTalnetDLL::kLastMsgId; ++i) Read();
  env.Tick(2);
  for (std::int16_t id = 1; id <= BusComTalnetDLL::kLastMsgId; ++id) Fetch(id);
  EXPECT_EQ(Read(), 1);
}

TEST_F(BusComTalnetDLLTest, AnIdWhoseAnswerWaitsIsNotGivenOutAgain) {
  for (int i = 0; i < BusComTalnetDLL::kLastMsgId; ++i) Read();
  env.Tick(2);
  for (std::int16_t id = 2; id <= BusComTalnetDLL::kLastMsgId; ++id) Fetch(id);
  EXPECT_EQ(Read(), 2);
  EXPECT_EQ(Fetch(1).iMsgId(), 1);
}

TEST_F(BusComTalnetDLLTest, ARefusedWriteIsAnsweredByItsCodeWithoutTraffic) {
  std::int16_t iMsgId = 0;
  queue->WriteMessage(kWrite, 3, 1, 4, kChar, 0, Variant("abc"), iMsgId);
  env.Tick();
  ASSERT_TRUE(queue->IsMessageReceived(iMsgId));
  EXPECT_EQ(Fetch(iMsgId).iErrVal(), code::kNotNumeric);
  EXPECT_THAT(env.talnet->Traffic(), IsEmpty());
  EXPECT_EQ(queue->lPendingCount(), 0);
}

TEST_F(BusComTalnetDLLTest, AMessageTheDriverRefusesIsAnsweredByTheDriversCode) {
  env.talnet->iQueueResult = 29;
  const std::int16_t iMsgId = Read();
  env.Tick();
  EXPECT_EQ(Fetch(iMsgId).iErrVal(), 29);
}

TEST_F(BusComTalnetDLLTest, AnEmptyInterfaceConfiguresNothing) {
  std::string sWarning = "old";
  EXPECT_EQ(queue->SetInterface("", 38400, false, false, sWarning), "");
  EXPECT_EQ(queue->SetInterface("COM1", 0, false, false, sWarning), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_THAT(env.talnet->calls, ElementsAre("OpenDLL"));
}

TEST_F(BusComTalnetDLLTest, DriverCodesBecomeTexts) {
  std::string sWarning;
  env.talnet->iVornResult = 22;
  EXPECT_EQ(queue->SetInterface("COM1", 38400, false, false, sWarning),
            "TALNET configuration error: code 22.");
  EXPECT_EQ(sWarning, "TALNET cannot be configured for COM1.");
  env.talnet->iOpenResult = 15;
  EXPECT_EQ(queue->StartCommunication(sWarning), "TALNET start communication error: code 15.");
}

// The driver holds its caller while it opens the line and waits on the instrument there. That wait
// tells the listener its stages on the clock as a transfer's does, while the events are handled,
// and the driver's answer still decides the start. Where a test shortened the driver's answer
// time-out (in the build for the tests; any other keeps the real one), the stages come that much
// sooner, so that the window still says the answer is overdue before the driver gives up.
TEST_F(BusComTalnetDLLTest, AnOpeningTheInstrumentKeepsWaitingSaysWhatItWaitsFor) {
  using std::chrono::milliseconds;
  struct Case {
    const char* sAnswerTimeout;  // nullptr: the driver's real one
    milliseconds awaited;
    milliseconds overdue;
  };
  const bool bShortened = [] {
    const mervane_test::ScopedEnvironment shortened(talnet32::kAnswerTimeoutVariable, "400");
    return talnet32::LineTiming::OfThisBuild().answerTimeoutMs == 400;
  }();
  const Case cases[] = {{nullptr, kAnswerAwaitedAfter, kFirstTimeout},
                        bShortened ? Case{"400", milliseconds(200), milliseconds(400)}
                                   : Case{"400", kAnswerAwaitedAfter, kFirstTimeout}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sAnswerTimeout == nullptr ? "real" : c.sAnswerTimeout);
    std::optional<mervane_test::ScopedEnvironment> shortened;
    if (c.sAnswerTimeout != nullptr) shortened.emplace(talnet32::kAnswerTimeoutVariable, c.sAnswerTimeout);
    // Until the listener has been told that the answer is overdue; a caller that waited for the
    // driver without handling its events would tell nothing, and the driver gives up after a while.
    std::binary_semaphore lineAnswers{0};
    env.talnet->whileOpening = [&] { lineAnswers.try_acquire_for(std::chrono::seconds(30)); };
    env.talnet->iOpenResult = 15;
    std::vector<InstrumentWait> told;
    std::vector<automation::Clock::Duration> toldAt;
    const auto start = env.clock->Now();
    queue->OnWaitingForInstrument([&](InstrumentWait stage) {
      told.push_back(stage);
      toldAt.push_back(env.clock->Now() - start);
      if (stage == InstrumentWait::kAnswerOverdue) lineAnswers.release();
    });
    std::string sWarning;
    EXPECT_EQ(queue->StartCommunication(sWarning), "TALNET start communication error: code 15.");
    EXPECT_THAT(told, ElementsAre(InstrumentWait::kAnswerAwaited, InstrumentWait::kAnswerOverdue,
                                  InstrumentWait::kOver));
    ASSERT_EQ(toldAt.size(), 3u);
    EXPECT_EQ(toldAt[0], c.awaited);
    EXPECT_EQ(toldAt[1], c.overdue);
  }
}

TEST_F(BusComTalnetDLLTest, LookingUpAnUnknownIdFailsWithoutTouchingTheOtherFields) {
  EXPECT_FALSE(queue->IsMessageReceived(77));
  clsMessage oMessage;
  oMessage.bytNode(9);
  EXPECT_THAT(queue->GetMessageResult(77, oMessage), HasSubstr("BusComTalnetDLL.GetMessageResult"));
  EXPECT_EQ(oMessage.iErrVal(), code::kRuntimeFailure);
  EXPECT_EQ(oMessage.bytNode(), 9);
}

TEST_F(BusComTalnetDLLTest, AnIgnoredLateAnswerIsDroppedAndEndsThePolling) {
  env.talnet->bAnswerWhenPolled = false;
  const std::int16_t iMsgId = Read();
  env.Tick(3);
  EXPECT_TRUE(queue->IsPolling());
  queue->IgnoreMessageResult(iMsgId);
  env.talnet->AnswerQueued();
  env.Tick();
  EXPECT_FALSE(queue->IsMessageReceived(iMsgId));
  EXPECT_EQ(queue->lPendingCount(), 0);
  EXPECT_FALSE(queue->IsPolling());
  EXPECT_EQ(env.talnet->AnsweredCount(), 0u);
}

TEST_F(BusComTalnetDLLTest, AnIgnoredIdDoesNotSwallowTheAnswerOfALaterMessage) {
  queue->IgnoreMessageResult(1);
  const std::int16_t iMsgId = Read();
  EXPECT_EQ(iMsgId, 1);
  env.Tick(2);
  EXPECT_TRUE(queue->IsMessageReceived(iMsgId));
}

TEST_F(BusComTalnetDLLTest, ALineErrorEndsEveryWaitingMessageWithItsCode) {
  env.talnet->bAnswerWhenPolled = false;
  const std::int16_t iFirst = Read(4);
  const std::int16_t iSecond = Read(16);
  env.Tick();
  env.talnet->lineErrors = {33};
  env.Tick();
  ASSERT_TRUE(queue->IsMessageReceived(iFirst));
  ASSERT_TRUE(queue->IsMessageReceived(iSecond));
  const clsMessage oSecond = Fetch(iSecond);
  EXPECT_EQ(oSecond.iErrVal(), 33);
  EXPECT_EQ(oSecond.bytParm(), 16);
  EXPECT_EQ(Fetch(iFirst).iErrVal(), 33);
  EXPECT_EQ(queue->lPendingCount(), 0);
  EXPECT_FALSE(queue->IsPolling());

  // The driver's late answers to them are dropped; their ids stay taken until then.
  const std::int16_t iThird = Read(5);
  EXPECT_EQ(iThird, 3);
  env.talnet->bAnswerWhenPolled = true;
  env.Tick(2);
  EXPECT_TRUE(queue->IsMessageReceived(iThird));
  EXPECT_FALSE(queue->IsMessageReceived(iFirst));
  EXPECT_EQ(env.talnet->AnsweredCount(), 0u);
}

TEST_F(BusComTalnetDLLTest, AnAnswerCarryingAnErrorEndsTheTick) {
  env.talnet->bAnswerWhenPolled = false;
  const std::int16_t iFirst = Read(4);
  const std::int16_t iSecond = Read(5);
  env.Tick();
  env.talnet->AnswerQueued();
  env.talnet->lineErrors = {0, 34};
  env.Tick();
  EXPECT_EQ(Fetch(iFirst).iErrVal(), 34);
  EXPECT_FALSE(queue->IsMessageReceived(iSecond));
  env.Tick();
  EXPECT_EQ(Fetch(iSecond).iErrVal(), 0);
}

TEST(BusComTalnetDLLInitTest, ADriverThatCannotBeLoadedGivesTheInitialisationsText) {
  BusTestEnvironment env;
  BusComTalnetDLL queue([]() -> std::shared_ptr<TalnetExports> {
    throw automation::RuntimeError(automation::error::kFileNotFound, "KVNBusComTalnetDLL",
                                   "The driver library libtalnet32.so cannot be loaded.");
  });
  EXPECT_EQ(queue.ClassInitialize(env.oDebug),
            "BusComTalnetDLL.ClassInitialize:\r\nThe driver library libtalnet32.so cannot be loaded.");
  std::int16_t iMsgId = 0;
  EXPECT_THAT(queue.WriteMessage(kRead, 3, 1, 4, kChar, 0, Variant(), iMsgId), HasSubstr("WriteMessage"));
}

}  // namespace
}  // namespace KVNBusComTalnetDLL::testing
