#pragma once
// A number as the warnings of the data model show it: its general text form, up to 15
// significant digits.

#include <string>

namespace KVNDataClassic {

std::string NumberText(double value);

}  // namespace KVNDataClassic
