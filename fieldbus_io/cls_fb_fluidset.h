#pragma once
// The fluidset worker: makes a fluidset the instrument's active one under the safe-state
// sequence of "InitReset". Every call gets the conversation (and the fluidset) as arguments and
// keeps nothing of them once it returns.

#include <cstdint>
#include <string>

#include "bus/messaging/i_conversation.h"
#include "fieldbus_io/fieldbus_worker.h"

namespace KVNMultiFluidWriteFB {

class clsFBFluidset : public FieldbusWorker {
 public:
  clsFBFluidset();

  // Writes fluid number lFluidNr (0 to 8) to "FluidNr" and reads it back, at most twice, with
  // "InitReset" in the safe state meanwhile. Whatever fails, "InitReset" is written back to the
  // value found at the start when that value could be read (82 goes back as 0, normal
  // operation); a value that could not be read is never written. The result is the first error
  // of the "FluidNr" transfers, else of the "InitReset" transfers; sWarning says when the fluid
  // number read back is not lFluidNr.
  std::string ActivateFluidset(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lFluidNr,
                               std::string& sWarning);
};

}  // namespace KVNMultiFluidWriteFB
