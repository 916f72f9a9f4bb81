#pragma once
// What a component value reads while it has not been given.

namespace KVNControlValve {

inline constexpr double kNotGiven = -1;

}  // namespace KVNControlValve
