// The inlet pressure at which the valve with a Kv passes a flow to an outlet pressure. A liquid's
// properties depend on the inlet pressure, so the closed form is repeated with the properties at
// each new estimate (the secant of the flows it gives) until the flow at the estimate is the one
// asked for.
#include <cmath>
#include <string>

#include "valve/controlvalve/component.h"
#include "valve/controlvalve/library.h"

namespace KVNControlValve {

namespace {

constexpr int kMostPasses = 100;
// The flow of a pass counts as the one asked for within this part of it.
constexpr double kConverged = 1e-7;
// Passes whose flows differ by less than this part of the flow asked for will not get there.
constexpr double kStalled = kConverged / 10000;
// The second estimate lies this much above the first; later ones come from the secant.
constexpr double kFirstStep = 1.02;

}  // namespace

std::string Component::CalculatePress1(double dTempK, double dPress2Pa, double dKv, double dFlowKgS,
                                       std::string& sCalcInfo, KVNFluid::Component* oFluid, double& dPress1Pa,
                                       std::string& sWarning, std::string* sIgnorableWarning) {
  std::string sLocal;
  std::string& sIgnorable = sIgnorableWarning != nullptr ? *sIgnorableWarning : sLocal;
  dAdvisedOrifice_ = -1;
  dKv_ = dKv;
  dPress1Pa = -1;
  sWarning.clear();
  // The passes collect their warnings here; only the last pass's reach the caller.
  std::string w;
  std::string iw;
  double dOrificeMtr = -1;
  int i = 0;
  double dPress1 = -1;
  std::string sResult = Procedure("Component", "CalculatePress1", [&](std::string& sText) {
    double dPress0 = -1;
    double dFlow0 = dFlowKgS;
    double dFlow1 = dFlowKgS;
    bool bContinue = true;
    const auto goesOn = [&] { return sText.empty() && w.empty(); };
    do {
      dFlow1 = dFlowKgS;
      double dUnchecked = -1;
      // The properties at the estimate (none in the first pass: a liquid's at 1.1 x p2).
      sText = InitializeCalculation(dTempK, dPress1, dPress2Pa, dFlow1, sCalcInfo, oFluid, w, iw, dUnchecked);
      if (goesOn()) sText = CalcPress1(dTempK, dPress2Pa, dKv, dFlow1, dPress1, w, iw);
      if (goesOn()) {
        sText =
            InitializeCalculation(dTempK, dPress1, dPress2Pa, dFlow1, sCalcInfo, oFluid, w, iw, dUnchecked);
      }
      double dAdvisedKv = 0;
      if (goesOn()) sText = CalcOrifice(dKv, dOrificeMtr, dAdvisedOrifice_, dAdvisedKv, w, sIgnorable);
      if (goesOn()) sText = CalcFlowBasedOnKv(dTempK, dPress1, dPress2Pa, dKv, dOrificeMtr, dFlow1, w, iw);
      if (goesOn() && bContinue) {
        if (std::abs(kMath.Divide(dFlow1 - dFlowKgS, dFlowKgS)) < kConverged) {
          // Done, unless the properties were taken at the outlet for want of an inlet pressure.
          bContinue = bDensityAtOutlet_;
        } else if (std::abs(kMath.Divide(dFlow1 - dFlow0, dFlowKgS)) < kStalled) {
          sText = "Failed to calculate valve pressure inlet (no change in flow)";
          bContinue = bDensityAtOutlet_;
        } else {
          bContinue = true;
        }
        if (bContinue) {
          const double dNext =
              i == 0 ? dPress1 * kFirstStep
                     : kMath.Divide(dFlowKgS * (dPress1 - dPress0) + dPress0 * dFlow1 - dPress1 * dFlow0,
                                    dFlow1 - dFlow0);
          dFlow0 = dFlow1;
          dPress0 = dPress1;
          dPress1 = dNext;
          ++i;
          w.clear();
          iw.clear();
        }
      }
    } while (goesOn() && bContinue && i < kMostPasses);
  });
  dPress1Pa = dPress1;
  if (i == kMostPasses) {
    sResult += "Failed to calculate valve pressure inlet (max. iterations exceeded)";
  }
  if (sResult.empty() && w.empty()) {
    sResult = CheckPressures(dPress1Pa, dPress2Pa, w, sIgnorable, dOrificeMtr);
  }
  if (!w.empty()) StoreWarning(1, sWarning, sIgnorable, w);
  if (!iw.empty()) StoreWarning(2, sWarning, sIgnorable, iw);
  return sResult;
}

}  // namespace KVNControlValve
