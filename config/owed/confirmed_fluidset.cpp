/*
 * Works out, from the record of a write cut short, the fluidset that write was to leave and which
 * values finishing it writes over a change. The action's name picks the case: removal, some values
 * only, or whole write. A fluidset that must be altered is copied first, so those in the record
 * stay as they were.
 */
#include "config/owed/confirmed_fluidset.h"

#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "config/engine_actions.h"
#include "datamodel/fluid_set_copy.h"

namespace KVNFluidConfigDLL {

using KVNDataClassic::FluidSet;

void TakeValuesWritten(std::string_view sAction, const FluidSet& oWritten, FluidSet& oRecorded) {
  for (const std::string_view sValue : SomeValuesWrittenBy(sAction)) {
    const auto* property = FluidSet::Properties().Find(sValue);
    // The members differ in type, so the visit copies through whichever member pointer the
    // property holds; the name must be one Properties() knows.
    std::visit([&](auto member) { oRecorded.*member = oWritten.*member; }, property->member);
  }
}

bool WritesSomeValuesOnly(const InterruptedWrite& write) {
  return UsersWriteOf(write.sAction) == UsersWrite::kSomeValues;
}

std::optional<std::vector<std::string_view>> ValuesWrittenOverAChange(const InterruptedWrite& write) {
  if (IsRemoval(write.sAction))
    return std::vector<std::string_view>(kRemovalValues.begin(), kRemovalValues.end());
  return std::nullopt;
}

std::shared_ptr<const FluidSet> ConfirmedFluidset(const InterruptedWrite& write) {
  if (IsRemoval(write.sAction) && write.oWritten) {
    auto oRemoved = std::make_shared<FluidSet>();
    std::string sWarning;
    KVNDataClassic::CopyWholeFluidSet(*write.oWritten, *oRemoved, sWarning);
    oRemoved->lFluidSetProp = 0;
    return oRemoved;
  }
  // A whole write gives back oWritten itself, shared and not copied; a removal without oWritten
  // ends here too, with null.
  if (!WritesSomeValuesOnly(write) || !write.oHeldBefore || !write.oWritten) return write.oWritten;
  auto oConfirmed = std::make_shared<FluidSet>();
  std::string sWarning;
  KVNDataClassic::CopyWholeFluidSet(*write.oHeldBefore, *oConfirmed, sWarning);
  TakeValuesWritten(write.sAction, *write.oWritten, *oConfirmed);
  return oConfirmed;
}

}  // namespace KVNFluidConfigDLL
