#pragma once
// The capacity unit types of a fluidset (named records of a density, a temperature and a
// pressure) between the fluidset and the instrument's indexed list: "CapUnitType" selects an
// entry by index, writing "CapUnitTypeName" selects it by name. The density travels with its
// method letter (FluidPropertyTransfer).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bus/messaging/i_conversation.h"
#include "datamodel/fluid_set.h"
#include "diagnostics/application.h"

namespace KVNMultiFluidWriteFB {

// Whether a write of the fluidset's capacity unit type sName (in any mode but as read) leaves its
// temperature and pressure as the instrument holds them: an instrument that calculates that type's
// density itself needs no conditions for it.
bool LeavesTheConditionsOf(const std::string& sName, std::int32_t lInstrProp,
                           const KVNDataClassic::FluidSet& oWritten);

// oWritten as a write of it leaves the capacity unit types of an instrument that held oHeld: each
// type whose conditions the write leaves keeps those oHeld gives it.
void TakeTheConditionsLeft(const KVNDataClassic::FluidSet& oHeld, std::int32_t lInstrProp,
                           KVNDataClassic::FluidSet& oWritten);

class CapUnitTypeTransfer {
 public:
  // lIndex of WriteCapUnitTypes for every entry of the list.
  static constexpr std::int32_t kEveryEntry = -1;

  explicit CapUnitTypeTransfer(std::shared_ptr<KVNDebugDLL::Application> oDebug)
      : oDebug_(std::move(oDebug)) {}

  // Sets the fluidset's entry of each type the instrument lists (a rejected index ends the
  // list); the instrument selects the type it had selected before.
  std::string ReadCapUnitTypes(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lInstrProp,
                               KVNDataClassic::FluidSet& oFluidSet, std::string& sWarning) const;
  // Writes every entry (lIndex kEveryEntry) or the one entry lIndex of the fluidset's list, as
  // far as the rules of write mode lMode include their parameters; an entry whose name the
  // instrument does not know is skipped. In kWriteAsRead (asked as kWriteAll) each entry goes back
  // as a read left it: its density's method as read for its own type, and every value; a value the
  // instrument refuses then joins pasNotTaken (when given) as a line naming it and the next value
  // goes in, and only an instrument that no longer answers stops the list.
  std::string WriteCapUnitTypes(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lMode,
                                std::int32_t lInstrProp, const KVNDataClassic::FluidSet& oFluidSet,
                                std::string& sWarning, std::int32_t lIndex,
                                std::vector<std::string>* pasNotTaken = nullptr) const;

 private:
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
};

}  // namespace KVNMultiFluidWriteFB
