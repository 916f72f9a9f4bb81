// The conversion formulas of an instrument whose thermal sensor sits in a bypass of a restriction
// (types 1 to 6 and 8): a restriction model alone (1), or the sensor's second-order relation between
// heat capacity times sensor flow and signal, with the flow split between sensor and restriction by
// the maximum flows (2, 4, 5), by the restriction constants (3), or not at all (6, 8).
#include <cmath>

#include "fluidobject/formula_frame.h"

namespace Oxal3 {

std::int16_t FlowConversion::FormulaType1(const FormulaArguments& args, double& dNewFlow) {
  using namespace formulas;
  using namespace conversion_error;
  Frame frame(*this, Debug().get(), "FormulaType1");
  if (!frame.HasRecords(Needs::kRestriction)) return kSuccess;
  const double q = args.dMassFlow;
  const double rv = args.dRestrValue;
  dNewFlow = -1;
  frame.Check([&] { return rv; }, NotPositive, kRestrictionValue);
  frame.Check([&] { return q; }, Negative, kNoPositiveFlow);
  frame.CheckRestriction("dR2", NotPositive, kRestrictionR2);
  if (frame.iError != kSuccess) return frame.iError;
  const double k = 8.57 / rv;
  const double t = q * (1 + q * k / args.dViscoFrom);
  const double u = t * args.dHeatCapFrom / args.dHeatCapTo;
  const double v = 1 + 4 * u * k / args.dViscoTo;
  if (v < 0) return kRoot;
  dNewFlow = (std::sqrt(v) - 1) / (2 * k / args.dViscoTo);
  frame.ReportIfNotFinite(dNewFlow);
  return frame.iError;
}

std::int16_t FlowConversion::FormulaType2(const FormulaArguments& args, double& dNewFlow) {
  using namespace formulas;
  using namespace conversion_error;
  Frame frame(*this, Debug().get(), "FormulaType2");
  if (!frame.HasRecords(Needs::kSensor)) return kSuccess;
  const double cf = args.dHeatCapFrom * kGasHeatCapacityJkgK;
  const double ct = args.dHeatCapTo * kGasHeatCapacityJkgK;
  const double q = args.dMassFlow;
  dNewFlow = -1;
  frame.CheckSensor("dMaxFlow", NotPositive, kSensorMaxFlow);
  frame.Check([&] { return q; }, Negative, kNoPositiveFlow);
  frame.Check([&] { return dNormFlow_; }, NotPositive, kNormFlow);
  if (frame.iError != kSuccess) return frame.iError;
  const SensorTerms terms(frame, args);
  const double R = frame.Sensor("dMaxFlow") / dNormFlow_;
  const double w = q / (R + 1);
  const auto relation = terms.Relate(cf, ct, R * w);
  // Here the radicand must be strictly positive.
  if (relation.T <= 0) return kRoot;
  dNewFlow = (R + 1) * (relation.x2 / R);
  frame.ReportIfNotFinite(dNewFlow);
  return frame.iError;
}

std::int16_t FlowConversion::FormulaType3(const FormulaArguments& args, double& dNewFlow) {
  using namespace formulas;
  using namespace conversion_error;
  Frame frame(*this, Debug().get(), "FormulaType3");
  if (!frame.HasRecords(Needs::kEither)) return kSuccess;
  const double cf = args.dHeatCapFrom * kGasHeatCapacityJkgK;
  const double ct = args.dHeatCapTo * kGasHeatCapacityJkgK;
  const double q = args.dMassFlow;
  const double rv = args.dRestrValue;
  dNewFlow = -1;
  frame.Check([&] { return rv; }, NotPositive, kRestrictionValue);
  frame.Check([&] { return q; }, Negative, kNoPositiveFlow);
  frame.CheckRestriction("dR2", NotPositive, kRestrictionR2);
  if (frame.iError != kSuccess) return frame.iError;
  const SensorTerms terms(frame, args);
  const double K2 = frame.Restriction("dR2") / rv;
  const double K1 = frame.Restriction("dR1") / rv;
  const double w = q / (K1 + 1);
  const auto relation = terms.Relate(cf, ct, K1 * w * (1 + w * K2 / args.dViscoFrom));
  if (relation.T < 0) return kRoot;
  const double Z = 1 + 4 * (relation.x2 / K1) * (K2 / args.dViscoTo);
  if (Z < 0) return kRoot;
  const double w2 = (std::sqrt(Z) - 1) / (2 * K2 / args.dViscoTo);
  dNewFlow = (K1 + 1) * w2;
  frame.ReportIfNotFinite(dNewFlow);
  return frame.iError;
}

namespace {

// The checks formulas 4 and 5 begin with, and those they end with.
void CheckSplit(formulas::Frame& frame, double q) {
  using formulas::Negative;
  using formulas::NotPositive;
  using namespace conversion_error;
  frame.Check([&] { return q; }, Negative, kNoPositiveFlow);
  frame.CheckRestriction("dMaxFlow", NotPositive, kRestrictionMaxFlow);
  frame.CheckSensor("dMaxFlow", NotPositive, kSensorMaxFlow);
}

void CheckSensorConstants(formulas::Frame& frame) {
  using formulas::Negative;
  using namespace conversion_error;
  frame.CheckSensor("dS1", Negative, kSensorS1);
  frame.CheckSensor("dS2", Negative, kSensorS2);
}

// The sensor's share of the flow: the ratio of the maximum flows of sensor and restriction.
double SplitRatio(const formulas::Frame& frame) {
  return frame.Sensor("dMaxFlow") / frame.Restriction("dMaxFlow");
}

}  // namespace

std::int16_t FlowConversion::FormulaType4(const FormulaArguments& args, double& dNewFlow) {
  using namespace formulas;
  using namespace conversion_error;
  Frame frame(*this, Debug().get(), "FormulaType4");
  if (!frame.HasRecords(Needs::kEither)) return kSuccess;
  const double cf = args.dHeatCapFrom * kGasHeatCapacityJkgK;
  const double ct = args.dHeatCapTo * kGasHeatCapacityJkgK;
  const double q = args.dMassFlow;
  dNewFlow = -1;
  CheckSplit(frame, q);
  frame.CheckRestriction("dR2", NotPositive, kRestrictionR2);
  CheckSensorConstants(frame);
  if (frame.iError != kSuccess) return frame.iError;
  const SensorTerms terms(frame, args);
  const double dR2 = frame.Restriction("dR2");
  const double dR3 = frame.Restriction("dR3");
  const double R = SplitRatio(frame);
  const double w = q / (R + 1);
  // The forward step takes dR3, the backward step dR2.
  const auto relation = terms.Relate(cf, ct, R * w * (1 + w * dR3 / args.dViscoFrom));
  if (relation.T < 0) return kRoot;
  const double Z = 1 + (dR2 / args.dViscoTo) * (4 * relation.x2 / R);
  if (Z < 0) return kRoot;
  const double w2 = (std::sqrt(Z) - 1) / (2 * dR2 / args.dViscoTo);
  dNewFlow = (R + 1) * w2;
  frame.ReportIfNotFinite(dNewFlow);
  return frame.iError;
}

std::int16_t FlowConversion::FormulaType5(const FormulaArguments& args, double& dNewFlow) {
  using namespace formulas;
  using namespace conversion_error;
  Frame frame(*this, Debug().get(), "FormulaType5");
  if (!frame.HasRecords(Needs::kEither)) return kSuccess;
  const double cf = args.dHeatCapFrom * kGasHeatCapacityJkgK;
  const double ct = args.dHeatCapTo * kGasHeatCapacityJkgK;
  const double q = args.dMassFlow;
  dNewFlow = -1;
  CheckSplit(frame, q);
  frame.CheckRestriction("dR4", NotPositive, kRestrictionR4);
  frame.CheckRestriction("dR1", NotPositive, kRestrictionR1);
  frame.CheckRestriction("dR2", NotPositive, kRestrictionR2);
  CheckSensorConstants(frame);
  if (frame.iError != kSuccess) return frame.iError;
  const SensorTerms terms(frame, args);
  const double dR1 = frame.Restriction("dR1");
  const double dR2 = frame.Restriction("dR2");
  const double dR4 = frame.Restriction("dR4");
  const double R = SplitRatio(frame);
  double pi = 0;
  GetPi(pi);
  // The transition flows of the two fluids, above which the restriction takes a quadratic term.
  const double Qf = 19 * dR4 * pi * args.dViscoFrom / dR1;
  const double Qt = 19 * dR4 * pi * args.dViscoTo / dR1;
  const double K = dR1 * dR2;
  const double w = q / (R + 1);
  const double x = q > Qf ? R * (w + (K / args.dViscoFrom) * (w * w - Qf * Qf)) : R * w;
  const auto relation = terms.Relate(cf, ct, x);
  if (relation.T < 0) return kRoot;
  double n = (R + 1) * (relation.x2 / R);
  if (n > Qt) {
    const double Z = 1 + (4 * K / args.dViscoTo) * (relation.x2 / R + (K / args.dViscoTo) * Qt * Qt);
    // The radicand has no check: a root that cannot be taken leaves the restriction's flow at 0.
    double w2 = 0;
    (void)frame.Run([&] {
      if (Z < 0) throw automation::RuntimeError(automation::error::kInvalidProcedureCall, kModule);
      w2 = (std::sqrt(Z) - 1) / (2 * K / args.dViscoTo);
    });
    n = (R + 1) * w2;
  }
  dNewFlow = n;
  frame.ReportIfNotFinite(dNewFlow);
  return frame.iError;
}

std::int16_t FlowConversion::FormulaType6(const FormulaArguments& args, double& dNewFlow) {
  using namespace formulas;
  using namespace conversion_error;
  Frame frame(*this, Debug().get(), "FormulaType6");
  if (!frame.HasRecords(Needs::kSensor)) return kSuccess;
  // Liquid heat capacities, kJ/(kg K), in J/(kg K).
  const double cf = HeatCapacityJkgK(args.dHeatCapFrom, false);
  const double ct = HeatCapacityJkgK(args.dHeatCapTo, false);
  const double q = args.dMassFlow;
  const double dS1 = frame.Sensor("dS1");
  const double dS2 = frame.Sensor("dS2");
  const double At = ct * dS2 + (ct / args.dThermCondTo) * dS1;
  const double Af = cf * dS2 + (cf / args.dThermCondFrom) * dS1;
  const double D = ct * ct + 4 * ct * At * cf * q * (1 + q * Af);
  if (D < 0) {
    dNewFlow = -1;
    return kRoot;
  }
  // The positive root of At ct n² + ct n - cf q (1 + q Af) = 0.
  dNewFlow = (std::sqrt(D) - ct) / (2 * ct * At);
  frame.ReportIfNotFinite(dNewFlow);
  return dNewFlow < 0 ? kFluidData : frame.iError;
}

std::int16_t FlowConversion::FormulaType8(const FormulaArguments& args, double& dNewFlow) {
  using namespace formulas;
  using namespace conversion_error;
  Frame frame(*this, Debug().get(), "FormulaType8");
  if (!frame.HasRecords(Needs::kSensor)) return kSuccess;
  const double cf = args.dHeatCapFrom * kGasHeatCapacityJkgK;
  const double ct = args.dHeatCapTo * kGasHeatCapacityJkgK;
  const double q = args.dMassFlow;
  dNewFlow = -1;
  // This formula goes on after a failed check.
  frame.Check([&] { return q; }, Negative, kNoPositiveFlow);
  CheckSensorConstants(frame);
  const auto relation = SensorTerms(frame, args).Relate(cf, ct, q);
  if (relation.T < 0) return kRoot;
  dNewFlow = relation.x2;
  frame.ReportIfNotFinite(dNewFlow);
  return frame.iError;
}

}  // namespace Oxal3
