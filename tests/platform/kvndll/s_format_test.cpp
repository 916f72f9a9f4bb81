// The formatting library: one Double through a printf conversion, always with a decimal point,
// and nothing but a conversion of one Double accepted as format.
#include <gtest/gtest.h>
#include <locale.h>

#include <string>

#include "platform/kvndll/kvndll.h"
#include "tests/platform/german_locale.h"

namespace {

std::string Formatted(const char* format, double value, std::int32_t size = 255) {
  char buffer[255] = "untouched";
  const std::int32_t length = sFormat(buffer, size, format, value);
  const std::string text(buffer);
  EXPECT_EQ(length < 0, text.empty()) << format;
  return text;
}

TEST(SFormat, PrintsTheConversionWithTheCLibrarysExponent) {
  struct Case {
    const char* format;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {"%#.4G", 1000, "1000."},      {"%#.4G", 0.5, "0.5000"},
      {"%#.4G", 12345, "1.234E+04"}, {"%#.6G", 2.5e-120, "2.50000E-120"},
      {"%.3f", -1.0005, "-1.000"},   {"%+08.2lf", 3.14159, "+0003.14"},
      {"%.1f%%", 12.34, "12.3%"},    {"x=%e", 1, "x=1.000000e+00"},
      {"%a", 1, "0x1p+0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Formatted(c.format, c.value), c.text) << c.format;
}

TEST(SFormat, KeepsThePointUnderAProcessLocaleWithADecimalComma) {
  mervane_test::GermanLocale german;
  if (!german.Built()) GTEST_SKIP() << "localedef cannot build de_DE.UTF-8 here";
  ASSERT_NE(setlocale(LC_ALL, mervane_test::GermanLocale::kName), nullptr);
  EXPECT_EQ(Formatted("%#.4G", 0.5), "0.5000");
  EXPECT_EQ(Formatted("%.2f", 1234.5), "1234.50");
  setlocale(LC_ALL, "C");
}

TEST(SFormat, RefusesEveryFormatThatIsNotOneConversionOfADouble) {
  for (const char* format :
       {"", "plain", "%s", "%d", "%n", "%p", "%*f", "%.*f", "%Lf", "%f %f", "%", "%5", "%%", "%hf"}) {
    EXPECT_EQ(Formatted(format, 1.5), "") << format;
  }
  char buffer[8] = "x";
  EXPECT_EQ(sFormat(buffer, 8, nullptr, 1), -1);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(sFormat(nullptr, 8, "%f", 1), -1);
  EXPECT_EQ(sFormat(buffer, 0, "%f", 1), -1);
}

TEST(SFormat, CutsTheTextToTheBufferAndEndsItWithAZeroByte) {
  char buffer[8] = "xxxxxxx";
  EXPECT_EQ(sFormat(buffer, 5, "%.3f", 1234.5), 8);
  EXPECT_EQ(std::string(buffer), "1234");
  EXPECT_EQ(buffer[5], 'x');
}

}  // namespace
