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

double ThroughMask(double x, std::string_view sMask) {
  const std::string sText = automation::FormatWithMask(x, sMask, kFixedSeparators);
  double dValue = 0;
  // A text rounded above the largest Double (within 1E-15 of it) is out of range and reads as 0.
  std::from_chars(sText.data(), sText.data() + sText.size(), dValue);
  return dValue;
}

double FourteenDigitForm(double x) { return ThroughMask(x, "0.0000000000000E+00"); }

bool IsEqualFormatted(double a, double b) { return FourteenDigitForm(a) == FourteenDigitForm(b); }

}  // namespace KVNMultiFluidDLL
