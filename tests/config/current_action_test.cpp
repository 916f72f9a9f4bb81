// Where in the action told as one story the first read that found the instrument out of its safe
// state lands, by what the action's pass had done then and what was written since the read before.
#include "config/current_action.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace KVNFluidConfigDLL {
namespace {

constexpr const char* kStoryAction = "WriteFluidset";
constexpr const char* kOtherAction = "ActivateFluidset";

// What happens inside the story, as the engine tells the part of it.
enum class StoryStep {
  kOwnPassBegins,
  kOwnPassEnds,
  kOtherPassBegins,
  kOwnWrites,
  kOtherWrites,
  // A read of the safe state that found the instrument in it.
  kReadInSafeState,
  // A read that found it out of it and put it back.
  kReadFoundOut,
};

struct FoundCase {
  const char* sName;
  std::vector<StoryStep> steps;
  std::optional<FoundWhen> foundWhen;
};
void PrintTo(const FoundCase& c, std::ostream* os) { *os << c.sName; }

const FoundCase kFoundCases[] = {
    {"NothingFound",
     {StoryStep::kOwnPassBegins, StoryStep::kOwnWrites, StoryStep::kOwnPassEnds, StoryStep::kReadInSafeState},
     std::nullopt},
    {"FoundBeforeItsPass", {StoryStep::kReadFoundOut}, FoundWhen::kBefore},
    // The pass of an action run inside the story is not the story's own.
    {"AnotherActionsPassIsNotItsOwn",
     {StoryStep::kOtherPassBegins, StoryStep::kOtherWrites, StoryStep::kReadFoundOut},
     FoundWhen::kBefore},
    {"FoundWhileItsPassRan",
     {StoryStep::kOwnPassBegins, StoryStep::kOwnWrites, StoryStep::kReadFoundOut},
     FoundWhen::kWhile},
    {"FoundRightAfterItWrote",
     {StoryStep::kOwnPassBegins, StoryStep::kOwnWrites, StoryStep::kOwnPassEnds, StoryStep::kReadFoundOut},
     FoundWhen::kRightAfter},
    // A read that answered in between: what it found later was written by a later step.
    {"FoundAtALaterStep",
     {StoryStep::kOwnPassBegins, StoryStep::kOwnWrites, StoryStep::kOwnPassEnds, StoryStep::kReadInSafeState,
      StoryStep::kOtherWrites, StoryStep::kReadFoundOut},
     FoundWhen::kAfter},
    // The first action that wrote since the read before is the one named.
    {"TheFirstWriteSinceTheLastReadIsNamed",
     {StoryStep::kOtherWrites, StoryStep::kOwnPassBegins, StoryStep::kOwnWrites, StoryStep::kOwnPassEnds,
      StoryStep::kReadFoundOut},
     FoundWhen::kAfter},
    {"OnlyTheFirstFindCounts",
     {StoryStep::kReadFoundOut, StoryStep::kOwnPassBegins, StoryStep::kOwnWrites, StoryStep::kOwnPassEnds,
      StoryStep::kReadFoundOut},
     FoundWhen::kBefore},
};

void TakeStoryStep(CurrentAction& action, StoryStep step) {
  switch (step) {
    case StoryStep::kOwnPassBegins:
      action.NoteStoryPass(kStoryAction, false);
      break;
    case StoryStep::kOwnPassEnds:
      action.NoteStoryPass(kStoryAction, true);
      break;
    case StoryStep::kOtherPassBegins:
      action.NoteStoryPass(kOtherAction, false);
      break;
    case StoryStep::kOwnWrites:
      action.NoteWritten(kStoryAction, 2);
      break;
    case StoryStep::kOtherWrites:
      action.NoteWritten(kOtherAction, 2);
      break;
    case StoryStep::kReadInSafeState:
      action.TakeWrittenSinceLastRead();
      break;
    case StoryStep::kReadFoundOut:
      action.NoteFoundInStory(action.TakeWrittenSinceLastRead());
      break;
  }
}

class CurrentActionStoryTest : public ::testing::TestWithParam<FoundCase> {};

TEST_P(CurrentActionStoryTest, TellsWhereTheFirstReadFoundTheInstrument) {
  CurrentAction action;
  const CurrentAction::ActionStory story = action.RunAsStory(kStoryAction, 2, [&] {
    EXPECT_TRUE(action.bInStory());
    for (const StoryStep step : GetParam().steps) TakeStoryStep(action, step);
  });
  EXPECT_EQ(story.sAction, kStoryAction);
  EXPECT_EQ(story.lFluidNr, 2);
  EXPECT_EQ(story.foundWhen, GetParam().foundWhen);
  EXPECT_FALSE(action.bInStory());
}

INSTANTIATE_TEST_SUITE_P(EveryFind, CurrentActionStoryTest, ::testing::ValuesIn(kFoundCases),
                         [](const auto& info) { return std::string(info.param.sName); });

// A run that fails ends its story all the same: the next action is a story of its own, and what a
// read found outside any story lands in none.
TEST(CurrentActionTest, ARunThatThrowsEndsItsStory) {
  CurrentAction action;
  EXPECT_THROW(action.RunAsStory(kStoryAction, 2,
                                 [&] {
                                   action.NoteStoryPass(kStoryAction, false);
                                   throw std::runtime_error("line lost");
                                 }),
               std::runtime_error);
  EXPECT_FALSE(action.bInStory());
  action.NoteFoundInStory({});
  const CurrentAction::ActionStory story =
      action.RunAsStory(kOtherAction, 3, [&] { TakeStoryStep(action, StoryStep::kReadFoundOut); });
  EXPECT_EQ(story.sAction, kOtherAction);
  EXPECT_EQ(story.foundWhen, FoundWhen::kBefore);
}

}  // namespace
}  // namespace KVNFluidConfigDLL
