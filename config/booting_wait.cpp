#include "config/booting_wait.h"

#include <algorithm>

#include "automation/bindings.h"
#include "automation/clock.h"
#include "automation/event_pump.h"

namespace KVNFluidConfigDLL {

namespace {

// How long the wait sleeps at most before it handles the window's events again.
constexpr std::chrono::milliseconds kBootingWaitRound{20};

}  // namespace

void WaitForBooting(KVNBusComTalnetDLL::IConversation& oCom) {
  oCom.TellWaitingForInstrument(KVNBusComTalnetDLL::InstrumentWait::kInstrumentBooting);
  const auto clock = automation::Current<automation::Clock>();
  const auto deadline = clock->Now() + kBootingWait;
  for (auto now = clock->Now(); now < deadline; now = clock->Now()) {
    clock->SleepFor(std::min<automation::Clock::Duration>(kBootingWaitRound, deadline - now));
    automation::ProcessPendingEvents();
  }
  oCom.TellWaitingForInstrument(KVNBusComTalnetDLL::InstrumentWait::kOver);
}

}  // namespace KVNFluidConfigDLL
