#pragma once
// The ideal-gas heat capacity of a composition: the mole-fraction average of its components'.

#include <utility>
#include <vector>

#include "platform/pelorix/correlation.h"

namespace pelorix {

inline constexpr double kGasConstant = 8.314462618;  // J/(mol K), CODATA 2018

class IdealGas {
 public:
  // Pairs of a component's cp correlation (J/(mol K)) and its mole fraction.
  explicit IdealGas(std::vector<std::pair<const Correlation*, double>> components)
      : components_(std::move(components)) {}

  // Outside a correlation's range it goes on along its tangent at the nearer end: the published
  // fits are not made to be extrapolated, and held flat a heat capacity that rises by a quarter of a
  // percent per kelvin (SF6, SiH4 and the others whose fits start at 298 K) would be several percent
  // high at 0 °C, with a kink at the range's end that no smooth formula follows.
  double CpJmolK(double temperatureK) const {
    double cp = 0.0;
    for (const auto& [correlation, fraction] : components_) {
      const double t = std::min(std::max(temperatureK, correlation->LowestK()), correlation->HighestK());
      double value = correlation->ValueAt(t);
      if (t != temperatureK) value += correlation->SlopeAt(t) * (temperatureK - t);
      cp += fraction * value;
    }
    return cp;
  }

 private:
  std::vector<std::pair<const Correlation*, double>> components_;
};

}  // namespace pelorix
