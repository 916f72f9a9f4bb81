// An action as the user asked for it is told as one story after a power dip: one box at its end says
// what the program put back, where in the action it found the instrument so, and what the action did
// afterwards, however many of the engine's actions it runs (the read of what a fluidset holds before
// a write, the write, the read-back).
#include <string>

#include "config/application.h"
#include "framework/mod_main.h"

namespace KVNFluidConfigDLL {

std::string Application::AsOneStory(std::string_view sAction, std::int32_t lFluidNr,
                                    const std::string& sWarning, const std::function<std::string()>& run) {
  if (action_.bInStory()) return run();
  std::string sText;
  // Only what the action itself warned of says it was not done in full: the caller's text may hold
  // warnings from before it. The run changes that text through the caller's own reference.
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is what it held before.
  const std::string sWarnedBefore = sWarning;
  const CurrentAction::ActionStory story = action_.RunAsStory(sAction, lFluidNr, [&] { sText = run(); });
  // The story goes on from the put-back it follows.
  if (story.foundWhen) {
    const std::string sStory =
        ActionStoryText(*story.foundWhen, sText.empty() && (sWarning.empty() || sWarning == sWarnedBefore),
                        story.sAction, story.lFluidNr);
    safeStateHold_.TellOnPutBack(sStory);
  }
  TellPutBack();
  return sText;
}

}  // namespace KVNFluidConfigDLL
