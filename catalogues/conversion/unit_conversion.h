#pragma once
// Converting one number between two units of a unit catalogue, through the base unit of the
// units' type, with an optional density-like factor on each side that turns one kind of flow into
// another. Both unit catalogues convert with these steps; they differ in how factors are compared
// with 0 and 1 and in whether a base unit hands the value through untouched, and they report a
// finding each in their own way (a warning text, a raised user error).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace framework {
class modMain;
}

namespace catalogues {

// How a unit reaches the base unit of its type: base = value * dMultiply / dDivide + dOffset.
struct UnitFactors {
  double dMultiply = 1.0;
  double dDivide = 1.0;
  double dOffset = 0.0;

  // Exactly 1, 1 and 0.
  bool IsBaseUnit() const { return dMultiply == 1.0 && dDivide == 1.0 && dOffset == 0.0; }
};

// One side of a conversion: the unit as the caller named it, its unit type code and a reader of
// its factors (run only when the conversion gets that far; a missing factor raises there).
struct UnitSide {
  std::string sUnit;
  std::int32_t lTypeCode = 0;
  std::function<UnitFactors()> factors;
};

// Why a conversion stopped, with the number a raising catalogue gives it. The text begins with
// kConversionProcedure.
struct ConversionFinding {
  std::int32_t lNumber = 0;
  std::string sText;

  // The words without the procedure in front, for callers that report under their own name.
  std::string_view sWords() const;
};

inline constexpr std::string_view kConversionProcedure = "ConvertUnit: ";

// The numbers of the findings.
namespace finding {
constexpr std::int32_t kKindsNotConnected = 1001;
constexpr std::int32_t kNotAFlowUnit = 1002;
constexpr std::int32_t kSourceIsPressureDifference = 1003;
constexpr std::int32_t kTargetIsPressureDifference = 1004;
constexpr std::int32_t kNotAPressureUnit = 1005;
constexpr std::int32_t kSourceDividesByZero = 1006;
constexpr std::int32_t kTargetDividesByZero = 1007;
}  // namespace finding

// How factors and conversion values are compared with 0 and 1.
class FactorComparison {
 public:
  static FactorComparison Exact() { return FactorComparison(nullptr); }
  // The library's own tolerant comparison.
  static FactorComparison Tolerant(const framework::modMain& main) { return FactorComparison(&main); }

  bool Equal(double a, double b) const;
  bool Greater(double a, double b) const;

 private:
  explicit FactorComparison(const framework::modMain* main) : main_(main) {}
  const framework::modMain* main_;
};

class UnitConversion {
 public:
  // bHandBaseValueThrough: a source unit that is its type's base unit copies the value instead of
  // computing it. sSource: the library named by the arithmetic's run-time errors.
  UnitConversion(FactorComparison comparison, bool bHandBaseValueThrough, std::string_view sSource)
      : comparison_(comparison), bHandBaseValueThrough_(bHandBaseValueThrough), sSource_(sSource) {}

  // Converts dValue in place. A finding stops the conversion and leaves dValue as the last
  // completed step wrote it: unchanged after the type check or the source's division check, the
  // base value after the target's. Overflow and invalid operations raise run-time errors.
  std::optional<ConversionFinding> Convert(double& dValue, const UnitSide& from, const UnitSide& to,
                                           double dConvValFrom, double dConvValTo) const;

  // The two halves of a conversion, for callers that convert to or from the base unit alone: a
  // factor that would divide by zero leaves dValue unchanged and is a finding.
  std::optional<ConversionFinding> ToBase(double& dValue, const UnitSide& from) const;
  std::optional<ConversionFinding> FromBase(double& dValue, const UnitSide& to) const;

 private:
  void ApplyConversionValues(double& dValue, double dConvValFrom, double dConvValTo) const;
  bool Applies(double dConvVal) const;

  FactorComparison comparison_;
  bool bHandBaseValueThrough_;
  std::string_view sSource_;
};

// The finding of the type check of two units whose type codes differ; nothing when they may be
// converted into each other. Flows convert among flows and pressures among pressures, except the
// pressure difference (120), which converts only within its own type; units of any other types
// are not connected.
std::optional<ConversionFinding> CheckUnitTypes(const UnitSide& from, const UnitSide& to);

}  // namespace catalogues
