#pragma once
// The text of an instrument's label: serial number, model, the active fluidset's capacity and
// fluid, and the fieldbus address and baud rate, one item a line, the lines separated by CR LF.
// Nothing refuses the print: a missing value gives an empty or shorter line.

#include <cstdint>
#include <string>

#include "datamodel/data.h"

namespace Mervane {

std::string LabelText(const KVNDataClassic::Data& oData);

// The baud rate in kilobaud: a whole number when it shows as one, else one decimal in the user's
// decimal separator (125000 gives "125", 9600 gives "9.6").
std::string KilobaudText(std::int32_t lBaudrate);

}  // namespace Mervane
