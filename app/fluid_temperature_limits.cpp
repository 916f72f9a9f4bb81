/*
 * Turns the highest and lowest temperature ends, each of which may be unknown, into a list of
 * limits, translating each end's bound into the app's own enum on the way.
 */
#include "app/fluid_temperature_limits.h"

#include <optional>

namespace Mervane {

namespace {

FluidLimitBound BoundOf(Oxal3::TemperatureBound bound) {
  switch (bound) {
    case Oxal3::TemperatureBound::kGas:
      return FluidLimitBound::kGas;
    case Oxal3::TemperatureBound::kDewPoint:
      return FluidLimitBound::kDewPoint;
    case Oxal3::TemperatureBound::kSeals:
      return FluidLimitBound::kSeals;
    case Oxal3::TemperatureBound::kSealsAtNoTemperature:
      return FluidLimitBound::kSealsAtNoTemperature;
    case Oxal3::TemperatureBound::kRecords:
      // Leaves the switch for the return below it, which also answers for a value outside the
      // enumerators.
      break;
  }
  return FluidLimitBound::kRecords;
}

}  // namespace

std::vector<FluidTemperatureLimit> FluidTemperatureLimitsOf(const std::string& sFluid, double dPupBara,
                                                            const Oxal3::FluidTemperatureEnds& ends) {
  std::vector<FluidTemperatureLimit> limits;
  const auto known = [&](const std::optional<Oxal3::FluidTemperatureEnd>& end, bool bBelow) {
    // An unknown end adds no entry, so the list holds none, one or two limits.
    if (!end) return;
    limits.push_back(FluidTemperatureLimit{
        sFluid, dPupBara, SensorTemperatureLimit{bBelow, end->dLimitC, end->dHeatingK, end->dTypableC},
        BoundOf(end->bound), end->sFluid});
  };
  // True marks a ceiling, false a floor; with both known, the ceiling comes first.
  known(ends.highest, true);
  known(ends.lowest, false);
  return limits;
}

}  // namespace Mervane
