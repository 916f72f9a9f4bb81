#pragma once
// What is library-wide in KVNCommonDB: its framework library object and its product name.

#include "framework/library.h"

namespace KVNCommonDB {

inline constexpr const char* kProductName = "KVNCommonDB";
// The answer of every member that needs a logon while none succeeded.
inline constexpr const char* kLogonFailed = "Logon failed!";

framework::Library& ThisLibrary();

}  // namespace KVNCommonDB
