#pragma once
// The driver's own settings file, Talnet32.ini in the working folder.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talnet32 {

inline constexpr const char* kDriverSettingsFile = "./Talnet32.ini";

// The keys of a section of the settings file that have a value, in file order, with their values.
std::vector<std::pair<std::string, std::string>> DriverSettingsSection(std::string_view section);

}  // namespace talnet32
