#pragma once
// The values of the instrument's safe-state word "InitReset" that the fluidset transfers write,
// and which of them each sequence writes back at its end.

#include <cstdint>
#include <vector>

namespace KVNMultiFluidWriteFB {

// 64 holds the instrument safe while its active fluidset or fluidset data change; 73 opens the
// protected group of parameters (and is what a booting instrument shows), 82 closes it; 0 is
// normal operation.
inline constexpr std::int32_t kNormalOperation = 0;
inline constexpr std::int32_t kSafeState = 64;
inline constexpr std::int32_t kProtectedGroupOpen = 73;
inline constexpr std::int32_t kProtectedGroupClosed = 82;

// An activation needs no safe state of its own when it finds 64 or 73.
inline bool AllowsActivation(std::int32_t lFound) {
  return lFound == kSafeState || lFound == kProtectedGroupOpen;
}

// What an activation writes after "FluidNr", by the value it found: nothing after 64; 82, then
// 73 again after 73; 0 after 82 (the instrument is back in normal operation then); else the
// value found.
inline std::vector<std::int32_t> ActivationRestoreWrites(std::int32_t lFound) {
  switch (lFound) {
    case kSafeState:
      return {};
    case kProtectedGroupOpen:
      return {kProtectedGroupClosed, kProtectedGroupOpen};
    case kProtectedGroupClosed:
      return {kNormalOperation};
    default:
      return {lFound};
  }
}

}  // namespace KVNMultiFluidWriteFB
