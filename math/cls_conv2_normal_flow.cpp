#include "math/cls_conv2_normal_flow.h"

#include <exception>

#include "automation/conversions.h"
#include "math/cls_unit.h"
#include "math/instrument_types.h"
#include "math/library_source.h"
#include "math/normal_conditions.h"
#include "math/raise_through.h"

namespace KVNMath {

namespace {

constexpr double kNormalPressureHPa = 1013.25;

}  // namespace

double clsConv2NormalFlow::Calculate(const RecordMembers& oRefMeasure, std::string& sDestUnit) {
  try {
    const std::int32_t lInstrumentType = automation::CLng(oRefMeasure.Get("lInstrumentType"));
    if (!IsOneOf(lInstrumentType, kNormalFlowTypes)) RaiseUnknownInstrumentType(Debug(), lInstrumentType);
    const std::string sVolumeFlowUnit = automation::CStr(oRefMeasure.Get("sVolumeFlowUnit"));
    if (sVolumeFlowUnit == "l/min") {
      const double dVolumeFlow = automation::CDbl(oRefMeasure.Get("dVolumeFlow"));
      const double dPressureHPa =
          ConvertValue(automation::CDbl(oRefMeasure.Get("dAbsPress")),
                       automation::CStr(oRefMeasure.Get("sAbsPressUnit")), "hPa (a)", kUnitTypePressure);
      const double dTemperatureK =
          ConvertValue(automation::CDbl(oRefMeasure.Get("dTemperature")),
                       automation::CStr(oRefMeasure.Get("sTemperatureUnit")), "K", kUnitTypeTemperature);
      const double dNormalFlow = CalcNormalFlow(dVolumeFlow, dPressureHPa, dTemperatureK);
      sDestUnit = "ln/min";
      return dNormalFlow;
    }
    if (sVolumeFlowUnit == "ln/min") {
      const double dNormalFlow = automation::CDbl(oRefMeasure.Get("dVolumeFlow"));
      sDestUnit = "ln/min";
      return dNormalFlow;
    }
    Debug().RaiseUserError(kUnknownInput, std::string(kSource),
                           "Unknown volume flow unit [" + sVolumeFlowUnit + "]");
  } catch (...) {
    RaiseThrough(DebugObject().get(), "Conv2NormalFlow.Calculate",
                 automation::ToRuntimeError(std::current_exception()));
  }
}

double clsConv2NormalFlow::ConvertValue(double dValue, const std::string& sFromUnit,
                                        const std::string& sToUnit, std::int16_t nUnitType) const {
  return clsUnit::ForOneCall(DebugObject(), UnitLink(), AppLink())
      ->ConvertUnit(dValue, sFromUnit, sToUnit, nUnitType, nullptr);
}

// p / 1013.25 × V × (273.15 / T), in this order.
double clsConv2NormalFlow::CalcNormalFlow(double dVolumeFlow, double dPressureHPa, double dTemperatureK) {
  const auto& vb = kArithmetic;
  return vb.Multiply(vb.Multiply(vb.Divide(dPressureHPa, kNormalPressureHPa), dVolumeFlow),
                     vb.Divide(kNormalTemperatureK, dTemperatureK));
}

}  // namespace KVNMath
