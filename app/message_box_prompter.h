#pragma once
// The prompt seam bound to the standard message box: one modal QMessageBox per prompt, with the
// style's buttons, icon and default button.

#include "automation/prompter.h"

namespace Mervane {

class MessageBoxPrompter final : public automation::Prompter {
 public:
  automation::PromptAnswer Answer(const automation::Prompt& prompt) override;
};

}  // namespace Mervane
