#include "app/message_box_prompter.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <string>
#include <vector>

#include "app/core/adv_msg_box.h"
#include "app/core/adv_msg_box_layout.h"
#include "app/core/breakable_text.h"
#include "app/message_copy.h"

namespace Mervane {

namespace {

QMessageBox::Icon IconOf(MsgBoxIcon icon) {
  switch (icon) {
    case MsgBoxIcon::kStop:
      return QMessageBox::Critical;
    case MsgBoxIcon::kQuestion:
      return QMessageBox::Question;
    case MsgBoxIcon::kExclamation:
      return QMessageBox::Warning;
    case MsgBoxIcon::kInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

automation::PromptAnswer MessageBoxPrompter::Answer(const automation::Prompt& prompt) {
  const AdvMsgBoxStyle style = DecodeAdvMsgBoxStyle(prompt.style, "", "", "");
  // A box without a title of its own shows the product name, as every box of the program does.
  const std::string& sTitle = prompt.title.empty() ? std::string(AdvMsgBox::kProductName) : prompt.title;
  QMessageBox box(IconOf(style.icon), QString::fromStdString(sTitle),
                  QString::fromStdString(WithBreakOpportunities(prompt.text)));
  std::vector<QPushButton*> buttons;
  for (const AdvMsgBoxButton& button : style.buttons) {
    if (button.lResult == kResultHelp) continue;
    buttons.push_back(box.addButton(QString::fromStdString(button.sCaption), QMessageBox::ActionRole));
  }
  box.setDefaultButton(buttons[static_cast<std::size_t>(
      std::min(style.iDefaultButton, static_cast<int>(buttons.size()) - 1))]);
  const int cancel = CancelButtonOf(style.buttons);
  if (cancel >= 0) box.setEscapeButton(buttons[static_cast<std::size_t>(cancel)]);
  if (auto* message = box.findChild<QLabel*>("qt_msgbox_label")) CopyMessageAsRead(box, *message);
  box.exec();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (box.clickedButton() == buttons[i])
      return static_cast<automation::PromptAnswer>(style.buttons[i].lResult);
  return static_cast<automation::PromptAnswer>(CloseBoxResult(style.buttons));
}

}  // namespace Mervane
