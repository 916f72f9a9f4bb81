#pragma once
// The action the engine runs now, as the user is told of it: the action told as one story and where
// in it a read of the safe state first found the instrument out of that state, whether the last
// action reached the instrument, the first action that wrote into the instrument held in its safe
// state since a read of that state last answered, and how the last write of a fluidset of the user's
// ended where it failed.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/safe_state_found_texts.h"

namespace KVNFluidConfigDLL {

class CurrentAction {
 public:
  // The action that ran before a read of the safe state, on its slot: none where none ran since the
  // last read.
  struct WrittenMeanwhile {
    std::optional<std::string_view> sAction;
    std::int32_t lFluidNr = 0;
  };
  // The action told as one story: its name and slot, whether its own pass began and ended, and where
  // a read first found the instrument out of its safe state within it.
  struct ActionStory {
    std::string sAction;
    std::int32_t lFluidNr = 0;
    bool bBegun = false;
    bool bEnded = false;
    std::optional<FoundWhen> foundWhen;
  };

  // Whether an action is being told as one story now: an action run inside it is that story's.
  bool bInStory() const { return story_.has_value(); }
  // Runs `run` as the story of sAction on slot lFluidNr and gives the story as it ended; whatever
  // ends the run ends the story, so that the next action is a story of its own.
  ActionStory RunAsStory(std::string_view sAction, std::int32_t lFluidNr, const std::function<void()>& run);
  // The action's pass inside the open story begins or ended, where it is the story's own action.
  void NoteStoryPass(std::string_view sAction, bool bEnded);
  // A read put the instrument back into its safe state: the open story notes where, the first time,
  // from what was written since the read before (meanwhile).
  void NoteFoundInStory(const WrittenMeanwhile& meanwhile);

  // Whether the last action got past its first connection check and reached the instrument.
  bool bBegun() const { return bBegun_; }
  void NoteBegun(bool bBegun) { bBegun_ = bBegun; }

  // The action sAction on slot lFluidNr wrote into the instrument held in its safe state: kept where
  // it is the first since a read of the safe state last answered, so that whichever check's read
  // finds the instrument out of it, after the action or inside it (the check after a failed pass, or
  // one of an action it runs), names what it wrote.
  void NoteWritten(std::string_view sAction, std::int32_t lFluidNr);
  // A read of the safe state answered: what was written since the read before, forgotten here.
  WrittenMeanwhile TakeWrittenSinceLastRead();
  // A new connection: nothing was written into its instrument yet.
  void ForgetWritten() { writtenSinceLastRead_ = {}; }

  // Whether the last write of a fluidset of the user's failed and was read back: its slot then holds
  // what the instrument holds, not what was to be written.
  bool bRefusedWriteReadBack() const { return bRefusedWriteReadBack_; }
  void NoteRefusedWriteReadBack(bool bReadBack) { bRefusedWriteReadBack_ = bReadBack; }

 private:
  std::optional<ActionStory> story_;
  bool bBegun_ = false;
  WrittenMeanwhile writtenSinceLastRead_;
  bool bRefusedWriteReadBack_ = false;
};

}  // namespace KVNFluidConfigDLL
