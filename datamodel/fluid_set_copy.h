#pragma once
// Copies the contents of one fluidset into another: from slot lFluidNrFrom of one data tree
// into slot lFluidNrTo of the same or another tree.

#include <cstdint>
#include <memory>
#include <string>

#include "datamodel/data.h"

namespace KVNDataClassic {

// The target is cleared and takes the source's properties, fluid number lFluidNrTo, the
// look-up table, capacity unit types and polynomial constants (through the fluidset's own
// members, so their warnings come back in sWarning; the first one stops the table and the
// unit types), its mixture and its controller integration time. The same fluidset as source
// and target is copied onto itself intact. A missing tree or a slot outside 0 to 9 raises
// the missing-object error before either fluidset has changed.
// The fluidset's own settings that every copy of a fluidset takes (fluid and mixture text,
// capacity, limits and unit, conditions, controller settings, fluid properties, calibration and
// range methods, accuracies, the flow-unit and customer conditions); the target's lFluidNr becomes
// lFluidNrTo. Every other member of the target stays as it was.
void CopyFluidSetSettings(const FluidSet& source, FluidSet& target, std::int32_t lFluidNrTo);

// The calibration curve alone: the target's look-up table, capacity unit types and polynomial
// constants become the source's. The fluidsets' warnings come back in sWarning; the first one stops
// the table and the unit types, never the constants.
void CopyCalibrationCurve(const FluidSet& source, FluidSet& target, std::string& sWarning);

// What a fluidset says of its fluid and its use, copied into another that keeps its own look-up
// table and polynomial constants: the settings every copy takes, the capacity unit types and the
// mixture (a copy of its own); the target's lFluidNr stays.
void CopyFluidSetDescription(const FluidSet& source, FluidSet& target);

// A fluidset copied whole into another that is no slot's: every stored property, the fluid number
// included, the calibration curve and the mixture (a copy of its own). Warnings as CopyCalibrationCurve.
void CopyWholeFluidSet(const FluidSet& source, FluidSet& target, std::string& sWarning);

void CopyFluidSetData(const std::shared_ptr<Data>& oDataFrom, std::int32_t lFluidNrFrom,
                      const std::shared_ptr<Data>& oDataTo, std::int32_t lFluidNrTo, std::string& sWarning);

}  // namespace KVNDataClassic
