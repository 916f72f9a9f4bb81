/*
 * Turns the engine's out-of-range temperature refusal into one that names a temperature the user
 * can type, and works out the same limits before a calculation. Both paths subtract the sensor's
 * heating from a record's limit through TypableTemperatureK, so the refusal and the limits known
 * ahead agree. The refusal path parses the engine's text and falls back to it unchanged whenever
 * it doesn't have the expected form. The other path asks the fluid's records directly, property by
 * property.
 */
#include "fluidobject/sensor_heating_reason.h"

#include <vector>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "automation/text.h"
#include "automation/variant.h"
#include "diagnostics/tagged_text.h"
#include "fluid/engine/component.h"
#include "fluid/engine/library.h"
#include "fluidobject/status_letters.h"

namespace Oxal3 {
namespace {

constexpr double kKelvinAtZeroCelsius = 273.15;
constexpr double kPaPerBar = 100000.0;

// The tagged numbers of the engine's text, in their order, as written.
std::vector<std::string> TaggedValues(const std::string& sText) {
  std::vector<std::string> values;
  std::size_t position = 1;
  while (const auto sValue = KVNDebugDLL::FindTaggedItem(position, sText, "value"))
    values.emplace_back(automation::Trim(*sValue));
  return values;
}

std::string Kelvin(const std::string& sValue) { return "<value>" + sValue + "</value> <unit>K</unit>"; }

// The fluid temperature that the heating raises to the record's limit: what the refusal names and
// the end known ahead alike.
double TypableTemperatureK(double dLimitK, double dHeatingK) { return dLimitK - dHeatingK; }

// The property number the engine's records of a member's property carry.
std::optional<std::int32_t> RecordProperty(EngineMember member) {
  // Members without a property number here give nullopt, which makes ActualTemperatureEnds pass
  // over their rows.
  switch (member) {
    case EngineMember::kDensity:
      return static_cast<std::int32_t>(PropertyCode::kDensity);
    case EngineMember::kHeatCap:
      return static_cast<std::int32_t>(PropertyCode::kHeatCapacity);
    case EngineMember::kViscosity:
      return static_cast<std::int32_t>(PropertyCode::kViscosity);
    case EngineMember::kThermCond:
      return static_cast<std::int32_t>(PropertyCode::kThermalCond);
    default:
      return std::nullopt;
  }
}

// The limit and the typable temperature become °C, while the heating is a difference and stays in
// kelvin: a limit of 373.15 K with 30 K heating gives 100, 30 and 70.
FluidTemperatureEnd EndAt(double dLimitK, double dHeatingK) {
  return {dLimitK - kKelvinAtZeroCelsius, dHeatingK,
          TypableTemperatureK(dLimitK, dHeatingK) - kKelvinAtZeroCelsius};
}

}  // namespace

std::string WithSensorHeating(const std::string& sReason, std::int32_t lErrorNumber, double dDeltaTK) {
  const std::int32_t lUserError = lErrorNumber & 0xFFFF;
  const bool bTooHigh = lUserError == KVNFluid2::kErrTempTooHigh;
  if ((!bTooHigh && lUserError != KVNFluid2::kErrTempTooLow) || dDeltaTK == 0 ||
      !sReason.starts_with("Temperature ("))
    return sReason;
  const std::vector<std::string> values = TaggedValues(sReason);
  // The rewrite relies on exactly two values in a fixed order, the temperature asked for and then
  // the limit; with another count their roles are unknown.
  if (values.size() != 2) return sReason;
  double dLimitK = 0;
  try {
    dLimitK = automation::CDbl(automation::Variant(values[1]));
  } catch (const automation::RuntimeError&) {
    return sReason;
  }
  const std::string sHeating = automation::CStr(automation::Variant(dDeltaTK));
  // With a limit of 400 K and 30 K of heating, the text tells the user to type a temperature below
  // 370 K.
  const std::string sTyped = automation::CStr(automation::Variant(TypableTemperatureK(dLimitK, dDeltaTK)));
  return "Temperature at the sensor (" + Kelvin(values[0]) + ") must be " +
         (bTooHigh ? "less than " : "greater than ") + Kelvin(values[1]) +
         " for fluid property calculation. The sensor heats the fluid by " + sHeating +
         " K: type a fluid temperature " + (bTooHigh ? "below " : "above ") + Kelvin(sTyped) + ".";
}

double HeatingOf(const PropertyRow& row, const SensorHeating& heating) {
  const bool bHeated = row.iDeltaTLetter > 0 && LetterAt(heating.sInfoDeltaT, row.iDeltaTLetter) == "T";
  return bHeated ? heating.dDeltaTK : 0;
}

FluidTemperatureEnds ActualTemperatureEnds(KVNFluid2::Component& fluid, const std::string& sMethodLetters,
                                           const SensorHeating& heating, double dPressBara) {
  FluidTemperatureEnds ends;
  for (const PropertyRow& row : PropertyRows()) {
    const std::optional<std::int32_t> lProperty = RecordProperty(row.member);
    if (row.conditions != PropertyConditions::kActual || row.iPosition == 0 || !lProperty ||
        LetterAt(sMethodLetters, row.iPosition) != "D")
      continue;
    const std::optional<KVNFluid2::TemperatureSpanK> span =
        fluid.RecordTemperatureSpanK(*lProperty, dPressBara * kPaPerBar);
    if (!span) continue;
    const double dHeatingK = HeatingOf(row, heating);
    // The heating is taken off per property before the ends are compared, because rows differ in
    // it: of two records ending at 400 K, one heated by 30 K allows the fluid only 370 K and is
    // the tighter.
    const FluidTemperatureEnd lowest = EndAt(span->dLowest, dHeatingK);
    const FluidTemperatureEnd highest = EndAt(span->dHighest, dHeatingK);
    ends.TakeLowest(lowest);
    ends.TakeHighest(highest);
  }
  return ends;
}

}  // namespace Oxal3
