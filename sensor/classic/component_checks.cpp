// The checks of the classic sensor component before and after a solver pass: the given values,
// the pressures, the fluid's properties at the inlet, the stored flow range, and how a warning is
// reported.

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "framework/text_procedure.h"
#include "sensor/catalogue/old_items.h"
#include "sensor/classic/component.h"
#include "sensor/classic/component_state.h"
#include "sensor/classic/library.h"
#include "sensor/classic/normal_conditions.h"
#include "sensor/sensor2/method_letters.h"

namespace KVNSensor {
namespace {

// The stored range of calculation type 3 is checked.
constexpr std::int32_t kStoredRange = 3;
constexpr std::int32_t kAbsolutePressureUnit = 111;
constexpr std::int32_t kGaugePressureUnit = 112;
// Letters of the calculation-method string.
constexpr std::size_t kDensityLetter = 5;
constexpr std::size_t kViscosityLetter = 3;

bool Contains(const std::string& sText, const char* sPart) { return sText.find(sPart) != std::string::npos; }

Fluid& Given(Fluid* oFluid) {
  if (oFluid == nullptr) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *oFluid;
}

}  // namespace

std::string Component::InitializeCalculation(double dTempK, double dPress1Pa, double dPress2Pa,
                                             double dFlowKgS, SolverState& state, std::string& sCalcInfo,
                                             Fluid* oFluid) {
  framework::TextProcedure procedure(oDebug_.get(), "CompSensor", "InitializeCalculation");
  const int lSought = (dPress1Pa == -1 ? 1 : 0) + (dPress2Pa == -1 ? 1 : 0) + (dFlowKgS == -1 ? 1 : 0);
  if (lSought >= 2) ReportWarning(1, state.sWarning, state.sIgnorableWarning, "Unknown sensor calculation");
  if (dTempK <= 0) {
    ReportWarning(1, state.sWarning, state.sIgnorableWarning, "Temperature is equal to or less than 0 K");
  }
  if (dFlowKgS != -1 && dFlowKgS < 0) {
    ReportWarning(1, state.sWarning, state.sIgnorableWarning,
                  "Flow is less than <value>0</value> <unit>kg/s</unit>");
  }
  std::string sText;
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  if (state.sWarning.empty()) {
    framework::GuardedStep(
        sText, [&] { sText = CheckPressures(dPress1Pa, dPress2Pa, state.sWarning, state.sIgnorableWarning); },
        onFailure);
  }
  if (state.sWarning.empty()) {
    framework::GuardedStep(
        sText, [&] { sText = CalcFluidProps(dTempK, dPress1Pa, dPress2Pa, state, sCalcInfo, oFluid); },
        onFailure);
  }
  return sText;
}

// An inlet of exactly 0 is taken as 0.1 Pa: it passes its own check but not the difference check.
// Pressures that agree to 15 digits pass the difference check; the models compare them exactly.
std::string Component::CheckPressures(double dPress1Pa, double dPress2Pa, std::string& sWarning,
                                      std::string& sIgnorableWarning) const {
  framework::TextProcedure procedure(oDebug_.get(), "CompSensor", "CheckPressures");
  const auto& main = ThisLibrary().Main();
  const auto check = [&](double& dPressPa, const char* sWhich) {
    if (main.IsDoubleEqual(dPressPa, 0) && sWarning.empty()) dPressPa = 0.1;
    if (dPressPa != -1 && main.IsDoubleLess(dPressPa, 0) && sWarning.empty()) {
      ReportWarning(1, sWarning, sIgnorableWarning,
                    std::string("Sensor ") + sWhich +
                        " pressure is equal or less than <value>0</value> <unit>Pa (a)</unit>");
    }
  };
  check(dPress1Pa, "inlet");
  check(dPress2Pa, "outlet");
  if (sWarning.empty() && dPress1Pa != -1 && dPress2Pa != -1 && main.IsDoubleLess(dPress1Pa, dPress2Pa)) {
    ReportWarning(
        1, sWarning, sIgnorableWarning,
        "Sensor delta pressure (inlet-outlet) is equal or less than <value>0</value> <unit>Pa (d)</unit>");
  }
  return "";
}

// A gas is taken at its normal density, a liquid at its density and viscosity at the inlet (else
// at 1.1 times the outlet pressure). A property the fluid could not give stops the solver.
std::string Component::CalcFluidProps(double dTempK, double dPress1Pa, double dPress2Pa, SolverState& state,
                                      std::string& sCalcInfo, Fluid* oFluid) const {
  framework::TextProcedure procedure(oDebug_.get(), "CompSensor", "CalcFluidProps");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        Fluid& fluid = Given(oFluid);
        const std::string sTail = " of " + fluid.sFluid() + " could not be calculated.";
        double dDensityPressPa = 0;
        if (dPress1Pa > 0) {
          dDensityPressPa = dPress1Pa;
        } else if (dPress2Pa > 0) {
          dDensityPressPa = 1.1 * dPress2Pa;
        } else {
          state.sWarning = "Invalid pressure for density calculation";
          return;
        }
        state.sPhase.clear();
        std::string sMethod = KVNSensor2::LetterAt(sCalcInfo, kDensityLetter);
        sText = fluid.CalculateDensity(dTempK, dDensityPressPa, sMethod, state.sPhase, state.dDensity);
        if (sText.empty() && Contains(state.sPhase, "g")) {
          sMethod = KVNSensor2::LetterAt(sCalcInfo, kDensityLetter);
          sText = fluid.CalculateDensity(kNormalTemperatureK, kNormalPressurePa, sMethod, state.sPhase,
                                         state.dDensity);
        }
        KVNSensor2::SetLetterAt(sCalcInfo, kDensityLetter, sMethod);
        if (!sText.empty()) return;
        if (Contains(state.sPhase, "g")) {
          if (sMethod == "N") {
            ReportWarning(1, state.sWarning, state.sIgnorableWarning, "Normal density" + sTail);
          } else if (state.sPhase == "gl") {
            state.sPhase = "g";
          }
          return;
        }
        if (sMethod == "N") {
          ReportWarning(1, state.sWarning, state.sIgnorableWarning, "Density" + sTail);
          return;
        }
        sMethod = KVNSensor2::LetterAt(sCalcInfo, kViscosityLetter);
        sText = fluid.CalculateViscosity(dTempK, dDensityPressPa, sMethod, state.sPhase, state.dViscosity);
        KVNSensor2::SetLetterAt(sCalcInfo, kViscosityLetter, sMethod);
        if (!sText.empty()) return;
        if (sMethod == "N" && Contains(state.sPhase, "l")) {
          ReportWarning(1, state.sWarning, state.sIgnorableWarning, "Viscosity" + sTail);
        } else if (state.sPhase == "gl") {
          state.sPhase = "g";
        }
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

void Component::ReportWarning(std::int32_t lLevel, std::string& sWarning, std::string& sIgnorableWarning,
                              const std::string& sText) const {
  framework::TextProcedure procedure(oDebug_.get(), "CompSensor", "ReportWarning");
  if (lLevel == 1) {
    sWarning = sText;
    if (oDebug_) oDebug_->LogMsg("Warning", sWarning);
  } else if (lLevel == 2 && sWarning.empty()) {
    if (sIgnorableWarning.empty()) {
      sIgnorableWarning = sText;
      if (oDebug_) oDebug_->LogMsg("Warning", "(Ignorable) " + sText);
    } else if (sIgnorableWarning.find(sText) == std::string::npos) {
      sIgnorableWarning += "\r\n" + sText;
    }
  }
}

// The stored range is in g/h for the g/h group; for every other sensor the catalogue gives it in
// normal litres per minute of air, which is compared here as kg/s. A pressure range is no flow
// range.
void Component::CheckFlowRange(double dFlowKgS, std::string& sWarning, std::string& sIgnorableWarning) const {
  if (RecordLong("lCalculationType") != kStoredRange) return;
  // Read without the catalogue's default: most sensors have no unit item.
  if (const auto unit = oRecord_->catalogues::Component::oData(automation::Variant("lMinMaxFlowUnitCode"))) {
    const std::int32_t lUnit = automation::CLng(unit->vntValue());
    if (lUnit == kAbsolutePressureUnit || lUnit == kGaugePressureUnit) return;
  }
  const bool bGramPerHour = KVNSensorDB::IsGramPerHourSensor(RecordLong("lCompCode"));
  const auto toKgs = [&](double dValue) {
    return bGramPerHour ? dValue / 3600000 : dValue * KVNSensorDB::kAirNormalDensity / 60000;
  };
  const char* sUnit = bGramPerHour ? "g/h" : "ln/min";
  const auto message = [&](const char* sWhat, const char* sKey) {
    return std::string("Flow is ") + sWhat + " sensor flow (<value>" +
           automation::CStr(oData(automation::Variant(sKey))->vntValue()) + "</value> <unit>" + sUnit +
           "</unit>)";
  };
  if (dFlowKgS > toKgs(RecordDouble("dMaxFlow"))) {
    ReportWarning(2, sWarning, sIgnorableWarning, message("larger than maximum", "dMaxFlow"));
  }
  if (dFlowKgS < toKgs(RecordDouble("dMinFlow"))) {
    ReportWarning(2, sWarning, sIgnorableWarning, message("less than minimum", "dMinFlow"));
  }
}

}  // namespace KVNSensor
