// Whether a fluid has what a flow-conversion formula type needs: heat capacity, viscosity,
// thermal conductivity or a specified factor, and the densities when the flow is a volume flow.
#include <algorithm>
#include <string>
#include <vector>

#include "automation/runtime_error.h"
#include "fluidobject/fluid.h"
#include "fluidobject/unit.h"
#include "framework/text_procedure.h"

namespace Oxal3 {
namespace {

constexpr const char* kFluidPropertyCheckModule = "Oxal3::Fluid";
constexpr const char* kDensitiesNeeded = "The densities are needed";

// What one group of formula types needs, and the message when it is missing: with the densities
// missing as well, and without.
struct FormulaNeeds {
  bool bHeatCapacity;
  bool bViscosity;
  bool bThermalCond;
  bool bSpecifiedFactor;
  const char* sWithDensities;
  const char* sMessage;
};

constexpr FormulaNeeds kHeatCapacity{
    true, false, false, false, "The densities and heatcapacity are needed.", "The heatcapacity is needed"};
constexpr FormulaNeeds kViscosity{true,
                                  true,
                                  false,
                                  false,
                                  "The densities, heatcapacity and viscosity are needed",
                                  "The heatcapacity and viscosity are needed"};
constexpr FormulaNeeds kThermalCond{true,
                                    false,
                                    true,
                                    false,
                                    "The densities, heatcapacity and thermal conductivity are needed",
                                    "The heatcapacity and thermal conductivity are needed"};
constexpr FormulaNeeds kAll{true,
                            true,
                            true,
                            false,
                            "The densities, heatcapacity, viscosity and thermal conductivity are needed",
                            "The heatcapacity, viscosity and thermal conductivity are needed"};
constexpr FormulaNeeds kFactor{
    false,
    false,
    false,
    true,
    "The densities are needed and the specified factor should have a value greater then zero",
    "The specified factor should have a value greater then zero"};

// By formula type 0 to 18; type 16 needs no property.
constexpr const FormulaNeeds* kNeedsByType[] = {
    &kHeatCapacity, &kViscosity,   &kThermalCond, &kAll, &kAll,         &kAll,    &kThermalCond,
    &kHeatCapacity, &kThermalCond, &kAll,         &kAll, &kAll,         &kFactor, &kAll,
    &kAll,          &kAll,         nullptr,       &kAll, &kHeatCapacity};
constexpr std::int32_t kLastFormulaType = 18;

bool IsFormulaType(std::int32_t lFormulaType) {
  return lFormulaType >= 0 && lFormulaType <= kLastFormulaType;
}

}  // namespace

bool Fluid::FluidProperties3FOK(std::int32_t lFormulaType, double dSpecifiedFactor, std::string& sMsg) {
  const framework::TextProcedure procedure(DebugObject(), kFluidPropertyCheckModule, "FluidProperties3FOK");
  std::string sText;
  std::int32_t lFlowNorm = 0;
  framework::Step(
      sText,
      [&] {
        if (!oUnit_)
          throw automation::RuntimeError(automation::error::kObjectNotSet, kFluidPropertyCheckModule);
        sText = oUnit_->GetFlowNorm(sFlowUnit_, lFlowNorm);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  bool bOK = sText.empty();
  sMsg = sText;

  // The properties found missing, for the engine's reasons.
  std::vector<PropertyCode> missing;
  const auto there = [&](PropertyCode code, double dValue) {
    if (dValue > 0) return true;
    missing.push_back(code);
    return false;
  };
  bool bDensitiesMissing = false;
  if (bOK && lFlowNorm != 0) {
    CalculateProperties();
    // A liquid's volume flows are taken at the actual or the custom conditions only.
    bool bDensitiesThere = there(PropertyCode::kDensityActual, dDensityActual_);
    bDensitiesThere = there(PropertyCode::kDensityCustom, dDensityCustom_) && bDensitiesThere;
    if (bGasInstrument_) {
      bDensitiesThere = there(PropertyCode::kDensityNormal, dDensityNormal_) && bDensitiesThere;
      bDensitiesThere = there(PropertyCode::kDensityStandard, dDensityStandard_) && bDensitiesThere;
    }
    bDensitiesMissing = !bDensitiesThere;
  }

  if (bOK && IsFormulaType(lFormulaType)) {
    if (const FormulaNeeds* needs = kNeedsByType[lFormulaType]) {
      // Every needed property is calculated, each writing its letter and text.
      bool bThere = true;
      if (needs->bHeatCapacity) {
        bThere = there(PropertyCode::kHeatCapacity,
                       bGasInstrument_ ? dGasHeatCapacity() : dLiquidHeatCapacity()) &&
                 bThere;
      }
      if (needs->bViscosity) {
        bThere =
            there(PropertyCode::kViscosity, bGasInstrument_ ? dGasViscosity() : dLiquidViscosity()) && bThere;
      }
      if (needs->bThermalCond) {
        bThere =
            there(PropertyCode::kThermalCond, bGasInstrument_ ? dGasThermalCond() : dLiquidThermalCond()) &&
            bThere;
      }
      if (needs->bSpecifiedFactor) bThere = dSpecifiedFactor > 0 && bThere;
      bOK = bThere;
      if (!bOK) sMsg = bDensitiesMissing ? needs->sWithDensities : needs->sMessage;
    }
  }
  if (bDensitiesMissing && bOK) {
    bOK = false;
    sMsg = kDensitiesNeeded;
  }
  if (!sMsg.empty()) sMsg = WithEngineReasons(sMsg + " (" + sFluid_ + ").", missing);
  return bOK;
}

std::string Fluid::WithEngineReasons(const std::string& sMissing,
                                     const std::vector<PropertyCode>& missing) const {
  std::vector<std::string> reasons;
  for (const PropertyCode code : missing) {
    const int iPosition = FindPropertyRow(code).iPosition;
    if (iPosition < 1) continue;
    const std::string& sReason = asEngineReason_[iPosition - 1];
    if (!sReason.empty() && std::find(reasons.begin(), reasons.end(), sReason) == reasons.end()) {
      reasons.push_back(sReason);
    }
  }
  if (reasons.empty()) return sMissing;
  std::string sText;
  for (const std::string& sReason : reasons) sText += (sText.empty() ? "" : "\r\n") + sReason;
  return sText;
}

}  // namespace Oxal3
