#pragma once
// libkvndll.so, the formatting library: one Double printed with a C printf conversion into a
// caller's buffer. Callers load it at run time and bind the export by name.

#include <cstdint>

extern "C" {

// Writes `value` formatted by `format` into `buffer`, at most `size` bytes including the ending
// zero byte, always with "." as decimal point whatever locale the process or thread has set. The
// exponent is the C library's: a sign and at least two digits ("1.000E+04").
//
// `format` holds literal text ("%%" for a percent sign) and exactly one conversion for a Double:
// "%", flags from "-+ #0", a width and a precision in digits, an optional "l", then one of
// "eEfFgGaA". Any other format (a text or pointer conversion, "*", more than one conversion) is
// refused: the buffer then holds the empty text and the result is -1, so a format from outside can
// never read or write memory it was not given. Otherwise the result is the length of the full text,
// which was cut to fit when it is not below `size`.
std::int32_t sFormat(char* buffer, std::int32_t size, const char* format, double value);
}
