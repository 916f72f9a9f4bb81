#pragma once
// The pieces of the warning and error texts that the program's warning renderer formats: a number
// in VB's general text form (15 digits, the user's decimal separator) between "<value>" tags, with
// its unit between "<unit>" tags.

#include <string>
#include <string_view>

namespace valve {

// The Double as CStr writes it.
std::string NumberText(double value);
// "<value>" number "</value>".
std::string ValueTag(double value);
// "<value>" number "</value> <unit>" unit "</unit>".
std::string ValueWithUnit(double value, std::string_view sUnit);

inline constexpr std::string_view kUnitMetre = "m";
inline constexpr std::string_view kUnitKelvin = "K";
inline constexpr std::string_view kUnitMassFlow = "kg/s";
inline constexpr std::string_view kUnitAbsolutePressure = "Pa (a)";
inline constexpr std::string_view kUnitPressureDifference = "Pa (d)";

}  // namespace valve
