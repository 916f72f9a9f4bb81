#pragma once
// How a dialog left a slot of the data object against the instrument. A write that came back with
// an error or a warning, and could not be read back, leaves the slot with values the instrument may
// not hold (kNotWritten); a write or a read of the slot that succeeded, or a failed write read back,
// leaves it with what the instrument holds (kClean); a dialog that did neither says nothing about it
// (kNone).

namespace Mervane {

enum class SlotWrite { kNone, kClean, kNotWritten };

// After a write: one that failed but was read back from the instrument leaves the slot with what the
// instrument holds, as a clean one does.
constexpr SlotWrite SlotWriteAfter(bool bClean, bool bReadBack) {
  return bClean || bReadBack ? SlotWrite::kClean : SlotWrite::kNotWritten;
}

}  // namespace Mervane
