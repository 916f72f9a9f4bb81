// The common body of the Calculate members, the dispatcher over the method letters with its phase
// check, and the phase.
#include <array>

#include "automation/conversions.h"
#include "fluid/engine/component.h"
#include "fluid/engine/engine_numbers.h"
#include "fluid/engine/library.h"
#include "fluid/engine/pelorix_module.h"

namespace KVNFluid2 {

namespace {

constexpr std::array<char, 4> kSearchOrder{'S', 'A', 'F', 'D'};

bool HasBarSuffix(const std::string& sMethod) { return sMethod.size() >= 4 && sMethod.substr(1, 3) == "bar"; }
// What a pressure of exactly 0 is raised to: 0.1 Pa, also where the call gives bar.
constexpr double kLowestPressurePa = 0.1;

double RaisedFromZero(double dPress, const std::string& sMethod) {
  if (dPress != 0.0) return dPress;
  return HasBarSuffix(sMethod) ? kLowestPressurePa / kPaPerBar : kLowestPressurePa;
}
constexpr std::array<std::int32_t, 4> kPhaseProperties{16, 18, 20, 22};

std::string Letter(char cLetter, bool bBar) { return std::string(1, cLetter) + (bBar ? "bar" : ""); }

bool IsPhaseUnknown(const std::string& sPhase) { return sPhase.empty() || sPhase == "#N/A"; }

// The library's phase codes 0 to 5.
constexpr std::array<const char*, 6> kPhaseNames{"l", "g", "sl", "sg", "#N/A", "Mixed"};

}  // namespace

void Component::ClearHeldFormulaError() {
  if (lHeldFormulaError_ && oDebug_ && oDebug_->IsUserError(*lHeldFormulaError_)) oDebug_->ClearError();
  lHeldFormulaError_.reset();
}

void Component::StartCalculation() {
  lOxal23LastPelorixError_ = 0;
  // A range error held by the last calculation must not stand for a later, unrelated failure.
  ClearHeldFormulaError();
}

double Component::CalculateProperty(std::int32_t lProperty, double dTempK, double dPressPa,
                                    std::string& sPhase, std::string& sMethod) {
  StartCalculation();
  dPressPa = RaisedFromZero(dPressPa, sMethod);
  const double dValue = CalcProp(lProperty, dTempK, dPressPa, sPhase, sMethod);
  if (sPhase.empty()) sPhase = "#N/A";
  return dValue;
}

double Component::CalcProp(std::int32_t lProperty, double dTempK, double dPressPa, std::string& sPhase,
                           std::string& sMethod) {
  try {
    const bool bBar = HasBarSuffix(sMethod);
    const char cLetter = sMethod.empty() ? ' ' : sMethod[0];
    sMethod = std::string(1, cLetter);
    const std::string sDesiredPhase = sPhase;
    if (cLetter == 'Q') {
      double dValue = -1.0;
      for (const char cPass : kSearchOrder) {
        sMethod = Letter(cPass, bBar);
        sPhase = sDesiredPhase;
        dValue = CalcProp(lProperty, dTempK, dPressPa, sPhase, sMethod);
        if (cPass == 'F' && dValue == -1.0 && sMethod == "N") ClearOwnHandleWarning();
        if (sMethod != "N") break;
      }
      return dValue;
    }
    std::string sActualPhase;
    const double dValue =
        CalcPropByLetter(cLetter, bBar, lProperty, dTempK, dPressPa, sPhase, sMethod, sActualPhase);
    const bool bChecked = cLetter == 'F' || cLetter == 'D';
    if (bChecked && sMethod != "N" && !sDesiredPhase.empty() && sDesiredPhase != "Not used" &&
        !IsPhaseUnknown(sActualPhase)) {
      CheckPhase(dTempK, bBar ? dPressPa * kPaPerBar : dPressPa, sActualPhase, sPhase);
    }
    return dValue;
  } catch (...) {
    sMethod = "N";
    throw;
  }
}

double Component::CalcPropByLetter(char cLetter, bool bBar, std::int32_t lProperty, double dTempK,
                                   double dPressPa, std::string& sPhase, std::string& sMethod,
                                   std::string& sActualPhase) {
  const double dPressPaAbs = bBar ? dPressPa * kPaPerBar : dPressPa;
  switch (cLetter) {
    case 'S':
      return specified_.GetSpecifiedProp(lProperty, dTempK, dPressPaAbs, sPhase, sMethod);
    case 'F': {
      if (bCustom_) break;
      const double dValue = CalcPelorixProp(lProperty, dTempK, dPressPa, sPhase, sMethod, bBar);
      std::string sPhaseMethod = "F";
      sActualPhase = CalcPhase(dTempK, dPressPaAbs, sPhaseMethod);
      return dValue;
    }
    case 'D': {
      if (bCustom_ || mixture_) break;
      const double dValue = CalcDBProp(lProperty, dTempK, dPressPaAbs, sPhase, sMethod);
      // No record of the property gives no value, which is "N" whatever letter came in.
      if (dValue == -1.0) sMethod = "N";
      std::string sPhaseMethod = "D";
      sActualPhase = CalcPhase(dTempK, dPressPaAbs, sPhaseMethod);
      return dValue;
    }
    case 'A':
      CheckMixtureProperty(lProperty);
      return specified_.CalcApproxProp(lProperty, dTempK, dPressPaAbs, sPhase, sMethod);
    default:
      break;
  }
  sMethod = "N";
  return -1.0;
}

void Component::CheckPhase(double dTempK, double dPressPaAbs, const std::string& sActualPhase,
                           const std::string& sPhase) {
  if (sActualPhase.find(sPhase) != std::string::npos) return;
  Debug().AddWarning(
      1, kWarnPhaseDiffers,
      "Phase of fluid at actual conditions (" + sActualPhase + ", @ <value>" + automation::CStr(dTempK) +
          "</value> <unit>K</unit>, <value>" + automation::CStr(dPressPaAbs) +
          "</value> <unit>Pa (a)</unit>) differs from desired phase of fluid (" + sPhase + ").");
}

void Component::ClearOwnHandleWarning() {
  if (lHandle_ >= 0 || lHandle_ == -1) return;
  Debug().ClearWarningText(0, kWarnHandleFailed, HandleWarningText());
}

std::string Component::CalculatePhase(double dTempK, double dPressPa, std::string& sMethod) {
  return Procedure("CalculatePhase", [&] {
    StartCalculation();
    dPressPa = RaisedFromZero(dPressPa, sMethod);
    std::string sPhase = CalcPhase(dTempK, dPressPa, sMethod);
    return sPhase.empty() ? std::string("#N/A") : sPhase;
  });
}

std::string Component::CalcPhase(double dTempK, double dPressPa, std::string& sMethod) {
  const bool bBar = HasBarSuffix(sMethod);
  const char cLetter = sMethod.empty() ? ' ' : sMethod[0];
  sMethod = std::string(1, cLetter);
  std::string sPhase;
  if (cLetter == 'Q') {
    for (const char cPass : kSearchOrder) {
      sMethod = Letter(cPass, bBar);
      sPhase = CalcPhase(dTempK, dPressPa, sMethod);
      if (cPass == 'F' && sMethod == "N") ClearOwnHandleWarning();
      if (sMethod != "N") break;
    }
  } else {
    sPhase = CalcPhaseByLetter(cLetter, bBar, dTempK, dPressPa, sMethod);
  }
  if (sPhase == "#N/A") sMethod = "N";
  return sPhase;
}

std::string Component::CalcPhaseByLetter(char cLetter, bool bBar, double dTempK, double dPressPa,
                                         std::string& sMethod) {
  const double dPressPaAbs = bBar ? dPressPa * kPaPerBar : dPressPa;
  std::string sPhase;
  switch (cLetter) {
    case 'S':
    case 'D':
      // Each property is asked with no phase of its own, so that it reports the phase it holds.
      for (const std::int32_t lProperty : kPhaseProperties) {
        std::string sLetter = sMethod;
        sPhase.clear();
        if (cLetter == 'S') {
          specified_.GetSpecifiedProp(lProperty, dTempK, dPressPaAbs, sPhase, sLetter);
        } else {
          CalcDBProp(lProperty, dTempK, dPressPaAbs, sPhase, sLetter);
        }
        if (!IsPhaseUnknown(sPhase)) break;
      }
      return sPhase;
    case 'F': {
      const PelorixModule* pelorix = bPelorixLibLoaded_ ? Pelorix() : nullptr;
      if (pelorix == nullptr) return "#N/A";
      CreateFluidHandle();
      const std::int32_t lCode =
          pelorix->GetFluidPhase(lHandle_, dTempK, bBar ? dPressPa : dPressPa / kPaPerBar);
      if (lCode < 0 || static_cast<std::size_t>(lCode) >= kPhaseNames.size()) {
        lOxal23LastPelorixError_ = -1;
        sMethod = "N";
        return "#N/A";
      }
      return kPhaseNames[static_cast<std::size_t>(lCode)];
    }
    default:
      sMethod = "N";
      return "#N/A";
  }
}

}  // namespace KVNFluid2
