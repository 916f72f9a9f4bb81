// The solver of the classic sensor component: one pass evaluates the fluid at the current inlet
// pressure and solves the gas or liquid model in closed form for the sought quantity. An inlet
// pressure is sought by passes that move the pressure at which the fluid is evaluated (first 2 %
// up, then by secant steps) until the flow computed back at it meets the given flow.

#include <cmath>

#include "automation/runtime_error.h"
#include "framework/text_procedure.h"
#include "sensor/classic/component.h"
#include "sensor/classic/component_state.h"
#include "sensor/classic/library.h"

namespace KVNSensor {
namespace {

constexpr std::int32_t kMaxPasses = 100;
constexpr double kFlowTolerance = 1e-7;
constexpr double kPaPerBar = 100000.0;
constexpr double kSecondsPerHour = 3600.0;

bool SolverTextContains(const std::string& sText, const char* sPart) {
  return sText.find(sPart) != std::string::npos;
}

}  // namespace

std::string Component::Calculate(double dTempK, double& dPress1Pa, double& dPress2Pa, double& dFlowKgS,
                                 std::string& sCalcInfo, Fluid* oFluid, std::string& sWarning,
                                 std::string& sIgnorableWarning) {
  framework::TextProcedure procedure(oDebug_.get(), "CompSensor", "Calculate");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  SolverState state;
  std::string sText;
  sWarning.clear();
  if (dPress1Pa == -1) {
    state.dFlowPrevious = dFlowKgS;
    state.dFlowCurrent = dFlowKgS;
    state.dPressPrevious = -1;
    state.dPressCurrent = -1;
    state.bSearch = true;
  } else if (dPress2Pa < 0 || dFlowKgS < 0) {
    state.dFlowCurrent = dFlowKgS;
    state.dPressCurrent = dPress1Pa;
  }
  const auto passes = [&] { return sText.empty() && state.sWarning.empty(); };
  do {
    if (passes()) {
      framework::Step(
          sText,
          [&] {
            sText = InitializeCalculation(dTempK, state.dPressCurrent, dPress2Pa, dFlowKgS, state, sCalcInfo,
                                          oFluid);
          },
          onFailure);
    }
    if (passes()) {
      framework::Step(
          sText,
          [&] {
            sText = SolverTextContains(state.sPhase, "g") ? GasModel(dTempK, dPress2Pa, dFlowKgS, state)
                                                          : LiquidModel(dPress2Pa, dFlowKgS, state);
          },
          onFailure);
    }
    if (passes() && state.bSearch) {
      state.sIgnorableWarning.clear();
      state.dFlowCurrent = -1;
      framework::Step(
          sText,
          [&] {
            sText = CalculateFlow(dTempK, state.dPressCurrent, dPress2Pa, sCalcInfo, oFluid,
                                  state.dFlowCurrent, state.sWarning, &state.sIgnorableWarning);
          },
          onFailure);
    }
    if (passes() && state.bSearch) {
      framework::Step(
          sText, [&] { NextInletPressure(dPress1Pa, dPress2Pa, dFlowKgS, state); }, onFailure);
    }
  } while (passes() && state.bSearch && state.lPasses < kMaxPasses);
  if (state.lPasses == kMaxPasses) {
    sText = "Failed to calculate sensor pressure inlet (max. iterations exceeded)" + sText;
  }
  framework::Step(
      sText, [&] { CheckFlowRange(dFlowKgS, sWarning, sIgnorableWarning); }, onFailure);
  if (!state.sWarning.empty()) ReportWarning(1, sWarning, sIgnorableWarning, state.sWarning);
  if (!state.sIgnorableWarning.empty())
    ReportWarning(2, sWarning, sIgnorableWarning, state.sIgnorableWarning);
  return sText;
}

void Component::NextInletPressure(double& dPress1Pa, double dPress2Pa, double dFlowKgS,
                                  SolverState& state) const {
  if (dFlowKgS == 0) {
    dPress1Pa = dPress2Pa;
    state.bSearch = false;
    return;
  }
  const double dFlowChange = state.dFlowCurrent - state.dFlowPrevious;
  if (std::abs(kMath.Divide(state.dFlowCurrent - dFlowKgS, dFlowKgS)) < kFlowTolerance ||
      std::abs(kMath.Divide(dFlowChange, dFlowKgS)) < kFlowTolerance / 1000) {
    state.bSearch = false;
    dPress1Pa = state.dPressCurrent;
    return;
  }
  const double dPressNext = state.lPasses == 0
                                ? 1.02 * state.dPressCurrent
                                : kMath.Divide((state.dPressCurrent - state.dPressPrevious) * dFlowKgS +
                                                   state.dPressPrevious * state.dFlowCurrent -
                                                   state.dPressCurrent * state.dFlowPrevious,
                                               dFlowChange);
  state.dFlowPrevious = state.dFlowCurrent;
  state.dPressPrevious = state.dPressCurrent;
  state.dPressCurrent = dPressNext;
  ++state.lPasses;
  state.sWarning.clear();
  state.sIgnorableWarning.clear();
}

// p1 (p1² - p2²) = X in bar, X = (q / K0 × √(T / ρn))³ with q in kg/h and ρn the normal density.
std::string Component::GasModel(double dTempK, double& dPress2Pa, double& dFlowKgS, SolverState& state) {
  const double dK0 = RecordDouble("dK0");
  const auto& main = ThisLibrary().Main();
  double dX = 0;
  if (state.dFlowCurrent >= 0) {
    const double dQ = kSecondsPerHour * dFlowKgS;
    dX = std::pow(kMath.Divide(dQ, dK0) * kMath.Sqr(kMath.Divide(dTempK, state.dDensity)), 3);
  }
  if (state.bSearch && dPress2Pa >= 0) {
    const double dY = std::sqrt(dPress2Pa * dPress2Pa / 3e10);
    const double dD = dX * dX / 4 - std::pow(dY, 6);
    if (main.IsDoubleLess(dD, 0)) {
      // Three real roots: the trigonometric form (the arc cosine written with the arc tangent).
      const double dC = kMath.Divide(dX / 2, std::pow(dY, 3));
      const double dTheta = std::atan(kMath.Divide(-dC, kMath.Sqr(1 - dC * dC))) + 2 * std::atan(1.0);
      state.dPressCurrent = 2 * kPaPerBar * dY * std::cos(dTheta / 3);
    } else if (main.IsDoubleGreater(dD, 0)) {
      const double dRoot = std::sqrt(dD);
      state.dPressCurrent =
          (kMath.Power(dX / 2 + dRoot, 1.0 / 3) + kMath.Power(dX / 2 - dRoot, 1.0 / 3)) * kPaPerBar;
    } else {
      return "Can't calculate sensor inlet pressure";
    }
  }
  if (dPress2Pa == -1) {
    const double dC =
        state.dPressCurrent * state.dPressCurrent * 1e-10 - kMath.Divide(dX * kPaPerBar, state.dPressCurrent);
    if (dC < 0) return "Cannot calculate sensor pressure outlet (Pressure inlet too low? Flow too high?)";
    dPress2Pa = std::sqrt(dC) * kPaPerBar;
  }
  if (state.dFlowCurrent == -1) {
    if (state.dPressCurrent < dPress2Pa) {
      ReportWarning(1, state.sWarning, state.sIgnorableWarning,
                    "Sensor inlet pressure cannot be less than sensor outlet pressure.");
    } else {
      const double dRatio = kMath.Divide(dPress2Pa, state.dPressCurrent);
      dFlowKgS = dK0 * kMath.Sqr(kMath.Divide(state.dDensity, dTempK)) * state.dPressCurrent * 1e-5 *
                 kMath.Power(1 - dRatio * dRatio, 1.0 / 3) / kSecondsPerHour;
      state.dFlowCurrent = dFlowKgS;
    }
  }
  return "";
}

// Δp = (K1 μ q + K2 q²) / ρ in bar, q in kg/h and ρ the density at the inlet.
std::string Component::LiquidModel(double& dPress2Pa, double& dFlowKgS, SolverState& state) {
  const double dK1 = RecordDouble("dK1");
  const double dK2 = RecordDouble("dK2");
  const double dQ = kSecondsPerHour * dFlowKgS;
  const double dDeltaPa =
      kMath.Divide(dK1 * state.dViscosity * dQ + dK2 * dQ * dQ, state.dDensity) * kPaPerBar;
  if (state.bSearch) state.dPressCurrent = dDeltaPa + dPress2Pa;
  if (dPress2Pa == -1) {
    const double dOutlet = state.dPressCurrent - dDeltaPa;
    // A failed outlet keeps the -1 it was asked with.
    if (dOutlet < 0) return "Cannot calculate sensor pressure outlet. (Flow too high?)";
    dPress2Pa = dOutlet;
  }
  if (dFlowKgS == -1) {
    const double dViscous = dK1 * state.dViscosity;
    const double dC =
        dViscous * dViscous + 4 * dK2 * state.dDensity * (state.dPressCurrent - dPress2Pa) * 1e-5;
    if (dC < 0) return "Cannot calculate sensor flow";
    dFlowKgS = kMath.Divide(-dViscous + std::sqrt(dC), 2 * kSecondsPerHour * dK2);
    state.dFlowCurrent = dFlowKgS;
  }
  return "";
}

}  // namespace KVNSensor
