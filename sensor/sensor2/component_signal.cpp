// The thermal sensor's signal curve, its inverse and the maximum flow for a linearity criterion. In
// x = cp Q the curve is a parabola S = S0 x (1 - (S1 / lambda + S2) x) / 1000 that rises from 0 to
// its top and falls beyond it; the inverse gives the flow on the rising side.
#include "automation/conversions.h"
#include "framework/raising_procedure.h"
#include "sensor/sensor2/component.h"
#include "sensor/sensor2/known_property.h"
#include "sensor/sensor2/numbers.h"

namespace KVNSensor2 {

namespace {

// The curve's signal unit against the signal of its constants.
constexpr double kSignalScale = 1000.0;

// What the curve takes of the medium and of the record, read afresh at each evaluation.
struct Curve {
  double cp, lambda, S0, S1, S2;
};

Curve CurveOf(KVNDebugDLL::Application& oDebug, const SensorRecord& record, const clsMedium& oMedium) {
  const auto constant = [&](const char* sKey) { return automation::CDbl(ItemValue(record, sKey)); };
  return {KnownProperty(oDebug, oMedium, MediumProperty::kHeatCapacity),
          KnownProperty(oDebug, oMedium, MediumProperty::kThermalConductivity), constant("dS0"),
          constant("dS1"), constant("dS2")};
}

}  // namespace

double Component::GetSignal(const clsMedium& oMedium, double dFlowKgs) const {
  return framework::RaisingProcedure(oDebug_.get(), Source("GetSignal"), [&] {
    const auto [cp, lambda, S0, S1, S2] = CurveOf(Debug(), *this, oMedium);
    const double dLinear = kVb.Multiply(kVb.Multiply(S0, cp), dFlowKgs);
    const double dBracket =
        kVb.Subtract(kVb.Subtract(1.0, kVb.Multiply(kVb.Multiply(kVb.Divide(S1, lambda), cp), dFlowKgs)),
                     kVb.Multiply(kVb.Multiply(S2, cp), dFlowKgs));
    return kVb.Divide(kVb.Multiply(dLinear, dBracket), kSignalScale);
  });
}

double Component::CalculateSensorFlowKgs(const clsMedium& oMedium, double dSignal) const {
  return framework::RaisingProcedure(oDebug_.get(), Source("CalculateSensorFlowKgs"), [&] {
    const auto [cp, lambda, S0, S1, S2] = CurveOf(Debug(), *this, oMedium);
    const double s = kVb.Multiply(dSignal, kSignalScale);
    const double a = kVb.Multiply(S0, lambda);
    const double k = kVb.Add(S1, kVb.Multiply(S2, lambda));
    const double D = kVb.Multiply(a, kVb.Subtract(a, kVb.Multiply(kVb.Multiply(4.0, s), k)));
    if (D < 0.0) RaiseUserError(707, "GetFlow: Sensor signal to high.");
    return kVb.Divide(kVb.Subtract(a, kVb.Sqr(D)), kVb.Multiply(kVb.Multiply(kVb.Multiply(2.0, cp), S0), k));
  });
}

double Component::CalcMaxFlowSensorKgs(const clsMedium& oMedium, double dLinCrit) const {
  return framework::RaisingProcedure(oDebug_.get(), Source("CalcMaxFlowSensorKgs"), [&] {
    const double cp = KnownProperty(Debug(), oMedium, MediumProperty::kHeatCapacity);
    const double lambda = KnownProperty(Debug(), oMedium, MediumProperty::kThermalConductivity);
    const double K = kVb.Multiply(cp, kVb.Add(kVb.Divide(RecordDouble("dS1"), lambda), RecordDouble("dS2")));
    return kVb.Divide(dLinCrit, K);
  });
}

}  // namespace KVNSensor2
