// Validation of a recalculated measure point against the stored one.
#include <array>

#include "conversion/cls_linearisation.h"
#include "conversion/mod_kvn_functions.h"
#include "conversion/mod_main.h"
#include "conversion/required.h"

namespace KVNMultiFluidDLL {

namespace {

struct ComparedValue {
  double KVNDataClassic::MeasurePoint::*member;
  const char* sName;
};

constexpr std::array<ComparedValue, 4> kComparedValues{{
    {&KVNDataClassic::MeasurePoint::dOutputPercent, "Output percentage"},
    {&KVNDataClassic::MeasurePoint::dTemp, "Temperature"},
    {&KVNDataClassic::MeasurePoint::dAtmPressure, "Atmospheric pressure"},
    {&KVNDataClassic::MeasurePoint::dReferenceFlow, "Reference flow"},
}};

}  // namespace

std::string clsLinearisation::CompareMeasurePointCalculatedData(
    const std::shared_ptr<KVNDataClassic::MeasurePoint>& oMeasurePointA,
    const std::shared_ptr<KVNDataClassic::MeasurePoint>& oMeasurePointB) const {
  const auto procedure = Procedure("CompareMeasurePointCalculatedData");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  // A failed read puts its error text in place of the lines so far; the later values still follow.
  for (const ComparedValue& value : kComparedValues) {
    framework::Step(
        sText,
        [&] {
          const double dA = Required(oMeasurePointA).*value.member;
          const double dB = Required(oMeasurePointB).*value.member;
          if (!IsEqualFormatted(dA, dB))
            sText += modKVNFunctions::FormatCompareDifference(value.sName, dA, dB);
        },
        onFailure);
  }
  return sText;
}

}  // namespace KVNMultiFluidDLL
