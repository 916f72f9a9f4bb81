#include "automation/number_mask.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace automation {

namespace {

constexpr int kSignificantDigits = 15;

struct Placeholders {
  int required = 0;  // "0"
  int optional = 0;  // "#"
  int Total() const { return required + optional; }
};

struct Mask {
  Placeholders whole;
  Placeholders fraction;
  bool scientific = false;
  bool exponentSignAlways = false;
  Placeholders exponent;
};

Placeholders ReadPlaceholders(std::string_view& mask) {
  Placeholders found;
  while (!mask.empty() && (mask.front() == '0' || mask.front() == '#')) {
    ++(mask.front() == '0' ? found.required : found.optional);
    mask.remove_prefix(1);
  }
  return found;
}

Mask ParseMask(std::string_view text) {
  std::string_view rest = text;
  Mask mask;
  mask.whole = ReadPlaceholders(rest);
  if (!rest.empty() && rest.front() == '.') {
    rest.remove_prefix(1);
    mask.fraction = ReadPlaceholders(rest);
  }
  if (rest.size() >= 2 && (rest[0] == 'E' || rest[0] == 'e') && (rest[1] == '+' || rest[1] == '-')) {
    mask.scientific = true;
    mask.exponentSignAlways = rest[1] == '+';
    rest.remove_prefix(2);
    mask.exponent = ReadPlaceholders(rest);
  }
  if (!rest.empty() || mask.whole.Total() + mask.fraction.Total() == 0)
    throw std::invalid_argument("Unsupported number mask: " + std::string(text));
  return mask;
}

// A magnitude as decimal digits: the value is 0.d1d2d3... times 10 to the power `point`.
struct Decimal {
  std::string digits;
  int point = 0;
};

Decimal DecimalOf(double magnitude) {
  if (magnitude == 0.0) return {"0", 1};
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                     kSignificantDigits - 1);
  const std::string_view text(buffer, written.ptr);
  const std::size_t exponentAt = text.find('e');
  Decimal decimal;
  for (char c : text.substr(0, exponentAt))
    if (c != '.') decimal.digits += c;
  int exponent = 0;
  const std::string_view exponentText = text.substr(exponentAt + 1);
  std::from_chars(exponentText.data() + (exponentText[0] == '+' ? 1 : 0),
                  exponentText.data() + exponentText.size(), exponent);
  decimal.point = exponent + 1;
  return decimal;
}

// Keeps `count` leading digits (count >= 0), rounding half away from zero; a carry out of the
// first digit moves the point.
void RoundToDigits(Decimal& decimal, int count) {
  if (count < 0) {
    decimal = {"0", decimal.point};
    return;
  }
  if (static_cast<int>(decimal.digits.size()) <= count) return;
  const bool up = decimal.digits[static_cast<std::size_t>(count)] >= '5';
  decimal.digits.resize(static_cast<std::size_t>(count));
  if (!up) return;
  int at = count - 1;
  while (at >= 0 && decimal.digits[static_cast<std::size_t>(at)] == '9')
    decimal.digits[static_cast<std::size_t>(at--)] = '0';
  if (at >= 0) {
    ++decimal.digits[static_cast<std::size_t>(at)];
  } else {
    decimal.digits.insert(decimal.digits.begin(), '1');
    ++decimal.point;
  }
}

char DigitAt(const Decimal& decimal, int index) {
  return index >= 0 && index < static_cast<int>(decimal.digits.size())
             ? decimal.digits[static_cast<std::size_t>(index)]
             : '0';
}

// The whole and fraction digits of a rounded decimal, as the placeholders ask for them.
std::string PlaceDigits(const Decimal& decimal, const Mask& mask, const NumberSeparators& separators) {
  std::string whole;
  for (int index = 0; index < decimal.point; ++index) whole += DigitAt(decimal, index);
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  if (static_cast<int>(whole.size()) < mask.whole.required)
    whole.insert(0, static_cast<std::size_t>(mask.whole.required) - whole.size(), '0');

  std::string fraction;
  for (int index = 0; index < mask.fraction.Total(); ++index)
    fraction += DigitAt(decimal, decimal.point + index);
  while (static_cast<int>(fraction.size()) > mask.fraction.required && fraction.back() == '0')
    fraction.pop_back();
  return fraction.empty() ? whole : whole + separators.sDecimal + fraction;
}

bool IsZero(const Decimal& decimal) { return decimal.digits.find_first_not_of('0') == std::string::npos; }

}  // namespace

std::string FormatWithMask(double value, std::string_view mask, const NumberSeparators& separators) {
  const bool percent = mask.ends_with('%');
  if (percent) {
    mask.remove_suffix(1);
    value *= 100;
  }
  const Mask placeholders = ParseMask(mask);
  Decimal decimal = DecimalOf(std::fabs(value));
  std::string text;
  if (placeholders.scientific) {
    // The mantissa keeps as many whole digits as the mask has whole placeholders, at least one.
    const int wholeDigits = std::max(placeholders.whole.Total(), 1);
    RoundToDigits(decimal, wholeDigits + placeholders.fraction.Total());
    // Rounding may carry into a further digit, which moves the point and so the exponent.
    const int exponent = IsZero(decimal) ? 0 : decimal.point - wholeDigits;
    decimal.point = wholeDigits;
    text = PlaceDigits(decimal, placeholders, separators);
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < placeholders.exponent.required)
      digits.insert(0, static_cast<std::size_t>(placeholders.exponent.required) - digits.size(), '0');
    const char* sign = exponent < 0 ? "-" : (placeholders.exponentSignAlways ? "+" : "");
    text += std::string(1, mask[mask.find_first_of("Ee")]) + sign + digits;
  } else {
    RoundToDigits(decimal, decimal.point + placeholders.fraction.Total());
    text = PlaceDigits(decimal, placeholders, separators);
  }
  if (value < 0 && !IsZero(decimal)) text.insert(0, "-");
  return percent ? text + "%" : text;
}

}  // namespace automation
