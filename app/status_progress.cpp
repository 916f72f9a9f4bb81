#include "app/status_progress.h"

#include <QCoreApplication>

namespace Mervane {

StatusProgress::StatusProgress(QWidget* parent) : QProgressBar(parent) {
  setObjectName("prgStatus");
  setTextVisible(false);
  setMaximumWidth(160);
  hide();
}

void StatusProgress::Busy() {
  setRange(0, 0);
  show();
}

void StatusProgress::Idle() { hide(); }

// The bus waits repaint the window, but not before the next slot's first telegram: the step is
// drawn now.
void StatusProgress::SlotRead(std::int32_t lSlotsRead, std::int32_t lSlotCount) {
  setRange(0, lSlotCount);
  setValue(lSlotsRead);
  show();
  repaint();
}

}  // namespace Mervane
