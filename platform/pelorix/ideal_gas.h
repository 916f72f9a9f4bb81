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

  // Outside a correlation's range its value at the nearer end is held: the published fits are
  // not made to be extrapolated and the heat capacity changes slowly there.
  double CpJmolK(double temperatureK) const {
    double cp = 0.0;
    for (const auto& [correlation, fraction] : components_) {
      const double t = std::min(std::max(temperatureK, correlation->LowestK()), correlation->HighestK());
      cp += fraction * correlation->ValueAt(t);
    }
    return cp;
  }

 private:
  std::vector<std::pair<const Correlation*, double>> components_;
};

}  // namespace pelorix
