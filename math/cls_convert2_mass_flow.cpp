#include "math/cls_convert2_mass_flow.h"

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "math/library_source.h"
#include "math/normal_conditions.h"

namespace KVNMath {

namespace {

constexpr const char* kClsConvert2MassFlowModule = "clsConvert2MassFlow";

// lMeasureType of a reference value.
constexpr std::int32_t kVolumeFlowLperMin = 0;
constexpr std::int32_t kNormalVolumeFlowLnMin = 6;

constexpr double kNotComputed = -1.0;
constexpr double kNormalPressureMbar = 1013.25;
// Litres per minute times kg/m3 to kg/s.
constexpr double kLitresPerMinutePerCubicMetrePerSecond = 60000.0;

}  // namespace

// The fluid and the unit object go before the object leaves the tree.
clsConvert2MassFlow::~clsConvert2MassFlow() {
  oCalFluid_.reset();
  oUnit_.reset();
}

void clsConvert2MassFlow::SetObjects(std::shared_ptr<Oxal2Fluid> oCalFluid,
                                     std::shared_ptr<Oxal2Unit> oUnit) {
  oCalFluid_ = std::move(oCalFluid);
  oUnit_ = std::move(oUnit);
}

std::string clsConvert2MassFlow::Convert2MassFlow(RecordMembers& oRefMeasure) {
  KVNDebugDLL::Application& debug = Debug();
  const std::int32_t lTraceID = debug.Push(kClsConvert2MassFlowModule, "Convert2MassFlow");
  std::string sText;
  automation::ResumeNext steps(
      [&](const automation::RuntimeError& failure) { sText = debug.Error(lTraceID, failure); });
  dMassFlowKgSec_ = kNotComputed;
  dMassFlowLnMin_ = kNotComputed;
  dMassFlowGH_ = kNotComputed;
  std::int32_t lMeasureType = 0;
  if (steps.Run([&] { lMeasureType = automation::CLng(oRefMeasure.Get("lMeasureType")); }).Failures() == 0) {
    if (lMeasureType == kVolumeFlowLperMin) {
      bLnMin_ = true;
      steps.Run([&] { sText = ConvertFromLperMin(oRefMeasure); });
    } else if (lMeasureType == kNormalVolumeFlowLnMin) {
      steps.Run([&] { dMassFlowLnMin_ = automation::CDbl(oRefMeasure.Get("dMassFlow")); });
      bLnMin_ = true;
    } else {
      steps.Run([&] { sText = ConvertFromMassFlowUnit(oRefMeasure); });
    }
  }
  debug.Pop(lTraceID);
  return sText;
}

std::string clsConvert2MassFlow::ConvertFromMassFlowUnit(const RecordMembers& oRefMeasure) {
  const std::string sMassFlowUnit = automation::CStr(oRefMeasure.Get("sMassFlowUnit"));
  bLnMin_ = sMassFlowUnit == "ln/min";
  const double dMassFlow = automation::CDbl(oRefMeasure.Get("dMassFlow"));
  dMassFlowKgSec_ = dMassFlow;
  std::string sText = Unit().ConvertFlowUnit(sMassFlowUnit, dMassFlowKgSec_, true, oCalFluid_);
  if (sText.empty()) (bLnMin_ ? dMassFlowLnMin_ : dMassFlowGH_) = dMassFlow;
  return sText;
}

std::string clsConvert2MassFlow::ConvertFromLperMin(RecordMembers& oRefMeasure) {
  KVNDebugDLL::Application& debug = Debug();
  const std::int32_t lTraceID = debug.Push(kClsConvert2MassFlowModule, "ConvertFromLperMin");
  std::string sText;
  automation::ResumeNext steps(
      [&](const automation::RuntimeError& failure) { sText = debug.Error(lTraceID, failure); });
  steps.Run([&] { sText = CalculateAbsPress(oRefMeasure); });
  double dTemperature = 0.0;
  double dVolumeFlow = 0.0;
  steps.Run([&] { dTemperature = automation::CDbl(oRefMeasure.Get("dTemperature")); });
  steps.Run([&] { dVolumeFlow = automation::CDbl(oRefMeasure.Get("dVolumeFlow")); });
  steps.Run([&] {
    if (automation::CStr(oRefMeasure.Get("sVolumeFlowUnit")) != "l/min") {
      sText = "Volume flow of reference must be in [l/min]";
    }
  });
  bool bIsDensitySpecified = false;
  if (steps.Run([&] { bIsDensitySpecified = CalFluid().bIsDensitySpecified(); }).Failures() == 0) {
    if (bIsDensitySpecified) {
      WithSpecifiedDensity(oRefMeasure, dTemperature, dVolumeFlow, sText, steps);
    } else {
      WithComputedDensity(oRefMeasure, dVolumeFlow, sText, steps);
    }
  }
  debug.Pop(lTraceID);
  return sText;
}

void clsConvert2MassFlow::WithSpecifiedDensity(const RecordMembers& oRefMeasure, double dTemperature,
                                               double dVolumeFlow, std::string& sText,
                                               automation::ResumeNext& steps) {
  const auto& vb = kArithmetic;
  steps.Run([&] {
    if (sText.empty()) {
      sText = Unit().ConvertUnit(automation::CStr(oRefMeasure.Get("sTemperatureUnit")), dTemperature, true,
                                 kUnitTypeTemperature);
    }
  });
  steps.Run([&] {
    const double dAbsPressMbar = automation::CDbl(oRefMeasure.Get("dAbsPress"));
    dMassFlowLnMin_ = vb.Multiply(vb.Multiply(vb.Divide(kNormalTemperatureK, dTemperature), dVolumeFlow),
                                  vb.Divide(dAbsPressMbar, kNormalPressureMbar));
  });
  steps.Run([&] {
    if (!sText.empty()) return;
    dMassFlowKgSec_ = dMassFlowLnMin_;
    sText = Unit().ConvertFlowUnit("ln/min", dMassFlowKgSec_, true, oCalFluid_);
  });
}

// The fluid's density conditions stay where this leaves them: at 0 °C and 0 bar (g), or at the
// measurement's conditions when no density could be had there.
void clsConvert2MassFlow::WithComputedDensity(const RecordMembers& oRefMeasure, double dVolumeFlow,
                                              std::string& sText, automation::ResumeNext& steps) {
  const auto& vb = kArithmetic;
  steps.Run([&] { CalFluid().dDensityTemp(automation::CDbl(oRefMeasure.Get("dTemperature"))); })
      .Run([&] { CalFluid().sDensityTempUnit(automation::CStr(oRefMeasure.Get("sTemperatureUnit"))); })
      .Run([&] { CalFluid().dDensityPress(automation::CDbl(oRefMeasure.Get("dAbsPress"))); })
      .Run([&] { CalFluid().sDensityPressUnit("mbar (a)"); });
  double dDensity = kNotComputed;
  steps.Run([&] { dDensity = CalFluid().dGasDensity(); });
  if (dDensity < 0.0) {
    if (sText.empty()) sText = "Couldn't calculate the actual density of the calibration fluid.";
    return;
  }
  steps.Run([&] { CalFluid().dDensityTemp(0.0); })
      .Run([&] { CalFluid().sDensityTempUnit("°C"); })
      .Run([&] { CalFluid().sDensityPressUnit("bar (g)"); })
      .Run([&] { CalFluid().dDensityPress(0.0); });
  double dNormalDensity = kNotComputed;
  steps.Run([&] { dNormalDensity = CalFluid().dGasDensity(); });
  steps.Run([&] {
    dMassFlowKgSec_ = vb.Divide(vb.Multiply(dVolumeFlow, dDensity), kLitresPerMinutePerCubicMetrePerSecond);
  });
  // A normal density that is not positive gives no normal volume flow rather than an infinite one.
  if (dNormalDensity <= 0.0) {
    if (sText.empty()) sText = "Couldn't calculate the normal density of the calibration fluid.";
    return;
  }
  steps.Run([&] { dMassFlowLnMin_ = vb.Divide(vb.Multiply(dVolumeFlow, dDensity), dNormalDensity); });
}

std::string clsConvert2MassFlow::CalculateAbsPress(RecordMembers& oRefMeasure) {
  KVNDebugDLL::Application& debug = Debug();
  const std::int32_t lTraceID = debug.Push("Convert2MassFlow", "CalculateAbsPress");
  std::string sText;
  automation::ResumeNext steps(
      [&](const automation::RuntimeError& failure) { sText = debug.Error(lTraceID, failure); });
  double dPressure = 0.0;
  steps.Run([&] { dPressure = automation::CDbl(oRefMeasure.Get("dPressure")); });
  steps.Run([&] {
    if (automation::CBool(oRefMeasure.Get("bAbsolutePress"))) {
      const std::string sPressureUnit = automation::CStr(oRefMeasure.Get("sPressureUnit"));
      if (sPressureUnit != "mbar (a)" && sPressureUnit != "hPa (a)") {
        sText = Unit().ConvertUnit2Unit(sPressureUnit, "mbar (a)", 0, false, dPressure);
      }
    } else {
      // A gauge pressure and the atmospheric pressure, both taken in mbar.
      dPressure = kArithmetic.Add(dPressure, automation::CDbl(oRefMeasure.Get("dAtmPress")));
    }
  });
  steps.Run([&] { oRefMeasure.Let("dAbsPress", automation::Variant(dPressure)); });
  debug.Pop(lTraceID);
  return sText;
}

}  // namespace KVNMath
