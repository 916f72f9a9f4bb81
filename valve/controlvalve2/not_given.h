#pragma once
// What a component value reads while it has not been given.

namespace KVNControlValve2 {

inline constexpr double kNotGiven = -1;

}  // namespace KVNControlValve2
