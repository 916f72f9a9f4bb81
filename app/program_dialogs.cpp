// The program's dialog factory. Each dialog is its own window; a fluidset editor over an engine
// without the editor's interface answers as a member the object does not support.
#include <algorithm>
#include <memory>

#include "app/dialog_factory.h"
#include "app/frm_about.h"
#include "app/frm_edit_capacity.h"
#include "app/frm_fluidset_editor.h"
#include "automation/runtime_error.h"

namespace Mervane {

namespace {

// Below the pointer by the height of the pointer's tip, so that the pointer does not hide the box.
constexpr int kBelowPointerPixels = 4;

class ProgramDialogFactory final : public DialogFactory {
 public:
  // The engine object the main window holds answers the editor's interface as well.
  std::unique_ptr<FluidsetEditorDialog> CreateFluidsetEditor(const EditorHandOver& handOver) override {
    auto engine = std::dynamic_pointer_cast<EditorEnginePort>(handOver.oFluidConfig);
    if (!engine) throw automation::RuntimeError(automation::error::kMemberNotFound, "frmEditFluidset");
    return std::make_unique<frmEditFluidset>(handOver, std::move(engine));
  }
  std::unique_ptr<CapacityEditorDialog> CreateCapacityEditor(const EditorHandOver& handOver) override {
    return std::make_unique<frmEditCapacity>(handOver);
  }
  void ShowAbout(QWidget* owner) override { frmAbout(owner).ShowForm(""); }
};

}  // namespace

std::shared_ptr<DialogFactory> ProgramDialogs() { return std::make_shared<ProgramDialogFactory>(); }

QPoint CapacityEditorPlace(QPoint pointer, QPoint capacityBoxOffset, QSize frameSize, QRect screen) {
  QPoint place = pointer + QPoint(0, kBelowPointerPixels) - capacityBoxOffset;
  place.setX(
      std::clamp(place.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - frameSize.width())));
  place.setY(
      std::clamp(place.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - frameSize.height())));
  return place;
}

}  // namespace Mervane
