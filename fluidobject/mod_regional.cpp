#include "fluidobject/mod_regional.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "automation/conversions.h"
#include "automation/number_text.h"
#include "automation/regional_settings.h"
#include "automation/text.h"

namespace Oxal3::modRegional {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool Holds(std::string_view separator, char c) { return separator.find(c) != std::string_view::npos; }

// The characters of s that can belong to a number, up to the first that cannot: digits, signs,
// "E" and white space pass, a decimal separator (plain or monetary) becomes ".", a thousands
// separator is dropped.
std::string NumberCharacters(std::string_view s) {
  const std::string sDecimal = automation::ToUpper(GetDecimalSeparator());
  const std::string sMonetaryDecimal = automation::ToUpper(GetMonetaryDecimalSeparator());
  const std::string sThousands = automation::ToUpper(GetThousandSeparator());
  const std::string sMonetaryThousands = automation::ToUpper(GetMonetaryThousandSeparator());
  std::string t;
  for (const char c : s) {
    if (IsDigit(c) || c == '+' || c == '-' || c == 'E' || c == ' ' || c == '\r' || c == '\n' || c == '\t') {
      t += c;
    } else if (Holds(sDecimal, c) || Holds(sMonetaryDecimal, c)) {
      t += '.';
    } else if (!Holds(sThousands, c) && !Holds(sMonetaryThousands, c)) {
      break;
    }
  }
  return t;
}

// The number at the start of t, read with "." as decimal point: blanks, tabs and line feeds are
// skipped wherever they stand; an exponent counts only with at least one digit.
double LeadingNumber(std::string_view t) {
  std::string compact;
  for (const char c : t) {
    if (c != ' ' && c != '\t' && c != '\n') compact += c;
  }
  std::size_t i = 0;
  bool bNegative = false;
  if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) bNegative = compact[i++] == '-';
  const std::size_t start = i;
  while (i < compact.size() && IsDigit(compact[i])) ++i;
  if (i < compact.size() && compact[i] == '.') {
    ++i;
    while (i < compact.size() && IsDigit(compact[i])) ++i;
  }
  if (i == start || (i == start + 1 && compact[start] == '.')) return 0.0;
  std::size_t end = i;
  if (i < compact.size() && compact[i] == 'E') {
    std::size_t j = i + 1;
    if (j < compact.size() && (compact[j] == '+' || compact[j] == '-')) ++j;
    const std::size_t digits = j;
    while (j < compact.size() && IsDigit(compact[j])) ++j;
    if (j > digits) end = j;
  }
  const std::string number = compact.substr(start, end - start);
  double value = 0.0;
  const auto [ptr, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || !std::isfinite(value)) return 0.0;
  return bNegative ? -value : value;
}

}  // namespace

std::int32_t GetSystemDefaultLCID() { return LOCALE_SYSTEM_DEFAULT; }

std::string GetLocaleText(std::int32_t lLocale, std::int32_t lItem) {
  if (lLocale != LOCALE_SYSTEM_DEFAULT) return "";
  switch (lItem) {
    case LOCALE_SDECIMAL:
      return automation::RegionalSettings::System().sDecimal;
    case LOCALE_STHOUSAND:
      return automation::RegionalSettings::System().sThousands;
    case LOCALE_SMONDECIMALSEP:
      return automation::RegionalSettings::SystemMonetary().sDecimal;
    case LOCALE_SMONTHOUSANDSEP:
      return automation::RegionalSettings::SystemMonetary().sThousands;
    default:
      return "";
  }
}

std::string GetSystemLocaleText(std::int32_t lItem) { return GetLocaleText(GetSystemDefaultLCID(), lItem); }

std::string GetDecimalSeparator() { return GetSystemLocaleText(LOCALE_SDECIMAL); }
std::string GetThousandSeparator() { return GetSystemLocaleText(LOCALE_STHOUSAND); }
std::string GetMonetaryDecimalSeparator() { return GetSystemLocaleText(LOCALE_SMONDECIMALSEP); }
std::string GetMonetaryThousandSeparator() { return GetSystemLocaleText(LOCALE_SMONTHOUSANDSEP); }

double ParseNumber(const automation::Variant& value) {
  const std::string s(automation::Trim(automation::ToUpper(automation::CStr(value))));
  if (const auto whole = automation::ParseNumber(s, automation::RegionalSettings::User())) {
    return std::isfinite(*whole) ? *whole : 0.0;
  }
  return LeadingNumber(NumberCharacters(s));
}

}  // namespace Oxal3::modRegional
