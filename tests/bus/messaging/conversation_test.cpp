#include "bus/messaging/conversation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "bus/messaging/bus_library.h"
#include "bus/messaging/message_codes.h"
#include "framework/cls_general.h"
#include "tests/bus/messaging/bus_test_environment.h"
#include "tests/bus/messaging/slow_event_pump.h"

namespace KVNBusComTalnetDLL::testing {
namespace {

using automation::Variant;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using namespace std::chrono_literals;

class ConversationTest : public ::testing::Test {
 protected:
  ConversationTest() {
    conversation.ClassInitialize(env.oDebug);
    conversation.lAddress(3);
    conversation.oBusComTalnetDLL(queue);
  }

  automation::Clock::Duration Elapsed() const { return env.clock->Now() - start; }

  BusTestEnvironment env;
  std::shared_ptr<BusComTalnetDLL> queue = env.MakeQueue();
  Conversation conversation;
  automation::Clock::TimePoint start = env.clock->Now();
};

TEST_F(ConversationTest, NamesAreMatchedWithoutLetterCase) {
  env.talnet->numbers[{0, 10}] = 64;
  for (const char* sName : {"InitReset", "initreset", "INITRESET"}) {
    std::string sError = "old";
    EXPECT_EQ(conversation.ReadDataDirect(sName, sError), Variant(std::uint8_t{64})) << sName;
    EXPECT_EQ(sError, "");
  }
  EXPECT_THAT(env.talnet->Traffic(),
              ElementsAre("ReadChar 3 0 10 id=1", "ReadChar 3 0 10 id=2", "ReadChar 3 0 10 id=3"));
}

TEST_F(ConversationTest, ReadsGiveTheParametersType) {
  env.talnet->numbers[{1, 0}] = 40000;
  env.talnet->floats[{1, 13}] = 150.0f;
  env.talnet->numbers[{114, 1}] = 123456;
  env.talnet->strings[{1, 17}] = {std::string("Air\0", 4), 0};
  std::string sError;
  EXPECT_EQ(conversation.ReadDataDirect("Measure", sError), Variant(std::int16_t{-25536}));
  EXPECT_EQ(conversation.ReadDataDirect("Capacity", sError), Variant(150.0f));
  EXPECT_EQ(conversation.ReadDataDirect("ValveOut", sError), Variant(std::int32_t{123456}));
  EXPECT_EQ(conversation.ReadDataDirect("FluidName", sError), Variant("Air"));
  EXPECT_EQ(sError, "");
}

TEST_F(ConversationTest, AWriteSendsTheTelegramsValueAndWaitsForTheAnswer) {
  EXPECT_EQ(conversation.WriteDataDirect("ControlMode", Variant(std::int32_t{4})), "");
  EXPECT_THAT(env.talnet->Traffic(), ElementsAre("WriteChar 3 1 4 4 id=1"));
  // The driver here announces nothing: the answer comes with the first receive tick.
  EXPECT_GE(Elapsed(), BusComTalnetDLL::kTickInterval);
  EXPECT_EQ(queue->lPendingCount(), 0);
}

// An answer the driver announces ends the wait at once, for one read and for a group alike.
TEST_F(ConversationTest, AnAnnouncedAnswerEndsTheWaitAtOnce) {
  env.talnet->bAnnounceAnswers = true;
  env.talnet->numbers[{1, 4}] = 4;
  std::string sError;
  EXPECT_EQ(conversation.ReadDataDirect("ControlMode", sError), Variant(std::uint8_t{4}));
  EXPECT_EQ(conversation.WriteDataDirect("ControlMode", Variant(std::int32_t{5})), "");
  const std::vector<Variant> avntValues =
      conversation.ReadDataDirectMultiple({"ControlMode", "Capacity"}, sError);
  EXPECT_EQ(sError, "");
  EXPECT_EQ(avntValues.front(), Variant(std::uint8_t{5}));
  EXPECT_EQ(Elapsed(), automation::Clock::Duration::zero());
}

TEST_F(ConversationTest, RefusedValuesGiveTheirCodeWithoutTraffic) {
  EXPECT_EQ(conversation.WriteDataDirect("ControlMode", Variant(std::int32_t{256})),
            "Err: 6  MsgStatus: 0\r\n(Node: 3 Proc: 1 Parm: 4)");
  EXPECT_EQ(conversation.WriteDataDirect("Capacity", Variant("much")),
            "Err: 5  MsgStatus: 0\r\n(Node: 3 Proc: 1 Parm: 13)");
  EXPECT_THAT(env.talnet->Traffic(), IsEmpty());
}

TEST_F(ConversationTest, AnUnknownNumberIsNotSent) {
  std::string sError;
  EXPECT_TRUE(conversation.ReadParameterDirect(999, sError).IsEmpty());
  EXPECT_EQ(sError, "Parameter 999 not found in parameter table.");
  EXPECT_EQ(conversation.WriteParameterDirect(999, Variant(1)),
            "Parameter 999 not found in parameter table.");
  EXPECT_FALSE(conversation.IsParameterAvailable(999));
  EXPECT_THAT(env.talnet->Traffic(), IsEmpty());
}

TEST_F(ConversationTest, AnUnknownNameFailsAsALookUp) {
  std::string sError;
  EXPECT_TRUE(conversation.ReadDataDirect("NoSuchParameter", sError).IsEmpty());
  EXPECT_EQ(sError, "Conversation.ReadDataDirect:\r\nInvalid procedure call or argument");
  EXPECT_EQ(conversation.WriteDataDirect("NoSuchParameter", Variant(1)),
            "Conversation.WriteDataDirect:\r\nInvalid procedure call or argument");
  EXPECT_THAT(env.talnet->Traffic(), IsEmpty());
}

TEST_F(ConversationTest, WritingParameterZeroSendsNothing) {
  EXPECT_EQ(conversation.WriteParameterDirect(0, Variant("anything")), "");
  EXPECT_THAT(env.talnet->Traffic(), IsEmpty());
}

TEST_F(ConversationTest, AnInstrumentThatNeverAnswersTimesOutAndItsLateAnswerIsDropped) {
  env.talnet->bAnswerWhenPolled = false;
  std::string sError;
  EXPECT_TRUE(conversation.ReadDataDirect("Capacity", sError).IsEmpty());
  EXPECT_EQ(sError, "Timeout receiving the answer to the message.");
  EXPECT_GE(Elapsed(), 15s);
  EXPECT_LT(Elapsed(), 16s);

  env.talnet->AnswerQueued();
  env.Tick(2);
  EXPECT_FALSE(queue->IsMessageReceived(1));
  EXPECT_EQ(queue->lPendingCount(), 0);
  EXPECT_FALSE(queue->IsPolling());
}

struct StatusCase {
  std::uint8_t status;
  const char* expected;
};

class StatusTextTest : public ConversationTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusTextTest, NamesTheStatusesItKnows) {
  env.talnet->statusOf[{1, 4}] = GetParam().status;
  EXPECT_EQ(conversation.WriteDataDirect("ControlMode", Variant(std::int32_t{4})), GetParam().expected);
  EXPECT_FALSE(conversation.IsParameterAvailable(12));
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, StatusTextTest,
    ::testing::Values(StatusCase{13, "Err: 0  MsgStatus: 13 (read only)\r\n(Node: 3 Proc: 1 Parm: 4)"},
                      StatusCase{6, "Err: 0  MsgStatus: 6 (invalid value)\r\n(Node: 3 Proc: 1 Parm: 4)"},
                      StatusCase{25, "Err: 0  MsgStatus: 25\r\n(Node: 3 Proc: 1 Parm: 4)"}));

TEST_F(ConversationTest, AnAnswerFromAnotherNodeIsNotTaken) {
  env.talnet->answerFromNode = 5;
  env.talnet->floats[{1, 13}] = 150.0f;
  std::string sError;
  EXPECT_TRUE(conversation.ReadDataDirect("Capacity", sError).IsEmpty());
  EXPECT_EQ(sError, "Err: 0 (incorrect parameter returned)");
}

TEST_F(ConversationTest, ALineErrorReachesTheCaller) {
  env.talnet->lineErrors = {33};
  std::string sError;
  EXPECT_TRUE(conversation.ReadDataDirect("Capacity", sError).IsEmpty());
  EXPECT_EQ(sError, "Err: 33  MsgStatus: 0\r\n(Node: 3 Proc: 1 Parm: 13)");
}

TEST_F(ConversationTest, AvailableParametersReadWithoutError) {
  EXPECT_TRUE(conversation.IsParameterAvailable(21));
}

TEST_F(ConversationTest, AGroupIsQueuedAtOnceAndComesBackIndexedLikeTheNames) {
  env.talnet->floats[{1, 13}] = 150.0f;
  env.talnet->numbers[{1, 16}] = 2;
  std::string sError = "old";
  const std::vector<Variant> values = conversation.ReadDataDirectMultiple({"Capacity", "FluidNr"}, sError);
  EXPECT_EQ(sError, "");
  EXPECT_THAT(values, ElementsAre(Variant(150.0f), Variant(std::uint8_t{2})));
  const auto& calls = env.talnet->calls;
  EXPECT_EQ(calls[1], "ReadFloat 3 1 13 id=1");
  EXPECT_EQ(calls[2], "ReadChar 3 1 16 id=2");
}

TEST_F(ConversationTest, AGroupStopsAtTheFirstFailureAndLeavesNothingBehind) {
  env.talnet->floats[{1, 13}] = 150.0f;
  env.talnet->statusOf[{1, 16}] = 6;
  std::string sError;
  const std::vector<Variant> values =
      conversation.ReadDataDirectMultiple({"Capacity", "FluidNr", "Measure"}, sError);
  EXPECT_EQ(sError, "Err: 0  MsgStatus: 6 (invalid value)\r\n(Node: 3 Proc: 1 Parm: 16)");
  EXPECT_THAT(values, ElementsAre(Variant(150.0f), Variant(), Variant()));
  EXPECT_FALSE(queue->IsMessageReceived(3));
}

TEST_F(ConversationTest, AGroupWithAnUnknownNameIsNotWaitedFor) {
  std::string sError;
  const std::vector<Variant> values = conversation.ReadDataDirectMultiple({"Capacity", "Nonsense"}, sError);
  EXPECT_EQ(sError, "Conversation.ReadDataDirectMultiple:\r\nInvalid procedure call or argument");
  EXPECT_EQ(values.size(), 2u);
  EXPECT_LT(Elapsed(), 10ms);
  env.Tick(2);
  EXPECT_FALSE(queue->IsMessageReceived(1));
}

TEST_F(ConversationTest, AGroupWithAMissingAnswerWaitsThirtySeconds) {
  env.talnet->bAnswerWhenPolled = false;
  std::string sError;
  const std::vector<Variant> values = conversation.ReadDataDirectMultiple({"Capacity", "FluidNr"}, sError);
  EXPECT_EQ(sError, "Timeout receiving the answer to the message.");
  EXPECT_GE(Elapsed(), 30s);
  EXPECT_LT(Elapsed(), 31s);
  EXPECT_EQ(values.size(), 2u);
}

// A loaded machine handles its events late: every round takes longer than a poll interval. The
// waits still last what they are meant to on the clock, for one transfer and for a group alike,
// and every wait of a second or more says what it waits for: the listener is told at a second that
// the instrument's answer is awaited, at the bus's first time-out that it is overdue, and when the
// wait ends that it is over, each on time however few rounds it took.
struct SlowWaitCase {
  const char* sName;
  bool bGroup;
  std::chrono::milliseconds answerAfter;  // zero: no answer comes
  automation::Clock::Duration lasts;
  std::vector<InstrumentWait> told;
};

void PrintTo(const SlowWaitCase& c, std::ostream* os) { *os << c.sName; }

class ConversationOnALoadedMachineTest : public ConversationTest,
                                         public ::testing::WithParamInterface<SlowWaitCase> {
 protected:
  std::string Transfer() {
    std::string sError;
    if (GetParam().bGroup) {
      conversation.ReadDataDirectMultiple({"Capacity", "FluidNr"}, sError);
    } else {
      conversation.ReadDataDirect("Capacity", sError);
    }
    return sError;
  }
};

TEST_P(ConversationOnALoadedMachineTest, WaitsAsLongOnTheClockAndSaysWhatItWaitsFor) {
  constexpr auto kRound = 30ms;  // three poll intervals
  // A round can run inside another (the queue's timer handles events after its tick).
  constexpr auto kLate = 4 * kRound;
  env.talnet->bAnswerWhenPolled = false;
  const automation::ScopedBinding<automation::EventPump> slowPump(
      std::make_shared<SlowEventPump>(env.clock, kRound, [&] {
        if (GetParam().answerAfter > 0ms && Elapsed() >= GetParam().answerAfter) env.talnet->AnswerQueued();
      }));
  std::vector<InstrumentWait> told;
  std::vector<automation::Clock::Duration> toldAt;
  conversation.OnWaitingForInstrument([&](InstrumentWait stage) {
    told.push_back(stage);
    toldAt.push_back(Elapsed());
  });
  const std::string sError = Transfer();
  EXPECT_EQ(sError, GetParam().answerAfter > 0ms ? "" : "Timeout receiving the answer to the message.");
  EXPECT_GE(Elapsed(), GetParam().lasts);
  EXPECT_LE(Elapsed(), GetParam().lasts + kLate);
  ASSERT_EQ(told, GetParam().told);
  const std::vector<automation::Clock::Duration> due{kAnswerAwaitedAfter, kFirstTimeout};
  for (std::size_t i = 0; i + 1 < told.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(toldAt[i], due.at(i));
    EXPECT_LE(toldAt[i], due.at(i) + kLate);
  }
  if (!told.empty()) {
    EXPECT_EQ(toldAt.back(), Elapsed()) << "the wait is over when the transfer ends";
  }
}

constexpr InstrumentWait kAwaited = InstrumentWait::kAnswerAwaited;
constexpr InstrumentWait kOverdue = InstrumentWait::kAnswerOverdue;
constexpr InstrumentWait kOver = InstrumentWait::kOver;

INSTANTIATE_TEST_SUITE_P(
    Waits, ConversationOnALoadedMachineTest,
    ::testing::Values(SlowWaitCase{"OneUnanswered", false, 0ms, 15s, {kAwaited, kOverdue, kOver}},
                      SlowWaitCase{"GroupUnanswered", true, 0ms, 30s, {kAwaited, kOverdue, kOver}},
                      SlowWaitCase{"OneAnsweredLate", false, 5s, 5s, {kAwaited, kOverdue, kOver}},
                      SlowWaitCase{"GroupAnsweredLate", true, 5s, 5s, {kAwaited, kOverdue, kOver}},
                      SlowWaitCase{"OneAnsweredAfterASecond", false, 1500ms, 1500ms, {kAwaited, kOver}},
                      SlowWaitCase{"GroupAnsweredAfterASecond", true, 1500ms, 1500ms, {kAwaited, kOver}},
                      SlowWaitCase{"OneAnsweredSoon", false, 800ms, 800ms, {}},
                      SlowWaitCase{"GroupAnsweredSoon", true, 800ms, 800ms, {}}),
    [](const auto& info) { return std::string(info.param.sName); });

TEST(ConversationInstanceTest, ConversationsShareTheLibrarysGeneralObjectWhileAnyLives) {
  BusTestEnvironment env;
  {
    Conversation first;
    const std::shared_ptr<framework::clsGeneral> general = BusLibrary().General();
    ASSERT_TRUE(general);
    {
      Conversation second;
      EXPECT_EQ(BusLibrary().lInstances(), 2);
      EXPECT_EQ(BusLibrary().General(), general);
    }
    EXPECT_EQ(BusLibrary().General(), general);
  }
  EXPECT_EQ(BusLibrary().lInstances(), 0);
  EXPECT_FALSE(BusLibrary().General());
}

}  // namespace
}  // namespace KVNBusComTalnetDLL::testing
