#pragma once
// Making one fluidset the instrument's active one: "FluidNr" written and read back, at most
// twice, with the safe-state word "InitReset" in the safe state meanwhile.

#include <cstdint>
#include <memory>
#include <string>

#include "bus/messaging/i_conversation.h"
#include "diagnostics/application.h"

namespace KVNMultiFluidWriteFB {

class FluidsetActivation {
 public:
  explicit FluidsetActivation(std::shared_ptr<KVNDebugDLL::Application> oDebug)
      : oDebug_(std::move(oDebug)) {}

  // Makes fluid number lFluidNr (0 to 8) active. Whatever fails, "InitReset" is written back to
  // the value found at the start when that value could be read (82 goes back as 0, normal
  // operation); a value that could not be read is never written. The result is the first error
  // of the "FluidNr" transfers, else of the "InitReset" transfers; sWarning says when the fluid
  // number read back is not lFluidNr.
  std::string ActivateFluidset(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lFluidNr,
                               std::string& sWarning) const;

 private:
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
};

}  // namespace KVNMultiFluidWriteFB
