#pragma once
// The file access under every member of the setting object: reads with a growing buffer, writes
// and deletions with the argument checks the settings layer reports, and the list splitting.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/private_profile.h"

namespace KVNSettings {

inline constexpr const char* kMissingFullPath = "Full Path to the ini file must be provided.";
inline constexpr const char* kMissingKeySection = "Missing KeySection";
inline constexpr const char* kMissingKeyName = "Missing KeyName";
inline constexpr const char* kValueCut = "Buffer to small to hold requested value.";
inline constexpr const char* kListCut = "Buffer to small to hold all the strings.";

// Reads a value, or a list of names for a null section or key, into sValue with buffers of 128,
// 256, ... characters up to 2176; what does not fit then comes back cut, with kValueCut or kListCut.
std::string GetPrivateSetting(const std::string& sFullPath, platform::NullableText sSection,
                              platform::NullableText sKey, std::string& sValue, std::string_view sDefault);
// Writes sValue, or deletes the key (bDelete; a null key deletes the section).
std::string SavePrivateSetting(const std::string& sFullPath, platform::NullableText sSection,
                               platform::NullableText sKey, std::string_view sValue, bool bDelete);
// The path with a '/' at its end (trailing blanks dropped first); "" becomes "/".
std::string AddBackslash(const std::string& sPath);
// Splits a NUL-terminated name list into sValues and returns the count; no name gives one empty element.
std::int32_t DeSerialize(std::string_view sList, std::vector<std::string>& sValues);

}  // namespace KVNSettings
