#include "automation/headless_prompter.h"

#include <algorithm>
#include <array>

namespace automation {

PromptAnswer HeadlessPrompter::Answer(const Prompt& prompt) { return CautiousAnswer(prompt.style); }

PromptAnswer HeadlessPrompter::CautiousAnswer(int style) {
  constexpr std::array kMostCautiousFirst{PromptAnswer::Cancel, PromptAnswer::No, PromptAnswer::Abort};
  const auto buttons = ButtonsOf(style);
  for (const auto answer : kMostCautiousFirst) {
    if (std::find(buttons.begin(), buttons.end(), answer) != buttons.end()) return answer;
  }
  return PromptAnswer::Ok;
}

}  // namespace automation
