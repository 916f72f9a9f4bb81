#include "bus/messaging/wait.h"

#include "automation/bindings.h"
#include "automation/clock.h"
#include "automation/event_pump.h"

namespace KVNBusComTalnetDLL {

void WaitProcessingEvents(std::chrono::milliseconds duration) {
  const auto clock = automation::Current<automation::Clock>();
  const auto pump = automation::Current<automation::EventPump>();
  const auto deadline = clock->Now() + duration;
  for (;;) {
    pump->ProcessPendingEvents();
    if (clock->Now() >= deadline) return;
    // Asleep until a timer is due or the wait is over, so that neither waits for the other.
    pump->WaitForEvents(deadline);
  }
}

}  // namespace KVNBusComTalnetDLL
