#include "catalogues/conversion/unit_conversion.h"

#include "automation/checked_arithmetic.h"
#include "framework/mod_main.h"

namespace catalogues {
namespace {

constexpr std::int32_t kPressureDifference = 120;

bool IsFlowType(std::int32_t lTypeCode) { return lTypeCode >= 700 && lTypeCode <= 799; }
bool IsPressureType(std::int32_t lTypeCode) { return lTypeCode >= 100 && lTypeCode <= 199; }

ConversionFinding DividesByZero(std::int32_t lNumber, std::string_view sFactor, const std::string& sUnit) {
  return {lNumber, std::string(kConversionProcedure) + "Could not divide by zero (" + std::string(sFactor) +
                       " of [" + sUnit + "])."};
}

}  // namespace

std::string_view ConversionFinding::sWords() const {
  std::string_view words(sText);
  if (words.starts_with(kConversionProcedure)) words.remove_prefix(kConversionProcedure.size());
  return words;
}

bool FactorComparison::Equal(double a, double b) const { return main_ ? main_->IsDoubleEqual(a, b) : a == b; }

bool FactorComparison::Greater(double a, double b) const {
  return main_ ? main_->IsDoubleGreater(a, b) : a > b;
}

std::optional<ConversionFinding> CheckUnitTypes(const UnitSide& from, const UnitSide& to) {
  const std::int32_t lFrom = from.lTypeCode;
  const std::int32_t lTo = to.lTypeCode;
  if (lFrom == lTo) return std::nullopt;
  if (IsFlowType(lFrom)) {
    if (!IsFlowType(lTo))
      return ConversionFinding{finding::kNotAFlowUnit, "ConvertUnit: [" + to.sUnit + "] is not a flow unit"};
    return std::nullopt;
  }
  if (IsPressureType(lFrom)) {
    if (!IsPressureType(lTo)) {
      return ConversionFinding{finding::kNotAPressureUnit,
                               "ConvertUnit: [" + to.sUnit + "] is not a pressure unit"};
    }
    if (lFrom == kPressureDifference) {
      return ConversionFinding{finding::kSourceIsPressureDifference,
                               "ConvertUnit: Can't convert [" + from.sUnit + "] to another pressure type."};
    }
    if (lTo == kPressureDifference) {
      return ConversionFinding{finding::kTargetIsPressureDifference,
                               "ConvertUnit: Can't convert [" + to.sUnit + "] to another pressure type."};
    }
    return std::nullopt;
  }
  // A temperature turned into a pressure, say, would be a number without meaning.
  return ConversionFinding{finding::kKindsNotConnected,
                           "ConvertUnit: Can't convert [" + from.sUnit + "] to [" + to.sUnit + "]."};
}

std::optional<ConversionFinding> UnitConversion::Convert(double& dValue, const UnitSide& from,
                                                         const UnitSide& to, double dConvValFrom,
                                                         double dConvValTo) const {
  if (auto found = CheckUnitTypes(from, to)) return found;
  if (auto found = ToBase(dValue, from)) return found;
  if (auto found = FromBase(dValue, to)) return found;
  ApplyConversionValues(dValue, dConvValFrom, dConvValTo);
  return std::nullopt;
}

std::optional<ConversionFinding> UnitConversion::ToBase(double& dValue, const UnitSide& from) const {
  const UnitFactors factors = from.factors();
  if (bHandBaseValueThrough_ && factors.IsBaseUnit()) return std::nullopt;
  if (comparison_.Equal(factors.dDivide, 0.0)) {
    return DividesByZero(finding::kSourceDividesByZero, "dDivide", from.sUnit);
  }
  const automation::CheckedArithmetic arithmetic(sSource_);
  dValue = arithmetic.Add(arithmetic.Divide(arithmetic.Multiply(dValue, factors.dMultiply), factors.dDivide),
                          factors.dOffset);
  return std::nullopt;
}

std::optional<ConversionFinding> UnitConversion::FromBase(double& dValue, const UnitSide& to) const {
  const UnitFactors factors = to.factors();
  if (comparison_.Equal(factors.dDivide, 0.0) || comparison_.Equal(factors.dMultiply, 0.0)) {
    // The text names dDivide whenever it is exactly 0, also when dMultiply is 0 as well.
    return DividesByZero(finding::kTargetDividesByZero, factors.dDivide == 0.0 ? "dDivide" : "dMultiply",
                         to.sUnit);
  }
  const bool bBaseUnit = comparison_.Equal(factors.dMultiply, 1.0) &&
                         comparison_.Equal(factors.dDivide, 1.0) && comparison_.Equal(factors.dOffset, 0.0);
  if (bBaseUnit) return std::nullopt;
  const automation::CheckedArithmetic arithmetic(sSource_);
  dValue = arithmetic.Divide(arithmetic.Subtract(dValue, factors.dOffset),
                             arithmetic.Divide(factors.dMultiply, factors.dDivide));
  return std::nullopt;
}

bool UnitConversion::Applies(double dConvVal) const {
  return comparison_.Greater(dConvVal, 0.0) && !comparison_.Equal(dConvVal, 1.0);
}

void UnitConversion::ApplyConversionValues(double& dValue, double dConvValFrom, double dConvValTo) const {
  const automation::CheckedArithmetic arithmetic(sSource_);
  if (Applies(dConvValFrom)) dValue = arithmetic.Multiply(dConvValFrom, dValue);
  if (Applies(dConvValTo)) dValue = arithmetic.Divide(dValue, dConvValTo);
}

}  // namespace catalogues
