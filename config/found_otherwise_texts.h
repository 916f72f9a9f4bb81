#pragma once
// What the user is told where an action found the instrument other than the program's own transfers
// left its "InitReset" (73, as it answers while it boots, where the program left 0, say): what the
// action wrote before, that it wrote nothing more until the instrument was checked, and what it
// wrote after.

#include <cstdint>
#include <string>
#include <string_view>

#include "bus/messaging/init_reset_watch.h"

namespace KVNFluidConfigDLL {

// sAction on slot lFluidNr met the instrument as `found` says. bHeld: it was back in its safe state
// after the check; bRunAgain: the action then ran again from its start.
std::string FoundOtherwiseText(const KVNBusComTalnetDLL::InitResetFoundOtherwise& found,
                               std::string_view sAction, std::int32_t lFluidNr, bool bHeld, bool bRunAgain);

}  // namespace KVNFluidConfigDLL
