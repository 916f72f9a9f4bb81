// What the engine keeps of the instrument's "InitReset": whether the value its connect read lets the
// connection check and the safe state touch the instrument and counts as seen closed, what the
// window's poll tells of a value another holds open, and what a give-up left open, by serial number.
#include "config/init_reset_seen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "config/booting_wait.h"
#include "config/init_reset_check_texts.h"

namespace KVNFluidConfigDLL {
namespace {

struct ConnectCase {
  const char* sName;
  // None: the read at connect failed.
  std::optional<std::int32_t> lAtConnect;
  bool bMayBeTouched;
  bool bSeenClosed;
};
void PrintTo(const ConnectCase& c, std::ostream* os) { *os << c.sName; }

const ConnectCase kConnectCases[] = {
    {"ReadFailed", std::nullopt, false, false},
    {"NothingWritten", 0, true, true},
    {"SingleWriteOpen", 64, true, false},
    {"Booting", 73, false, false},
    {"GroupClosed", 82, true, true},
};

class InitResetAtConnectTest : public ::testing::TestWithParam<ConnectCase> {};

TEST_P(InitResetAtConnectTest, DecidesWhetherTheInstrumentMayBeTouchedAndWasSeenClosed) {
  const ConnectCase& c = GetParam();
  InitResetSeen watch;
  // What the connection before saw counts for nothing at this one.
  watch.TakeAtConnect(82);
  watch.NoteClosed("S1");
  watch.BeginConnection();
  EXPECT_EQ(watch.AtConnect(), std::nullopt);
  EXPECT_FALSE(watch.bSeenClosedAtThisConnection());
  if (c.lAtConnect) watch.TakeAtConnect(*c.lAtConnect);
  EXPECT_EQ(watch.AtConnect(), c.lAtConnect);
  EXPECT_EQ(watch.bInstrumentMayBeTouched(), c.bMayBeTouched);
  EXPECT_EQ(watch.bSeenClosedAtThisConnection(), c.bSeenClosed);
  // A read since that found nothing held open, or the program's close, counts from then on.
  watch.NoteClosed("S1");
  EXPECT_TRUE(watch.bSeenClosedAtThisConnection());
  EXPECT_EQ(watch.bInstrumentMayBeTouched(), c.bMayBeTouched);
}

INSTANTIATE_TEST_SUITE_P(EveryValue, InitResetAtConnectTest, ::testing::ValuesIn(kConnectCases),
                         [](const auto& info) { return std::string(info.param.sName); });

using TimePoint = automation::Clock::TimePoint;
constexpr std::chrono::seconds kLess = kBootingWait - std::chrono::seconds{1};

std::string PollAt(InitResetSeen& watch, std::int32_t lOpen, bool bCameBack, TimePoint now) {
  std::string sWarning = "as before";
  watch.TellAtPoll(lOpen, bCameBack, now, sWarning);
  return sWarning;
}

// Told once the value was held open for the booting wait since the poll first found it, as it was
// found then, once for each value, and again only after it was seen closed.
TEST(InitResetAtPollTest, TellsEachValueOnceItWasHeldOpenForTheBootingWait) {
  InitResetSeen watch;
  const TimePoint first{};
  EXPECT_EQ(PollAt(watch, 73, true, first), "as before");
  EXPECT_EQ(PollAt(watch, 73, false, first + kLess), "as before");
  EXPECT_EQ(PollAt(watch, 73, false, first + kBootingWait), InitResetNotOwnAtPollText(73, true));
  EXPECT_EQ(PollAt(watch, 73, false, first + 2 * kBootingWait), "as before");
  EXPECT_EQ(PollAt(watch, 64, false, first + 2 * kBootingWait), InitResetNotOwnAtPollText(64, true));
  const TimePoint later = first + 10 * kBootingWait;
  EXPECT_EQ(PollAt(watch, 64, false, later), "as before");
  watch.NoteClosed("S1");
  EXPECT_EQ(PollAt(watch, 64, false, later + kBootingWait), "as before");
  EXPECT_EQ(PollAt(watch, 64, false, later + 2 * kBootingWait), InitResetNotOwnAtPollText(64, false));
}

// What a give-up left adds up by serial number, trailing blanks aside, outlives the connection, and
// goes only with a close seen on that instrument.
TEST(InitResetLeftAtGiveUpTest, KeepsWhatEachGiveUpLeftUntilThatInstrumentIsSeenClosed) {
  InitResetSeen watch;
  watch.NoteLeftAtGiveUp("S1  ", {64});
  watch.NoteLeftAtGiveUp("S1", {73});
  watch.NoteLeftAtGiveUp("S2", {});
  watch.BeginConnection();
  EXPECT_TRUE(watch.bLeftAtGiveUp("S1", 64));
  EXPECT_TRUE(watch.bLeftAtGiveUp("S1 ", 73));
  EXPECT_FALSE(watch.bLeftAtGiveUp("S2", 64));
  watch.NoteLeftAtGiveUp("S2", {64});
  watch.NoteClosed("S1 ");
  EXPECT_FALSE(watch.bLeftAtGiveUp("S1", 64));
  EXPECT_FALSE(watch.bLeftAtGiveUp("S1", 73));
  EXPECT_TRUE(watch.bLeftAtGiveUp("S2", 64));
  EXPECT_FALSE(watch.bLeftAtGiveUp("S2", 73));
}

}  // namespace
}  // namespace KVNFluidConfigDLL
