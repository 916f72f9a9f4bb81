#pragma once
// The section of the program's INI file that holds the log settings.

namespace KVNDebugDLL {

inline constexpr const char* kLogSettings = "Log Settings";

}  // namespace KVNDebugDLL
