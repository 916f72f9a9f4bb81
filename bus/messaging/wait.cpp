#include "bus/messaging/wait.h"

#include "automation/bindings.h"
#include "automation/clock.h"
#include "automation/event_pump.h"

namespace KVNBusComTalnetDLL {

bool WaitProcessingEvents(std::chrono::milliseconds duration, const std::function<bool()>& done) {
  const auto clock = automation::Current<automation::Clock>();
  const auto pump = automation::Current<automation::EventPump>();
  const auto deadline = clock->Now() + duration;
  for (;;) {
    pump->ProcessPendingEvents();
    if (done()) return true;
    if (clock->Now() >= deadline) return false;
    // Asleep until a timer is due, something is posted or the wait is over, so that none of them
    // waits for the other.
    pump->WaitForEvents(deadline);
  }
}

}  // namespace KVNBusComTalnetDLL
