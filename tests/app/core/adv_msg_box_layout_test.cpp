#include "app/core/adv_msg_box_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/twips.h"

namespace Mervane {
namespace {

AdvMsgBoxMeasures Screen(double dTextWidth, double dTextHeight = 195) {
  AdvMsgBoxMeasures measures;
  measures.dTextWidth = dTextWidth;
  measures.dScreenWidth = 1024 * 15;
  measures.dCheckBoxHeight = 255;
  measures.textHeightAt = [dTextHeight](double) { return dTextHeight; };
  return measures;
}

std::vector<std::string> Captions(const AdvMsgBoxStyle& style) {
  std::vector<std::string> captions;
  for (const auto& button : style.buttons)
    captions.push_back(button.sCaption + "=" + std::to_string(button.lResult));
  return captions;
}

TEST(AdvMsgBoxStyle, ButtonsIconDefaultAndAlignmentFromTheStyleNumber) {
  using V = std::vector<std::string>;
  struct Case {
    std::int32_t style;
    const char* b1;
    const char* b2;
    const char* b3;
    V buttons;
    int defaultButton;
    MsgBoxIcon icon;
    std::int32_t closeBox;
  };
  const Case cases[] = {
      {0, "", "", "", V{"OK=1"}, 0, MsgBoxIcon::kNone, 1},
      {0x4000, "", "", "", V{"OK=1", "Help=16384"}, 0, MsgBoxIcon::kNone, 1},
      {1 + 16, "", "", "", V{"OK=1", "Cancel=2"}, 0, MsgBoxIcon::kStop, 2},
      {2 + 32 + 0x200, "", "", "", V{"Abort=3", "Retry=4", "Ignore=5"}, 2, MsgBoxIcon::kQuestion, 3},
      {3 + 64 + 0x100, "", "", "", V{"Yes=6", "No=7", "Cancel=2"}, 1, MsgBoxIcon::kInformation, 2},
      {308, "", "", "", V{"Yes=6", "No=7"}, 1, MsgBoxIcon::kExclamation, 7},
      {5 + 80, "", "", "", V{"Retry=4", "Cancel=2"}, 0, MsgBoxIcon::kNone, 2},
      {6, "", "", "", V{"OK=1"}, 0, MsgBoxIcon::kNone, 1},
      {4, "Continue", "Stop", "", V{"Continue=6", "Stop=7"}, 0, MsgBoxIcon::kNone, 7},
      // A caption or a default past the style's buttons.
      {4 + 0x300, "", "", "Never", V{"Yes=6", "No=7"}, 1, MsgBoxIcon::kNone, 7},
      {0 + 0x200, "Go", "Nope", "", V{"Go=6"}, 0, MsgBoxIcon::kNone, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    const AdvMsgBoxStyle style = DecodeAdvMsgBoxStyle(c.style, c.b1, c.b2, c.b3);
    EXPECT_EQ(Captions(style), c.buttons);
    EXPECT_EQ(style.iDefaultButton, c.defaultButton);
    EXPECT_EQ(style.icon, c.icon);
    EXPECT_EQ(CloseBoxResult(style.buttons), c.closeBox);
    EXPECT_FALSE(style.bRightAligned);
  }
  EXPECT_TRUE(DecodeAdvMsgBoxStyle(0x80000, "", "", "").bRightAligned);
  EXPECT_EQ(CancelButtonOf(DecodeAdvMsgBoxStyle(3, "", "", "").buttons), 2);
  EXPECT_EQ(CancelButtonOf(DecodeAdvMsgBoxStyle(2, "", "", "").buttons), 0);
  EXPECT_EQ(CancelButtonOf(DecodeAdvMsgBoxStyle(0, "", "", "").buttons), -1);
}

TEST(AdvMsgBoxLayout, WidthFromTheTextBetweenItsMinimumAndTheScreen) {
  struct Case {
    double textWidth;
    bool icon;
    double width;
  };
  // The frame is (1 + 3) pixels of 15 twips on each side.
  for (const Case& c :
       {Case{500, false, 4000}, Case{500, true, 4000}, Case{5000, false, 5000 + 120 + 320},
        Case{5000, true, 5000 + 120 + 1180}, Case{100000, false, 11815}, Case{100000, true, 11815}}) {
    const auto layout = LayOutAdvMsgBox(Screen(c.textWidth), {c.icon, false, false}, 1);
    EXPECT_EQ(layout.dWidth, c.width) << c.textWidth << (c.icon ? " with icon" : "");
    EXPECT_EQ(layout.text.dWidth, c.width - 120 - (c.icon ? 1180 : 320));
    EXPECT_EQ(layout.text.dLeft, 60 + (c.icon ? 1020 : 160));
  }
}

TEST(AdvMsgBoxLayout, HeightsFromBannerTextAndCheckBox) {
  struct Case {
    AdvMsgBoxParts parts;
    double textHeight;
    double textTop;
    double buttonTop;
    double height;
  };
  // Caption 18 px = 270 twips, frame 60, gaps 160 + 160 + 160, buttons 375.
  const double fixed = 270 + 60 + 480 + 375;
  for (const Case& c : {
           Case{{false, false, false}, 195, 160, 160 + 500 + 160, fixed + 500},
           Case{{false, false, false}, 900, 160, 160 + 900 + 160, fixed + 900},
           Case{{false, true, false}, 195, 495 + 160, 495 + 160 + 500 + 160, fixed + 495 + 500},
           Case{{true, true, true}, 195, 495 + 220, 495 + 220 + 770 + 160, fixed + 60 + 495 + 770},
       }) {
    const auto layout = LayOutAdvMsgBox(Screen(2000, c.textHeight), c.parts, 2);
    EXPECT_EQ(layout.text.dTop, c.textTop);
    EXPECT_EQ(layout.buttons.at(0).dTop, c.buttonTop);
    EXPECT_EQ(layout.dHeight, c.height);
    EXPECT_EQ(layout.lBannerHeightPx, c.parts.bBanner ? 33 : 0);
    EXPECT_EQ(layout.lIconYPx, layout.lBannerHeightPx + 10);
    if (c.parts.bCheckBox) {
      EXPECT_EQ(layout.checkBox.dTop, 495 + 160 + c.textHeight + 320);
    }
  }
}

TEST(AdvMsgBoxLayout, ButtonsAreCentredSideBySide) {
  // Inner width 4000 - 120 = 3880.
  const std::vector<std::vector<double>> lefts = {
      {1365}, {740, 1990}, {115, 1365, 2615}, {-510, 740, 1990, 3240}};
  for (int n = 1; n <= 4; ++n) {
    const auto layout = LayOutAdvMsgBox(Screen(500), {}, n);
    std::vector<double> found;
    for (const auto& button : layout.buttons) {
      found.push_back(button.dLeft);
      EXPECT_EQ(button.dWidth, 1150);
      EXPECT_EQ(button.dHeight, 375);
    }
    EXPECT_EQ(found, lefts[static_cast<std::size_t>(n - 1)]) << n << " buttons";
  }
}

TEST(Twips, FifteenToAPixelAtNinetySixDotsPerInch) {
  EXPECT_EQ(TwipsToPixels(495, 96), 33);
  EXPECT_EQ(TwipsToPixels(1150, 96), 77);
  EXPECT_EQ(TwipsToPixels(22.5, 96), 2);  // halves to the even pixel
  EXPECT_EQ(TwipsToPixels(1440, 144), 144);
  EXPECT_EQ(PixelsToTwips(4, 96), 60);
}

}  // namespace
}  // namespace Mervane
