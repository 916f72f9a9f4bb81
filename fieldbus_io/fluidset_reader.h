#pragma once
// One fluidset of the instrument read into a fluidset object: made active first, then, as the
// mode and the capability word let the rules include them, its properties word, curve, capacity
// unit types, polynomial, capacity, unit, fluid and mixture, conditions, controller settings,
// certificate, capacity range, fluid properties and the newer instruments' range words.

#include <cstdint>
#include <memory>
#include <string>

#include "bus/messaging/i_conversation.h"
#include "datamodel/fluid_set.h"
#include "diagnostics/application.h"

namespace KVNMultiFluidWriteFB {

class FluidsetReader {
 public:
  explicit FluidsetReader(std::shared_ptr<KVNDebugDLL::Application> oDebug) : oDebug_(std::move(oDebug)) {}

  // lMode: a ReadMode (kReadWithoutCurve reads as kReadAll, without the curve; kReadWhateverState
  // as kReadAll, a disabled fluidset included: the instrument keeps a disabled fluidset's values). A group of
  // parameters that cannot be read whole is the read's error: none of its values is stored.
  std::string ReadFluidset(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lMode,
                           std::int32_t lInstrProp, KVNDataClassic::FluidSet& oFluidSet,
                           std::string& sWarning) const;

 private:
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
};

}  // namespace KVNMultiFluidWriteFB
