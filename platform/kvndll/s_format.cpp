#include <clocale>
#include <cstdio>
#include <cstring>

#include "platform/kvndll/kvndll.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the one conversion that starts at the '%' at `p`, or nullptr when it is not a
// conversion of a Double.
const char* DoubleConversionEnd(const char* p) {
  ++p;
  while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr) ++p;
  while (IsDigit(*p)) ++p;
  if (*p == '.') {
    ++p;
    while (IsDigit(*p)) ++p;
  }
  if (*p == 'l') ++p;
  if (*p == '\0' || std::strchr("eEfFgGaA", *p) == nullptr) return nullptr;
  return p + 1;
}

bool IsFormatOfOneDouble(const char* format) {
  int conversions = 0;
  for (const char* p = format; *p != '\0';) {
    if (*p != '%') {
      ++p;
    } else if (p[1] == '%') {
      p += 2;
    } else {
      p = DoubleConversionEnd(p);
      if (p == nullptr || ++conversions > 1) return false;
    }
  }
  return conversions == 1;
}

// The "C" locale, made once; numbers are printed under it on the calling thread only, so the
// process locale a user interface sets stays untouched.
locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return locale;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) std::int32_t sFormat(char* buffer, std::int32_t size,
                                                                       const char* format, double value) {
  if (buffer == nullptr || size <= 0) return -1;
  buffer[0] = '\0';
  if (format == nullptr || !IsFormatOfOneDouble(format) || CLocale() == locale_t{}) return -1;
  const locale_t previous = uselocale(CLocale());
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  const int length = std::snprintf(buffer, static_cast<std::size_t>(size), format, value);
#pragma GCC diagnostic pop
  uselocale(previous);
  if (length < 0) {
    buffer[0] = '\0';
    return -1;
  }
  return length;
}
