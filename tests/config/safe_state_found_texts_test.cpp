// What the user is told of an instrument a read found out of its safe state and the program put
// back: what the read showed, in each case of an idle or running controller and a closed or open
// valve output, and what each action of the engine's that ran meanwhile wrote into the instrument.
#include "config/safe_state_found_texts.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

#include "config/engine_actions.h"

namespace KVNFluidConfigDLL {
namespace {

constexpr const char* kFound = "The instrument was found out of its safe state, as after a power dip: ";
constexpr const char* kPutBack =
    " until the program put it back into its safe state (control mode 4, valve output 0).";

struct ReadCase {
  const char* sName;
  SafeStateRead found;
  // What the read showed; none where it found the safe state.
  const char* sShown;
  // How the sentence on what the program wrote meanwhile begins.
  const char* sMeanwhile;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.sName; }

const ReadCase kReadCases[] = {
    {"IdleValveClosed", {4, 0}, nullptr, nullptr},
    // Idle is no running: the controller is said to be where the read found it.
    {"IdleValveReleased",
     {4, 5},
     "its controller was in control mode 4 with its valve output released to 5",
     " Its valve output may have been released so while the program "},
    {"RunningValveClosed",
     {1, 0},
     "its controller ran in control mode 1 with valve output 0",
     " Its controller may have run so while the program "},
    {"RunningValveReleased",
     {0, 5},
     "its controller ran in control mode 0 with valve output 5",
     " Its controller may have run so while the program "},
};

class PutBackReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PutBackReadTest, SaysWhatTheReadShowedAndWhatWasWrittenMeanwhile) {
  const ReadCase& c = GetParam();
  if (c.sShown == nullptr) {
    EXPECT_EQ(PutBackText(c.found, "WriteFluidset", 2), "");
    return;
  }
  const std::string sPutBack = std::string(kFound) + c.sShown + kPutBack;
  EXPECT_EQ(PutBackText(c.found, std::nullopt, 2), sPutBack);
  EXPECT_EQ(PutBackText(c.found, "WriteFluidset", 2), sPutBack + c.sMeanwhile + "wrote fluidset 3.");
  // The safe state's own writes are confirmed by its reads: nothing to tell of them.
  EXPECT_EQ(PutBackText(c.found, "EnterInstrumentSafeState", 2), sPutBack);
}

INSTANTIATE_TEST_SUITE_P(EveryRead, PutBackReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.sName); });

struct WrittenCase {
  const char* sAction;
  const char* sWrote;
};
void PrintTo(const WrittenCase& c, std::ostream* os) { *os << c.sAction; }

// Each on fluidset 3 (slot 2).
const WrittenCase kWrittenCases[] = {
    {"ActivateFluidset", "activated fluidset 3"},
    {"ReadDiagnostic", "activated fluidset 3 to read it"},
    {"ReadFluidset", "activated fluidset 3 to read it"},
    {"ReadFluidsetBasic", "activated fluidset 3 to read it"},
    {"ReadFluidsetWhateverState", "activated fluidset 3 to read it"},
    {kReadBackAfterWrite, "activated fluidset 3 to read it"},
    {kReadHeldBefore, "activated fluidset 3 to read it"},
    {"ReadFluidsetsBasic", "activated each fluidset in turn to read it"},
    {"ReadFluidsetCapUnitTypes", "activated fluidset 3 to read it"},
    {"ReadFluidsetWithoutLUT", "activated fluidset 3 to read it"},
    {"WriteFluidset", "wrote fluidset 3"},
    {kWriteToCalculate, "wrote the fluidset to be calculated into fluidset 3"},
    {"KeepFluidsetWords", "activated fluidset 3 to read it before the instrument calculates in it"},
    {"RestoreFluidset", "gave fluidset 3 back as it was read"},
    {"WriteFluidsetBasic", "wrote the capacity of fluidset 3"},
    {"WriteControllerSpeed", "wrote the controller speed of fluidset 3"},
    {"ChangeFieldbusAddress", "changed its fieldbus settings"},
    {"ClearFluidset", "removed fluidset 3"},
};

class PutBackWrittenTest : public ::testing::TestWithParam<WrittenCase> {};

