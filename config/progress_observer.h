#pragma once
// Who wants to know how far a long read has come: the engine tells its observer after each
// fluidset slot it has read, so a window can show a bar that advances slot by slot. Nothing the
// engine reads, writes or reports depends on whether an observer is set.

#include <cstdint>

namespace KVNFluidConfigDLL {

class ProgressObserver {
 public:
  virtual ~ProgressObserver() = default;
  // lSlotsRead of lSlotCount slots are read, whether or not the last one succeeded.
  virtual void SlotRead(std::int32_t lSlotsRead, std::int32_t lSlotCount) = 0;
};

}  // namespace KVNFluidConfigDLL
