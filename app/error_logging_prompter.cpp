#include "app/error_logging_prompter.h"

#include <utility>

namespace Mervane {

namespace {

// The icon bits of a box's style.
constexpr int kIconBits = 0x70;
constexpr const char* kErrorCategory = "Error";

}  // namespace

void LogShownError(KVNDebugDLL::Application& oDebug, const std::string& sText) {
  oDebug.LogMsg(kErrorCategory, sText);
}

ErrorLoggingPrompter::ErrorLoggingPrompter(std::shared_ptr<automation::Prompter> shown,
                                           std::weak_ptr<KVNDebugDLL::Application> oDebug)
    : shown_(std::move(shown)), oDebug_(std::move(oDebug)) {}

automation::PromptAnswer ErrorLoggingPrompter::Answer(const automation::Prompt& prompt) {
  if ((prompt.style & kIconBits) == automation::msgbox::kCritical) {
    if (const auto debug = oDebug_.lock()) LogShownError(*debug, prompt.text);
  }
  return shown_->Answer(prompt);
}

}  // namespace Mervane
