#pragma once
// The conversation a transfer was handed, checked once where it is used.

#include "bus/messaging/i_conversation.h"

namespace KVNMultiFluidWriteFB {

// Raises "Object variable not set" for a missing conversation.
KVNBusComTalnetDLL::IConversation& Bound(KVNBusComTalnetDLL::IConversation* oCommunication);

}  // namespace KVNMultiFluidWriteFB
