#pragma once
// The errors the user is shown are what the log must keep: every box with the critical icon,
// whoever shows it (a window's report, a dialog, a library asking after a silent instrument), goes
// through the prompt seam, and this prompter in front of the one that shows it logs its text in
// the diagnostics object's error category first.

#include <memory>
#include <string>

#include "automation/prompter.h"
#include "diagnostics/application.h"

namespace Mervane {

// Logs the text of a box that tells the user an error in the diagnostics object's error category.
void LogShownError(KVNDebugDLL::Application& oDebug, const std::string& sText);

class ErrorLoggingPrompter final : public automation::Prompter {
 public:
  // The diagnostics object is not kept alive: once the program let it go, boxes are only shown.
  ErrorLoggingPrompter(std::shared_ptr<automation::Prompter> shown,
                       std::weak_ptr<KVNDebugDLL::Application> oDebug);
  automation::PromptAnswer Answer(const automation::Prompt& prompt) override;

 private:
  std::shared_ptr<automation::Prompter> shown_;
  std::weak_ptr<KVNDebugDLL::Application> oDebug_;
};

}  // namespace Mervane
