#pragma once
// The property numbers and units that several files of the engine share.

#include <cstdint>

namespace KVNFluid2 {

inline constexpr std::int32_t kMolMass = 25;
inline constexpr std::int32_t kDensity = 16;
inline constexpr double kPaPerBar = 100000.0;

}  // namespace KVNFluid2
