#pragma once
// Texts cross to the driver as 8-bit characters: UTF-8 inside the program, one byte per
// character (Latin-1) on the bus.

#include <string>
#include <string_view>

namespace KVNBusComTalnetDLL {

// A character that has no 8-bit form becomes '?'; malformed UTF-8 bytes do as well.
std::string ToAnsi(std::string_view sUtf8);
std::string FromAnsi(std::string_view sAnsi);

}  // namespace KVNBusComTalnetDLL
