#pragma once
// A prompter for tests: records every box shown and gives the answers queued for it, in order;
// with nothing queued it answers as the HeadlessPrompter does. A queued answer that is not one of
// the box's buttons raises error 5, so a test cannot answer a question the box did not ask.

#include <deque>
#include <vector>

#include "automation/headless_prompter.h"

namespace automation {

class ScriptedPrompter final : public HeadlessPrompter {
 public:
  void Queue(PromptAnswer answer) { answers_.push_back(answer); }
  PromptAnswer Answer(const Prompt& prompt) override;
  const std::vector<Prompt>& Shown() const { return shown_; }

 private:
  std::deque<PromptAnswer> answers_;
  std::vector<Prompt> shown_;
};

}  // namespace automation
