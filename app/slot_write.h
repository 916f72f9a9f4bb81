#pragma once
// How a dialog left a slot of the data object against the instrument. A write that came back with
// an error or a warning leaves the slot with values the instrument may not hold (kNotWritten); a
// write or a read of the slot that succeeded leaves it with what the instrument holds (kClean); a
// dialog that did neither says nothing about it (kNone).

namespace Mervane {

enum class SlotWrite { kNone, kClean, kNotWritten };

}  // namespace Mervane
