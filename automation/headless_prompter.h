#pragma once
// Answers every box at once with its most cautious button: Cancel, else No, else Abort, else OK.
// A retry question therefore never loops without a user, and nothing is confirmed in their name.

#include "automation/prompter.h"

namespace automation {

class HeadlessPrompter : public Prompter {
 public:
  PromptAnswer Answer(const Prompt& prompt) override;

  static PromptAnswer CautiousAnswer(int style);
};

}  // namespace automation
