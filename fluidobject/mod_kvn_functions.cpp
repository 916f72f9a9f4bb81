#include "fluidobject/mod_kvn_functions.h"

#include "automation/checked_arithmetic.h"
#include "fluidobject/formatting_library.h"
#include "fluidobject/library.h"
#include "fluidobject/mod_regional.h"

namespace Oxal3::modKVNFunctions {
namespace {

// The first character of a UTF-8 text, with all its bytes.
std::string FirstCharacter(const std::string& sText) {
  if (sText.empty()) return sText;
  std::size_t length = 1;
  while (length < sText.size() && (static_cast<unsigned char>(sText[length]) & 0xC0U) == 0x80U) ++length;
  return sText.substr(0, length);
}

}  // namespace

std::string FormatDouble(double dValue, const std::string& sFormat) {
  std::string sText = FormattingLibrary::Beside().Format(sFormat, dValue);
  if (!sText.empty() && sText.back() == '.') sText.pop_back();
  const std::size_t point = sText.find('.');
  const std::string sDecimal = FirstCharacter(modRegional::GetDecimalSeparator());
  if (point != std::string::npos && !sDecimal.empty()) sText.replace(point, 1, sDecimal);
  return sText;
}

double DiffWithTolerance(double a, double b) {
  automation::CheckedArithmetic(kDeliverable).Subtract(a, b);
  return ThisLibrary().Main().DoubleDifference(a, b);
}

bool IsGreaterOrEqual(double a, double b) { return DiffWithTolerance(a, b) >= 0.0; }

bool IsLessOrEqual(double a, double b) { return DiffWithTolerance(a, b) <= 0.0; }

}  // namespace Oxal3::modKVNFunctions
