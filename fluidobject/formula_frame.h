#pragma once
// What the conversion formulas of a flow conversion share: the frame of one formula (its trace, its
// error number, its checks in order with a later failing check replacing the number of an earlier
// one, and the record values it reads from the conversion's sensor and restriction; a value that
// cannot be read fails its check, and a step that faults is reported through the formula's trace
// while the formula goes on), and the thermal sensor's relation between two fluids.

#include <cmath>
#include <functional>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "fluidobject/conversion_error.h"
#include "fluidobject/flow_conversion.h"
#include "fluidobject/property_code.h"
#include "fluidobject/restriction.h"
#include "fluidobject/sensor.h"
#include "framework/text_procedure.h"

namespace Oxal3::formulas {

inline constexpr const char* kModule = "FlowConversion";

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

  std::int16_t iError = conversion_error::kSuccess;

 private:
  double Read(const std::function<double()>& read) const {
    double dValue = 0;
    (void)Run([&] { dValue = read(); });
    return dValue;
  }

  framework::TextProcedure procedure_;
  const FlowConversion& conversion_;
};

inline bool NotPositive(double d) { return !(d > 0); }
inline bool Negative(double d) { return d < 0; }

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

}  // namespace Oxal3::formulas
