/*
 * Shows a message box with up to three parts besides its text: a warning banner, an icon and a
 * check box. The constructor decodes the button style and LayOut measures the texts, has
 * LayOutAdvMsgBox compute the rectangles in twips and places the widgets in pixels. Each way of
 * closing ends in done, which settles nReturn_ before the dialog hides. DialogAdvPrompter runs the
 * box and reads the answer from the form afterwards.
 */
#include "app/frm_adv_msg_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "app/colors.h"
#include "app/core/adv_msg_box.h"
#include "app/core/breakable_text.h"
#include "app/core/twips.h"
#include "app/message_copy.h"

namespace Mervane {

namespace {

// The window frame of a fixed dialog in pixels, as the system's metrics give them.
constexpr int kBorderWidthPx = 1;
constexpr int kDialogFrameWidthPx = 3;
// In twips, unlike the pixel constants around it; used both across and down from the banner's top
// left corner.
constexpr double kBannerTextAt = 120;
constexpr int kIconSizePx = 32;

// Any other value, kNone included, gives the information picture; LayOut asks for a picture only
// when the style has an icon.
QStyle::StandardPixmap PixmapOf(MsgBoxIcon icon) {
  switch (icon) {
    case MsgBoxIcon::kStop:
      return QStyle::SP_MessageBoxCritical;
    case MsgBoxIcon::kQuestion:
      return QStyle::SP_MessageBoxQuestion;
    case MsgBoxIcon::kExclamation:
      return QStyle::SP_MessageBoxWarning;
    default:
      return QStyle::SP_MessageBoxInformation;
  }
}

}  // namespace

frmAdvMsgBox::frmAdvMsgBox(const AdvPrompt& prompt)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      style_(DecodeAdvMsgBoxStyle(prompt.vbButtons, prompt.asButtonText[0], prompt.asButtonText[1],
                                  prompt.asButtonText[2])),
      bCheckBoxEnableButton1_(prompt.bCheckBoxEnableButton1) {
  savedPointer_.emplace();
  setWindowTitle(QString::fromStdString(prompt.sTitle));
  setModal(true);
  LayOut(prompt);
}

frmAdvMsgBox::~frmAdvMsgBox() = default;

// Tests isHidden, not isVisible: once the dialog has closed, isVisible is false for its children
// too, while isHidden still tells whether the check box itself was hidden. Answer relies on this
// after exec.
bool frmAdvMsgBox::bTicked() const { return !chkCheckBox_->isHidden() && chkCheckBox_->isChecked(); }

void frmAdvMsgBox::LayOut(const AdvPrompt& prompt) {
  QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen->logicalDotsPerInchX();
  const auto px = [dpi](double twips) { return TwipsToPixels(twips, dpi); };
  // Wrapped as the standard box wraps the program's texts: a unit or a short phrase in parentheses
  // is never split across two lines.
  const QString text = QString::fromStdString(WithBreakOpportunities(prompt.sText));

  lblText_ = new QLabel(text, this);
  lblText_->setWordWrap(true);
  lblText_->setAlignment((style_.bRightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
  CopyMessageAsRead(*this, *lblText_, QString::fromStdString(prompt.sWarning));
  chkCheckBox_ = new QCheckBox(QString::fromStdString(prompt.sCheckBoxLabel), this);
  chkCheckBox_->setVisible(!prompt.sCheckBoxLabel.empty());

  const QFontMetrics metrics(lblText_->font());
  AdvMsgBoxMeasures measures;
  measures.dTwipsPerPixel = TwipsPerPixel(dpi);
  measures.lBorderWidthPx = kBorderWidthPx;
  measures.lDialogFrameWidthPx = kDialogFrameWidthPx;
  measures.lCaptionHeightPx = style()->pixelMetric(QStyle::PM_TitleBarHeight);
  measures.dScreenWidth = PixelsToTwips(screen->geometry().width(), dpi);
  measures.dCheckBoxHeight = PixelsToTwips(chkCheckBox_->sizeHint().height(), dpi);
  int widest = 0;
  // The width the text would take unwrapped: the widest of the lines split at its own line breaks.
  for (const QString& line : text.split('\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
  measures.dTextWidth = PixelsToTwips(widest, dpi);
  // Captures this function's locals by reference, so it must not be called after LayOut returns.
  // The height of 100000 leaves the wrapped text practically unlimited room downwards.
  measures.textHeightAt = [&](double dWidth) {
    const QRect bounds = metrics.boundingRect(QRect(0, 0, px(dWidth), 100000), Qt::TextWordWrap, text);
    return PixelsToTwips(bounds.height(), dpi);
  };
  const AdvMsgBoxParts parts{style_.icon != MsgBoxIcon::kNone, !prompt.sWarning.empty(),
                             !prompt.sCheckBoxLabel.empty()};
  const AdvMsgBoxLayout layout = LayOutAdvMsgBox(measures, parts, static_cast<int>(style_.buttons.size()));
  const auto place = [&](QWidget* widget, const Rect& rect) {
    widget->setGeometry(px(rect.dLeft), px(rect.dTop), px(rect.dWidth), px(rect.dHeight));
  };

  shpWarning_ = new QLabel(this);
  // A child of the banner, so it hides with the banner and its position counts from the banner's
  // corner.
  lblWarning_ = new QLabel(QString::fromStdString(prompt.sWarning), shpWarning_);
  if (parts.bBanner) {
    place(shpWarning_, layout.banner);
    // A plain label does not fill its background, so the banner colour would not show without
    // this.
    shpWarning_->setAutoFillBackground(true);
    QPalette banner = shpWarning_->palette();
    banner.setColor(QPalette::Window, ColorFromBgr(prompt.lWarningBackColor));
    banner.setColor(QPalette::WindowText, ColorFromBgr(prompt.lWarningTextColor));
    shpWarning_->setPalette(banner);
    lblWarning_->setPalette(banner);
    QFont bold = lblWarning_->font();
    bold.setBold(true);
    lblWarning_->setFont(bold);
    lblWarning_->move(px(kBannerTextAt), px(kBannerTextAt));
    lblWarning_->adjustSize();
  }
  shpWarning_->setVisible(parts.bBanner);

  imgIcon_ = new QLabel(this);
  if (parts.bIcon) {
    imgIcon_->setPixmap(style()->standardIcon(PixmapOf(style_.icon)).pixmap(kIconSizePx, kIconSizePx));
    imgIcon_->setGeometry(layout.lIconXPx, layout.lIconYPx, kIconSizePx, kIconSizePx);
  }
  imgIcon_->setVisible(parts.bIcon);

  place(lblText_, layout.text);
  if (parts.bCheckBox) {
    place(chkCheckBox_, layout.checkBox);
    // Set before the signal is connected: the handler uses the first button, and cmdButton_ is
    // still empty here. The starting state is applied to that button after the buttons exist.
    chkCheckBox_->setChecked(prompt.bCheckBoxValue);
    connect(chkCheckBox_, &QCheckBox::toggled, this, [this](bool bChecked) {
      if (bCheckBoxEnableButton1_) cmdButton_.front()->setEnabled(bChecked);
    });
  }

  QWidget* previous = parts.bCheckBox ? static_cast<QWidget*>(chkCheckBox_) : nullptr;
  for (std::size_t i = 0; i < style_.buttons.size(); ++i) {
    auto* button = new QPushButton(QString::fromStdString(style_.buttons[i].sCaption), this);
    place(button, layout.buttons[i]);
    button->setDefault(static_cast<int>(i) == style_.iDefaultButton);
    button->installEventFilter(this);
    connect(button, &QPushButton::clicked, this, [this, i] { Press(i); });
    if (previous) setTabOrder(previous, button);
    previous = button;
    cmdButton_.push_back(button);
  }
  if (parts.bCheckBox && bCheckBoxEnableButton1_) cmdButton_.front()->setEnabled(prompt.bCheckBoxValue);

  // The layout's height includes the caption and both frames, while Qt's size leaves them out. At
  // 15 twips to the pixel, a height of 3000 with a caption of 30 pixels and a frame of 45 twips
  // leaves 3000 - 450 - 90 = 2460 twips, or 164 pixels.
  setFixedSize(px(layout.dInnerWidth),
               px(layout.dHeight - PixelsToTwips(measures.lCaptionHeightPx, dpi) - 2 * layout.dFrame));
  move(screen->availableGeometry().center() - rect().center());
}

void frmAdvMsgBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Being the default button does not give it the focus; without this the check box, first in the
  // tab order, could get it.
  cmdButton_[static_cast<std::size_t>(style_.iDefaultButton)]->setFocus(Qt::ActiveWindowFocusReason);
}

void frmAdvMsgBox::Press(std::size_t index) {
  const std::int32_t result = style_.buttons[index].lResult;
  // Help leaves the box open and nReturn_ untouched.
  if (result == kResultHelp) return;
  nReturn_ = result;
  done(result);
}

// The close box arrives here through QDialog::reject with result 0, and nReturn_ is still 0
// because Press sets it before calling done. The base class gets the raw result, so callers must
// read nReturn, not what exec returns. The check box value is worked out after nReturn_ is
// settled, because it depends on it.
void frmAdvMsgBox::done(int result) {
  // Closed without a button: the window's close box.
  if (nReturn_ == 0) nReturn_ = CloseBoxResult(style_.buttons);
  bCheckBoxValue_ = CheckBoxValueAfter(bTicked(), nReturn_);
  savedPointer_.reset();
  QDialog::done(result);
}

void frmAdvMsgBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Escape acts as a click on the cancel button and does nothing where there is none; QDialog
    // would close the box instead.
    const int cancel = CancelButtonOf(style_.buttons);
    if (cancel >= 0) cmdButton_[static_cast<std::size_t>(cancel)]->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Installed on the buttons, so a letter or digit works while one of them has the focus. With
// captions Yes and No, typing n clicks No. Where several captions start alike, the first button is
// taken; if it is disabled, the click has no effect but the key is still used up.
bool frmAdvMsgBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    if (typed.size() == 1 && typed.front().isLetterOrNumber()) {
      for (QPushButton* button : cmdButton_) {
        if (button->text().startsWith(typed, Qt::CaseInsensitive)) {
          button->click();
          return true;
        }
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

AdvAnswer DialogAdvPrompter::Answer(const AdvPrompt& prompt) {
  frmAdvMsgBox form(prompt);
  form.exec();
  // The tick as the user left it, read while the form and its widgets still exist, not the value
  // done derived from it.
  return {form.nReturn(), form.bTicked()};
}

}  // namespace Mervane
