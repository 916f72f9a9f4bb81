// The fluid values the sensor component works with: the temperature of each property as the sensor
// sees it, the density and viscosity at the sensor's pressure, and the test of the fluid's phase.
#include <string_view>

#include "automation/conversions.h"
#include "framework/raising_procedure.h"
#include "sensor/sensor2/common_numbers.h"
#include "sensor/sensor2/component.h"
#include "sensor/sensor2/method_letters.h"
#include "sensor/sensor2/numbers.h"
#include "sensor/sensor2/sensor_phase.h"

namespace KVNSensor2 {

namespace {

// Positions in the property-letter string.
constexpr std::size_t kViscosityLetter = 3;
constexpr std::size_t kDensityLetter = 5;

bool Contains(std::string_view sText, char cLetter) { return sText.find(cLetter) != std::string_view::npos; }

// A mixed phase such as "gl" counts as gas here, since one 'g' anywhere in the text is enough.
bool IsGas(std::string_view sPhase) { return Contains(sPhase, 'g'); }

}  // namespace

// The record's letter string holds one letter per property, and lProperty is the position in it: 1
// for heat capacity, 2 for viscosity and 3 for thermal conductivity. A "T" there shifts the medium
// temperature by "dSensorDeltaT", so with a delta of 30 a gas at 293 K is looked up at 323 K. Any
// other letter leaves the temperature as it is.
double Component::GetPropertyTemperature(std::int32_t lProperty, double dTempK) const {
  const std::string sInfo = automation::CStr(ItemValue(*this, "sSensorInfoDeltaT"));
  if (LetterAt(sInfo, static_cast<std::size_t>(lProperty)) != "T") return dTempK;
  return kVb.Add(dTempK, RecordDouble("dSensorDeltaT"));
}

double Component::GetHeatCapacityTemperature(double dTempK) const {
  return framework::RaisingProcedure(oDebug_.get(), Source("GetHeatCapacityTemperature"),
                                     [&] { return GetPropertyTemperature(1, dTempK); });
}

double Component::GetViscosityTemperature(double dTempK) const {
  return framework::RaisingProcedure(oDebug_.get(), Source("GetViscosityTemperature"),
                                     [&] { return GetPropertyTemperature(2, dTempK); });
}

double Component::GetThermalConductivityTemperature(double dTempK) const {
  return framework::RaisingProcedure(oDebug_.get(), Source("GetThermalConductivityTemperature"),
                                     [&] { return GetPropertyTemperature(3, dTempK); });
}

// For a gas the result is the density at normal conditions and dViscosityPas is left as the caller
// had it. For other phases it is the density and viscosity at dTempK and the chosen pressure. The
// letters of the methods used go back into sCalcInfo.
void Component::CalcFluidProps(double dTempK, double dPress1Pa, double dPress2Pa, double& dDensityKgm3,
                               double& dViscosityPas, std::string& sPhase, std::string& sCalcInfo,
                               SensorFluid& oFluid) const {
  framework::RaisingProcedure(oDebug_.get(), Source("CalcFluidProps"), [&] {
    const std::string sTail = " of " + oFluid.sName() + " could not be calculated.";
    double dPressPa = dPress1Pa;
    // A solver that seeks the inlet pressure passes -1 for it. The estimate is then 10 % above the
    // outlet: 100000 Pa at the outlet gives properties at 110000 Pa. Without a positive pressure
    // on either side there is nothing to estimate from.
    if (dPress1Pa <= 0.0) {
      if (dPress2Pa <= 0.0) RaiseUserError(714, "Invalid pressure for density calculation");
      dPressPa = kVb.Multiply(1.1, dPress2Pa);
    }
    std::string sDensityLetter = LetterAt(sCalcInfo, kDensityLetter);
    dDensityKgm3 = oFluid.CalculateDensityKgm3(dTempK, dPressPa, sDensityLetter, sPhase);
    std::string sMethod;
    if (IsGas(sPhase)) {
      sMethod = LetterAt(sCalcInfo, kNormalDensityLetter);
      // This overwrites the density at the actual pressure, whose method letter is not written
      // back for a gas.
      dDensityKgm3 = oFluid.CalculateDensityKgm3(kNormalTempK, kNormalPressPa, sMethod, sPhase);
      SetLetterAt(sCalcInfo, kNormalDensityLetter, sMethod);
      CheckPhase(sPhase, "normal", oFluid);
    } else {
      SetLetterAt(sCalcInfo, kDensityLetter, sDensityLetter);
      CheckPhase(sPhase, "actual", oFluid);
    }
    if (IsGas(sPhase)) {
      if (sMethod == "N") RaiseUserError(715, "Normal density" + sTail);
    } else {
      // A liquid is never computed with the -1 of a density the fluid could not give.
      if (sDensityLetter == "N") RaiseUserError(715, "Density" + sTail);
      sMethod = LetterAt(sCalcInfo, kViscosityLetter);
      dViscosityPas = oFluid.CalculateViscosityPas(dTempK, dPressPa, sMethod, sPhase);
      SetLetterAt(sCalcInfo, kViscosityLetter, sMethod);
      // Letter "N" stands for a value that could not be calculated. It stops the call only for a
      // phase with an 'l' in it.
      if (Contains(sPhase, 'l') && sMethod == "N") RaiseUserError(716, "Viscosity" + sTail);
    }
    // Done last, so that the checks above still see the mixed phase while the caller gets plain
    // gas.
    if (sPhase == "gl") sPhase = "g";
  });
}

void Component::CheckPhase(const std::string& sPhase, const std::string& sConditions,
                           const SensorFluid& oFluid) const {
  const automation::Variant recordPhase = ItemValue(*this, "sPhase");
  // A record without a phase puts no demand on the fluid.
  if (recordPhase.IsNull()) return;
  CheckSensorPhase(Debug(), *this, sPhase, sConditions, oFluid.sName(), automation::CStr(recordPhase));
}

}  // namespace KVNSensor2
