#include "automation/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "automation/text.h"

namespace automation {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads numeric text into a plain "-123.45E-6" that std::from_chars understands.
class NumberReader {
 public:
  NumberReader(std::string_view text, const NumberSeparators& separators)
      : text_(text), separators_(separators) {}

  std::optional<std::string> Normalized() {
    if (Skip("-")) {
      plain_ += '-';
    } else {
      Skip("+");
    }
    const bool hasWhole = ReadWholePart();
    bool hasFraction = false;
    if (Skip(separators_.sDecimal)) {
      plain_ += '.';
      hasFraction = ReadDigits() > 0;
    }
    if (!hasWhole && !hasFraction) return std::nullopt;
    if (!ReadExponent() || position_ != text_.size()) return std::nullopt;
    return plain_;
  }

 private:
  bool Skip(std::string_view expected) {
    if (expected.empty() || text_.substr(position_, expected.size()) != expected) return false;
    position_ += expected.size();
    return true;
  }

  std::size_t ReadDigits() {
    const std::size_t start = position_;
    while (position_ < text_.size() && IsDigit(text_[position_])) plain_ += text_[position_++];
    return position_ - start;
  }

  // Digits, then groups of exactly three digits each behind a thousands separator.
  bool ReadWholePart() {
    if (ReadDigits() == 0) return false;
    while (StartsGroup()) {
      Skip(separators_.sThousands);
      ReadDigits();
    }
    return true;
  }

  bool StartsGroup() const {
    const auto& thousands = separators_.sThousands;
    if (thousands.empty() || thousands == separators_.sDecimal) return false;
    if (text_.substr(position_, thousands.size()) != thousands) return false;
    const std::size_t group = position_ + thousands.size();
    std::size_t digits = 0;
    while (group + digits < text_.size() && IsDigit(text_[group + digits])) ++digits;
    return digits == 3;
  }

  bool ReadExponent() {
    if (position_ == text_.size()) return true;
    const char marker = ToUpperAscii(text_[position_]);
    if (marker != 'E' && marker != 'D') return true;
    ++position_;
    plain_ += 'E';
    if (Skip("-")) {
      plain_ += '-';
    } else {
      Skip("+");
    }
    return ReadDigits() > 0;
  }

  std::string_view text_;
  const NumberSeparators& separators_;
  std::size_t position_ = 0;
  std::string plain_;
};

void ReplaceAll(std::string& text, char from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, 1, to);
  }
}

// Where the first significant digit of a plain number stands: above 0 for numbers from 1 up.
long long DecimalExponentOf(const std::string& plain) {
  const auto exponentAt = plain.find('E');
  long long exponent = 0;
  if (exponentAt != std::string::npos) {
    const auto digits = std::string_view(plain).substr(exponentAt + 1);
    const bool negative = !digits.empty() && digits[0] == '-';
    const auto read =
        std::from_chars(digits.data() + (negative ? 1 : 0), digits.data() + digits.size(), exponent);
    // Any exponent beyond this is far outside a Double; capping it keeps the sum below from overflowing.
    constexpr long long kFarOutside = 1'000'000'000'000LL;
    if (read.ec == std::errc::result_out_of_range || exponent > kFarOutside) exponent = kFarOutside;
    if (negative) exponent = -exponent;
  }
  const std::string_view mantissa = std::string_view(plain).substr(0, exponentAt);
  const auto point = std::min(mantissa.find('.'), mantissa.size());
  const auto firstSignificant = mantissa.find_first_of("123456789");
  if (firstSignificant == std::string_view::npos) return -1;
  const long long position = firstSignificant < point ? static_cast<long long>(point - firstSignificant)
                                                      : -static_cast<long long>(firstSignificant - point - 1);
  return exponent + position;
}

}  // namespace

std::string FormatGeneralNumber(double value, int significantDigits, const NumberSeparators& separators) {
  if (value == 0.0) return "0";
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significantDigits);
  std::string text(buffer, result.ptr);
  ReplaceAll(text, 'e', "E");
  ReplaceAll(text, '.', separators.sDecimal);
  return text;
}

std::optional<double> ParseNumber(std::string_view text, const NumberSeparators& separators) {
  const auto plain = NumberReader(Trim(text), separators).Normalized();
  if (!plain) return std::nullopt;
  double value = 0.0;
  const auto result = std::from_chars(plain->data(), plain->data() + plain->size(), value);
  if (result.ec != std::errc::result_out_of_range) return value;
  // Too small rounds to zero, too large is reported as infinite.
  if (DecimalExponentOf(*plain) < 0) return 0.0;
  return (*plain)[0] == '-' ? -std::numeric_limits<double>::infinity()
                            : std::numeric_limits<double>::infinity();
}

}  // namespace automation
