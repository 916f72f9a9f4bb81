#pragma once
// What is library-wide in KVNCompDB: its framework library object and its product name.

#include "framework/library.h"

namespace KVNCompDB {

inline constexpr const char* kProductName = "KVNCompDB";

framework::Library& ThisLibrary();

}  // namespace KVNCompDB
