#include "automation/prompter.h"

#include <array>
#include <utility>

#include "automation/bindings.h"

namespace automation {

namespace {

// Indexed by the button-set bits of the style.
const std::array<std::vector<PromptAnswer>, 6> kButtonSets{{
    {PromptAnswer::Ok},
    {PromptAnswer::Ok, PromptAnswer::Cancel},
    {PromptAnswer::Abort, PromptAnswer::Retry, PromptAnswer::Ignore},
    {PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Cancel},
    {PromptAnswer::Yes, PromptAnswer::No},
    {PromptAnswer::Retry, PromptAnswer::Cancel},
}};

}  // namespace

std::vector<PromptAnswer> ButtonsOf(int style) {
  const auto set = static_cast<std::size_t>(style & 0x7);
  return set < kButtonSets.size() ? kButtonSets[set] : kButtonSets[0];
}

PromptAnswer MsgBox(std::string text, int style, std::string title) {
  return Current<Prompter>()->Answer(Prompt{std::move(text), style, std::move(title)});
}

}  // namespace automation
