#pragma once
// A dialog's own copy of the fluidset it edits. The dialog shows and changes the copy alone, and the
// fluidset takes it back only when the user's OK has been accepted: input the dialog refuses, and
// Cancel or the close box after it, leave the fluidset as it was, so that the dialog opened again
// shows what its opener holds and will write.

#include <cstdint>
#include <memory>

#include "datamodel/data.h"

namespace Mervane {

class FluidsetDraft {
 public:
  // A copy of slot lFluidsetIndex of the data object; none where there is no such fluidset.
  FluidsetDraft(const std::shared_ptr<KVNDataClassic::Data>& oData, std::int32_t lFluidsetIndex);

  const std::shared_ptr<KVNDataClassic::FluidSet>& FluidSet() const { return copy_; }
  // The accepted OK: the fluidset takes what the copy says of its fluid and its use.
  void HandBack() const;

 private:
  std::shared_ptr<KVNDataClassic::FluidSet> original_;
  std::shared_ptr<KVNDataClassic::FluidSet> copy_;
};

}  // namespace Mervane
