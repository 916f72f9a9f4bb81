// The sensor component's limits: pressures that cannot be right end a calculation; an inlet
// pressure, a temperature or a flow beyond what the sensor is made for adds a warning.
#include <algorithm>
#include <array>
#include <optional>

#include "automation/conversions.h"
#include "framework/raising_procedure.h"
#include "sensor/sensor2/common_numbers.h"
#include "sensor/sensor2/component.h"
#include "sensor/sensor2/numbers.h"

namespace KVNSensor2 {

namespace {

// These two values go as the first argument of AddWarning. The message level marks the two milder
// findings in Check: a temperature that only asks for separate electronics, and a flow under the
// stored minimum.
constexpr std::int32_t kLevelWarning = 0;
constexpr std::int32_t kLevelMessage = 1;
constexpr std::int32_t kWarnFlowAboveMaximum = 703;
constexpr std::int32_t kWarnFlowBelowMinimum = 704;
constexpr std::int32_t kWarnAboveLimit = 705;

// Both inlet limits are absolute pressures: 10101325 Pa is 10000000 Pa plus one atmosphere of
// 101325 Pa, and the higher limit is 20000000 Pa plus the same atmosphere.
constexpr double kLowInletLimitPa = 10101325.0;
constexpr double kHighInletLimitPa = 20101325.0;
// In degrees Celsius the two temperature limits are 120 and 70.
constexpr double kSeparateElectronicsLimitK = 393.15;
constexpr double kTemperatureLimitK = 343.15;
constexpr std::int32_t kStoredSensorRange = 3;
// Divisor that turns g/h into kg/s, 1000 g times 3600 s: 50 g/h becomes about 1.39e-5 kg/s.
constexpr double kGramsPerHourInKgs = 3600000.0;

// The recommended minimum flow of a sensor code in g/h, and with sensor revision 1.
struct RecommendedMinimum {
  std::int32_t lSensorCode;
  double dGramsPerHour;
  double dRevision1GramsPerHour;
};

// A sensor code without a row here gets no recommended minimum. Revision 1 makes a difference for
// codes 481 and 485 alone; the other rows repeat their value.
constexpr std::array kRecommendedMinima{
    RecommendedMinimum{481, 50, 20},   RecommendedMinimum{482, 200, 200}, RecommendedMinimum{484, 400, 400},
    RecommendedMinimum{485, 0.5, 0.1}, RecommendedMinimum{486, 1, 1},     RecommendedMinimum{487, 30, 30},
    RecommendedMinimum{488, 200, 200},
};

// The order of the two tests matters: 488 also lies within 485 to 489, and the first test must
// catch it to give it the lower limit. A code outside 480 to 489 has no limit, and Check then
// skips the pressure comparison.
std::optional<double> InletLimitPa(std::int32_t lSensorCode) {
  if ((lSensorCode >= 480 && lSensorCode <= 484) || lSensorCode == 488) return kLowInletLimitPa;
  if (lSensorCode >= 485 && lSensorCode <= 489) return kHighInletLimitPa;
  return std::nullopt;
}

std::string FlowText(double dFlowKgs) {
  return "Flow (<value>" + NumberText(dFlowKgs) + "</value> <unit>kg/s</unit>)";
}

std::string TemperatureText(double dLimitK) {
  return "Sensor temperature is higher than the maximum (<value>" + NumberText(dLimitK) +
         "</value> <unit>K</unit>)";
}

}  // namespace

// The result is an empty string whenever the call returns at all; a pressure that cannot be right
// leaves by a user error instead.
std::string Component::CheckPressures(double dPress1Pa, double dPress2Pa) const {
  return framework::RaisingProcedure(oDebug_.get(), Source("CheckPressures"), [&] {
    const auto& main = ThisLibrary().Main();
    // -1 stands for the value still to be solved, so it is ruled out by exact comparison first.
    // Without that test, the placeholder itself would count as a negative pressure and raise 711.
    if (dPress1Pa != -1.0 && main.IsDoubleLess(dPress1Pa, 0.0)) {
      RaiseUserError(711, "Sensor inlet pressure is equal or less than <value>0</value> <unit>Pa (a)</unit>");
    }
    if (dPress2Pa != -1.0 && main.IsDoubleLess(dPress2Pa, 0.0)) {
      RaiseUserError(712,
                     "Sensor outlet pressure is equal or less than <value>0</value> <unit>Pa (a)</unit>");
    }
    // The difference means something only when both pressures are known. With an outlet of 200000
    // Pa and an inlet still at -1 it would be -200001, and a valid calculation would end in error
    // 713.
    if (dPress1Pa != -1.0 && dPress2Pa != -1.0) {
      const double dDifference = main.DoubleDifference(dPress1Pa, dPress2Pa);
      if (main.IsDoubleLess(dDifference, 0.0)) {
        RaiseUserError(713, "Sensor pressure difference (inlet-outlet = <value>" + NumberText(dDifference) +
                                ") is equal or less than <value>0</value> <unit>Pa (d)</unit>");
      }
    }
    return std::string();
  });
}

// Findings are added to the diagnostics object and the calculation goes on, so one call can leave
// several warnings; of the limits tested here, only the unknown range of error 731 ends it. The
// values must already be complete, because a -1 for a sought flow would be compared like a real
// one.
void Component::Check(double dTempK, double& dPress1Pa, [[maybe_unused]] double& dPress2Pa, double& dFlowKgs,
                      [[maybe_unused]] std::string& sPhase, [[maybe_unused]] std::string& sCalcInfo,
                      [[maybe_unused]] SensorFluid& oFluid) {
  framework::RaisingProcedure(oDebug_.get(), Source("Check"), [&] {
    const auto& main = ThisLibrary().Main();
    auto& debug = Debug();
    const std::int32_t lSensorCode = SensorCode();
    if (const auto limit = InletLimitPa(lSensorCode); limit && main.IsDoubleGreater(dPress1Pa, *limit)) {
      debug.AddWarning(kLevelWarning, kWarnAboveLimit,
                       "Sensor pressure inlet is higher than the maximum (<value>" + NumberText(*limit) +
                           "</value> <unit>Pa (a)</unit>)");
    }
    if (lSensorCode >= 480 && lSensorCode <= 484) {
      // The higher limit is tested first so that only the stronger finding is reported: 400 K
      // exceeds both limits and gives the warning, while 350 K gives just the message about
      // separate electronics.
      if (main.IsDoubleGreater(dTempK, kSeparateElectronicsLimitK)) {
        debug.AddWarning(kLevelWarning, kWarnAboveLimit, TemperatureText(kSeparateElectronicsLimitK));
      } else if (main.IsDoubleGreater(dTempK, kTemperatureLimitK)) {
        debug.AddWarning(
            kLevelMessage, kWarnAboveLimit,
            TemperatureText(kTemperatureLimitK) + " and can only be used using separate electronics");
      }
    } else if (lSensorCode >= 485 && lSensorCode <= 488 && main.IsDoubleGreater(dTempK, kTemperatureLimitK)) {
      debug.AddWarning(kLevelWarning, kWarnAboveLimit, TemperatureText(kTemperatureLimitK));
    }

    // This return leaves the lambda and so ends Check: with another range method neither the
    // stored range nor the recommended minimum below is looked at.
    if (automation::CLng(ItemValue(*this, "lFormulaSensorMinMax")) != kStoredSensorRange) return;
    if (automation::CLng(RelatedItemValue(*this, "aoRestriction", "lCompCode")) != kSensorOnly) {
      RaiseUserError(731, "Sensor range is unknown for sensor " +
                              automation::CStr(RelatedItemValue(*this, "aoSensor", "sName")) +
                              " and restriction " +
                              automation::CStr(RelatedItemValue(*this, "aoRestriction", "sName")) + ".");
    }
    // The stored range is compared only where it is stored in kg/s.
    const auto unit = oData("sMinMaxUnit");
    // A missing item, an empty or Null value and an empty text all count as kg/s. Any other unit
    // skips the two stored limits, yet the recommended minimum is still tested.
    const automation::Variant vntUnit = unit ? unit->vntValue() : automation::Variant();
    if (vntUnit.IsEmpty() || vntUnit.IsNull() || automation::CStr(vntUnit).empty() ||
        automation::CStr(vntUnit) == "kg/s") {
      const double dSensorMax = RecordDouble("dSensorMax");
      // The tolerance is relative, 0.005 % of the maximum. With a maximum of 0.001 kg/s, a flow of
      // 0.00100004 gives 4e-05 and passes, while 0.0010001 gives 1e-04 and is reported.
      if (kVb.Divide(kVb.Subtract(dFlowKgs, dSensorMax), dSensorMax) > 5e-05) {
        debug.AddWarning(kLevelWarning, kWarnFlowAboveMaximum,
                         FlowText(dFlowKgs) + " is higher than the maximum full scale sensor flow (<value>" +
                             NumberText(dSensorMax) + "</value> <unit>kg/s</unit>)");
      }
      const double dSensorMin = RecordDouble("dSensorMin");
      // Here the tolerance is absolute: a flow may fall short by 1e-08 kg/s, which is 0.036 g/h,
      // before it is reported.
      if (kVb.Subtract(dFlowKgs, dSensorMin) < -1e-08) {
        debug.AddWarning(kLevelMessage, kWarnFlowBelowMinimum,
                         FlowText(dFlowKgs) + " is less than the minimum full scale sensor flow (<value>" +
                             NumberText(dSensorMin) + "</value> <unit>kg/s</unit>)");
      }
    }
    // Stays at -1 when the code has no row in the table, which switches off the last test.
    double dRecommendedKgs = -1.0;
    const auto minimum =
        std::find_if(kRecommendedMinima.begin(), kRecommendedMinima.end(),
                     [&](const RecommendedMinimum& row) { return row.lSensorCode == lSensorCode; });
    if (minimum != kRecommendedMinima.end()) {
      const bool bRevision1 = automation::CLng(RelatedItemValue(*this, "aoSensor", "lCompRevCode")) == 1;
      // For code 481 this gives about 5.56e-6 kg/s with sensor revision 1 (20 g/h) and about
      // 1.39e-5 kg/s with any other revision (50 g/h).
      dRecommendedKgs = kVb.Divide(bRevision1 ? minimum->dRevision1GramsPerHour : minimum->dGramsPerHour,
                                   kGramsPerHourInKgs);
    }
    // This test does not depend on the stored minimum, so a very small flow can be reported twice
    // under the same warning number, each time with its own limit in the text.
    if (dRecommendedKgs > 0.0 && kVb.Subtract(dFlowKgs, dRecommendedKgs) < -1e-08) {
      debug.AddWarning(kLevelWarning, kWarnFlowBelowMinimum,
                       FlowText(dFlowKgs) + " is less than the minimum recommended sensor flow (<value>" +
                           NumberText(dRecommendedKgs) + "</value> <unit>kg/s</unit>)");
    }
  });
}

}  // namespace KVNSensor2
