// The pressure-drop and flow solver of the sensor component: given two of inlet pressure, outlet
// pressure and mass flow (the third is -1), the third by the model of the sensor code. The
// K-factor model finds an inlet pressure by iteration, since the fluid's properties depend on it;
// every pass keeps its working state in the call.
#include <array>
#include <cmath>

#include "automation/conversions.h"
#include "framework/raising_procedure.h"
#include "sensor/sensor2/common_numbers.h"
#include "sensor/sensor2/component.h"
#include "sensor/sensor2/numbers.h"

namespace KVNSensor2 {

namespace {

// The marker is compared exactly, so it must be passed on unchanged and not computed with before
// the tests.
constexpr double kSought = -1.0;
constexpr std::int32_t kMaxPasses = 100;
// Largest difference between the calculated and the given flow, relative to the given flow, at
// which the inlet pressure is accepted.
constexpr double kConverged = 1e-7;
// Smallest relative change of the flow between two passes. Below it the iteration gives up.
constexpr double kStagnated = 1e-7 / 1000;
constexpr double kFloorPa = 0.1;
constexpr std::int32_t kLargeOffsetCombination = 543;
constexpr double kLargeOffsetPa = 20000.0;
constexpr double kOffsetPa = 10000.0;

constexpr std::array kPowerLawSensors{286, 294, 450, 451, 554};

bool IsGas(const std::string& sPhase) { return sPhase.find('g') != std::string::npos; }

const char* const kInletText =
    "Cannot calculate sensor pressure inlet (Pressure outlet too low? Flow too high?)";
const char* const kOutletText =
    "Cannot calculate sensor pressure outlet (Pressure inlet too low? Flow too high?)";
const char* const kIterationText = "Failed to calculate sensor pressure inlet (max. iterations exceeded)";

// q² T / ((257 K0)² ρ) of the K-factor gas relation, q the flow in kg/h.
double GasTerm(double dFlowKgs, double dTempK, double dK0, double dDensityKgm3) {
  // The constants of the relation are for kg/h, while the solver works in kg/s.
  const double q = kVb.Multiply(3600.0, dFlowKgs);
  const double k = kVb.Multiply(257.0, dK0);
  return kVb.Divide(kVb.Multiply(kVb.Multiply(q, q), dTempK), kVb.Multiply(kVb.Multiply(k, k), dDensityKgm3));
}

// A pressure from 0 to below 0.1 Pa as 0.1 Pa, for the checks and the property calls.
double Floored(double dPressPa) {
  // A negative value passes unchanged, so the -1 of a sought pressure survives: 0 becomes 0.1 and
  // -1 stays -1.
  const auto& main = ThisLibrary().Main();
  return main.IsDoubleGreaterOrEqual(dPressPa, 0.0) && main.IsDoubleLess(dPressPa, kFloorPa) ? kFloorPa
                                                                                             : dPressPa;
}

}  // namespace

// The shared body of the three public calls. The sought value arrives as -1 and is filled in
// through its reference by Calculate, so Check must come second to see the complete set. The
// correction factor is reset first, so none is left from an earlier sizing call.
void Component::Solve(const char* sMember, double dTempK, double& dPress1Pa, double& dPress2Pa,
                      double& dFlowKgs, std::string& sPhase, std::string& sCalcInfo, SensorFluid& oFluid) {
  framework::RaisingProcedure(oDebug_.get(), Source(sMember), [&] {
    dHeavyGasCorrection_ = kNoHeavyGasCorrection;
    Calculate(dTempK, dPress1Pa, dPress2Pa, dFlowKgs, sPhase, sCalcInfo, oFluid);
    Check(dTempK, dPress1Pa, dPress2Pa, dFlowKgs, sPhase, sCalcInfo, oFluid);
  });
}

// The pressures are copies, so changes a model makes to them, such as the offset of the power law,
// do not reach the caller.
double Component::CalculateFlowKgs(double dTempK, double dPress1Pa, double dPress2Pa, std::string& sPhase,
                                   std::string& sCalcInfo, SensorFluid& oFluid) {
  double dFlowKgs = kSought;
  Solve("CalculateFlowKgs", dTempK, dPress1Pa, dPress2Pa, dFlowKgs, sPhase, sCalcInfo, oFluid);
  return dFlowKgs;
}

double Component::CalculatePress1Pa(double dTempK, double dPress2Pa, double dFlowKgs, std::string& sPhase,
                                    std::string& sCalcInfo, SensorFluid& oFluid) {
  double dPress1Pa = kSought;
  Solve("CalculatePress1Pa", dTempK, dPress1Pa, dPress2Pa, dFlowKgs, sPhase, sCalcInfo, oFluid);
  return dPress1Pa;
}

double Component::CalculatePress2Pa(double dTempK, double dPress1Pa, double dFlowKgs, std::string& sPhase,
                                    std::string& sCalcInfo, SensorFluid& oFluid) {
  double dPress2Pa = kSought;
  Solve("CalculatePress2Pa", dTempK, dPress1Pa, dPress2Pa, dFlowKgs, sPhase, sCalcInfo, oFluid);
  return dPress2Pa;
}

// Chooses the model by the sensor code: 480 to 489 the K-factor model, the listed codes the power
// law, 1 no pressure drop at all. Other codes raise an error. CalculateKFactor calls back into
// this method to test its estimate.
void Component::Calculate(double dTempK, double& dPress1Pa, double& dPress2Pa, double& dFlowKgs,
                          std::string& sPhase, std::string& sCalcInfo, SensorFluid& oFluid) {
  framework::RaisingProcedure(oDebug_.get(), Source("Calculate"), [&] {
    const std::int32_t lCode = SensorCode();
    if (lCode >= 480 && lCode <= 489) {
      CalculateKFactor(dTempK, dPress1Pa, dPress2Pa, dFlowKgs, sPhase, sCalcInfo, oFluid);
    } else if (std::find(kPowerLawSensors.begin(), kPowerLawSensors.end(), lCode) != kPowerLawSensors.end()) {
      CalculatePowerLaw(dTempK, dPress1Pa, dPress2Pa, dFlowKgs, sPhase, sCalcInfo, oFluid);
    } else if (lCode == 1) {
      // No pressure drop: the pressures are equal and the flow unlimited.
      if (dPress1Pa == kSought) {
        dPress1Pa = dPress2Pa;
      } else if (dPress2Pa < 0.0) {
        dPress2Pa = dPress1Pa;
      } else if (dFlowKgs < 0.0) {
        dFlowKgs = 1e99;
      }
    } else {
      RaiseUserError(727, "Unknown calculation formula for flow sensor " +
                              automation::CStr(RelatedItemValue(*this, "aoSensor", "sName")) + ".");
    }
  });
}

// Refuses input that cannot be solved before any property is calculated, then gets the density and
// viscosity. Two unknowns are an error, but none is accepted: the later passes of the inlet
// iteration come here with both pressures and the flow filled in.
void Component::InitializeCalculation(double dTempK, double dPress1Pa, double dPress2Pa,
                                      const double& dFlowKgs, double& dDensityKgm3, double& dViscosityPas,
                                      std::string& sPhase, std::string& sCalcInfo,
                                      SensorFluid& oFluid) const {
  framework::RaisingProcedure(oDebug_.get(), Source("InitializeCalculation"), [&] {
    const int iSought =
        (dPress1Pa == kSought ? 1 : 0) + (dPress2Pa == kSought ? 1 : 0) + (dFlowKgs == kSought ? 1 : 0);
    if (iSought >= 2) RaiseUserError(708, "Unknown sensor calculation");
    if (dTempK <= 0.0) RaiseUserError(709, "Temperature is equal to or less than 0 K");
    if (dFlowKgs != kSought && dFlowKgs < 0.0)
      RaiseUserError(710, "Flow is less than <value>0</value> <unit>kg/s</unit>");
    // Only these copies are raised to 0.1 Pa. The model goes on with the pressures it was given.
    const double dCheck1Pa = Floored(dPress1Pa);
    const double dCheck2Pa = Floored(dPress2Pa);
    CheckPressures(dCheck1Pa, dCheck2Pa);
    CalcFluidProps(dTempK, dCheck1Pa, dCheck2Pa, dDensityKgm3, dViscosityPas, sPhase, sCalcInfo, oFluid);
  });
}

// An outlet pressure or a flow is found in one pass. A sought inlet pressure is iterated: E1 and
// E0 are the present and previous inlet pressures, F1 and F0 the flows that belong to them.
void Component::CalculateKFactor(double dTempK, double& dPress1Pa, double& dPress2Pa, double& dFlowKgs,
                                 std::string& sPhase, std::string& sCalcInfo, SensorFluid& oFluid) {
  const double dFlowGiven = dFlowKgs;
  double F0 = 0.0;
  double F1 = 0.0;
  double E0 = 0.0;
  double E1 = 0.0;
  std::int32_t lPasses = 0;
  bool bInlet = false;
  double dDensityKgm3 = 0.0;
  double dViscosityPas = 0.0;
  if (dPress1Pa == kSought) {
    F0 = F1 = dFlowKgs;
    E0 = E1 = kSought;
    bInlet = true;
  } else if (dPress2Pa < 0.0 || dFlowKgs < 0.0) {
    F1 = dFlowKgs;
    E1 = dPress1Pa;
  }
  for (;;) {
    // On the first pass for an inlet pressure E1 is still -1, and CalcFluidProps takes 1.1 times
    // the outlet pressure instead. On later passes the estimate serves only for the properties
    // here, as E1 itself is worked out again from the outlet pressure below.
    InitializeCalculation(dTempK, E1, dPress2Pa, dFlowKgs, dDensityKgm3, dViscosityPas, sPhase, sCalcInfo,
                          oFluid);
    if (IsGas(sPhase)) {
      const double dK0 = RecordDouble("dK0");
      if (bInlet) {
        // The relation is between squares of pressures in bar, and 1e-10 turns Pa² into bar². An
        // outlet of 300000 Pa gives 9; with a gas term of 16 the root of 25 is 5 bar, an inlet of
        // 500000 Pa.
        const double X = kVb.Add(GasTerm(dFlowGiven, dTempK, dK0, dDensityKgm3),
                                 kVb.Multiply(kVb.Multiply(dPress2Pa, dPress2Pa), 1e-10));
        if (X < 0.0) RaiseUserError(722, kInletText);
        E1 = kVb.Multiply(kVb.Sqr(X), 100000.0);
      }
      if (dPress2Pa == kSought) {
        const double X = kVb.Subtract(kVb.Multiply(kVb.Multiply(E1, E1), 1e-10),
                                      GasTerm(dFlowGiven, dTempK, dK0, dDensityKgm3));
        if (X < 0.0) RaiseUserError(722, kOutletText);
        dPress2Pa = kVb.Multiply(kVb.Sqr(X), 100000.0);
      }
      if (F1 == kSought) {
        // Keeps 1 - ratio² from becoming negative under the root below. Equal pressures pass and
        // give zero flow.
        if (E1 < dPress2Pa)
          RaiseUserError(717, "Sensor inlet pressure cannot be less than sensor outlet pressure.");
        const double dRatio = kVb.Divide(dPress2Pa, E1);
        const double dRoot = kVb.Sqr(
            kVb.Divide(kVb.Subtract(1.0, kVb.Multiply(dRatio, dRatio)), kVb.Divide(dTempK, dDensityKgm3)));
        dFlowKgs = kVb.Multiply(kVb.Multiply(kVb.Multiply(dK0, E1), kVb.Divide(0.00257, 3600.0)), dRoot);
      }
    } else {
      const double dK1 = RecordDouble("dK1");
      const double dK2 = RecordDouble("dK2");
      const double q = kVb.Multiply(3600.0, dFlowGiven);
      // The drop is a viscous part linear in the flow plus a quadratic part, in bar before the
      // factor 100000. With dK1 times viscosity 0.5, dK2 0.25, 2 kg/h and 1000 kg/m3: (1 + 1) /
      // 1000 = 0.002 bar, or 200 Pa. When the flow is sought this value is not used.
      const double dDeltaPa =
          kVb.Multiply(kVb.Divide(kVb.Add(kVb.Multiply(kVb.Multiply(dK1, dViscosityPas), q),
                                          kVb.Multiply(kVb.Multiply(q, q), dK2)),
                                  dDensityKgm3),
                       100000.0);
      if (bInlet) E1 = kVb.Add(dDeltaPa, dPress2Pa);
      if (dPress2Pa == kSought) {
        dPress2Pa = kVb.Subtract(E1, dDeltaPa);
        if (dPress2Pa < 0.0) RaiseUserError(718, "Cannot calculate sensor pressure outlet. (Flow too high?)");
      }
      if (dFlowKgs == kSought) {
        const double dK1Eta = kVb.Multiply(dK1, dViscosityPas);
        // The positive root of the same relation, solved for the flow. The example of 200 Pa gives
        // X = 0.25 + 2 = 2.25 and (-0.5 + 1.5) / (2 * 0.25) = 2 kg/h. The divisor 7200 joins that
        // 2 with the 3600 to kg/s, so dK2 must not be zero.
        const double X = kVb.Add(kVb.Multiply(dK1Eta, dK1Eta),
                                 kVb.Multiply(kVb.Multiply(kVb.Multiply(4.0, dK2), dDensityKgm3),
                                              kVb.Multiply(kVb.Subtract(E1, dPress2Pa), 1e-5)));
        if (X < 0.0) RaiseUserError(719, "Cannot calculate sensor flow");
        dFlowKgs = kVb.Divide(kVb.Add(-dK1Eta, kVb.Sqr(X)), kVb.Multiply(7200.0, dK2));
      }
    }
    if (!bInlet) return;

    // The flow at the estimate, found by the same procedure, tells how far the estimate is off.
    F1 = kSought;
    // The inner call has its inlet pressure given, so it ends after one pass and does not iterate
    // again.
    Calculate(dTempK, E1, dPress2Pa, F1, sPhase, sCalcInfo, oFluid);
    // Without flow there is no pressure drop. This must come before the tests below, which divide
    // by the given flow.
    if (dFlowGiven == 0.0) {
      dPress1Pa = dPress2Pa;
      return;
    }
    if (std::abs(kVb.Divide(kVb.Subtract(F1, dFlowGiven), dFlowGiven)) < kConverged) {
      dPress1Pa = E1;
      return;
    }
    // A flow that no longer changes will not reach the given one.
    if (std::abs(kVb.Divide(kVb.Subtract(F1, F0), dFlowGiven)) < kStagnated)
      RaiseUserError(720, kIterationText);
    // A secant step: the line through the last two points is read at the given flow. Flow 1 at
    // 100000 Pa and 2 at 120000 Pa give 110000 Pa for 1.5. The first pass has no earlier point, as
    // E0 is still -1, and steps by a fixed factor. The stagnation test above has to come first,
    // since F1 - F0 is the divisor.
    const double E2 =
        lPasses == 0
            ? kVb.Multiply(kFirstStep, E1)
            : kVb.Divide(
                  kVb.Add(kVb.Subtract(kVb.Multiply(kVb.Subtract(E1, E0), dFlowGiven), kVb.Multiply(E1, F0)),
                          kVb.Multiply(E0, F1)),
                  kVb.Subtract(F1, F0));
    F0 = F1;
    E0 = E1;
    E1 = E2;
    ++lPasses;
    if (lPasses >= kMaxPasses) RaiseUserError(720, kIterationText);
  }
}

// With pressures in bar the model is X = (p1 - p2) p2, where p1 is the inlet less a fixed offset
// and X depends on the flow, density and temperature. Each of the three unknowns is a
// rearrangement of this. The offset is taken from a given inlet at the start and added to a
// calculated one at the end.
void Component::CalculatePowerLaw(double dTempK, double& dPress1Pa, double& dPress2Pa, double& dFlowKgs,
                                  std::string& sPhase, std::string& sCalcInfo, SensorFluid& oFluid) const {
  const auto& main = ThisLibrary().Main();
  const double dK0 = RecordDouble("dK0");
  const double dOffsetPa =
      automation::CLng(ItemValue(*this, "lCompCode")) == kLargeOffsetCombination ? kLargeOffsetPa : kOffsetPa;
  const bool bInletGiven = dPress2Pa == kSought || dFlowKgs == kSought;
  // This comes before InitializeCalculation, so the pressure checks and fluid properties also use
  // the reduced inlet. A sought inlet is not touched and keeps its -1.
  if (bInletGiven) dPress1Pa = kVb.Subtract(dPress1Pa, dOffsetPa);
  double dDensityKgm3 = 0.0;
  double dViscosityPas = 0.0;
  InitializeCalculation(dTempK, dPress1Pa, dPress2Pa, dFlowKgs, dDensityKgm3, dViscosityPas, sPhase,
                        sCalcInfo, oFluid);
  double X = 0.0;
  // With the flow sought X stays 0, and the minimum inlet pressure below is then zero.
  if (dFlowKgs != kSought) {
    X = kVb.Multiply(
        kVb.Multiply(
            kVb.Power(kVb.Divide(kVb.Multiply(kVb.Divide(dFlowKgs, dDensityKgm3), 3600.0), dK0), 5.0 / 3.0),
            dDensityKgm3),
        dTempK);
  }
  const double dRootX = kVb.Sqr(X);
  // (p1 - p2) p2 is at most p1² / 4, so the reduced inlet must be at least twice the root of X.
  // For X = 4 that is 4 bar, or 400000 Pa. The message adds the offset again, so it names the
  // pressure as the caller gives it, 410000 Pa for the smaller offset.
  if (bInletGiven && main.IsDoubleLess(dPress1Pa, kVb.Multiply(200000.0, dRootX))) {
    RaiseUserError(726, "Sensor pressure inlet is less than the minimum (<value>" +
                            NumberText(kVb.Add(kVb.Multiply(200000.0, dRootX), dOffsetPa)) +
                            "</value> <unit>Pa (a)</unit>)");
  }
  if (dPress1Pa == kSought) {
    const double dSmallestOutletPa = kVb.Multiply(dRootX, 100000.0);
    // The inlet X / p2 + p2 is smallest where p2 equals the root of X, and a lower outlet does not
    // reduce it. For X = 4 an outlet of 1 bar is raised to 2 bar, and the inlet becomes 4 / 2 + 2
    // = 4 bar plus the offset.
    if (main.IsDoubleLess(dPress2Pa, dSmallestOutletPa)) dPress2Pa = dSmallestOutletPa;
    dPress1Pa =
        kVb.Add(kVb.Add(kVb.Multiply(kVb.Divide(X, kVb.Divide(dPress2Pa, 100000.0)), 100000.0), dPress2Pa),
                dOffsetPa);
  }
  if (dPress2Pa == kSought) {
    const double dInletBar = kVb.Divide(dPress1Pa, 100000.0);
    const double Y = kVb.Subtract(kVb.Multiply(dInletBar, dInletBar), kVb.Multiply(4.0, X));
    if (Y < 0.0) RaiseUserError(722, kOutletText);
    // Of the two roots the larger is taken, the outlet with the smaller drop. A reduced inlet of 5
    // bar and X = 4 give Y = 9 and an outlet of (3 + 5) / 2 = 4 bar, which fits (5 - 4) * 4 = 4.
    dPress2Pa = kVb.Divide(kVb.Add(kVb.Multiply(kVb.Sqr(Y), 100000.0), dPress1Pa), 2.0);
  }
  if (dFlowKgs == kSought) {
    // The flow runs the formula of X backwards: 1e10 turns Pa² into bar², the division by density
    // and temperature leaves the power term, and the exponent 3/5 undoes the 5/3.
    const double dBase =
        kVb.Divide(kVb.Divide(kVb.Multiply(kVb.Subtract(dPress1Pa, dPress2Pa), dPress2Pa), 1e10),
                   kVb.Multiply(dDensityKgm3, dTempK));
    dFlowKgs = kVb.Divide(kVb.Multiply(kVb.Multiply(kVb.Power(dBase, 3.0 / 5.0), dK0), dDensityKgm3), 3600.0);
  }
}

}  // namespace KVNSensor2
