// The engine's hold on a controller in its safe state: what the connection check says of the
// controller after each way the hold is taken, lost and given back, the mode owed meanwhile, and the
// notice of what the reads of the safe state put back.
#include "config/safe_state_hold.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "config/owed/control_mode_leave.h"

namespace KVNFluidConfigDLL {
namespace {

using Step = void (*)(SafeStateHold&);

void Enter(SafeStateHold& hold) { hold.Entered(); }
void FindOut(SafeStateHold& hold) { hold.FoundOutOfSafeState(); }
void Connect(SafeStateHold& hold) { hold.BeginConnection(); }
void BeginLeave(SafeStateHold& hold) { hold.BeginLeave(); }
// The held mode written back, with the outcome its write and read had.
template <ControlModeLeave kOutcome>
void Leave(SafeStateHold& hold) {
  hold.BeginLeave();
  hold.Release();
  hold.Left({kOutcome, std::nullopt});
}

struct HoldCase {
  const char* sName;
  std::vector<Step> steps;
  bool bHeld;
  ControllerTold told;
  // The outcome of the last write of the held mode back that still stands.
  std::optional<ControlModeLeave> lastLeave;
};
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.sName; }

const HoldCase kHoldCases[] = {
    // Never held at this connection: the check's words of old.
    {"NeverHeld", {}, false, ControllerTold::kStaysDisabled, std::nullopt},
    {"Entered", {Enter}, true, ControllerTold::kStaysDisabled, std::nullopt},
    {"FoundOut", {Enter, FindOut}, false, ControllerTold::kFoundOutOfSafeState, std::nullopt},
    {"FoundOutAndPutBack", {Enter, FindOut, Enter}, true, ControllerTold::kStaysDisabled, std::nullopt},
    {"GivenBack",
     {Enter, Leave<ControlModeLeave::kReadBackTheMode>},
     false,
     ControllerTold::kGivenBack,
     ControlModeLeave::kReadBackTheMode},
    {"LeaveUnanswered",
     {Enter, Leave<ControlModeLeave::kWriteUnanswered>},
     false,
     ControllerTold::kMayStillBeDisabled,
     ControlModeLeave::kWriteUnanswered},
    // What the leave read says more than what an earlier read found.
    {"LeaveAfterFoundOut",
     {Enter, FindOut, Leave<ControlModeLeave::kReadBackOther>},
     false,
     ControllerTold::kInTheModeRead,
     ControlModeLeave::kReadBackOther},
    {"EnteredAgainAfterALeave",
     {Enter, Leave<ControlModeLeave::kReadBackIdle>, Enter},
     true,
     ControllerTold::kStaysDisabled,
     std::nullopt},
    {"LeaveBegunAgain",
     {Enter, Leave<ControlModeLeave::kReadBackOther>, BeginLeave},
     false,
     ControllerTold::kStaysDisabled,
     std::nullopt},
    {"NewConnection",
     {Enter, FindOut, Leave<ControlModeLeave::kReadBackLost>, Enter, Connect},
     false,
     ControllerTold::kStaysDisabled,
     std::nullopt},
};

class SafeStateHoldTest : public ::testing::TestWithParam<HoldCase> {};

TEST_P(SafeStateHoldTest, TheCheckSaysWhatTheEngineLastKnewOfTheController) {
  const HoldCase& c = GetParam();
  SafeStateHold hold;
  for (const Step step : c.steps) step(hold);
  EXPECT_EQ(hold.bHeld(), c.bHeld);
  EXPECT_EQ(hold.ControllerToldAtCheck(), c.told);
  const std::optional<ControlModeLeaveResult>& leave = hold.LastLeave();
  EXPECT_EQ(leave ? std::optional(leave->outcome) : std::nullopt, c.lastLeave);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, SafeStateHoldTest, ::testing::ValuesIn(kHoldCases),
                         [](const auto& info) { return std::string(info.param.sName); });

// Owed from before the idle mode is written until the held mode was written back, whatever its
// outcome, or until the next connection.
TEST(SafeStateHoldOwedTest, TheModeIsOwedUntilItWasWrittenBackOrTheConnectionEnds) {
  SafeStateHold hold;
  EXPECT_FALSE(hold.OweControlMode(false));
  EXPECT_TRUE(hold.OweControlMode(true));
  EXPECT_FALSE(hold.OweControlMode(true));
  hold.Entered();
  EXPECT_TRUE(hold.bControlModeOwed());
  EXPECT_TRUE(hold.Left({ControlModeLeave::kWriteRefused, std::nullopt}));
  EXPECT_FALSE(hold.bControlModeOwed());
  EXPECT_FALSE(hold.Left({ControlModeLeave::kReadBackTheMode, 1}));
  EXPECT_TRUE(hold.OweControlMode(true));
  hold.BeginConnection();
  EXPECT_FALSE(hold.bControlModeOwed());
}

// Each put-back on a line of its own, the story of its action told on after it; told once, also
// after the connection ended. What the connection wrote before the consent is its own.
TEST(SafeStateHoldNoticeTest, ThePutBackNoticeIsToldOnceWhatWasWrittenBeforeTheConsentPerConnection) {
  SafeStateHold hold;
  hold.NotePutBack("");
  hold.TellOnPutBack("");
  EXPECT_EQ(hold.TakePutBackNotice(), "");
  hold.NotePutBack("Put back at the check.");
  hold.NotePutBack("Put back after the write.");
  hold.TellOnPutBack("The write did all it was to do.");
  hold.TellOnPutBack("");
  hold.NoteWrittenBeforeSafeState("The group was closed.");
  hold.BeginConnection();
  EXPECT_TRUE(hold.WrittenBeforeSafeState().empty());
  hold.NoteWrittenBeforeSafeState("The group was closed again.");
  EXPECT_EQ(hold.WrittenBeforeSafeState(), std::vector<std::string>{"The group was closed again."});
  EXPECT_EQ(hold.TakePutBackNotice(),
            "Put back at the check.\r\nPut back after the write. The write did all it was to do.");
  EXPECT_EQ(hold.TakePutBackNotice(), "");
}

}  // namespace
}  // namespace KVNFluidConfigDLL
