#include "automation/scripted_prompter.h"

#include <algorithm>

#include "automation/runtime_error.h"

namespace automation {

PromptAnswer ScriptedPrompter::Answer(const Prompt& prompt) {
  shown_.push_back(prompt);
  if (answers_.empty()) return HeadlessPrompter::Answer(prompt);
  const PromptAnswer answer = answers_.front();
  answers_.pop_front();
  const auto buttons = ButtonsOf(prompt.style);
  if (std::find(buttons.begin(), buttons.end(), answer) == buttons.end()) {
    throw RuntimeError(error::kInvalidProcedureCall, "ScriptedPrompter.Answer",
                       "The queued answer is not a button of the box \"" + prompt.text + "\"");
  }
  return answer;
}

}  // namespace automation
