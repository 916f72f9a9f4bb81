#pragma once
// Version texts, and the settings library's own version and place.

#include <cstdint>
#include <string>

namespace KVNSettings {

// "V" major "." minor with at least two digits, always with a point (2, 5 give V2.05).
std::string ShortVersionText(std::int32_t major, std::int32_t minor);
// major "." minor ".0." revision (2, 5, 17 give 2.5.0.17).
std::string FullVersionText(std::int32_t major, std::int32_t minor, std::int32_t revision);

std::string LibraryShortVersion();
std::string LibraryFullVersion();
// The folder of the loaded library file, without a trailing '/'.
std::string LibraryFolder();

}  // namespace KVNSettings
