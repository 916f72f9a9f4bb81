#pragma once
// AdvMsgBox: a question with a coloured banner, a check box and custom button captions, shown
// through the advanced box's seam. Banner and check box stay set between boxes, so one object can
// ask several questions alike.

#include <cstdint>
#include <string>

#include "app/core/adv_prompter.h"

namespace Mervane {

class AdvMsgBox {
 public:
  // The result code of the button pressed (1 OK ... 7 No). An empty title shows the product name.
  std::int32_t Show(const std::string& sText, std::int32_t vbButtons, const std::string& sTitle = {},
                    const std::string& sButton1Text = {}, const std::string& sButton2Text = {},
                    const std::string& sButton3Text = {});
  // Colours as &HBBGGRR.
  void ShowWarning(const std::string& sWarning, std::int32_t lBackColor, std::int32_t lTextColor);
  void ShowCheckBox(const std::string& sLabel, bool bDefaultValue, bool bCheckBoxEnableButton1);
  void HideWarning() { sWarning_.clear(); }
  void HideCheckBox() { sCheckBoxLabel_.clear(); }
  // After Show: ticked, and answered neither No nor Cancel.
  bool bCheckBoxValue() const { return bCheckBoxValue_; }
  void bCheckBoxValue(bool value) { bCheckBoxValue_ = value; }

  // The title a box without one shows.
  static constexpr const char* kProductName = "Mervane";

 private:
  std::string sWarning_;
  std::int32_t lWarningBackColor_ = 0;
  std::int32_t lWarningTextColor_ = 0;
  std::string sCheckBoxLabel_;
  bool bCheckBoxValue_ = false;
  bool bCheckBoxEnableButton1_ = false;
};

// The check box's value as the box gives it back.
bool CheckBoxValueAfter(bool bTicked, std::int32_t nReturn);

}  // namespace Mervane
