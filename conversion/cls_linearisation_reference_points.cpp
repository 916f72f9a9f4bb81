// One point of the source's calibration for the method objects: a measure point of a calibration
// run or a point of the look-up table, its reference output converted to the destination fluid.
#include "conversion/cls_linearisation.h"
#include "conversion/required.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/unit.h"

namespace KVNMultiFluidDLL {

namespace {

// A look-up table of this method holds its outputs in the capacity unit.
constexpr std::int32_t kCapacityUnitTableMethod = 997;

}  // namespace

std::string clsLinearisation::ConvertRef2Lut(const std::shared_ptr<KVNDataClassic::FluidSet>& oFluidset,
                                             const std::shared_ptr<KVNDataClassic::CalData>& oCalData,
                                             std::int32_t lIndex, double& dX, double& dY,
                                             double& dLutFlowCustFlowCond, double& dCustFlow,
                                             double& dMassFactor) {
  const auto procedure = Procedure("ConvertRef2Lut");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  std::string sUnit;
  bool bCalibration = false;
  framework::Step(
      sText, [&] { bCalibration = Required(oData_).bCalibration; }, onFailure);
  if (bCalibration) {
    double dTemperature = 0;
    double dPressure = 0;
    framework::GuardedStep(
        sText,
        [&] {
          const auto& calData = Required(oCalData);
          sUnit = calData.sReferenceFlowUnit;
          const auto& point = Required(calData.aoMeasurePoint(lIndex));
          dX = point.dOutputPercent;
          dY = point.dReferenceFlow;
          dTemperature = point.dTemp;
          dPressure = point.dSupplyPress;
        },
        onFailure);
    framework::GuardedStep(
        sText,
        [&] {
          const auto& calData = Required(oCalData);
          auto& unit = Required(oUnit());
          sText = unit.ConvertUnit(calData.sPressureUnit, dPressure, true, Oxal3::untPressure);
          if (sText.empty()) sText = unit.ConvertUnit("bar (a)", dPressure, false, Oxal3::untPressure);
          if (sText.empty())
            sText = unit.ConvertUnit(calData.sTemperatureUnit, dTemperature, true, Oxal3::untTemperature);
          if (sText.empty()) sText = unit.ConvertUnit("°C", dTemperature, false, Oxal3::untTemperature);
        },
        onFailure);
    if (!bIsPressure_) {
      framework::GuardedStep(
          sText, [&] { sText = CheckMeasurePoint(lIndex, dY, sUnit, dTemperature, dPressure); }, onFailure);
    }
    if (sText.empty()) {
      framework::Step(
          sText,
          [&] {
            auto& fluid = Required(oFluidFrom());
            fluid.dTemp(dTemperature);
            fluid.dPress(dPressure);
          },
          onFailure);
    } else if (dY == 0) {
      // A zero-flow point that failed: the model objects are loaded again from the fluidsets, and
      // a warning of that becomes the point's error.
      std::string sReloadWarning;
      sText.clear();
      framework::Step(
          sText, [&] { sText = Calculations().SetOxalObjects(sReloadWarning); }, onFailure);
      if (sText.empty()) sText = sReloadWarning;
    }
  } else {
    framework::GuardedStep(
        sText, [&] { Required(oFluidset).GetLUTElement(lIndex, dX, dY, sText); }, onFailure);
    framework::Step(
        sText,
        [&] {
          const auto& fluidSet = Required(oFluidset);
          sUnit =
              fluidSet.lCalibrationMethod == kCapacityUnitTableMethod ? fluidSet.sCapUnit : fluidSet.sLUTUnit;
        },
        onFailure);
  }
  framework::GuardedStep(
      sText,
      [&] {
        if (bIsPressure_) {
          if (dY == 0) {
            dLutFlowCustFlowCond = 0;
            dCustFlow = 0;
          }
          sText = Calculations().ConvertRef2CustPress(dY, sUnit, dLutFlowCustFlowCond, dCustFlow);
          dMassFactor = 1;
        } else if (dY == 0) {
          dLutFlowCustFlowCond = 0;
          dCustFlow = 0;
          // For no flow the flow conversion answers its mass factor as the first result.
          double dDiscardedFlow = 0;
          double dDiscardedFactor = 0;
          sText =
              Calculations().ConvertRef2CustFlow(dY, sUnit, dMassFactor, dDiscardedFlow, dDiscardedFactor);
        } else {
          sText = Calculations().ConvertRef2CustFlow(dY, sUnit, dLutFlowCustFlowCond, dCustFlow, dMassFactor);
        }
      },
      onFailure);
  return sText;
}

}  // namespace KVNMultiFluidDLL
