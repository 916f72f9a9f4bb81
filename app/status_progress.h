#pragma once
// The progress bar beside the main window's status text: without a fixed end while long bus work
// runs, and advancing slot by slot while the engine reads the fluidsets. Hidden when idle.

#include <QProgressBar>
#include <cstdint>

#include "config/progress_observer.h"

namespace Mervane {

class StatusProgress final : public QProgressBar, public KVNFluidConfigDLL::ProgressObserver {
 public:
  explicit StatusProgress(QWidget* parent);

  // Shows the bar running without an end.
  void Busy();
  void Idle();
  void SlotRead(std::int32_t lSlotsRead, std::int32_t lSlotCount) override;
};

}  // namespace Mervane
