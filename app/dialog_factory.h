#pragma once
// The dialogs the main window opens, made through one factory so that window tests can put their
// own in place. Each dialog is made for one use: the window hands its objects over, shows it
// modally and reads back what it reports.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "app/core/cls_warning.h"
#include "app/fluid_config_port.h"
#include "app/slot_write.h"
#include "bus/messaging/i_conversation.h"
#include "datamodel/data.h"
#include "diagnostics/application.h"

namespace Mervane {

class StatusProgress;

// What the main window hands to an editor of one fluidset.
struct EditorHandOver {
  std::shared_ptr<KVNDebugDLL::Application> oDebug;
  std::shared_ptr<KVNDataClassic::Data> oData;
  std::shared_ptr<FluidConfigPort> oFluidConfig;
  KVNBusComTalnetDLL::IConversation* oConversation = nullptr;
  clsWarning* oWarning = nullptr;
  std::int32_t lFluidsetIndex = 0;
  std::string sCalcMode;
  bool bMultiFluid = false;
  // The main window's progress bar, which a long write of the editor runs.
  StatusProgress* oProgress = nullptr;
  // The main window's choice to offer the fluid-data link and paste in the custom fluid dialog.
  bool bShowQuibro = false;
};

class FluidsetEditorDialog {
 public:
  virtual ~FluidsetEditorDialog() = default;
  virtual void ShowModal(QWidget* owner) = 0;
  virtual std::string sError() const = 0;
  virtual std::string sWarning() const = 0;
  virtual SlotWrite WriteOutcome() const = 0;
};

class CapacityEditorDialog {
 public:
  virtual ~CapacityEditorDialog() = default;
  // The dialog's outer size and where its capacity box lies inside it, in pixels.
  virtual QSize FrameSize() const = 0;
  virtual QPoint CapacityBoxOffset() const = 0;
  // Shown modally with its top left corner at that place of the screen; it reports its own
  // errors and warnings.
  virtual void ShowModal(QWidget* owner, QPoint topLeft) = 0;
  virtual SlotWrite WriteOutcome() const = 0;
};

class DialogFactory {
 public:
  virtual ~DialogFactory() = default;
  // Each raises its failure as a run-time error.
  virtual std::unique_ptr<FluidsetEditorDialog> CreateFluidsetEditor(const EditorHandOver& handOver) = 0;
  virtual std::unique_ptr<CapacityEditorDialog> CreateCapacityEditor(const EditorHandOver& handOver) = 0;
  virtual void ShowAbout(QWidget* owner) = 0;
};

// The program's dialogs.
std::shared_ptr<DialogFactory> ProgramDialogs();

// Where the capacity editor goes: its capacity box's top left corner just below the pointer, the
// whole dialog moved inside the screen's available area.
QPoint CapacityEditorPlace(QPoint pointer, QPoint capacityBoxOffset, QSize frameSize, QRect screen);

}  // namespace Mervane
