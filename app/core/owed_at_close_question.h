#pragma once
// The question the window asks when it is closed while the program still owes instruments what its
// own work there, cut short, left them without.

#include <string>
#include <vector>

namespace Mervane {

// The question for the instruments of these serial numbers: Yes keeps the program open to connect
// one now, No closes it and leaves the rest to the next start.
std::string OwedAtCloseQuestion(const std::vector<std::string>& asSerialNrs);

}  // namespace Mervane
