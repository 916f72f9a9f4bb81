// Numbers through VB format masks of digit placeholders, with a fixed and a scientific part.
#include "automation/number_mask.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "automation/number_text.h"

namespace automation {
namespace {

struct MaskCase {
  double value;
  const char* mask;
  const char* text;
};

void PrintTo(const MaskCase& c, std::ostream* out) { *out << c.value << " with " << c.mask; }

class NumberMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(NumberMaskTest, WritesTheDigitsTheMaskAsksFor) {
  EXPECT_EQ(FormatWithMask(GetParam().value, GetParam().mask, InvariantSeparators()), GetParam().text)
      << GetParam().value << " with " << GetParam().mask;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberMaskTest,
    ::testing::Values(MaskCase{250, "####0", "250"}, MaskCase{0, "####0", "0"}, MaskCase{2.5, "####0", "3"},
                      MaskCase{-2.5, "####0", "-3"}, MaskCase{0.125, "0.0###", "0.125"},
                      MaskCase{0.1, "0.0###", "0.1"}, MaskCase{3.14159, "#0.0##", "3.142"},
                      MaskCase{99.996, "##0.0#", "100.0"}, MaskCase{0.5, "#.##", ".5"},
                      MaskCase{7, "000", "007"}, MaskCase{0.00006, "0.0000", "0.0001"},
                      MaskCase{0.00004, "0.0000", "0.0000"}, MaskCase{-0.00004, "0.0", "0.0"},
                      MaskCase{0.1234, "0.0##E+#0", "1.234E-1"}, MaskCase{0.005, "0.0##E+#0", "5.0E-3"},
                      MaskCase{12345, "0.0##E+#0", "1.235E+4"}, MaskCase{99999, "0.0##E+#0", "1.0E+5"},
                      MaskCase{0, "0.0##E+#0", "0.0E+0"}, MaskCase{-1.5e-20, "0.0##E+#0", "-1.5E-20"},
                      MaskCase{1.5e300, "0.0##E+#0", "1.5E+300"}, MaskCase{1234, "0.0E-00", "1.2E03"},
                      MaskCase{0.0012, "0.0e-00", "1.2e-03"}, MaskCase{12345, "00.0E+0", "12.3E+3"},
                      MaskCase{0.5, "0.0%", "50.0%"}, MaskCase{0.12345, "0.0%", "12.3%"},
                      MaskCase{-0.0004, "0.0%", "0.0%"}, MaskCase{5, "00", "05"},
                      MaskCase{5, "#0.0##", "5.0"}, MaskCase{9.6, "##########0.0", "9.6"}));

TEST(NumberMask, WritesTheDecimalSeparatorGiven) {
  EXPECT_EQ(FormatWithMask(3.14159, "#0.0##", NumberSeparators{",", "."}), "3,142");
  EXPECT_EQ(FormatWithMask(0.1234, "0.0##E+#0", NumberSeparators{",", "."}), "1,234E-1");
}

TEST(NumberMask, RefusesWhatIsNoDigitMask) {
  for (const char* mask : {"", "0.0 kg", "#,##0", "0.0E", "x", "%", "0.0%%"})
    EXPECT_THROW(FormatWithMask(1, mask, InvariantSeparators()), std::invalid_argument) << mask;
}

}  // namespace
}  // namespace automation
