#pragma once
// How far below where a fluid condenses (a pure fluid's vapour pressure, a mixture's dew pressure)
// it still counts as gas: the uncertainty of the library's vapour pressure, no less than 5 %, since
// against the reference equations of state the library's vapour pressures lie up to 3 % high. The
// look-up database's records of a fluid end this share below where it condenses and keep the share
// they took as the fluid's item "dCondensingMargin"; a fluid without the item takes the least.

namespace KVNFluid2 {

inline constexpr double kLeastCondensingMargin = 0.05;

}  // namespace KVNFluid2
