/*
 * Holds at most one open story and the first write since the last safe-state read. What is noted
 * while run executes fills the story in; without an open story those notes do nothing.
 */
#include "config/current_action.h"

#include <string>
#include <utility>

namespace KVNFluidConfigDLL {

CurrentAction::ActionStory CurrentAction::RunAsStory(std::string_view sAction, std::int32_t lFluidNr,
                                                     const std::function<void()>& run) {
  struct StoryClosed {
    std::optional<ActionStory>& story;
    ~StoryClosed() { story.reset(); }
  };
  // Stands before run so that the story is closed also when run throws; the returned copy is made
  // before this resets it.
  const StoryClosed closed{story_};
  story_ = ActionStory{.sAction = std::string(sAction),
                       .lFluidNr = lFluidNr,
                       .bBegun = false,
                       .bEnded = false,
                       .foundWhen = std::nullopt};
  run();
  return *story_;
}

void CurrentAction::NoteStoryPass(std::string_view sAction, bool bEnded) {
  if (!story_ || story_->sAction != sAction) return;
  story_->bBegun = true;
  story_->bEnded = bEnded;
}

void CurrentAction::NoteFoundInStory(const WrittenMeanwhile& meanwhile) {
  if (!story_ || story_->foundWhen) return;
  if (!story_->bBegun) {
    story_->foundWhen = FoundWhen::kBefore;
  } else if (!story_->bEnded) {
    story_->foundWhen = FoundWhen::kWhile;
  } else {
    // Where no write was noted, the empty sAction equals no name, which gives kAfter.
    story_->foundWhen = meanwhile.sAction == story_->sAction ? FoundWhen::kRightAfter : FoundWhen::kAfter;
  }
}

void CurrentAction::NoteWritten(std::string_view sAction, std::int32_t lFluidNr) {
  // Only a view of the name is kept, so its text must outlive the record.
  if (!writtenSinceLastRead_.sAction) writtenSinceLastRead_ = {sAction, lFluidNr};
}

CurrentAction::WrittenMeanwhile CurrentAction::TakeWrittenSinceLastRead() {
  return std::exchange(writtenSinceLastRead_, {});
}

}  // namespace KVNFluidConfigDLL
