#include "app/core/adv_msg_box_layout.h"

#include <algorithm>
#include <array>

#include "automation/conversions.h"

namespace Mervane {

namespace {

constexpr std::int32_t kButtonsMask = 7;
constexpr std::int32_t kIconMask = 0x70;
constexpr std::int32_t kDefaultMask = 0x300;
constexpr std::int32_t kHelpBit = 0x4000;
constexpr std::int32_t kRightAlignedBit = 0x80000;

const std::vector<AdvMsgBoxButton>& ButtonsOfStyle(std::int32_t lStyle) {
  static const std::array<std::vector<AdvMsgBoxButton>, 6> kButtons = {{
      {{"OK", kResultOK}},
      {{"OK", kResultOK}, {"Cancel", kResultCancel}},
      {{"Abort", kResultAbort}, {"Retry", kResultRetry}, {"Ignore", kResultIgnore}},
      {{"Yes", kResultYes}, {"No", kResultNo}, {"Cancel", kResultCancel}},
      {{"Yes", kResultYes}, {"No", kResultNo}},
      {{"Retry", kResultRetry}, {"Cancel", kResultCancel}},
  }};
  return kButtons[static_cast<std::size_t>(lStyle < 6 ? lStyle : 0)];
}

MsgBoxIcon IconOfStyle(std::int32_t lIconBits) {
  switch (lIconBits) {
    case 16:
      return MsgBoxIcon::kStop;
    case 32:
      return MsgBoxIcon::kQuestion;
    case 48:
      return MsgBoxIcon::kExclamation;
    case 64:
      return MsgBoxIcon::kInformation;
    default:
      return MsgBoxIcon::kNone;
  }
}

double Round(double value) { return automation::RoundHalfEven(value); }

}  // namespace

AdvMsgBoxStyle DecodeAdvMsgBoxStyle(std::int32_t vbButtons, const std::string& sButton1Text,
                                    const std::string& sButton2Text, const std::string& sButton3Text) {
  AdvMsgBoxStyle style;
  style.buttons = ButtonsOfStyle(vbButtons & kButtonsMask);
  if (vbButtons & kHelpBit) style.buttons.push_back({"Help", kResultHelp});
  const std::array<AdvMsgBoxButton, 3> custom = {{
      {sButton1Text, kResultYes},
      {sButton2Text, kResultNo},
      {sButton3Text, kResultCancel},
  }};
  for (std::size_t i = 0; i < custom.size() && i < style.buttons.size(); ++i)
    if (!custom[i].sCaption.empty()) style.buttons[i] = custom[i];
  style.iDefaultButton =
      std::min((vbButtons & kDefaultMask) >> 8, static_cast<std::int32_t>(style.buttons.size()) - 1);
  style.icon = IconOfStyle(vbButtons & kIconMask);
  style.bRightAligned = (vbButtons & kRightAlignedBit) != 0;
  return style;
}

std::int32_t CloseBoxResult(const std::vector<AdvMsgBoxButton>& buttons) {
  const auto last = std::find_if(buttons.rbegin(), buttons.rend(), [](const AdvMsgBoxButton& button) {
    return button.lResult == kResultCancel || button.lResult == kResultNo;
  });
  if (last != buttons.rend()) return last->lResult;
  return buttons.empty() ? kResultCancel : buttons.front().lResult;
}

int CancelButtonOf(const std::vector<AdvMsgBoxButton>& buttons) {
  int found = -1;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const std::int32_t result = buttons[i].lResult;
    if (result == kResultAbort || result == kResultNo || result == kResultCancel) found = static_cast<int>(i);
  }
  return found;
}

AdvMsgBoxLayout LayOutAdvMsgBox(const AdvMsgBoxMeasures& measures, const AdvMsgBoxParts& parts,
                                int lButtonCount) {
  AdvMsgBoxLayout layout;
  const double tpp = measures.dTwipsPerPixel;
  const double A = Round((measures.lBorderWidthPx + measures.lDialogFrameWidthPx) * tpp);
  layout.dFrame = A;
  // The text beside the icon starts further in.
  const double textMargin = parts.bIcon ? 1180 : 320;
  double W = std::max(measures.dTextWidth + 2 * A + textMargin, kAdvMsgBoxMinimumWidth);
  if (W > measures.dScreenWidth / 1.3) W = Round(measures.dScreenWidth / 1.3);
  layout.dWidth = W;
  layout.dInnerWidth = W - 2 * A;
  layout.text.dLeft = A + (parts.bIcon ? 1020 : 160);
  layout.text.dWidth = W - 2 * A - textMargin;
  layout.text.dHeight = measures.textHeightAt ? measures.textHeightAt(layout.text.dWidth) : 0;

  const double H = parts.bBanner ? kAdvMsgBoxBannerHeight : 0;
  if (parts.bBanner) layout.banner = {0, 0, layout.dInnerWidth, H};
  layout.lBannerHeightPx = static_cast<int>(Round(H / tpp));
  layout.lIconXPx = 15;
  layout.lIconYPx = layout.lBannerHeightPx + 10;

  layout.text.dTop = H + 160;
  double T = layout.text.dHeight;
  if (parts.bCheckBox) {
    layout.checkBox = {layout.text.dLeft, layout.text.dTop + layout.text.dHeight + 320, layout.text.dWidth,
                       measures.dCheckBoxHeight};
    T = layout.text.dHeight + 320 + measures.dCheckBoxHeight;
  }
  T = std::max(T, 500.0);
  layout.dHeight =
      Round(measures.lCaptionHeightPx * tpp) + H + A + T + 160 + 160 + kAdvMsgBoxButtonHeight + 160;
  if (parts.bIcon) {
    layout.text.dTop += 60;
    layout.dHeight += 60;
  }

  const int n = lButtonCount;
  const double x0 = (layout.dInnerWidth - n * kAdvMsgBoxButtonWidth - (n - 1) * 100) / 2;
  for (int i = 0; i < n; ++i)
    layout.buttons.push_back(
        {Round(i * 1250 + x0), layout.text.dTop + T + 160, kAdvMsgBoxButtonWidth, kAdvMsgBoxButtonHeight});
  return layout;
}

}  // namespace Mervane
