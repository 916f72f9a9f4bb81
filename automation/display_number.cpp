#include "automation/display_number.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "automation/conversions.h"
#include "automation/number_mask.h"
#include "automation/variant.h"

namespace automation {

namespace {

constexpr std::string_view kScientificMask = "0.0##E+#0";
constexpr std::string_view kWholeMask = "####0";

// The mask of a number that is neither large nor whole, by its magnitude; between 0.01 and 1 the
// plain mask is given first and taken only where it shows no more than three decimals.
struct MagnitudeMask {
  double below;
  std::string_view mask;
};
constexpr MagnitudeMask kMagnitudeMasks[] = {
    {0.01, kScientificMask}, {1, "0.0###"},    {10, "#0.0##"},
    {100, "##0.0#"},         {1000, "###0.0"}, {10000, kWholeMask},
};

}  // namespace

DisplayNumber FormatForDisplay(double value, const NumberSeparators& separators) {
  const auto format = [&](std::string_view mask) { return FormatWithMask(value, mask, separators); };
  const double magnitude = std::fabs(value);
  if (magnitude >= 10000) return {format(kScientificMask), false};
  if (value == RoundHalfEven(value)) return {format(kWholeMask), false};
  // The last row covers every magnitude left, so a row is always found.
  const MagnitudeMask& row =
      *std::find_if(std::begin(kMagnitudeMasks), std::end(kMagnitudeMasks) - 1,
                    [&](const MagnitudeMask& candidate) { return magnitude < candidate.below; });
  if (row.mask != "0.0###") return {format(row.mask), true};
  const std::string plain = format(row.mask);
  return {plain == format("0.0##") ? plain : format(kScientificMask), true};
}

std::string ShownNumberText(double value, const NumberSeparators& separators) {
  DisplayNumber shown = FormatForDisplay(value, separators);
  const std::string& separator = separators.sDecimal;
  if (shown.byMagnitude && !separator.empty() && shown.text.ends_with(separator + "0"))
    shown.text.resize(shown.text.size() - separator.size() - 1);
  return shown.text;
}

double KeptSignificant(double value, const NumberSeparators& separators) {
  // Two to five decimals in the mantissa: six significant digits, rounded as the mask rounds.
  static_assert(kKeptSignificantDigits == 6);
  return CDbl(Variant(FormatWithMask(value, "0.00###E+#0", separators)), separators);
}

double KeptDigitUnit(double value) {
  return std::pow(10.0, std::floor(std::log10(std::fabs(value))) - (kKeptSignificantDigits - 1));
}

std::string KeptNumberText(double value, const NumberSeparators& separators) {
  std::string shown = ShownNumberText(value, separators);
  const double kept = KeptSignificant(value, separators);
  if (CDbl(Variant(shown), separators) == kept) return shown;
  const double magnitude = std::fabs(kept);
  if (magnitude < 1 || magnitude >= 10000) return FormatWithMask(kept, "0.0####E+#0", separators);
  // The whole digits, then as many decimals as are left of those kept.
  const std::size_t wholeDigits = magnitude < 10 ? 1 : magnitude < 100 ? 2 : magnitude < 1000 ? 3 : 4;
  std::string text =
      FormatWithMask(kept, "0.0" + std::string(kKeptSignificantDigits - 1 - wholeDigits, '#'), separators);
  const std::string& separator = separators.sDecimal;
  if (!separator.empty() && text.ends_with(separator + "0")) text.resize(text.size() - separator.size() - 1);
  return text;
}

}  // namespace automation