TEST_P(PutBackWrittenTest, NamesWhatTheActionWroteMeanwhile) {
  const WrittenCase& c = GetParam();
  EXPECT_TRUE(WritesIntoTheInstrument(c.sAction));
  EXPECT_EQ(PutBackText({1, 5}, c.sAction, 2),
            std::string(kFound) + "its controller ran in control mode 1 with valve output 5" + kPutBack +
                " Its controller may have run so while the program " + c.sWrote + ".");
}

INSTANTIATE_TEST_SUITE_P(EveryWritingAction, PutBackWrittenTest, ::testing::ValuesIn(kWrittenCases),
                         [](const auto& info) { return std::string(info.param.sAction); });

// Every action the engine runs writes into the instrument, and says what, but the safe state's own.
TEST(EngineActionsTest, EveryActionButTheSafeStatesSaysWhatItWrote) {
  int iWriting = 0;
  for (const EngineAction& action : kEngineActions) {
    const bool bRuns = action.touch != Touch::kReturn;
    const bool bSafeState = action.touch == Touch::kSafeState;
    EXPECT_EQ(WritesIntoTheInstrument(action.sName), bRuns && !bSafeState) << action.sName;
    iWriting += WritesIntoTheInstrument(action.sName) ? 1 : 0;
  }
  EXPECT_EQ(iWriting, static_cast<int>(std::size(kWrittenCases)));
  EXPECT_FALSE(WritesIntoTheInstrument("NoSuchAction"));
}

// Where in the action the read found the instrument out of its safe state, and how the action ended:
// what it had written of its own then, and what it did afterwards.
struct StoryCase {
  const char* sName;
  FoundWhen when;
  bool bFinished;
  const char* sFoundAt;
  const char* sWritten;
  const char* sAfterwards;
};
void PrintTo(const StoryCase& c, std::ostream* os) { *os << c.sName; }

constexpr const char* kStopped =
    "stopped: what you asked for was not done in full, and what it wrote until then stays as the "
    "instrument took it.";

const StoryCase kStoryCases[] = {
    {"BeforeItWroteFinished", FoundWhen::kBefore, true, "before it ", ", nothing of that written yet",
     "did so in full."},
    {"BeforeItWroteStopped", FoundWhen::kBefore, false, "before it ", ", nothing of that written yet",
     kStopped},
    {"WhileItWroteRanAgain", FoundWhen::kWhile, true, "while it ", ", part of that written",
     "did so again from the start, in full."},
    {"WhileItWroteStopped", FoundWhen::kWhile, false, "while it ", ", part of that written", kStopped},
    {"RightAfterItWroteFinished", FoundWhen::kRightAfter, true, "right after it ", ", all of that written",
     "finished what you asked for."},
    {"RightAfterItWroteStopped", FoundWhen::kRightAfter, false, "right after it ", ", all of that written",
     "stopped before the end of what you asked for."},
    {"AfterItWroteFinished", FoundWhen::kAfter, true, "after it ", ", all of that written",
     "finished what you asked for."},
    {"AfterItWroteStopped", FoundWhen::kAfter, false, "after it ", ", all of that written",
     "stopped before the end of what you asked for."},
};

class ActionStoryTest : public ::testing::TestWithParam<std::tuple<StoryCase, WrittenCase>> {};

TEST_P(ActionStoryTest, SaysWhatTheActionHadWrittenAndWhatItDidAfterwards) {
  const auto& [story, written] = GetParam();
  EXPECT_EQ(ActionStoryText(story.when, story.bFinished, written.sAction, 2),
            std::string("The program found the instrument out of its safe state ") + story.sFoundAt +
                written.sWrote + story.sWritten + ", and then " + story.sAfterwards);
}

INSTANTIATE_TEST_SUITE_P(EveryWritingActionAndEnd, ActionStoryTest,
                         ::testing::Combine(::testing::ValuesIn(kStoryCases),
                                            ::testing::ValuesIn(kWrittenCases)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).sName) + "_" +
                                  std::get<1>(info.param).sAction;
                         });

// The safe state's own writes are confirmed by its reads: no story to tell of them.
TEST(ActionStoryTest, NoneForTheSafeStatesOwnWrites) {
  EXPECT_EQ(ActionStoryText(FoundWhen::kWhile, true, "EnterInstrumentSafeState", 2), "");
  EXPECT_EQ(ActionStoryText(FoundWhen::kBefore, false, "LeaveInstrumentSafeState", 2), "");
}

}  // namespace
}  // namespace KVNFluidConfigDLL
