#pragma once
// The entries a product and its components offer to the application register.

#include <ctime>
#include <string>

namespace KVNSettings {

// sName, or sName + "." + extension (a leading "." is not doubled), without a closing "=".
std::string ComponentKey(const std::string& sName, const std::string& sExtension);
// Version and folder joined by one "?": "1.2.0.3?/opt/mervane".
std::string ComponentValue(const std::string& sFullVersion, const std::string& sFullPath);
// "dd-mmm-yyyy hh:mm:ss" in local time, the month abbreviated as the user's locale writes it.
std::string RegisterTimestamp(std::time_t when);

}  // namespace KVNSettings
