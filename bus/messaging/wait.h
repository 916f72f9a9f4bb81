#pragma once
// Waiting while the thread keeps processing its events, measured on the bound monotonic clock.

#include <chrono>
#include <functional>

namespace KVNBusComTalnetDLL {

// Returns once at least `duration` has elapsed, or sooner as soon as `done` holds after events
// were processed; events are processed again and again meanwhile. True when `done` ended it.
bool WaitProcessingEvents(std::chrono::milliseconds duration, const std::function<bool()>& done);

}  // namespace KVNBusComTalnetDLL
