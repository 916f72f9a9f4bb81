#pragma once
// Waiting while the thread keeps processing its events, measured on the bound monotonic clock.

#include <chrono>

namespace KVNBusComTalnetDLL {

// Returns once at least `duration` has elapsed; events are processed again and again meanwhile.
void WaitProcessingEvents(std::chrono::milliseconds duration);

}  // namespace KVNBusComTalnetDLL
