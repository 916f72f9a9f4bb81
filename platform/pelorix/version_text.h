#pragma once
// The longest version text the library hands out.

#include <cstddef>
namespace pelorix {

inline constexpr std::size_t kMaxVersionLength = 9;

}  // namespace pelorix
