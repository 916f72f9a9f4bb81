#include "bus/messaging/wait.h"

#include <algorithm>

#include "automation/bindings.h"
#include "automation/clock.h"
#include "automation/event_pump.h"

namespace KVNBusComTalnetDLL {

namespace {
// Between two rounds of event processing the thread rests this long at most, so a wait does
// not spin a processor core.
constexpr std::chrono::milliseconds kRest{1};
}  // namespace

void WaitProcessingEvents(std::chrono::milliseconds duration) {
  const auto clock = automation::Current<automation::Clock>();
  const auto start = clock->Now();
  for (;;) {
    automation::ProcessPendingEvents();
    const auto elapsed = clock->Now() - start;
    if (elapsed >= duration) return;
    clock->SleepFor(std::min<automation::Clock::Duration>(duration - elapsed, kRest));
  }
}

}  // namespace KVNBusComTalnetDLL
