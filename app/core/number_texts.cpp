#include "app/core/number_texts.h"

#include <cmath>
#include <cstdlib>

#include "automation/conversions.h"
#include "automation/display_number.h"
#include "automation/number_mask.h"
#include "automation/number_text.h"
#include "automation/text.h"

namespace Mervane {

namespace {

constexpr const char* kScientificMask = "0.0##E+#0";

std::string MaskedWholeNumberText(const automation::Variant& vntValue) {
  const std::int32_t whole = automation::CLng(vntValue);
  const char* mask =
      whole <= 10000 && std::abs(static_cast<std::int64_t>(whole)) >= 1 ? "####0" : kScientificMask;
  return automation::FormatWithMask(whole, mask, automation::RegionalSettings::User());
}

std::string FloatingText(double dValue) {
  return automation::ShownNumberText(dValue, automation::RegionalSettings::User());
}

}  // namespace

std::string NormalizeNumberText(const std::string& sText) {
  const automation::Variant text(sText);
  if (!sText.empty() && automation::IsNumeric(text)) {
    const double dValue = automation::CDbl(text);
    if (dValue == 0 && std::signbit(dValue)) return "0";
  }
  return sText;
}

double StrToDbl(const std::string& sText) {
  const automation::Variant text(NormalizeNumberText(sText));
  return automation::IsNumeric(text) ? automation::CDbl(text) : 0.0;
}

std::optional<double> TypedNumber(const std::string& sText) {
  const automation::Variant text(NormalizeNumberText(sText));
  if (sText.empty() || !automation::IsNumeric(text)) return std::nullopt;
  return automation::CDbl(text);
}

std::string NoNumberTip(const std::string& sQuantity, const std::string& sText) {
  const std::optional<double> dRead =
      automation::ParseNumber(NormalizeNumberText(sText), automation::RegionalSettings::User());
  if (dRead && std::isinf(*dRead))
    return sQuantity + " " + std::string(automation::Trim(sText)) + " is a number beyond range";
  return sQuantity + " must be a number";
}
std::string NoNumberLine(const std::string& sQuantity, const std::string& sText) {
  return NoNumberTip(sQuantity, sText) + ".";
}

std::string Var2Str4GUI(const automation::Variant& vntValue) {
  using automation::VbVarType;
  switch (automation::VarType(vntValue)) {
    case VbVarType::Integer:
    case VbVarType::Long:
    case VbVarType::Byte:
    case VbVarType::Decimal:
      return MaskedWholeNumberText(vntValue);
    case VbVarType::Single:
    case VbVarType::Double:
      return FloatingText(automation::CDbl(vntValue));
    case VbVarType::Currency:
      return automation::FormatWithMask(automation::CDbl(vntValue), "0.00",
                                        automation::RegionalSettings::User());
    case VbVarType::Date:
    case VbVarType::String:
    case VbVarType::Boolean:
      return automation::CStr(vntValue);
    default:
      return "";
  }
}

std::string Var2Str4GUIByVal(const automation::Variant& vntValue) { return Var2Str4GUI(vntValue); }

bool IsEqualAsDisplayed(double dFirst, double dSecond) {
  return StrToDbl(Var2Str4GUI(dFirst)) == StrToDbl(Var2Str4GUI(dSecond));
}

double RoundSignificant(double dValue) {
  return automation::KeptSignificant(dValue, automation::RegionalSettings::User());
}

namespace {
double Kept(double dValue, KeptDigits kept) {
  if (!kept.bDecimals) return RoundSignificant(dValue);
  const std::string sMask =
      kept.iDigits > 0 ? "0." + std::string(static_cast<std::size_t>(kept.iDigits), '0') : "0";
  return StrToDbl(automation::FormatWithMask(dValue, sMask, automation::RegionalSettings::User()));
}
}  // namespace

std::string TooManyDigitsTip(const std::string& sQuantity, const std::string& sText, KeptDigits kept) {
  const std::optional<double> typed = TypedNumber(sText);
  if (!typed || Kept(*typed, kept) == *typed) return "";
  return sQuantity + " " + sText + " has more digits than " + (kept.bDecimals ? "the box" : "the fluidset") +
         " keeps: at most " + std::to_string(kept.iDigits) +
         (kept.bDecimals ? " decimals" : " significant digits");
}

std::string TooManyDigitsLine(const std::string& sQuantity, const std::string& sText, KeptDigits kept) {
  const std::string sTip = TooManyDigitsTip(sQuantity, sText, kept);
  return sTip.empty() ? sTip : sTip + ".";
}

bool IsHeldAsShown(double dValue, double dHeld, KeptDigits kept) {
  return Kept(dValue, kept) == Kept(dHeld, kept);
}

std::string KeptNumberText(double dValue) {
  return automation::KeptNumberText(dValue, automation::RegionalSettings::User());
}

double KeptWithin(double dValue, double dMin, double dMax, KeptDigits kept) {
  const double dKept = Kept(dValue, kept);
  const bool bInside = dValue >= dMin && dValue <= dMax;
  if (!bInside || (dKept >= dMin && dKept <= dMax) || dValue == 0) return dKept;
  // The unit of the last digit kept: the kept number is within half of it from the value, so one
  // unit inward lies on the value's inner side.
  const double dUnit = kept.bDecimals ? std::pow(10.0, -kept.iDigits) : automation::KeptDigitUnit(dValue);
  const double dInward = Kept(dKept > dMax ? dKept - dUnit : dKept + dUnit, kept);
  // A range narrower than one kept digit holds no kept number: the value stays as it is.
  return dInward >= dMin && dInward <= dMax ? dInward : dValue;
}

}  // namespace Mervane
