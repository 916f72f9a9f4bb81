#include "app/status_panel.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

#include "app/core/main_window_rules.h"

namespace Mervane {

StatusPanel::StatusPanel(QLabel* label) : QObject(label), label_(label) {
  QApplication::instance()->installEventFilter(this);
}

void StatusPanel::Show(const std::string& sStatus) {
  label_->setText(
      QString::fromStdString(StatusPanelText(label_->text().toStdString(), sStatus, bNewAction_)));
  bNewAction_ = false;
}

bool StatusPanel::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::ShortcutOverride) {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (widget != nullptr && widget->window() == label_->window()) bNewAction_ = true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace Mervane
