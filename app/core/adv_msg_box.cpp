#include "app/core/adv_msg_box.h"

#include "app/core/adv_msg_box_layout.h"

namespace Mervane {

bool CheckBoxValueAfter(bool bTicked, std::int32_t nReturn) {
  return bTicked && nReturn != kResultNo && nReturn != kResultCancel;
}

std::int32_t AdvMsgBox::Show(const std::string& sText, std::int32_t vbButtons, const std::string& sTitle,
                             const std::string& sButton1Text, const std::string& sButton2Text,
                             const std::string& sButton3Text) {
  AdvPrompt prompt;
  prompt.sText = sText;
  prompt.vbButtons = vbButtons;
  prompt.sTitle = sTitle.empty() ? kProductName : sTitle;
  if (!sWarning_.empty()) {
    prompt.sWarning = sWarning_;
    prompt.lWarningBackColor = lWarningBackColor_;
    prompt.lWarningTextColor = lWarningTextColor_;
  }
  prompt.asButtonText = {sButton1Text, sButton2Text, sButton3Text};
  prompt.sCheckBoxLabel = sCheckBoxLabel_;
  prompt.bCheckBoxValue = bCheckBoxValue_;
  prompt.bCheckBoxEnableButton1 = bCheckBoxEnableButton1_;
  const AdvAnswer answer = CurrentAdvPrompter()->Answer(prompt);
  bCheckBoxValue_ = CheckBoxValueAfter(answer.bTicked, answer.nReturn);
  return answer.nReturn;
}

void AdvMsgBox::ShowWarning(const std::string& sWarning, std::int32_t lBackColor, std::int32_t lTextColor) {
  sWarning_ = sWarning;
  lWarningBackColor_ = lBackColor;
  lWarningTextColor_ = lTextColor;
}

void AdvMsgBox::ShowCheckBox(const std::string& sLabel, bool bDefaultValue, bool bCheckBoxEnableButton1) {
  sCheckBoxLabel_ = sLabel;
  bCheckBoxValue_ = bDefaultValue;
  bCheckBoxEnableButton1_ = bCheckBoxEnableButton1;
}

}  // namespace Mervane
