// The valve's formulas, chosen by the valve assembly's codes: lFormulaKv says how the Kv follows
// (1 from the orifice, 2 from the pressure difference, 3 the largest Kv) and lFormulaFlow which
// equation links Kv, pressures and flow (1 and 5 gas, 3 gas always critical, 2 and 6 liquid,
// any other none: the result stays -1).
#include <cmath>
#include <string>

#include "valve/common/equations.h"
#include "valve/common/tagged_text.h"
#include "valve/controlvalve/component.h"
#include "valve/controlvalve/library.h"
#include "valve/controlvalve/not_given.h"

namespace KVNControlValve {

namespace {

// These codes are compared with lFormulaKv; a record with another code gets no Kv from
// CalcKvBasedOnOrifice and an error text from CalcOrifice.
constexpr std::int32_t kKvFromOrifice = 1;
constexpr std::int32_t kKvFromPressureDifference = 2;
constexpr std::int32_t kKvOfTheValve = 3;
// Kept apart from kNotGiven (-1): it says that formula 3 has no orifice to calculate, not that one
// is missing.
constexpr double kNoOrifice = -2;
// An orifice this close above the smallest still lets the valve close.
constexpr double kClosingMarginM = 1e-11;
constexpr double kUnrestrictedFlowKgs = 1e99;
// Above this viscosity the liquid flow falls with the square root of the viscosity.
constexpr double kViscosityCorrectionPas = 0.01;

enum class Equation { kNone, kGas, kCriticalGas, kLiquid };

// Codes 5 and 6 share the equations of 1 and 2; what sets them apart is the unlimited flow range
// that CalcFlowBasedOnKv gives them.
Equation EquationOf(std::int32_t lFormulaFlow) {
  switch (lFormulaFlow) {
    case 1:
    case 5:
      return Equation::kGas;
    case 3:
      return Equation::kCriticalGas;
    case 2:
    case 6:
      return Equation::kLiquid;
    default:
      return Equation::kNone;
  }
}

// The valve assemblies whose first revision regulates from a fifteenth of the flow to 10 % over it.
bool HasWideRange(std::int32_t lCompCode, std::int32_t lCompHistIndex) {
  // Both parts must hold: code 6 with history index 1 gets the ordinary range, a tenth of the flow
  // up to the flow itself.
  return lCompHistIndex == 0 && (lCompCode == 6 || lCompCode == 7 || lCompCode == 20 || lCompCode == 21);
}

// Built on the first call and kept, so the returned reference stays valid for the three
// calculations that use the text.
const std::string& NoDifferenceText() {
  static const std::string sText = "Valve delta pressure (inlet-outlet) is equal or less than " +
                                   valve::ValueWithUnit(0, valve::kUnitPressureDifference);
  return sText;
}

}  // namespace

double Component::ViscosityFlowFactor() const {
  return dViscosityPas_ > kViscosityCorrectionPas ? std::sqrt(kViscosityCorrectionPas / dViscosityPas_) : 1.0;
}

// Sets the Kv both in dKv and in the member dKv_. CheckKvMinMax is not handed the Kv, so dKv_ has
// to be set before it is called. An unknown formula, or formula 2 without both pressures, leaves
// dKv at -1.
std::string Component::CalcKvBasedOnOrifice(double dPress1Pa, double dPress2Pa, double dOrificeMtr,
                                            double& dKv, bool bLimitToKvMax, std::string& sWarning,
                                            std::string& sIgnorableWarning) {
  return Procedure("Component", "CalcKvBasedOnOrifice", [&](std::string&) {
    dKv = -1;
    const std::int32_t lFormulaKv = RecordLong("lFormulaKv");
    const double dKvMax = RecordDouble("dKvMax");
    const bool bBothGiven = dPress1Pa != kNotGiven && dPress2Pa != kNotGiven;
    const double dDifferencePa = bBothGiven ? Compare().DoubleDifference(dPress1Pa, dPress2Pa) : kNotGiven;
    switch (lFormulaKv) {
      case kKvFromOrifice:
        dKv = valve::OrificeKv(dOrificeMtr);
        // CalculateFlow asks for this cap, so its flow is never worked out with more than dKvMax;
        // CalculateKvUsingOrifice does not, and reports the Kv the orifice itself gives.
        if (bLimitToKvMax && Compare().IsDoubleGreater(dKv, dKvMax)) dKv = dKvMax;
        dKv_ = dKv;
        CheckKvMinMax(RecordDouble("dKvMin"), dKvMax, sWarning, sIgnorableWarning);
        break;
      case kKvFromPressureDifference: {
        if (dDifferencePa == kNotGiven) {
          StoreWarning(1, sWarning, sIgnorableWarning,
                       "Cannot calculate Kv (valve pressure difference is missing)");
          break;
        }
        const double dKvMin = RecordDouble("dKvMin");
        if (dDifferencePa <= dDeltaPMinPa_) {
          dKv_ = dKvMin;
        } else {
          const double dDeltaPMin2 = RecordDouble("dDeltaPMin2");
          // Between the two limits the Kv rises linearly: with limits of 10000 and 30000 Pa and a
          // Kv from 2 to 6, a difference of 20000 Pa gives 2 + 10000 * 4 / 20000 = 4. The divisor
          // cannot be zero here, since the difference lies above the lower limit and not above the
          // upper one.
          dKv_ = dDifferencePa > dDeltaPMin2
                     ? dKvMax
                     : dKvMin + kMath.Divide((dDifferencePa - dDeltaPMinPa_) * (dKvMax - dKvMin),
                                             dDeltaPMin2 - dDeltaPMinPa_);
        }
        dKv = dKv_;
        CheckKvMinMax(dKvMin, dKvMax, sWarning, sIgnorableWarning);
        break;
      }
      case kKvOfTheValve:
        dKv_ = dKvMax;
        dKv = dKvMax;
        break;
      default:
        break;
    }
  });
}

// Works out the flow for a Kv and then the range the valve can regulate, kept in dMinFlowKgs_ and
// dMaxFlowKgs_ and handed to CheckFlow. The density and viscosity come from members, so they must
// already belong to these pressures when this is called.
std::string Component::CalcFlowBasedOnKv(double dTempK, double dPress1Pa, double dPress2Pa, double dKv,
                                         double dOrificeMtr, double& dFlowKgs, std::string& sWarning,
                                         std::string& sIgnorableWarning) {
  return Procedure("CompCV", "CalcFlowBasedOnKv", [&](std::string& sText) {
    dFlowKgs = -1;
    const double dDifferencePa = Compare().DoubleDifference(dPress1Pa, dPress2Pa);
    const std::int32_t lFormulaFlow = RecordLong("lFormulaFlow");
    bool bNoDifference = false;
    switch (EquationOf(lFormulaFlow)) {
      case Equation::kGas:
        // A difference of zero or less is refused only when IsCritical does not hold; the critical
        // equation further down reads the inlet pressure alone and needs no such test.
        if (!valve::IsCritical(dPress1Pa, dDifferencePa) && dDifferencePa <= 0) {
          bNoDifference = true;
        } else {
          dFlowKgs = valve::GasFlow(valve::GasFactor(dTempK, dKv, dNormalDensityKgm3_), dPress1Pa, dPress2Pa,
                                    dDifferencePa);
        }
        break;
      case Equation::kCriticalGas:
        dFlowKgs = valve::CriticalGasFlow(valve::GasFactor(dTempK, dKv, dNormalDensityKgm3_), dPress1Pa);
        break;
      case Equation::kLiquid:
        if (dDifferencePa <= 0) {
          bNoDifference = true;
        } else {
          dFlowKgs = valve::LiquidFlow(dDifferencePa, dKv, dDensityKgm3_) * ViscosityFlowFactor();
        }
        break;
      case Equation::kNone:
        break;
    }
    if (bNoDifference) StoreWarning(1, sWarning, sIgnorableWarning, NoDifferenceText());
    // A standing warning, even one from before the call, leaves the flow range as it was and skips
    // CheckFlow.
    if (!sWarning.empty()) return;
    if (lFormulaFlow == 5 || lFormulaFlow == 6) {
      dMinFlowKgs_ = 0;
      dMaxFlowKgs_ = kUnrestrictedFlowKgs;
    } else {
      const bool bWide = HasWideRange(RecordLong("lCompCode"), RecordLong("lCompHistIndex"));
      // A flow of 3 kg/s gives a range of 0.2 to 3.3 kg/s for the wide assemblies and 0.3 to 3
      // kg/s for the others.
      dMaxFlowKgs_ = (bWide ? 1.1 : 1.0) * dFlowKgs;
      dMinFlowKgs_ = (bWide ? 1.0 / 15 : 0.1) * dFlowKgs;
      // A valve at its smallest orifice or Kv closes down to no flow.
      if (RecordLong("lFormulaKv") == kKvFromOrifice && dOrificeMtr != kNoOrifice) {
        // A given orifice decides alone whether the range starts at zero; the Kv is compared with
        // dKvMin only when the orifice is -1.
        if (dOrificeMtr != kNotGiven) {
          if (dOrificeMtr - kClosingMarginM <= RecordDouble("dD1Min")) dMinFlowKgs_ = 0;
        } else if (Compare().IsDoubleLess(dKv, RecordDouble("dKvMin"))) {
          dMinFlowKgs_ = 0;
        }
      }
    }
    sText = CheckFlow(dFlowKgs, dMinFlowKgs_, dMaxFlowKgs_, sWarning, sIgnorableWarning);
  });
}

// The inverse of CalcFlowBasedOnKv, with the same choice of equation and the same refusal of a
// missing difference. It does not compare the Kv with the valve's limits, and dKv stays -1 when no
// equation applies.
std::string Component::CalcKvBasedOnFlow(double dTempK, double dPress1Pa, double dPress2Pa, double dFlowKgs,
                                         double& dKv, std::string& sWarning, std::string& sIgnorableWarning) {
  return Procedure("CompCV", "CalcKvBasedOnFlow", [&](std::string&) {
    dKv = -1;
    const double dDifferencePa = Compare().DoubleDifference(dPress1Pa, dPress2Pa);
    bool bNoDifference = false;
    switch (EquationOf(RecordLong("lFormulaFlow"))) {
      case Equation::kGas:
        if (!valve::IsCritical(dPress1Pa, dDifferencePa) && dDifferencePa <= 0) {
          bNoDifference = true;
        } else {
          dKv =
              valve::GasKv(kMath, dTempK, dPress1Pa, dPress2Pa, dDifferencePa, dFlowKgs, dNormalDensityKgm3_);
        }
        break;
      case Equation::kCriticalGas:
        dKv = valve::CriticalGasKv(kMath, dTempK, dPress1Pa, dFlowKgs, dNormalDensityKgm3_);
        break;
      case Equation::kLiquid:
        if (dDifferencePa <= 0) {
          bNoDifference = true;
        } else {
          dKv = valve::LiquidKv(kMath, dDifferencePa, dFlowKgs, dDensityKgm3_) / ViscosityFlowFactor();
        }
        break;
      case Equation::kNone:
        break;
    }
    // An earlier warning is kept as it is, without this one being stored as well.
    if (bNoDifference && sWarning.empty()) StoreWarning(1, sWarning, sIgnorableWarning, NoDifferenceText());
  });
}

// Turns a needed Kv into the calculated diameter, the advised one and the Kv that goes with the
// advice. A warning ends the method before dAdvisedKv is set, so the caller must test for warnings
// before using it.
std::string Component::CalcOrifice(double dKv, double& dOrificeMtr, double& dAdvised, double& dAdvisedKv,
                                   std::string& sWarning, std::string& sIgnorableWarning) {
  return Procedure("CompCV", "CalcOrifice", [&](std::string& sText) {
    const std::int32_t lFormulaKv = RecordLong("lFormulaKv");
    switch (lFormulaKv) {
      case kKvFromOrifice:
        // Sqr is the checked square root, not the square: four times the Kv needs twice the
        // diameter, and a negative Kv raises a run-time error.
        dOrificeMtr = valve::kOrificeKvDiameterM * kMath.Sqr(dKv);
        break;
      case kKvFromPressureDifference:
        // The pressure difference sets the Kv here, so the smallest orifice is enough to ask
        // advice for.
        dOrificeMtr = RecordDouble("dD1Min");
        break;
      case kKvOfTheValve:
        dOrificeMtr = kNoOrifice;
        break;
      default:
        dOrificeMtr = kNotGiven;
        dAdvised = kNotGiven;
        sText = "Unknown Kv formula";
        return;
    }
    if (lFormulaKv == kKvOfTheValve) {
      dAdvised = kNoOrifice;
    } else {
      // A failed advice is stored as a warning and not put in sText, so it is not returned as an
      // error of the calculation.
      const std::string sAdvice = oValveAssyApp_->GetAdvisedOrifice(dOrificeMtr, oValveAssy_, dAdvised);
      if (!sAdvice.empty()) {
        StoreWarning(2, sWarning, sIgnorableWarning, "Could not advise orifice diameter: " + sAdvice);
      }
    }
    if (!sWarning.empty()) return;
    // The Kv the advised orifice gives the valve: its own by formula 1, the needed Kv within the
    // valve's range by formula 2 (the orifice does not set it), the valve's largest by formula 3.
    const double dKvMax = RecordDouble("dKvMax");
    if (lFormulaKv == kKvFromOrifice) {
      // Without an advised orifice there is no Kv of it (-1), rather than the Kv of a diameter of -1 m.
      dAdvisedKv = dAdvised > 0 ? valve::OrificeKv(dAdvised) : kNotGiven;
    } else if (lFormulaKv == kKvFromPressureDifference) {
      const double dKvMin = RecordDouble("dKvMin");
      // With a range of 2 to 6, a needed Kv of 1 becomes 2, one of 7 becomes 6 and one of 4 stays.
      dAdvisedKv = dKv < dKvMin ? dKvMin : (dKv > dKvMax ? dKvMax : dKv);
    } else {
      dAdvisedKv = dKvMax;
    }
  });
}

// Solves the flow equation once for the inlet pressure, with the fluid properties as they stand in
// the members. CalculatePress1 repeats it because those properties may depend on the pressure
// being sought. dPress1Pa keeps the caller's value when the Kv is refused or no equation applies.
std::string Component::CalcPress1(double dTempK, double dPress2Pa, double dKv, double dFlowKgs,
                                  double& dPress1Pa, std::string& sWarning, std::string& sIgnorableWarning) {
  return Procedure("CompCV", "CalcPress1", [&](std::string&) {
    if (dKv <= 0) {
      StoreWarning(1, sWarning, sIgnorableWarning, "Kv cannot be zero or less.");
      return;
    }
    switch (EquationOf(RecordLong("lFormulaFlow"))) {
      case Equation::kGas:
        // A negative result means that neither the critical nor the other case could be settled
        // on, so it is no pressure to go on with.
        dPress1Pa = valve::GasInletPressure(kMath, dFlowKgs,
                                            valve::GasFactor(dTempK, dKv, dNormalDensityKgm3_), dPress2Pa);
        if (dPress1Pa < 0)
          StoreWarning(1, sWarning, sIgnorableWarning, "Cannot decide under or over critical");
        break;
      case Equation::kLiquid:
        dPress1Pa = dPress2Pa + valve::LiquidPressureDifference(kMath, dFlowKgs, dKv, dDensityKgm3_,
                                                                ViscosityFlowFactor());
        break;
      case Equation::kCriticalGas:
        dPress1Pa = valve::CriticalGasInletPressure(kMath, dFlowKgs,
                                                    valve::GasFactor(dTempK, dKv, dNormalDensityKgm3_));
        break;
      case Equation::kNone:
        return;
    }
    // An inlet pressure equal to the outlet passes here, while CalcFlowBasedOnKv refuses a zero
    // difference for a liquid.
    if (sWarning.empty() && dPress1Pa - dPress2Pa < 0)
      StoreWarning(1, sWarning, sIgnorableWarning, NoDifferenceText());
  });
}

}  // namespace KVNControlValve
