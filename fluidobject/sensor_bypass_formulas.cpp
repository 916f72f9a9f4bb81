// The conversion formulas of an instrument whose thermal sensor sits in a bypass of a restriction
// (types 1 to 6 and 8): a restriction model alone (1), or the sensor's second-order relation between
// heat capacity times sensor flow and signal, with the flow split between sensor and restriction by
// the maximum flows (2, 4, 5), by the restriction constants (3), or not at all (6, 8).
//
// Each formula evaluates its checks in order, a later failing check replacing the number of an
// earlier one; a value that cannot be read fails its check. A step that faults is reported through
// the formula's trace and the formula goes on, as the conversions always did.
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "fluidobject/conversion_error.h"
#include "fluidobject/flow_conversion.h"
#include "fluidobject/property_code.h"
#include "fluidobject/restriction.h"
#include "fluidobject/sensor.h"
#include "framework/text_procedure.h"

namespace Oxal3 {

namespace {

using namespace conversion_error;

constexpr const char* kModule = "FlowConversion";

// The records a formula needs before it does anything.
enum class Needs { kRestriction, kSensor, kEither };

// One formula's frame: its trace, its error number and the record values it reads from the
// conversion's sensor and restriction.
class Frame {
 public:
  Frame(const FlowConversion& conversion, KVNDebugDLL::Application* oDebug, const char* sFormula)
      : procedure_(oDebug, kModule, sFormula), conversion_(conversion) {}

  // A step that goes on after a fault; the fault is reported and the step's target stays as it was.
  bool Run(const std::function<void()>& step) const {
    const auto failure = automation::Attempt(step);
    if (failure) procedure_.Error(*failure);
    return !failure;
  }
  // Whether the records the formula needs are there; a fault in the test counts as their being there.
  bool HasRecords(Needs needs) const {
    bool bThere = true;
    (void)Run([&] {
      switch (needs) {
        case Needs::kRestriction:
          bThere = conversion_.OwnRestriction().oRestrictionData() != nullptr;
          break;
        case Needs::kSensor:
          bThere = conversion_.OwnSensor().oSensorData() != nullptr;
          break;
        case Needs::kEither:
          bThere = conversion_.OwnRestriction().oRestrictionData() != nullptr ||
                   conversion_.OwnSensor().oSensorData() != nullptr;
          break;
      }
    });
    return bThere;
  }
  // A record value, 0 when it cannot be read.
  double Sensor(const char* sKey) const {
    return Read([&] { return automation::CDbl(conversion_.OwnSensor().Item(sKey)); });
  }
  double Restriction(const char* sKey) const {
    return Read([&] { return automation::CDbl(conversion_.OwnRestriction().Item(sKey)); });
  }
  // Sets the number when the value cannot be read or fails the test.
  void Check(const std::function<double()>& read, bool (*fails)(double), std::int16_t iNumber) {
    double dValue = 0;
    if (!Run([&] { dValue = read(); }) || fails(dValue)) iError = iNumber;
  }
  void CheckSensor(const char* sKey, bool (*fails)(double), std::int16_t iNumber) {
    Check([&] { return automation::CDbl(conversion_.OwnSensor().Item(sKey)); }, fails, iNumber);
  }
  void CheckRestriction(const char* sKey, bool (*fails)(double), std::int16_t iNumber) {
    Check([&] { return automation::CDbl(conversion_.OwnRestriction().Item(sKey)); }, fails, iNumber);
  }
  // Reports a value that a division by zero or an overflow made, which the result keeps.
  void ReportIfNotFinite(double dValue) const {
    if (!std::isfinite(dValue)) {
      procedure_.Error(automation::RuntimeError(automation::error::kOverflow, kModule, "Overflow"));
    }
  }

  std::int16_t iError = kSuccess;

 private:
  double Read(const std::function<double()>& read) const {
    double dValue = 0;
    (void)Run([&] { dValue = read(); });
    return dValue;
  }

  framework::TextProcedure procedure_;
  const FlowConversion& conversion_;
};

bool NotPositive(double d) { return !(d > 0); }
bool Negative(double d) { return d < 0; }

// The heat capacity as the formula needs it: the gas getters' kcal/(kg K) in J/(kg K).
constexpr double kGasHeatCapacityJkgK = HeatCapacityJkgK(1.0, true);

// The to fluid's sensor flow that gives the same sensor term as the from fluid's x: the smaller
// root of St ct² x2² - ct x2 + σ = 0 with σ = cf x (1 - cf x Sf). T is the radicand.
struct SensorRelation {
  double T;
  double x2;
};

// The sensor terms S = dS2 + dS1 / λ of both fluids, from the sensor's record.
struct SensorTerms {
  double Sf;
  double St;

  SensorTerms(const Frame& frame, const FlowConversion::FormulaArguments& args) {
    const double dS1 = frame.Sensor("dS1");
    const double dS2 = frame.Sensor("dS2");
    Sf = dS2 + dS1 / args.dThermCondFrom;
    St = dS2 + dS1 / args.dThermCondTo;
  }

  SensorRelation Relate(double cf, double ct, double x) const {
    const double sigma = cf * x * (1 - cf * x * Sf);
    const double T = 1 - 4 * St * sigma;
    return {T, T >= 0 ? (1 - std::sqrt(T)) / (2 * St * ct) : 0.0};
  }
};

}  // namespace

std::int16_t FlowConversion::FormulaType1(const FormulaArguments& args, double& dNewFlow) {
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
void CheckSplit(Frame& frame, double q) {
  frame.Check([&] { return q; }, Negative, kNoPositiveFlow);
  frame.CheckRestriction("dMaxFlow", NotPositive, kRestrictionMaxFlow);
  frame.CheckSensor("dMaxFlow", NotPositive, kSensorMaxFlow);
}

void CheckSensorConstants(Frame& frame) {
  frame.CheckSensor("dS1", Negative, kSensorS1);
  frame.CheckSensor("dS2", Negative, kSensorS2);
}

// The sensor's share of the flow: the ratio of the maximum flows of sensor and restriction.
double SplitRatio(const Frame& frame) { return frame.Sensor("dMaxFlow") / frame.Restriction("dMaxFlow"); }

}  // namespace

std::int16_t FlowConversion::FormulaType4(const FormulaArguments& args, double& dNewFlow) {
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
