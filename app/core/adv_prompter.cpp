#include "app/core/adv_prompter.h"

#include "app/core/adv_msg_box_layout.h"

namespace Mervane {

namespace {

class CloseBoxPrompter final : public AdvPrompter {
 public:
  AdvAnswer Answer(const AdvPrompt& prompt) override { return CloseBoxAnswer(prompt); }
};

std::shared_ptr<AdvPrompter>& Bound() {
  static std::shared_ptr<AdvPrompter> bound;
  return bound;
}

}  // namespace

AdvAnswer CloseBoxAnswer(const AdvPrompt& prompt) {
  const AdvMsgBoxStyle style = DecodeAdvMsgBoxStyle(prompt.vbButtons, prompt.asButtonText[0],
                                                    prompt.asButtonText[1], prompt.asButtonText[2]);
  return {CloseBoxResult(style.buttons), prompt.bCheckBoxValue};
}

std::shared_ptr<AdvPrompter> CurrentAdvPrompter() {
  if (!Bound()) return std::make_shared<CloseBoxPrompter>();
  return Bound();
}

void BindAdvPrompter(std::shared_ptr<AdvPrompter> prompter) { Bound() = std::move(prompter); }

AdvAnswer ScriptedAdvPrompter::Answer(const AdvPrompt& prompt) {
  shown_.push_back(prompt);
  if (answers_.empty()) return CloseBoxAnswer(prompt);
  const AdvAnswer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

}  // namespace Mervane
