#pragma once
// The calculation-method string: one method letter per fluid property (letter 1 the density,
// 2 heat capacity, 3 viscosity, 4 thermal conductivity, 5 actual, 6 custom, 7 normal and 8
// standard density), read before a property call and written back with the letter used.

#include <cstddef>
#include <string>

namespace KVNSensor2 {

// The letter at a position (1 for the first); empty beyond the end.
std::string LetterAt(const std::string& sCalcInfo, std::size_t lPosition);
// Puts the first letter of sLetter at the position, as VB's Mid statement does: nothing for an
// empty letter, error 5 for a position beyond the end.
void SetLetterAt(std::string& sCalcInfo, std::size_t lPosition, const std::string& sLetter);

}  // namespace KVNSensor2
