#pragma once
// A number as the warnings of the data model show it to the user: its general text form, up
// to 15 significant digits, with the decimal separator of the user's regional settings.

#include <string>

namespace KVNDataClassic {

std::string NumberText(double value);

}  // namespace KVNDataClassic
