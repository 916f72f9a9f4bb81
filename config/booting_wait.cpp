#include "config/booting_wait.h"

#include "automation/bindings.h"
#include "automation/clock.h"
#include "automation/event_pump.h"

namespace KVNFluidConfigDLL {

void WaitForBooting() {
  automation::Current<automation::Clock>()->SleepFor(kBootingWait);
  automation::ProcessPendingEvents();
}

}  // namespace KVNFluidConfigDLL
