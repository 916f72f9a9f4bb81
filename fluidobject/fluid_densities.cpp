// The densities of a fluid at the actual, the density, the normal and the standard conditions:
// specified, calculated by their method letters, derived from one another, and free density
// calculations at conditions the caller gives.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "automation/runtime_error.h"
#include "fluidobject/fluid.h"
#include "fluidobject/status_letters.h"
#include "framework/raising_procedure.h"
#include "framework/text_procedure.h"

namespace Oxal3 {
namespace {

constexpr const char* kFluidDensitiesModule = "Oxal3::Fluid";
constexpr int kFirstDensityPosition = 5;
constexpr int kLastDensityPosition = 8;
constexpr int kCustomDensityPosition = 6;

// The density a SetDensities caller names, by its position.
struct DensityType {
  const char* sName;
  int iPosition;
};
constexpr DensityType kDensityTypes[] = {
    {"Actual density", 5}, {"Custom density", 6}, {"Normal density", 7}, {"Standard density", 8}};

// Where a density of position 5 to 8 is taken: in K and bar (a), and whether they are known (a
// condition whose unit did not convert is not).
struct DensityConditions {
  double dTempK;
  double dPressBara;
  bool bKnown;

  bool bUsable() const { return bKnown && dTempK > 0 && dPressBara > 0; }
};

}  // namespace

Fluid::DensityMembers Fluid::DensityAt(int iPosition) {
  switch (iPosition) {
    case 5:
      return {PropertyCode::kDensityActual, dDensityActual_, sDensityActual_};
    case 6:
      return {PropertyCode::kDensityCustom, dDensityCustom_, sDensityCustom_};
    case 7:
      return {PropertyCode::kDensityNormal, dDensityNormal_, sDensityNormal_};
    default:
      return {PropertyCode::kDensityStandard, dDensityStandard_, sDensityStandard_};
  }
}

void Fluid::SpecifyDensity(int iPosition, double dValue) {
  const DensityMembers members = DensityAt(iPosition);
  members.dValue = SetStatusSpecified(iPosition, dValue, members.sText);
}

void Fluid::GetDensityAt(int iPosition, double& dDensity) {
  const DensityMembers members = DensityAt(iPosition);
  CalcProperty(members.code, bGasInstrument_, dDensity, members.sText);
  members.dValue = dDensity;
}

void Fluid::dDensityActual(double value) { SpecifyDensity(5, value); }
void Fluid::dDensityCustom(double value) { SpecifyDensity(6, value); }
void Fluid::dDensityNormal(double value) { SpecifyDensity(7, value); }
void Fluid::dDensityStandard(double value) { SpecifyDensity(8, value); }

void Fluid::GetDensityActual(double& dDensity) { GetDensityAt(5, dDensity); }
void Fluid::GetDensityCustom(double& dDensity) { GetDensityAt(6, dDensity); }
void Fluid::GetDensityNormal(double& dDensity) { GetDensityAt(7, dDensity); }
void Fluid::GetDensityStandard(double& dDensity) { GetDensityAt(8, dDensity); }

bool Fluid::bIsDensitySpecified() { return LetterAt(sInfo_, 1) == "S"; }

void Fluid::SetSpecifiedDensity(double dTempK, double dPressPa, const std::string& sPhase, double dValue,
                                bool bIgnoreConditions) {
  EngineFluid& engineFluid = LoadedFluid();
  engineFluid.ResetSpecifiedDensities();
  engineFluid.SetSpecifiedDensityKgm3(dTempK, dPressPa, sPhase, dValue, bIgnoreConditions);
}

void Fluid::ResetSpecifiedDensity() { LoadedFluid().ResetSpecifiedDensities(); }

double Fluid::PrivCalculateDensity(double dTempK, double dPressBara) {
  return framework::RaisingProcedure(DebugObject(), std::string(kFluidDensitiesModule) + ".", [&] {
    std::string sMethod = "Qbar";
    std::string sPhase = bGasInstrument_ ? "g" : "l";
    return LoadedFluid().CalculateDensityKgm3(dTempK, dPressBara, sMethod, sPhase);
  });
}

std::string Fluid::CalcDensity(double dTemp, const std::string& sTempUnit, double dPress,
                               const std::string& sPressUnit, double& dDensityKgm3) {
  const framework::TextProcedure procedure(DebugObject(), kFluidDensitiesModule, "CalcDensity");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  if (sTempUnit != "K") {
    framework::Step(
        sText, [&] { sText = ConvertToBase(sTempUnit, dTemp, true); }, onFailure);
  }
  if (sPressUnit != "bar (a)" && sPressUnit != "bar(a)") {
    std::string sPressText;
    framework::Step(
        sPressText, [&] { sPressText = ConvertToBase(sPressUnit, dPress, false); }, onFailure);
    if (!sPressText.empty()) sText = sPressText;
  }
  framework::GuardedStep(
      sText, [&] { dDensityKgm3 = PrivCalculateDensity(dTemp, dPress); }, onFailure);
  if (!(dDensityKgm3 > 0) || !sText.empty()) dDensityKgm3 = -1;
  return sText;
}

std::string Fluid::CalculateDensity(double dTempK, double dPressPa, std::string& sMethod,
                                    double& dDensityKgm3) {
  const framework::TextProcedure procedure(DebugObject(), kFluidDensitiesModule, "CalculateDensity");
  std::string sText;
  if (sMethod == "Q" || sMethod == "F") {
    framework::Step(
        sText, [&] { dDensityKgm3 = PrivCalculateDensity(dTempK, dPressPa / 100000); },
        [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
    sMethod = "F";
  }
  if (!(dDensityKgm3 > 0) || !sText.empty()) {
    dDensityKgm3 = -1;
    sMethod = "N";
  }
  return sText;
}

void Fluid::GetDensity(double& dDensity) {
  const framework::TextProcedure procedure(DebugObject(), kFluidDensitiesModule, "GetDensity");
  std::string sText;
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  framework::Step(
      sText, [&] { sText = ConvertConditionsToSI(false); }, onFailure);
  // Actual conditions in a unit that cannot be converted are never handed to the engine.
  framework::GuardedStep(
      sText, [&] { dDensity = PrivCalculateDensity(dTempK_, dPressBara_); }, onFailure);
}

std::string Fluid::SetDensities(const std::string& sDensityType, double dBaseDensity) {
  const framework::TextProcedure procedure(DebugObject(), kFluidDensitiesModule, "SetDensities");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  const auto* type = std::find_if(std::begin(kDensityTypes), std::end(kDensityTypes),
                                  [&](const DensityType& t) { return sDensityType == t.sName; });
  if (type == std::end(kDensityTypes)) {
    framework::Step(
        sText,
        [&] {
          throw automation::RuntimeError(automation::error::kInvalidProcedureCall, kFluidDensitiesModule,
                                         "Unknown density type '" + sDensityType + "'.");
        },
        onFailure);
    return sText;
  }
  // The density conditions are converted whatever the base, so the custom density is derived at
  // the conditions the fluid has now.
  bool bDensityConverted = false;
  framework::Step(
      sText, [&] { sText = ConvertConditions(true, bDensityConverted); }, onFailure);
  const bool bActualConverted = !bTempChanged_ && !bPressChanged_;
  const DensityConditions conditions[] = {{dTempK_, dPressBara_, bActualConverted},
                                          {dDensityTempK_, dDensityPressBara_, bDensityConverted},
                                          {kNormalTempK, kReferencePressBara, true},
                                          {kStandardTempK, kReferencePressBara, true}};
  const DensityConditions& base = conditions[type->iPosition - kFirstDensityPosition];
  // A gas is scaled from the base's conditions to each position's, so both must be known; a
  // liquid's density is the same at any conditions, known or not.
  const auto usable = [&](const DensityConditions& at) { return !bGasInstrument_ || at.bUsable(); };
  // Nothing to derive from: the other densities keep their values and letters.
  if (!(dBaseDensity > 0) || !usable(base)) return sText;
  std::string sDeriveText;
  framework::Step(
      sDeriveText,
      [&] {
        for (int iPosition = kFirstDensityPosition; iPosition <= kLastDensityPosition; ++iPosition) {
          const DensityConditions& at = conditions[iPosition - kFirstDensityPosition];
          if (iPosition == type->iPosition || !usable(at)) continue;
          DeriveDensityAt(iPosition, dBaseDensity, base.dTempK, base.dPressBara, at.dTempK, at.dPressBara);
        }
      },
      onFailure);
  return sDeriveText.empty() ? sText : sDeriveText;
}

void Fluid::DeriveDensityAt(int iPosition, double dBaseDensity, double dBaseTempK, double dBasePressBara,
                            double dTempK, double dPressBara) {
  // A liquid hardly changes its density with the conditions; a gas is taken as ideal.
  const double dDensity =
      bGasInstrument_ ? dBaseDensity * dBaseTempK / dBasePressBara * dPressBara / dTempK : dBaseDensity;
  if (!std::isfinite(dDensity)) return;
  SpecifyDensity(iPosition, dDensity);
  SetLetterAt(sInfo_, iPosition, 'S');
  if (iPosition == kCustomDensityPosition) SetLetterAt(sInfo_, 1, 'S');
}

void Fluid::CalculateProperties() {
  double dDensity = -1;
  GetDensityCustom(dDensity);
  GetDensityActual(dDensity);
  GetDensityNormal(dDensity);
  GetDensityStandard(dDensity);
  double dValue = -1;
  CalcProperty(PropertyCode::kHeatCapacity, bGasInstrument_, dValue, sHeatCapacity_);
  CalcProperty(PropertyCode::kViscosity, bGasInstrument_, dValue, sViscosity_);
  CalcProperty(PropertyCode::kThermalCond, bGasInstrument_, dValue, sThermalCond_);
}

}  // namespace Oxal3
