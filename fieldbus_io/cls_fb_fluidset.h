#pragma once
// The fluidset worker: activates, reads and writes fluidsets. Every call gets the conversation
// and the fluidset as arguments and keeps nothing of them once it returns.

#include <cstdint>
#include <string>

#include "bus/messaging/i_conversation.h"
#include "datamodel/fluid_set.h"
#include "fieldbus_io/fieldbus_worker.h"

namespace KVNMultiFluidWriteFB {

class clsFBFluidset : public FieldbusWorker {
 public:
  clsFBFluidset();

  // FluidsetActivation.
  std::string ActivateFluidset(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lFluidNr,
                               std::string& sWarning) const;
  // FluidsetReader, in a ReadMode.
  std::string ReadFluidset(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lMode,
                           std::int32_t lInstrProp, KVNDataClassic::FluidSet& oFluidSet,
                           std::string& sWarning) const;
  // FluidsetWriter, in a WriteMode.
  std::string WriteFluidset(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lMode,
                            std::int32_t lInstrProp, const KVNDataClassic::FluidSet& oFluidSet,
                            std::string& sWarning) const;
};

}  // namespace KVNMultiFluidWriteFB
