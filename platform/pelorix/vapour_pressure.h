#pragma once
// The vapour pressure of a pure fluid: its published correlation inside the correlation's range,
// the Clausius-Clapeyron line (ln p linear in 1/T) beyond it through the normal boiling point up to
// the critical point, and Lee and Kesler's corresponding-states estimate for a fluid without a
// correlation, held to the normal boiling point.

#include <vector>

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

  // A point of the curve: 1/T (1/K) and ln p (p in Pa).
  struct Anchor {
    double inverseK;
    double logPa;
  };

  const Correlation* correlation_;
  double criticalTemperatureK_;
  double criticalPressurePa_;
  // The acentric factor of Lee and Kesler's estimate.
  double acentricFactor_;
  // The lower end of the correlation's usable range with ln p and d(ln p)/d(1/T) there.
  double lowK_ = 0.0;
  double logLow_ = 0.0, slopeLow_ = 0.0;
  // The points the curve runs straight between above the correlation's range: its upper end, the
  // normal boiling point where it lies beyond, and the critical point.
  std::vector<Anchor> upperAnchors_;
};

}  // namespace pelorix
