#pragma once
// A prompter that tells each box it is shown to `seen` before the prompter bound before answers it:
// what the windows or the instrument held at the moment a question came.

#include <functional>
#include <memory>
#include <utility>

#include "automation/prompter.h"

namespace Mervane::testing {

class NoticingPrompter final : public automation::Prompter {
 public:
  NoticingPrompter(std::shared_ptr<automation::Prompter> answering,
                   std::function<void(const automation::Prompt&)> seen)
      : answering_(std::move(answering)), seen_(std::move(seen)) {}
  automation::PromptAnswer Answer(const automation::Prompt& prompt) override {
    seen_(prompt);
    return answering_->Answer(prompt);
  }

 private:
  std::shared_ptr<automation::Prompter> answering_;
  std::function<void(const automation::Prompt&)> seen_;
};

}  // namespace Mervane::testing
