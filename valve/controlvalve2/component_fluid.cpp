// The fluid step of every calculation: the phase at the working point, checked against the phases
// the valve is made for, and the properties the valve's flow formula needs.
#include "framework/raising_procedure.h"
#include "valve/common/equations.h"
#include "valve/common/phase.h"
#include "valve/controlvalve2/calc_info.h"
#include "valve/controlvalve2/component.h"
#include "valve/controlvalve2/flow_formula.h"
#include "valve/controlvalve2/library.h"
#include "valve/controlvalve2/record_items.h"

namespace KVNControlValve2 {

namespace {

// Normal conditions of the normal density.
constexpr double kNormalTempK = 273.15;
constexpr double kNormalPressPa = 101325.0;

// The fluid component's warning that the phase found differs from the one asked for.
constexpr std::int32_t kPhaseWarningLevel = 1;
constexpr std::int32_t kPhaseWarning = 614;

}  // namespace

void Component::CheckPhase(const std::string& sPhase, const std::string& sConditions, ValveFluid& oFluid) {
  const std::string sValvePhase = TextOf(ValveRecord(), "sPhase");
  if (valve::PhaseFitsValve(sPhase, sValvePhase)) return;
  const std::string sReduced = valve::ReducedPhase(sPhase);
  Debug().RaiseUserError(kErrPhaseMismatch, kProductName,
                         "Phase of " + oFluid.sName() + " (" + sReduced + ")" +
                             (sConditions.empty() ? "" : " at " + sConditions + " conditions") +
                             " does not match with phase of valve " + TextOf(ValveRecord(), "sName") + " (" +
                             sValvePhase + ").");
}

void Component::CalcFluidProps(double dTempK, double dPress1Pa, double dPress2Pa, std::string& sPhase,
                               std::string& sCalcInfo, std::int32_t& lPhaseIndex, ValveFluid& oFluid) {
  framework::RaisingProcedure(oDebug_.get(), "CompCV.CalcFluidProps", [&] {
    const std::string sFailure = " of " + oFluid.sName() + " could not be calculated.";
    const bool bPhaseGiven = !sPhase.empty();
    if (!bPhaseGiven) {
      std::string sMethod = "Q";
      sPhase = oFluid.CalculatePhase(dTempK, dPress1Pa > 0 ? dPress1Pa : dPress2Pa, sMethod);
      CheckPhase(sPhase, "actual", oFluid);
    } else {
      CheckPhase(sPhase, "", oFluid);
    }
    lPhaseIndex = GetPhaseIndex(sPhase);
    // The phase found serves the check and the index; the property calls give the caller theirs.
    if (!bPhaseGiven) sPhase.clear();

    const FlowGroup group = FlowGroupOf(PhaseLong(ValveRecord(), "alFormulaFlow", lPhaseIndex));
    if (group == FlowGroup::kLiquid) {
      double dDensityPressPa = 0;
      if (!valve::LiquidPropertyPressure(dPress1Pa, dPress2Pa, dDensityPressPa, bDensityAtOutlet_)) {
        Debug().RaiseUserError(kErrDensityPressure, kProductName, "Invalid pressure for density calculation");
      }
      // Each property with the method letter of its position, checked for the phase it was found in.
      const auto liquidProperty = [&](std::size_t position, auto calculate, std::int32_t lError,
                                      const char* sProperty) {
        CalcInfoLetter letter(sCalcInfo, position);
        const double dValue = (oFluid.*calculate)(dTempK, dDensityPressPa, letter.sMethod, sPhase);
        letter.WriteBack();
        CheckPhase(sPhase, "actual", oFluid);
        if (Compare().IsDoubleLess(dValue, 0))
          Debug().RaiseUserError(lError, kProductName, sProperty + sFailure);
        return dValue;
      };
      dActualDensityKgm3_ = liquidProperty(CalcInfoLetter::kActualDensity, &ValveFluid::CalculateDensityKgm3,
                                           kErrDensity, "Density");
      dViscosityPas_ = liquidProperty(CalcInfoLetter::kViscosity, &ValveFluid::CalculateViscosityPas,
                                      kErrViscosity, "Viscosity");
    } else if (group == FlowGroup::kGas || group == FlowGroup::kTwoStage) {
      CalcInfoLetter density(sCalcInfo, CalcInfoLetter::kNormalDensity);
      const bool bWarnedBefore = Debug().IsWarning(kPhaseWarningLevel, kPhaseWarning);
      dNormalDensityKgm3_ =
          oFluid.CalculateDensityKgm3(kNormalTempK, kNormalPressPa, density.sMethod, sPhase);
      density.WriteBack();
      // The phase at normal conditions may well differ from the one asked for; that says nothing
      // about the working point.
      if (!bWarnedBefore) Debug().ClearWarning(kPhaseWarningLevel, kPhaseWarning);
      CheckPhase(sPhase, "normal", oFluid);
      if (Compare().IsDoubleLess(dNormalDensityKgm3_, 0)) {
        Debug().RaiseUserError(kErrNormalDensity, kProductName, "Normal density" + sFailure);
      }
    }
  });
}

}  // namespace KVNControlValve2
