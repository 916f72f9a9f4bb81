// Every property a fluid hands out, by its method letter: the specified value, none, or the
// engine's at the property's conditions, scaled to the units of the fluidset, with its display
// text and its status letter.
#include "automation/number_mask.h"
#include "automation/regional_settings.h"
#include "automation/runtime_error.h"
#include "diagnostics/error_type.h"
#include "fluidobject/fluid.h"
#include "fluidobject/mod_kvn_functions.h"
#include "fluidobject/sensor_heating_reason.h"
#include "fluidobject/status_letters.h"
#include "framework/text_procedure.h"

namespace Oxal3 {
namespace {

constexpr const char* kFluidPropertiesModule = "Oxal3::Fluid";
constexpr const char* kNotAvailable = "#N/A";
constexpr const char* kValueFormat = "%#.4G";

std::string ValueText(double dValue) {
  return dValue == -1 ? std::string(kNotAvailable) : modKVNFunctions::FormatDouble(dValue, kValueFormat);
}

}  // namespace

void Fluid::CalcProperty(PropertyCode code, bool bGas, double& dValue, std::string& sText) {
  const framework::TextProcedure procedure(DebugObject(), kFluidPropertiesModule, "CalcProperty");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  const PropertyRow& row = FindPropertyRow(code);
  int iPosition = row.iPosition;
  std::string sMethod = "Q";
  if (iPosition > 0) {
    // Letters shorter than the position stand for the whole fluid: position 1.
    if (static_cast<std::size_t>(iPosition) > sInfo_.size()) iPosition = 1;
    sMethod = LetterAt(sCalcInfo_, iPosition);
  }
  const double dDeltaT = HeatingOf(row, {dDeltaT_, sInfoDeltaT_});
  dValue = -1;
  if (sMethod == "C") sMethod = "S";

  std::string sErrorText;
  std::string sEngineReason;
  double dTempK = 0;
  double dPressBara = 0;
  framework::Step(
      sErrorText, [&] { sErrorText = ConditionsOf(row, dTempK, dPressBara); }, onFailure);
  if (sMethod == "S") {
    // A specified value needs no conditions.
    sErrorText.clear();
    dValue = StoredValue(code);
  }
  const bool bConditionsKnown = sErrorText.empty();
  if (!bConditionsKnown) {
    // Conditions in a unit that cannot be converted are never handed to the engine.
    if (iPosition > 0) phases_[iPosition - 1] = PhaseNotAvailable(sErrorText);
  } else if (sMethod != "S" && sMethod != "?") {
    std::string sPhase = bGas ? "g" : "l";
    sMethod += "bar";
    // An error the engine raises or holds on purpose is its message about the fluid at these
    // conditions, which the callers' checks give to the user.
    // A temperature refused where the sensor's heating raised it is said as the sensor's.
    const auto keepEngineReason = [&](std::int32_t lNumber, const std::string& sDescription) {
      if (sEngineReason.empty() && KVNDebugDLL::PassesUserErrorTest(lNumber))
        sEngineReason = WithSensorHeating(sDescription, lNumber, dDeltaT);
    };
    framework::Step(
        sErrorText,
        [&] { dValue = AskEngine(row, LoadedFluid(), dTempK + dDeltaT, dPressBara, sMethod, sPhase); },
        [&](const automation::RuntimeError& failure) {
          keepEngineReason(failure.Number(), failure.Description());
          return onFailure(failure);
        });
    if (!sErrorText.empty() || dValue < 0) {
      dValue = -1;
      if (KVNDebugDLL::Application* oDebug = DebugObject()) {
        // The engine holds its refusal of a formula record's range instead of raising it (and
        // drops one left from an earlier calculation as each one starts): read before clearing.
        keepEngineReason(oDebug->GetErrorNumber(), oDebug->GetErrorString());
        oDebug->ClearError();
      }
    } else {
      dValue = ScaleEngineValue(row, dValue, bGas);
    }
  }
  if (bConditionsKnown) {
    if (engineFluid_) lError_ = engineFluid_->lOxal23LastPelorixError();
    const std::int32_t lEngineError = lError_;
    CalcPhase(iPosition, dTempK + dDeltaT, dPressBara, sMethod.substr(0, 1));
    if (lEngineError != 0) lError_ = lEngineError;
  }

  if (dValue == -1) {
    sMethod = "N";
    sText = kNotAvailable;
  } else {
    framework::Step(
        sErrorText, [&] { sText = modKVNFunctions::FormatDouble(dValue, kValueFormat); }, onFailure);
  }
  if (iPosition > 0 && !sMethod.empty()) {
    SetLetterAt(sInfo_, iPosition, sMethod.front());
    if (code == PropertyCode::kDensityCustom) SetLetterAt(sInfo_, 1, sMethod.front());
  }
  if (iPosition > 0) asEngineReason_[iPosition - 1] = sEngineReason;
  sError_ = sErrorText;
}

std::string Fluid::ConditionsOf(const PropertyRow& row, double& dTempK, double& dPressBara) {
  switch (row.conditions) {
    case PropertyConditions::kNone:
      return {};
    case PropertyConditions::kActual: {
      std::string sText = ConvertConditionsToSI(false);
      dTempK = dTempK_;
      dPressBara = dPressBara_;
      return sText;
    }
    case PropertyConditions::kDensity: {
      std::string sText = ConvertConditionsToSI(true);
      dTempK = dDensityTempK_;
      dPressBara = dDensityPressBara_;
      return sText;
    }
    case PropertyConditions::kNormal:
      dTempK = kNormalTempK;
      dPressBara = kReferencePressBara;
      return {};
    case PropertyConditions::kStandard:
      dTempK = kStandardTempK;
      dPressBara = kReferencePressBara;
      return {};
  }
  return {};
}

double Fluid::StoredValue(PropertyCode code) {
  switch (code) {
    case PropertyCode::kDensity:
      return dDensity_;
    case PropertyCode::kHeatCapacity:
      return dHeatCapacity_;
    case PropertyCode::kViscosity:
      return dViscosity_;
    case PropertyCode::kThermalCond:
      return dThermalCond_;
    case PropertyCode::kDensityActual:
      return dDensityActual_;
    case PropertyCode::kDensityCustom:
      // The custom density is the density of the fluidset.
      dDensity_ = dDensityCustom_;
      return dDensityCustom_;
    case PropertyCode::kDensityNormal:
      return dDensityNormal_;
    case PropertyCode::kDensityStandard:
      return dDensityStandard_;
    case PropertyCode::kHeatCapacitySI:
      return dHeatCapacitySI_;
    default:
      return -1;
  }
}

double Fluid::CalcValue(PropertyCode code, bool bGas) {
  double dValue = -1;
  std::string sText;
  CalcProperty(code, bGas, dValue, sText);
  return dValue;
}

std::string Fluid::CalcText(PropertyCode code, bool bGas) {
  double dValue = -1;
  std::string sText;
  CalcProperty(code, bGas, dValue, sText);
  return sText;
}

double Fluid::dMolMass() { return CalcValue(PropertyCode::kMolMass, true); }
double Fluid::dPvapour() { return CalcValue(PropertyCode::kVaporPressure, true); }
std::string Fluid::sPvapour() { return ValueText(dPvapour()); }
double Fluid::dTvapour() { return CalcValue(PropertyCode::kVaporTemp, true); }
double Fluid::dHvap() { return CalcValue(PropertyCode::kVaporEnthalpy, true); }

std::string Fluid::sHvap() {
  const double dValue = dHvap();
  if (dValue == -1) return kNotAvailable;
  const automation::NumberSeparators separators = automation::RegionalSettings::User();
  std::string sText = automation::FormatWithMask(dValue, "###.#", separators);
  // The mask's decimal separator stays behind a whole number ("2257."), as VB's Format writes it.
  if (sText.find(separators.sDecimal) == std::string::npos) sText += separators.sDecimal;
  return sText;
}

double Fluid::dGasDensity() { return CalcValue(PropertyCode::kDensity, true); }
double Fluid::dLiquidDensity() { return CalcValue(PropertyCode::kDensity, false); }
std::string Fluid::sPelorixGasDensity() { return CalcText(PropertyCode::kDensity, true); }
std::string Fluid::sPelorixLiquidDensity() { return CalcText(PropertyCode::kDensity, false); }

double Fluid::dGasHeatCapacity() {
  double dValue = -1;
  CalcProperty(PropertyCode::kHeatCapacity, true, dValue, sHeatCapacity_);
  return dValue;
}

double Fluid::dLiquidHeatCapacity() { return CalcValue(PropertyCode::kHeatCapacity, false); }
std::string Fluid::sPelorixGasHeatCapacity() { return CalcText(PropertyCode::kHeatCapacity, true); }
std::string Fluid::sPelorixLiquidHeatCapacity() { return CalcText(PropertyCode::kHeatCapacity, false); }
double Fluid::dGasHeatCapacityv() { return CalcValue(PropertyCode::kHeatCapacityVolume, true); }
std::string Fluid::sPelorixGasHeatCapacityv() { return CalcText(PropertyCode::kHeatCapacityVolume, true); }
std::string Fluid::sPelorixHeatCapacitySI() { return CalcText(PropertyCode::kHeatCapacitySI, true); }

double Fluid::dGasViscosity() {
  double dValue = -1;
  CalcProperty(PropertyCode::kViscosity, true, dValue, sViscosity_);
  return dValue;
}

double Fluid::dLiquidViscosity() {
  double dValue = -1;
  CalcProperty(PropertyCode::kViscosity, false, dValue, sViscosity_);
  return dValue;
}

std::string Fluid::sPelorixGasViscosity() { return CalcText(PropertyCode::kViscosity, true); }
std::string Fluid::sPelorixLiquidViscosity() { return CalcText(PropertyCode::kViscosity, false); }
double Fluid::dGasViscosityk() { return CalcValue(PropertyCode::kViscosityKinematic, true); }
double Fluid::dLiquidViscosityk() { return CalcValue(PropertyCode::kViscosityKinematic, false); }
std::string Fluid::sPelorixGasViscosityk() { return CalcText(PropertyCode::kViscosityKinematic, true); }
std::string Fluid::sPelorixLiquidViscosityk() { return CalcText(PropertyCode::kViscosityKinematic, false); }

double Fluid::dGasThermalCond() {
  double dValue = -1;
  CalcProperty(PropertyCode::kThermalCond, true, dValue, sThermalCond_);
  return dValue;
}

double Fluid::dLiquidThermalCond() {
  double dValue = -1;
  CalcProperty(PropertyCode::kThermalCond, false, dValue, sThermalCond_);
  return dValue;
}

std::string Fluid::sPelorixGasThermalCond() { return CalcText(PropertyCode::kThermalCond, true); }
std::string Fluid::sPelorixLiquidThermalcond() { return CalcText(PropertyCode::kThermalCond, false); }

double Fluid::dHeatCapacitySI() { return CalcValue(PropertyCode::kHeatCapacitySI, bGasInstrument_); }

std::string Fluid::CalculateVaporPress(double dVaporTempK, std::string& sMethod, double& dVaporPressPa) {
  const framework::TextProcedure procedure(DebugObject(), kFluidPropertiesModule, "CalculateVaporPress");
  std::string sText;
  framework::Step(
      sText, [&] { dVaporPressPa = LoadedFluid().CalculateVaporPressPa(dVaporTempK, sMethod); },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

}  // namespace Oxal3
