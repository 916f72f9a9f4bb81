#pragma once
// The advanced message box's window: a coloured banner across the top, the icon of the style,
// the message, an optional check box and the style's buttons, laid out in twips by
// LayOutAdvMsgBox and placed in pixels of the screen it opens on.

#include <QDialog>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/core/adv_msg_box_layout.h"
#include "app/core/adv_prompter.h"
#include "app/override_cursor.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace Mervane {

class frmAdvMsgBox : public QDialog {
 public:
  explicit frmAdvMsgBox(const AdvPrompt& prompt);
  ~frmAdvMsgBox() override;

  // The result code of the button pressed, or of the close box.
  std::int32_t nReturn() const { return nReturn_; }
  bool bCheckBoxValue() const { return bCheckBoxValue_; }
  // The raw tick of the check box as the user left it.
  bool bTicked() const;

  const std::vector<QPushButton*>& Buttons() const { return cmdButton_; }
  QCheckBox* CheckBox() const { return chkCheckBox_; }
  QLabel* Banner() const { return shpWarning_; }
  QLabel* Icon() const { return imgIcon_; }
  QLabel* Text() const { return lblText_; }

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayOut(const AdvPrompt& prompt);
  void Press(std::size_t index);

  AdvMsgBoxStyle style_;
  bool bCheckBoxEnableButton1_ = false;
  std::int32_t nReturn_ = 0;
  bool bCheckBoxValue_ = false;
  std::optional<OverrideCursorGuard> savedPointer_;
  QLabel* lblText_ = nullptr;
  QLabel* shpWarning_ = nullptr;
  QLabel* lblWarning_ = nullptr;
  QLabel* imgIcon_ = nullptr;
  QCheckBox* chkCheckBox_ = nullptr;
  std::vector<QPushButton*> cmdButton_;
};

// The seam bound to the window: each box is one modal frmAdvMsgBox.
class DialogAdvPrompter final : public AdvPrompter {
 public:
  AdvAnswer Answer(const AdvPrompt& prompt) override;
};

}  // namespace Mervane
