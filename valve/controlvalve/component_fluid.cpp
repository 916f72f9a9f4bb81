// The fluid properties the formulas need, from the record-style fluid facade: the density at
// normal conditions for a gas; the density and viscosity at the inlet (or, without one, at 1.1
// times the outlet pressure) for a liquid; each checked against the valve assembly's phase.
#include <string>

#include "automation/conversions.h"
#include "valve/common/equations.h"
#include "valve/common/phase.h"
#include "valve/common/tagged_text.h"
#include "valve/controlvalve/component.h"
#include "valve/controlvalve/library.h"

namespace KVNControlValve {

namespace {

constexpr double kNormalTempK = 273.15;
constexpr double kNormalPressPa = 101325;
constexpr double kViscosityLimitPas = 0.1;
// The letters of sCalcInfo (from 1) the valve's properties use.
constexpr std::size_t kViscosityLetter = 3;
constexpr std::size_t kDensityLetter = 5;
constexpr std::size_t kNormalDensityLetter = 7;

KVNFluid::Component& FluidOf(KVNFluid::Component* oFluid) {
  if (oFluid == nullptr) {
    throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName, "No fluid is given.");
  }
  return *oFluid;
}

std::string FluidName(const KVNFluid::Component& oFluid) {
  const auto item = oFluid.oData(automation::Variant("sFluid"));
  if (!item) {
    throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName,
                                   "The fluid has no item sFluid.");
  }
  return automation::CStr(item->vntValue());
}

bool IsGas(std::int32_t lFormulaFlow) {
  return lFormulaFlow == 1 || lFormulaFlow == 3 || lFormulaFlow == 4 || lFormulaFlow == 5;
}

bool IsLiquid(std::int32_t lFormulaFlow) { return lFormulaFlow == 2 || lFormulaFlow == 6; }

}  // namespace

// A method string shorter than the letter cannot take the method back: refused as VB's Mid
// statement refuses it, rather than writing past its end.
std::string Component::FluidProperty(bool bViscosity, double dTempK, double dPressPa, std::string& sCalcInfo,
                                     std::size_t lLetter, KVNFluid::Component& oFluid, std::string& sPhase,
                                     double& dValue) const {
  if (sCalcInfo.size() < lLetter) {
    throw automation::RuntimeError(
        automation::error::kInvalidProcedureCall, kProductName,
        "The calculation info needs at least " + std::to_string(lLetter) + " letters.");
  }
  std::string sMethod = sCalcInfo.substr(lLetter - 1, 1);
  std::string sText = bViscosity ? oFluid.CalculateViscosity(dTempK, dPressPa, sMethod, sPhase, dValue)
                                 : oFluid.CalculateDensity(dTempK, dPressPa, sMethod, sPhase, dValue);
  if (!sMethod.empty()) sCalcInfo[lLetter - 1] = sMethod[0];
  return sText;
}

std::string Component::CalcFluidProps(double dTempK, double dPress1Pa, double dPress2Pa,
                                      std::string& sCalcInfo, KVNFluid::Component* oFluid,
                                      std::string& sWarning, std::string& sIgnorableWarning) {
  return Procedure("CompCV", "CalcFluidProps", [&](std::string& sText) {
    KVNFluid::Component& fluid = FluidOf(oFluid);
    const std::string sTail = " of " + FluidName(fluid) + " could not be calculated.";
    const std::int32_t lFormulaFlow = RecordLong("lFormulaFlow");
    if (!sWarning.empty()) return;
    std::string sPhase;
    const auto blocks = [&] { return !sText.empty() || !sWarning.empty(); };
    if (IsGas(lFormulaFlow)) {
      if (lFormulaFlow == 1) sPhase = "g";
      sText = FluidProperty(false, kNormalTempK, kNormalPressPa, sCalcInfo, kNormalDensityLetter, fluid,
                            sPhase, dNormalDensityKgm3_);
      CheckPhase(sText, sPhase, "normal", fluid, sWarning, sIgnorableWarning);
      if (!blocks() && Compare().IsDoubleLess(dNormalDensityKgm3_, 0)) {
        StoreWarning(1, sWarning, sIgnorableWarning, "Normal density" + sTail);
      }
      return;
    }
    if (!IsLiquid(lFormulaFlow)) return;
    double dPressPa = 0;
    if (!valve::LiquidPropertyPressure(dPress1Pa, dPress2Pa, dPressPa, bDensityAtOutlet_)) {
      // Stops the calculation without a log line: the caller gave nothing to work with.
      sWarning = "Invalid pressure for density calculation";
    }
    sText = FluidProperty(false, dTempK, dPressPa, sCalcInfo, kDensityLetter, fluid, sPhase, dDensityKgm3_);
    CheckPhase(sText, sPhase, "actual", fluid, sWarning, sIgnorableWarning);
    if (!blocks() && Compare().IsDoubleLess(dDensityKgm3_, 0)) {
      StoreWarning(1, sWarning, sIgnorableWarning, "Density" + sTail);
    }
    if (blocks()) return;
    sText = FluidProperty(true, dTempK, dPressPa, sCalcInfo, kViscosityLetter, fluid, sPhase, dViscosityPas_);
    CheckPhase(sText, sPhase, "actual", fluid, sWarning, sIgnorableWarning);
    if (blocks()) return;
    if (Compare().IsDoubleLess(dViscosityPas_, 0)) {
      StoreWarning(1, sWarning, sIgnorableWarning, "Viscosity" + sTail);
    } else if (Compare().IsDoubleGreater(dViscosityPas_, kViscosityLimitPas)) {
      StoreWarning(
          2, sWarning, sIgnorableWarning,
          "Viscosity cannot be larger than 0.1 Pa.s (now: " + valve::NumberText(dViscosityPas_) + " Pa.s)");
    }
  });
}

void Component::CheckPhase(const std::string& sErrorText, const std::string& sPhase,
                           const std::string& sConditions, const KVNFluid::Component& oFluid,
                           std::string& sWarning, std::string& sIgnorableWarning) const {
  if (!sWarning.empty() || !sErrorText.empty()) return;
  const std::string sValvePhase = RecordText("sPhase");
  if (valve::PhaseFitsValve(sPhase, sValvePhase)) return;
  StoreWarning(1, sWarning, sIgnorableWarning,
               "Phase of " + FluidName(oFluid) + " (" + sPhase + ") at " + sConditions +
                   " conditions does not match with phase of valve assy " + RecordText("sName") + " (" +
                   sValvePhase + ").");
}

}  // namespace KVNControlValve
