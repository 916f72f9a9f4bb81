#include "conversion/mod_main.h"

#include <charconv>

#include "automation/number_mask.h"
#include "framework/mod_main.h"

namespace KVNMultiFluidDLL {

namespace {

const automation::NumberSeparators kFixedSeparators{".", ","};

}  // namespace

std::string AddLine(std::string_view sText, std::string_view sLine) {
  return framework::JoinWithNewLine(sText, sLine);
}

double FourteenDigitForm(double x) {
  const std::string sText = automation::FormatWithMask(x, "0.0000000000000E+00", kFixedSeparators);
  double dValue = 0;
  // Every text of the mask reads back: 14 digits never round above the largest Double.
  std::from_chars(sText.data(), sText.data() + sText.size(), dValue);
  return dValue;
}

bool IsEqualFormatted(double a, double b) { return FourteenDigitForm(a) == FourteenDigitForm(b); }

}  // namespace KVNMultiFluidDLL
