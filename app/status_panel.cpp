#include "app/status_panel.h"

#include <QApplication>
#include <QEvent>
#include <vector>

#include "app/core/main_window_rules.h"
#include "app/status_label.h"

namespace Mervane {

namespace {

// The panels of the windows alive, in the order they were made.
std::vector<StatusPanel*>& Panels() {
  static std::vector<StatusPanel*> panels;
  return panels;
}

}  // namespace

StatusPanel::StatusPanel(StatusLabel* label) : QObject(label), label_(label) {
  QApplication::instance()->installEventFilter(this);
  Panels().push_back(this);
}

StatusPanel::~StatusPanel() { std::erase(Panels(), this); }

void StatusPanel::ShowWaitingForInstrument(KVNBusComTalnetDLL::InstrumentWait stage) {
  const QString sStage = QString::fromStdString(InstrumentWaitStatus(stage));
  const auto bWaitStatus = [](const QString& sText) { return bInstrumentWaitStatus(sText.toStdString()); };
  for (StatusPanel* panel : Panels()) {
    StatusLabel* label = panel->label_;
    if (sStage.isEmpty()) {
      if (bWaitStatus(label->text())) label->ShowStatus(panel->sBeforeWaiting_);
      continue;
    }
    if (!label->window()->isVisible()) continue;
    if (!bWaitStatus(label->text())) panel->sBeforeWaiting_ = label->text();
    label->ShowStatus(sStage);
  }
}

void StatusPanel::Show(const std::string& sStatus) {
  label_->ShowStatus(
      QString::fromStdString(StatusPanelText(label_->text().toStdString(), sStatus, bNewAction_)));
  bNewAction_ = false;
  // A status says what the window is about to wait for, and some waits (opening and closing the
  // line) hold the window without painting it: the window is painted now, the status with every
  // other control changed before it (the connect switch's caption).
  label_->repaint();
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
