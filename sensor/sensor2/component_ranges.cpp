// The flow range of sensor and restriction together for one fluid, by the sensor's range method:
// the sensor's range from its curve, its record or nothing, and the restriction's (a laminar-flow
// element beside the sensor) from the sensor's range or the pair's technical range. A primary fluid
// bounds the range so that the fluid's maximum signal stays within the primary's.
#include <cmath>
#include <string>

#include "automation/conversions.h"
#include "framework/raising_procedure.h"
#include "sensor/sensor2/common_numbers.h"
#include "sensor/sensor2/component.h"
#include "sensor/sensor2/known_property.h"
#include "sensor/sensor2/numbers.h"

namespace KVNSensor2 {

namespace {

// The values of "lFormulaSensorMinMax".
enum SensorRangeMethod : std::int32_t {
  // Both limits come from the signal curve, the maximum by the criterion "dMaxLinCrit".
  kSensorCurve = 1,
  // As the curve method, but the criterion depends on how far the fluid's correction factor lies
  // from 1.
  kCurveWithHeavyGasCriterion = 2,
  kStoredRange = 3,
  kUnlimited = 4,
  // The sensor's own range is zero and the technical limits stand for the pair as a whole.
  kTechnicalRange = 5,
};

constexpr double kUnlimitedKgs = 1e99;
// Reported by the methods that use no curve. Two such values compare equal, so the limiting by a
// primary fluid does not start for them.
constexpr double kNoSignal = -1.0;
// Only a limit above zero replaces the maximum from the criterion.
constexpr double kNoSignalLimit = 0.0;
// Passed in as the criterion, zero asks GetSensorRange to choose one and hand it back. Another
// value is used as given.
constexpr double kMethodCriterion = 0.0;
constexpr const char* kMassFlowUnit = "kg/s";
// A stored range in mln/min of the fluid at normal conditions.
constexpr const char* kNormalVolumeUnit = "mln/min";
// One m3 is 1000000 ml and a minute has 60 s, hence 60000000 ml/min for 1 m3/s.
constexpr double kMlnMinPerM3s = 60000000.0;
// The restrictions that carry no flow of their own beside the sensor.
constexpr std::int32_t kSensorOnlyLow = 66;
// "dMinSignal" is in thousandths of the curve's signal.
constexpr double kThousandths = 1000.0;

bool UsesCurve(std::int32_t lMethod) {
  return lMethod == kSensorCurve || lMethod == kCurveWithHeavyGasCriterion;
}

}  // namespace

// The fluid's range is computed first and stands if there is no primary fluid. With one, up to
// three further steps follow: the primary's range, a repeat of one of the two under the smaller
// criterion, and a repeat of the fluid's range if its top signal still exceeds the primary's. For
// the methods without a curve both criteria stay 0 and both signals -1, so the primary does not
// change the result. The phase and info strings are copies, so the caller's stay as they were.
void Component::CalculateRange(double dRestrictionElements, const std::shared_ptr<SensorFluid>& oFluid,
                               double dTempK, double dPressPa, std::string sPhase, std::string sCalcInfo,
                               const std::shared_ptr<SensorFluid>& oStandardFluid, double& dMinRange,
                               double& dMaxRange, const std::shared_ptr<SensorFluid>& oFluidPrimary,
                               double dTempKPrimary, double dPressPaPrimary, std::string sPhasePrimary,
                               std::string sCalcInfoPrimary) {
  framework::RaisingProcedure(oDebug_.get(), Source("CalculateRange"), [&] {
    dHeavyGasCorrection_ = kNoHeavyGasCorrection;
    std::string sCalcInfoStd = "QQQQQQQ";
    std::string sCalcInfoStandard = "QQQQQQQQ";
    // Three states are needed: the fluid at its own conditions for the range, the same fluid at
    // standard conditions for the heavy-gas comparison, and the standard fluid as the reference of
    // both the comparison and the technical limits.
    const auto oMedium = NewMedium(oFluid, dTempK, dPressPa, sPhase, sCalcInfo);
    const auto oMediumStd = NewMedium(oFluid, kStandardTempK, kStandardPressPa, sPhase, sCalcInfoStd);
    const auto oStandardMedium =
        NewMedium(oStandardFluid, kStandardTempK, kStandardPressPa, sPhase, sCalcInfoStandard);
    double dMinSignal = kNoSignal;
    double dMaxSignal = kNoSignal;
    double dLinCrit = kMethodCriterion;
    CalculateRangeForSpecifiedMedium(dRestrictionElements, *oMedium, *oStandardMedium, *oMediumStd, dMinRange,
                                     dMaxRange, dMinSignal, dMaxSignal, dLinCrit, kNoSignalLimit);
    if (!oFluidPrimary) return;

    const auto oPrimary =
        NewMedium(oFluidPrimary, dTempKPrimary, dPressPaPrimary, sPhasePrimary, sCalcInfoPrimary);
    const auto oPrimaryStd =
        NewMedium(oFluidPrimary, kStandardTempK, kStandardPressPa, sPhasePrimary, sCalcInfoPrimary);
    double dPrimaryMin = 0.0;
    double dPrimaryMax = 0.0;
    double dPrimaryMinSignal = kNoSignal;
    double dPrimaryMaxSignal = kNoSignal;
    double dPrimaryLinCrit = kMethodCriterion;
    const auto primaryRange = [&] {
      CalculateRangeForSpecifiedMedium(dRestrictionElements, *oPrimary, *oStandardMedium, *oPrimaryStd,
                                       dPrimaryMin, dPrimaryMax, dPrimaryMinSignal, dPrimaryMaxSignal,
                                       dPrimaryLinCrit, kNoSignalLimit);
    };
    primaryRange();
    // Both ranges under the stricter criterion.
    if (dPrimaryLinCrit > dLinCrit) {
      // The maximum flow is proportional to the criterion, so the smaller one is the stricter. If
      // the fluid used 0.02 and the primary 0.03, the primary is computed again with 0.02. Being
      // nonzero, the value is taken as given and not chosen afresh.
      dPrimaryLinCrit = dLinCrit;
      primaryRange();
    } else if (dPrimaryLinCrit < dLinCrit) {
      dLinCrit = dPrimaryLinCrit;
      CalculateRangeForSpecifiedMedium(dRestrictionElements, *oMedium, *oStandardMedium, *oMediumStd,
                                       dMinRange, dMaxRange, dMinSignal, dMaxSignal, dLinCrit,
                                       kNoSignalLimit);
    }
    // The signals are compared only now, after both ranges rest on the same criterion. The limit
    // then replaces the fluid's maximum sensor flow by the flow at the primary's top signal, so
    // the criterion chosen anew in this call has no effect on the result. The minimum stays the
    // same.
    if (dMaxSignal > dPrimaryMaxSignal) {
      double dNoCriterion = kMethodCriterion;
      CalculateRangeForSpecifiedMedium(dRestrictionElements, *oMedium, *oStandardMedium, *oMediumStd,
                                       dMinRange, dMaxRange, dMinSignal, dMaxSignal, dNoCriterion,
                                       dPrimaryMaxSignal);
    }
  });
}

// Finds the sensor's range, then the restriction's from it, and returns their sums. dLinCrit goes
// in as a request and comes out as the criterion used, which is how CalculateRange compares two
// fluids. The signals belong to the sensor flows alone, not to the sums.
void Component::CalculateRangeForSpecifiedMedium(double dRestrictionElements, const clsMedium& oMedium,
                                                 const clsMedium& oStandardMedium,
                                                 const clsMedium& oMediumStd, double& dMinRange,
                                                 double& dMaxRange, double& dMinRangeSignal,
                                                 double& dMaxRangeSignal, double& dLinCrit,
                                                 double dSignalLimit) const {
  framework::RaisingProcedure(oDebug_.get(), Source("CalculateRangeForSpecifiedMedium"), [&] {
    double dMinSensorKgs = 0.0;
    double dMaxSensorKgs = 0.0;
    std::string sRangeUnit;
    GetSensorRange(oMedium, oStandardMedium, oMediumStd, dMinSensorKgs, dMaxSensorKgs, sRangeUnit, dLinCrit);
    if (UsesCurve(RangeMethod())) {
      // The limit must act before the restriction's range is computed, since that follows from the
      // sensor flow and has to shrink with it. A limit above the top of this fluid's curve makes
      // CalculateSensorFlowKgs raise an error.
      if (dSignalLimit > 0.0) dMaxSensorKgs = CalculateSensorFlowKgs(oMedium, dSignalLimit);
      dMinRangeSignal = GetSignal(oMedium, dMinSensorKgs);
      dMaxRangeSignal = GetSignal(oMedium, dMaxSensorKgs);
    } else {
      dMinRangeSignal = kNoSignal;
      dMaxRangeSignal = kNoSignal;
    }
    double dMinRestrictionKgs = 0.0;
    double dMaxRestrictionKgs = 0.0;
    GetRestrictionRange(dRestrictionElements, oMedium, oStandardMedium, dMinSensorKgs, dMaxSensorKgs,
                        dMinRestrictionKgs, dMaxRestrictionKgs);
    dMinRange = kVb.Add(dMinRestrictionKgs, dMinSensorKgs);
    dMaxRange = kVb.Add(dMaxRestrictionKgs, dMaxSensorKgs);
  });
}

// Gives the range of the sensor alone. A method outside the known five leaves the outputs
// untouched, so the caller must set them beforehand, as CalculateRangeForSpecifiedMedium does with
// zeros.
void Component::GetSensorRange(const clsMedium& oMedium, const clsMedium& oStandardMedium,
                               const clsMedium& oMediumStd, double& dMinSensorFlowKgs,
                               double& dMaxSensorFlowKgs, std::string& sRangeUnit, double& dLinCrit) const {
  framework::RaisingProcedure(oDebug_.get(), Source("GetSensorRange"), [&] {
    switch (RangeMethod()) {
      case kSensorCurve:
        dMinSensorFlowKgs = CalcMinFlowSensorKgs(oMedium);
        // A criterion set by the caller is kept, so that two fluids can be held to the same one.
        if (dLinCrit == kMethodCriterion) dLinCrit = RecordDouble("dMaxLinCrit");
        dMaxSensorFlowKgs = CalcMaxFlowSensorKgs(oMedium, dLinCrit);
        sRangeUnit = kMassFlowUnit;
        break;
      case kCurveWithHeavyGasCriterion:
        dMinSensorFlowKgs = CalcMinFlowSensorKgs(oMedium);
        if (dLinCrit == kMethodCriterion) {
          // A fluid whose curve departs far from the standard fluid's takes the converted criterion.
          const double g = CalculateHeavyGasCorrectionFactor(oMediumStd, oStandardMedium, false);
          // The distance from 1 counts in both directions. With a limit of 0.1, factors of 0.8 and
          // 1.2 take "dConvMaxLinCrit", while 1.05 takes "dMaxLinCrit".
          dLinCrit = std::abs(1.0 - g) > RecordDouble("dCurved2AirLimit") ? RecordDouble("dConvMaxLinCrit")
                                                                          : RecordDouble("dMaxLinCrit");
        }
        dMaxSensorFlowKgs = CalcMaxFlowSensorKgs(oMedium, dLinCrit);
        sRangeUnit = kMassFlowUnit;
        break;
      case kStoredRange:
        dMinSensorFlowKgs = RecordDouble("dSensorMin");
        dMaxSensorFlowKgs = RecordDouble("dSensorMax");
        sRangeUnit = automation::CStr(ItemValue(*this, "sMinMaxUnit"));
        if (sRangeUnit == kNormalVolumeUnit) {
          // The stored volume flow refers to normal conditions, so the normal density turns it
          // into mass flow whatever the actual pressure. For 600 mln/min and 1.2 kg/m3: 600 /
          // 60000000 = 0.00001 m3/s, times 1.2 gives 0.000012 kg/s.
          const double dNormalDensity = KnownProperty(Debug(), oMedium, MediumProperty::kNormalDensity);
          dMinSensorFlowKgs = kVb.Multiply(kVb.Divide(dMinSensorFlowKgs, kMlnMinPerM3s), dNormalDensity);
          dMaxSensorFlowKgs = kVb.Multiply(kVb.Divide(dMaxSensorFlowKgs, kMlnMinPerM3s), dNormalDensity);
          sRangeUnit = kMassFlowUnit;
        }
        break;
      case kUnlimited:
        dMinSensorFlowKgs = 0.0;
        dMaxSensorFlowKgs = kUnlimitedKgs;
        sRangeUnit = kMassFlowUnit;
        break;
      case kTechnicalRange:
        // Zero on the sensor's side keeps the sum with the restriction equal to the technical
        // limits, which already cover the pair.
        dMinSensorFlowKgs = 0.0;
        dMaxSensorFlowKgs = 0.0;
        sRangeUnit = kMassFlowUnit;
        break;
      default:
        break;
    }
  });
}

// The restriction code decides first, then the range method. A method outside the known five
// leaves the outputs as they were, unless the restriction is one of the sensor-only codes, which
// then give zero.
void Component::GetRestrictionRange(double dRestrictionElements, const clsMedium& oMedium,
                                    const clsMedium& oStandardMedium, double dMinSensorFlowKgs,
                                    double dMaxSensorFlowKgs, double& dMinRestrictionFlowKgs,
                                    double& dMaxRestrictionFlowKgs) const {
  framework::RaisingProcedure(oDebug_.get(), Source("GetRestrictionRange"), [&] {
    const std::int32_t lRestriction = automation::CLng(RelatedItemValue(*this, "aoRestriction", "lCompCode"));
    const std::int32_t lMethod = RangeMethod();
    const auto technicalRange = [&] {
      // The record's limits hold for the standard fluid, so both are converted to the medium at
      // hand.
      dMinRestrictionFlowKgs =
          ConvertTechLimitKgs(oMedium, oStandardMedium, RecordDouble("dSensRestrTechMin"));
      dMaxRestrictionFlowKgs =
          ConvertTechLimitKgs(oMedium, oStandardMedium, RecordDouble("dSensRestrTechMax"));
    };
    if (lRestriction == kSensorOnlyLow || lRestriction == kSensorOnly) {
      if (lMethod == kTechnicalRange) {
        // Even without a flow beside the sensor the technical limits are needed here, because the
        // sensor's own range is zero under this method and the sum would otherwise be empty.
        technicalRange();
      } else {
        dMinRestrictionFlowKgs = 0.0;
        dMaxRestrictionFlowKgs = 0.0;
      }
    } else if (UsesCurve(lMethod)) {
      // The product is the effective number of elements. The same factor serves both ends, so the
      // restriction's range is the flow beside the sensor at the sensor's minimum and maximum.
      const double dLFEFactor = kVb.Multiply(dRestrictionElements, RecordDouble("dR4"));
      dMinRestrictionFlowKgs = GetLFECapacity(dLFEFactor, oMedium, dMinSensorFlowKgs);
      dMaxRestrictionFlowKgs = GetLFECapacity(dLFEFactor, oMedium, dMaxSensorFlowKgs);
    } else if (lMethod == kStoredRange || lMethod == kUnlimited) {
      // The stored or unlimited range is then the whole range, with nothing added for the
      // restriction.
      dMinRestrictionFlowKgs = 0.0;
      dMaxRestrictionFlowKgs = 0.0;
    } else if (lMethod == kTechnicalRange) {
      technicalRange();
    }
  });
}

double Component::CalcMinFlowSensorKgs(const clsMedium& oMedium) const {
  return framework::RaisingProcedure(oDebug_.get(), Source("CalcMinFlowSensorKgs"), [&] {
    // A stored "dMinSignal" of 50 means a signal of 0.05, and the inverse of the curve gives the
    // flow at it.
    return CalculateSensorFlowKgs(oMedium, kVb.Divide(RecordDouble("dMinSignal"), kThousandths));
  });
}

// No handler of its own: its failures are the restriction range's.
double Component::ConvertTechLimitKgs(const clsMedium& oMedium, const clsMedium& oStandardMedium,
                                      double dLimitKgs) const {
  const double cpStandard = KnownProperty(Debug(), oStandardMedium, MediumProperty::kHeatCapacity);
  const double cp = KnownProperty(Debug(), oMedium, MediumProperty::kHeatCapacity);
  const double nu = KnownProperty(Debug(), oMedium, MediumProperty::kViscosity);
  const double nuStandard = KnownProperty(Debug(), oStandardMedium, MediumProperty::kViscosity);
  const double c = kVb.Divide(cpStandard, cp);
  // For the standard fluid itself c and f are both 1 and the limit is unchanged. With half the
  // standard heat capacity ratio, c = 0.5, and twice the viscosity, f = Sqr(2 * 0.5) = 1, so the
  // limit is halved. With c = 2 and half the viscosity f is again 1 and the limit stays.
  const double f = kVb.Sqr(kVb.Multiply(kVb.Divide(nu, nuStandard), c));
  // The smaller of the two factors.
  return kVb.Divide(f, c) > kVb.Divide(c, f) ? kVb.Multiply(dLimitKgs, c) : kVb.Multiply(dLimitKgs, f);
}

// The flow x through one element meets b x² + R1 x = sensor flow, and the result is its positive
// root times the number of elements. With R1 = 1, b = 2 and a sensor flow of 3: B = 1 + 4 * 3 * 2
// = 25 and x = (5 - 1) / 4 = 1. The coefficient b is a divisor, so neither it nor the viscosity
// may be zero.
double Component::GetLFECapacity(double dLFEFactor, const clsMedium& oMedium, double dSensorFlowKgs) const {
  return framework::RaisingProcedure(oDebug_.get(), Source("GetLFECapacity"), [&] {
    // A negative flow could make the term under the root negative, so it is refused with its own
    // message. Zero is allowed and gives zero for a positive R1.
    if (dSensorFlowKgs < 0.0)
      RaiseUserError(728, "Sensor flow cannot be less than <value>0</value> <unit>kg/s</unit>");
    const double mu = KnownProperty(Debug(), oMedium, MediumProperty::kViscosity);
    const double d = dLFEFactor;
    const double R1 = RecordDouble("dR1");
    const double A = kVb.Add(kVb.Multiply(RecordDouble("dR3"), kVb.Multiply(d, d)), RecordDouble("dR2"));
    // The quadratic term's coefficient of the flow per element.
    const double b = kVb.Divide(kVb.Multiply(R1, A), mu);
    const double B = kVb.Add(kVb.Multiply(R1, R1), kVb.Multiply(kVb.Multiply(4.0, dSensorFlowKgs), b));
    return kVb.Multiply(kVb.Divide(kVb.Subtract(kVb.Sqr(B), R1), kVb.Multiply(2.0, b)), d);
  });
}

}  // namespace KVNSensor2
