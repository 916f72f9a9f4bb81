#pragma once
// Opening a device for this process alone, as the serial line and the card device are opened:
// a second open, here or in another process, is refused while the first holds it.

#include <string>

namespace talnet32 {

// The open descriptor, or -1 with errno telling why.
int OpenExclusive(const std::string& path);
// Whether the errno of a failed open means that the device is there but in use.
bool IsInUse(int error);

}  // namespace talnet32
