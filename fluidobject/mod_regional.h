#pragma once
// modRegional: the separators of the machine's default locale by their locale information code,
// and a number reader that takes a text in the user's regional form or, failing that, reads the
// digits at its start with either the regional or the point decimal separator.

#include <cstdint>
#include <string>

#include "automation/variant.h"

namespace Oxal3::modRegional {

// Locale information codes.
constexpr std::int32_t LOCALE_SDECIMAL = 14;
constexpr std::int32_t LOCALE_STHOUSAND = 15;
constexpr std::int32_t LOCALE_SMONDECIMALSEP = 22;
constexpr std::int32_t LOCALE_SMONTHOUSANDSEP = 23;
// The identifier of the machine's default locale, the one locale whose items are known here.
constexpr std::int32_t LOCALE_SYSTEM_DEFAULT = 0x0800;

std::int32_t GetSystemDefaultLCID();
// The text of an item of a locale; empty for a locale or an item that cannot be read here.
std::string GetLocaleText(std::int32_t lLocale, std::int32_t lItem);
std::string GetSystemLocaleText(std::int32_t lItem);

std::string GetDecimalSeparator();
std::string GetThousandSeparator();
std::string GetMonetaryDecimalSeparator();
std::string GetMonetaryThousandSeparator();

// The number a value's text holds; 0 when it holds none (or one beyond the range of a Double).
// Never fails.
double ParseNumber(const automation::Variant& value);

}  // namespace Oxal3::modRegional
