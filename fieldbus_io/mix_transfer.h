#pragma once
// The mixture of a fluidset on an instrument that has one (parameter 346 answers): fraction
// type, volume conditions and up to five components, each selected by its index (349) with its
// fraction (350) and fluid name (351). The instrument's list of components ends at the first
// component without a positive fraction.

#include <cstdint>
#include <memory>
#include <string>

#include "bus/messaging/i_conversation.h"
#include "datamodel/mix.h"
#include "diagnostics/application.h"

namespace KVNMultiFluidWriteFB {

class MixTransfer {
 public:
  // The instrument holds at most this many components.
  static constexpr int kMaxComponents = 5;
  // The mixture's parameters, which the table reaches by number only.
  static constexpr std::int32_t kFractionType = 346;
  static constexpr std::int32_t kVolumeTemperature = 347;
  static constexpr std::int32_t kVolumePressure = 348;
  static constexpr std::int32_t kComponentIndex = 349;
  static constexpr std::int32_t kComponentFraction = 350;
  static constexpr std::int32_t kComponentFluidName = 351;
  // The mixture words a write of a fluidset without a mixture leaves, as those of a fluidset that
  // never held a mixture: no fraction type and no volume conditions.
  static constexpr std::int32_t kNoFractionType = 0;
  static constexpr double kNoCondition = 0.0;

  explicit MixTransfer(std::shared_ptr<KVNDebugDLL::Application> oDebug) : oDebug_(std::move(oDebug)) {}

  // Fills the mixture from the instrument; one without components is left cleared (a pure
  // fluid). Without a mixture on the instrument the object stays as it is.
  std::string ReadMix(KVNBusComTalnetDLL::IConversation* oCommunication, KVNDataClassic::Mix& oMix) const;
  // Writes the mixture and clears the rows after its last component, so that no component of an
  // earlier mixture comes back; a mixture without components (a pure fluid) leaves the words of a
  // fluidset that never held a mixture. More components than the instrument takes are an error.
  std::string WriteMix(KVNBusComTalnetDLL::IConversation* oCommunication,
                       const KVNDataClassic::Mix& oMix) const;

 private:
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
};

}  // namespace KVNMultiFluidWriteFB
