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
void CopyFluidSetData(const std::shared_ptr<Data>& oDataFrom, std::int32_t lFluidNrFrom,
                      const std::shared_ptr<Data>& oDataTo, std::int32_t lFluidNrTo, std::string& sWarning);

}  // namespace KVNDataClassic
