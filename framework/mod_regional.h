#pragma once
// modRegional: items of the user's regional settings by their locale information code.

#include <cstdint>
#include <string>

namespace framework {

// Locale information codes the system asks for.
constexpr std::int32_t LOCALE_SDECIMAL = 14;
constexpr std::int32_t LOCALE_STHOUSAND = 15;

// The text of the item for the user's locale; empty for an item that cannot be read here.
std::string GetLocaleString(std::int32_t lLCType);
// The user's decimal separator.
std::string GetDecimalSeparator();

}  // namespace framework
