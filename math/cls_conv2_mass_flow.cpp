#include "math/cls_conv2_mass_flow.h"

#include <exception>

#include "automation/conversions.h"
#include "math/cls_unit.h"
#include "math/instrument_types.h"
#include "math/raise_through.h"

namespace KVNMath {

namespace {

// The four density conditions of a fluid.
struct DensityConditions {
  double dTemp = 0.0;
  std::string sTempUnit;
  double dPress = 0.0;
  std::string sPressUnit;

  static DensityConditions Of(const Oxal2Fluid& fluid) {
    DensityConditions saved;
    saved.dTemp = fluid.dDensityTemp();
    saved.sTempUnit = fluid.sDensityTempUnit();
    saved.sPressUnit = fluid.sDensityPressUnit();
    saved.dPress = fluid.dDensityPress();
    return saved;
  }

  void RestoreTo(Oxal2Fluid& fluid) const {
    fluid.dDensityTemp(dTemp);
    fluid.sDensityTempUnit(sTempUnit);
    fluid.sDensityPressUnit(sPressUnit);
    fluid.dDensityPress(dPress);
  }
};

// Reading the density makes the fluid compute it at its current density conditions; gives the
// fluid's gas flag.
bool ComputeDensity(Oxal2Fluid& fluid) {
  const bool bGas = fluid.bGasInstrument();
  if (bGas) {
    fluid.dGasDensity();
  } else {
    fluid.dLiquidDensity();
  }
  return bGas;
}

}  // namespace

double clsConv2MassFlow::Calculate(const RecordMembers& oRefMeasure,
                                   const std::shared_ptr<Oxal2Fluid>& oFluid, std::string& sDestUnit) {
  try {
    const std::int32_t lInstrumentType = automation::CLng(oRefMeasure.Get("lInstrumentType"));
    if (IsOneOf(lInstrumentType, kVolumeFlowTypes)) return FromVolumeFlow(oRefMeasure, oFluid, sDestUnit);
    if (!IsOneOf(lInstrumentType, kMassFlowTypes)) RaiseUnknownInstrumentType(Debug(), lInstrumentType);
    const double dMassFlow = automation::CDbl(oRefMeasure.Get("dMassFlow"));
    sDestUnit = automation::CStr(oRefMeasure.Get("sMassFlowUnit"));
    return dMassFlow;
  } catch (...) {
    RaiseThrough(DebugObject().get(), "clsConv2MassFlow.Calculate",
                 automation::ToRuntimeError(std::current_exception()));
  }
}

// The fluid's density conditions are set to the measurement's for the conversion and restored
// afterwards, also when the conversion fails: the caller's fluid is never left at them.
double clsConv2MassFlow::FromVolumeFlow(const RecordMembers& oRefMeasure,
                                        const std::shared_ptr<Oxal2Fluid>& oFluid,
                                        std::string& sDestUnit) const {
  Oxal2Fluid& fluid = Required(oFluid);
  const DensityConditions saved = DensityConditions::Of(fluid);
  double dFlow = 0.0;
  if (const auto failure = automation::Attempt([&] {
        fluid.dDensityTemp(automation::CDbl(oRefMeasure.Get("dTemperature")));
        fluid.sDensityTempUnit(automation::CStr(oRefMeasure.Get("sTemperatureUnit")));
        fluid.dDensityPress(automation::CDbl(oRefMeasure.Get("dAbsPress")));
        fluid.sDensityPressUnit("mbar (a)");
        sDestUnit = ComputeDensity(fluid) ? "ln/min" : "g/h";
        dFlow = ConvertValue(automation::CDbl(oRefMeasure.Get("dVolumeFlow")),
                             automation::CStr(oRefMeasure.Get("sVolumeFlowUnit")), sDestUnit,
                             kUnitTypePressure, oFluid);
      })) {
    automation::Attempt([&] { saved.RestoreTo(fluid); });
    throw *failure;
  }
  saved.RestoreTo(fluid);
  ComputeDensity(fluid);
  return dFlow;
}

double clsConv2MassFlow::ConvertValue(double dValue, const std::string& sFromUnit, const std::string& sToUnit,
                                      std::int16_t nUnitType,
                                      const std::shared_ptr<Oxal2Fluid>& oFluid) const {
  return clsUnit::ForOneCall(DebugObject(), UnitLink(), AppLink())
      ->ConvertUnit(dValue, sFromUnit, sToUnit, nUnitType, oFluid);
}

}  // namespace KVNMath
