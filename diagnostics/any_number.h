#pragma once
// The error or warning number that matches any number.

#include <cstdint>

namespace KVNDebugDLL {

inline constexpr std::int32_t kAny = -1;

}  // namespace KVNDebugDLL
