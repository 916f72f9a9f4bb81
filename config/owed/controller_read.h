#pragma once
// What reads of a controller held in its safe state showed: still idle there (control mode 4, valve
// output 0), out of it (its power dipped, say), or not known where a read failed before any showed it
// out. What one read showed stands where the next one fails.

#include <cstdint>
#include <optional>

#include "config/engine_numbers.h"

namespace KVNFluidConfigDLL {

enum class ControllerFound { kIdle, kOutOfSafeState, kUnread };

struct ControllerRead {
  ControllerFound found = ControllerFound::kUnread;
  std::optional<std::int32_t> lControlMode = std::nullopt;
  std::optional<std::int32_t> lValveOut = std::nullopt;
};

// The finding of a control mode and valve output read (none: that read failed). A mode other than 4
// or a valve output other than 0 shows the controller out of its safe state whatever the other read
// gave.
inline ControllerFound ControllerFoundBy(std::optional<std::int32_t> lControlMode,
                                         std::optional<std::int32_t> lValveOut) {
  if ((lControlMode && *lControlMode != kControlModeIdle) || (lValveOut && *lValveOut != 0))
    return ControllerFound::kOutOfSafeState;
  if (lControlMode && lValveOut) return ControllerFound::kIdle;
  return ControllerFound::kUnread;
}

}  // namespace KVNFluidConfigDLL
