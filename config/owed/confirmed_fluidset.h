#pragma once
// The fluidset the user confirmed for a write of his that was cut short: what the instrument holds
// once that write ends, told beside what the fluidset holds where it was changed by other means since,
// and what finishing the write over that change leaves.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "config/owed/owed_records.h"
#include "datamodel/fluid_set.h"

namespace KVNFluidConfigDLL {

// A whole write's fluidset as it was to be written; for a removal, the fluidset as it was, disabled;
// for a write of some values only (the capacities, the controller speed), the fluidset as it held
// before with those values as they were to be written. Without what it held before (a record of an
// earlier version), what was to be written. Nothing for a record that holds neither.
std::shared_ptr<const KVNDataClassic::FluidSet> ConfirmedFluidset(const InterruptedWrite& write);

// oRecorded takes from oWritten the values a write of some values of that name writes; nothing for
// any other action.
void TakeValuesWritten(std::string_view sAction, const KVNDataClassic::FluidSet& oWritten,
                       KVNDataClassic::FluidSet& oRecorded);

// The values that finishing the write over a change by other means writes, by their names in the
// record: of a removal, the one that disables the fluidset; every value (nothing named) of a write,
// for a write of some values only writes the fluidset as it held before first.
std::optional<std::vector<std::string_view>> ValuesWrittenOverAChange(const InterruptedWrite& write);

// Whether the write writes only some values of the fluidset: finished over a change by other means,
// the fluidset as it held before goes back first.
bool WritesSomeValuesOnly(const InterruptedWrite& write);

}  // namespace KVNFluidConfigDLL
