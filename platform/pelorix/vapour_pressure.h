#pragma once
// The vapour pressure of a pure fluid: its published correlation inside the correlation's range,
// the Clausius-Clapeyron line (ln p linear in 1/T) beyond it up to the critical point, and Lee and
// Kesler's corresponding-states estimate for a fluid without a correlation.

#include "platform/pelorix/pure_fluid.h"

namespace pelorix {

class VapourPressure {
 public:
  explicit VapourPressure(const PureFluid& fluid);

  // Pa; the critical pressure at and above the critical temperature.
  double PressurePa(double temperatureK) const;
  // d(PressurePa)/dT, Pa/K.
  double SlopePaK(double temperatureK) const;
  // The temperature at which the vapour pressure is `pressurePa` (below the critical pressure).
  double TemperatureK(double pressurePa) const;

  double CriticalTemperatureK() const { return criticalTemperatureK_; }
  double CriticalPressurePa() const { return criticalPressurePa_; }

 private:
  double LogPressure(double temperatureK) const;

  const Correlation* correlation_;
  double criticalTemperatureK_;
  double criticalPressurePa_;
  double acentricFactor_;
  // The ends of the correlation's usable range and ln p with d(ln p)/d(1/T) there.
  double lowK_ = 0.0, highK_ = 0.0;
  double logLow_ = 0.0, slopeLow_ = 0.0, logHigh_ = 0.0;
};

}  // namespace pelorix
