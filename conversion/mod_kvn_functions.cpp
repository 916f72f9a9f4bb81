#include "conversion/mod_kvn_functions.h"

#include "automation/checked_arithmetic.h"
#include "automation/conversions.h"
#include "automation/text.h"
#include "conversion/library.h"
#include "conversion/mod_main.h"

namespace KVNMultiFluidDLL::modKVNFunctions {

namespace {

constexpr automation::CheckedArithmetic kMath(kDeliverable);

double FormattedDifference(double a, double b) {
  return kMath.Subtract(FourteenDigitForm(a), FourteenDigitForm(b));
}

}  // namespace

bool IsGreater(double a, double b) { return FormattedDifference(a, b) > 0.0; }

bool IsLess(double a, double b) { return FormattedDifference(a, b) < 0.0; }

double CalcSlope(double dY1, double dX1, double dY2, double dX2) {
  return kMath.Divide(kMath.Subtract(dY2, dY1), kMath.Subtract(dX2, dX1));
}

bool IsJSTCertificate(std::string_view sCertNr) {
  return automation::ToUpper(sCertNr).find("/JST") != std::string::npos;
}

std::string FormatCompareDifference(const std::string& sName, const automation::Variant& vntA,
                                    const automation::Variant& vntB) {
  // How the second value is named, by the upper-cased type name of the first.
  static const struct {
    std::string_view sTypeName;
    std::string_view sOtherLabel;
  } kLabels[] = {
      {"DOUBLE", ", calculated: "},   {"LONG", ", calculated: "},    {"INTEGER", ", calculated: "},
      {"BOOLEAN", ", destination: "}, {"STRING", ", destination: "},
  };
  const std::string sTypeName = automation::TypeName(vntA);
  const std::string sUpper = automation::ToUpper(sTypeName);
  for (const auto& label : kLabels) {
    if (sUpper == label.sTypeName) {
      return sName + ", source: " + automation::CStr(vntA) + std::string(label.sOtherLabel) +
             automation::CStr(vntB) + "\r\n";
    }
  }
  return sName + ",  source: " + sTypeName + " unsupported format type!\r\n";
}

}  // namespace KVNMultiFluidDLL::modKVNFunctions
