#pragma once
// The advanced message box without its window: which buttons a message-box style number asks
// for, with their captions and results, and where every part of the box goes, in twips.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Mervane {

// The standard message-box results; Help never closes the box.
enum MsgBoxResult : std::int32_t {
  kResultOK = 1,
  kResultCancel = 2,
  kResultAbort = 3,
  kResultRetry = 4,
  kResultIgnore = 5,
  kResultYes = 6,
  kResultNo = 7,
  kResultHelp = 0x4000,
};

enum class MsgBoxIcon { kNone, kStop, kQuestion, kExclamation, kInformation };

struct AdvMsgBoxButton {
  std::string sCaption;
  std::int32_t lResult = 0;
};

struct AdvMsgBoxStyle {
  std::vector<AdvMsgBoxButton> buttons;
  int iDefaultButton = 0;
  MsgBoxIcon icon = MsgBoxIcon::kNone;
  bool bRightAligned = false;
};

// The buttons of the style (with "Help" when its bit is set), custom captions in place of the
// first three (results Yes, No and Cancel), the default button, the icon and the alignment. A
// caption for a button the style lacks is ignored; a default past the last button is the last.
AdvMsgBoxStyle DecodeAdvMsgBoxStyle(std::int32_t vbButtons, const std::string& sButton1Text,
                                    const std::string& sButton2Text, const std::string& sButton3Text);

// The result the box gives when it is closed without a button: the last Cancel or No button's,
// else the first button's.
std::int32_t CloseBoxResult(const std::vector<AdvMsgBoxButton>& buttons);
// The button that Escape presses: the last whose result is Abort, No or Cancel; -1 for none.
int CancelButtonOf(const std::vector<AdvMsgBoxButton>& buttons);

// What the layout needs to know of the text, the screen and the window frame.
struct AdvMsgBoxMeasures {
  double dTextWidth = 0;  // the message on one line in the box's font, twips
  double dTwipsPerPixel = 15;
  int lBorderWidthPx = 1;  // the system's border width
  int lDialogFrameWidthPx = 3;
  int lCaptionHeightPx = 18;
  double dScreenWidth = 0;  // twips
  double dCheckBoxHeight = 0;
  // The height of the wrapped message at a label width (twips).
  std::function<double(double dWidth)> textHeightAt;
};

struct AdvMsgBoxParts {
  bool bIcon = false;
  bool bBanner = false;
  bool bCheckBox = false;
};

struct Rect {
  double dLeft = 0;
  double dTop = 0;
  double dWidth = 0;
  double dHeight = 0;
};

struct AdvMsgBoxLayout {
  double dFrame = 0;  // border and dialog frame on each side
  double dWidth = 0;  // the window with its frame
  double dHeight = 0;
  double dInnerWidth = 0;
  Rect banner;  // empty without a banner
  int lBannerHeightPx = 0;
  int lIconXPx = 0;  // where the icon is drawn, pixels
  int lIconYPx = 0;
  Rect text;
  Rect checkBox;  // empty without a check box
  std::vector<Rect> buttons;
};

constexpr double kAdvMsgBoxMinimumWidth = 4000;
constexpr double kAdvMsgBoxBannerHeight = 495;
constexpr double kAdvMsgBoxButtonWidth = 1150;
constexpr double kAdvMsgBoxButtonHeight = 375;

AdvMsgBoxLayout LayOutAdvMsgBox(const AdvMsgBoxMeasures& measures, const AdvMsgBoxParts& parts,
                                int lButtonCount);

}  // namespace Mervane
