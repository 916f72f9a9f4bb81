// The method and status letters and the values a user specifies for positions 1 to 4.
#include "fluidobject/fluid.h"
#include "fluidobject/mod_kvn_functions.h"
#include "fluidobject/status_letters.h"

namespace Oxal3 {

void Fluid::SetCalcInfo(const std::string& sCalcInfo) {
  sCalcInfo_ = sCalcInfo;
  sInfo_ = "NNNNNNNN";
}

void Fluid::Info(const std::string& value) {
  const FluidsetLetters letters = FromFluidsetInfo(
      value, SpecifiedValues{dDensity_, dDensityCustom_, dHeatCapacity_, dViscosity_, dThermalCond_});
  bSpeficifiedFactorUsed_ = letters.bSpecifiedFactorUsed;
  sInfo_ = letters.sInfo;
  sCalcInfo_ = letters.sCalcInfo;
}

double Fluid::SetStatusSpecified(int iPosition, double dValue, std::string& sText) {
  if (dValue > 0) {
    SetLetterAt(sCalcInfo_, iPosition, 'S');
    sText = modKVNFunctions::FormatDouble(dValue, "%#.4G");
    return dValue;
  }
  SetLetterAt(sInfo_, iPosition, 'N');
  sText = "#N/A";
  return -1;
}

void Fluid::dDensity(double value) {
  std::string sText;
  dDensity_ = SetStatusSpecified(1, value, sText);
}

void Fluid::dHeatCapacity(double value) {
  dHeatCapacity_ = SetStatusSpecified(2, value, sHeatCapacity_);
  dHeatCapacitySI_ = dOxal2HeatCapacitySI();
}

void Fluid::dViscosity(double value) { dViscosity_ = SetStatusSpecified(3, value, sViscosity_); }

void Fluid::dThermalCond(double value) { dThermalCond_ = SetStatusSpecified(4, value, sThermalCond_); }

double Fluid::dOxal2HeatCapacitySI() const {
  if (dHeatCapacity_ == -1) return -1;
  return bGasInstrument_ ? dHeatCapacity_ * 1000 / kKcalPerKj : dHeatCapacity_ * 1000;
}

void Fluid::dHeatCapacitySI(double value) {
  dHeatCapacitySI_ = value;
  dHeatCapacity(bGasInstrument_ ? value * kKcalPerKj / 1000 : value / 1000);
}

}  // namespace Oxal3
