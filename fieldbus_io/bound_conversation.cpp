#include "fieldbus_io/bound_conversation.h"

#include "automation/runtime_error.h"

namespace KVNMultiFluidWriteFB {

KVNBusComTalnetDLL::IConversation& Bound(KVNBusComTalnetDLL::IConversation* oCommunication) {
  if (!oCommunication)
    throw automation::RuntimeError(automation::error::kObjectNotSet, "KVNMultiFluidWriteFB");
  return *oCommunication;
}

}  // namespace KVNMultiFluidWriteFB
