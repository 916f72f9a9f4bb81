#include "platform/pelorix/vapour_pressure.h"

#include <algorithm>
#include <cmath>

namespace pelorix {
namespace {

constexpr double kAtmospherePa = 101325.0;

// Lee and Kesler (1975): ln(p/pc) = f0(Tr) + omega f1(Tr).
struct LeeKeslerTerms {
  double simple;      // f0
  double correction;  // f1
};

LeeKeslerTerms LeeKesler(double reduced) {
  const double r6 = std::pow(reduced, 6);
  return {5.92714 - 6.09648 / reduced - 1.28862 * std::log(reduced) + 0.169347 * r6,
          15.2518 - 15.6875 / reduced - 13.4721 * std::log(reduced) + 0.43577 * r6};
}

// True when the fluid's normal boiling point is a point of its liquid's vapour-pressure curve: not a
// sublimation point below the triple point, and below the critical point.
bool BoilsAsLiquid(const PureFluid& fluid) {
  return fluid.normalBoilingPointK > fluid.tripleK && fluid.normalBoilingPointK < fluid.criticalTemperatureK;
}

// The acentric factor of Lee and Kesler's estimate. Their curve runs through the critical point for
// any acentric factor; the one that also carries it through the normal boiling point (Lee and
// Kesler's own way to the acentric factor) keeps the estimate true to the one vapour pressure the
// data give. The tabulated acentric factor of a fluid with few measurements can contradict its
// boiling point by a factor of several in the pressure there.
double EstimateAcentricFactor(const PureFluid& fluid) {
  if (!BoilsAsLiquid(fluid)) return fluid.acentricFactor;
  const LeeKeslerTerms terms = LeeKesler(fluid.normalBoilingPointK / fluid.criticalTemperatureK);
  return (std::log(kAtmospherePa / fluid.criticalPressurePa) - terms.simple) / terms.correction;
}

}  // namespace

VapourPressure::VapourPressure(const PureFluid& fluid)
    : correlation_(fluid.vapourPressure ? &*fluid.vapourPressure : nullptr),
      criticalTemperatureK_(fluid.criticalTemperatureK),
      criticalPressurePa_(fluid.criticalPressurePa),
      acentricFactor_(EstimateAcentricFactor(fluid)) {
  if (correlation_ == nullptr) return;
  lowK_ = correlation_->LowestK();
  const double highK = std::min(correlation_->HighestK(), criticalTemperatureK_);
  logLow_ = std::log(correlation_->ValueAt(lowK_));
  const double step = 1e-3 * lowK_;
  slopeLow_ =
      (std::log(correlation_->ValueAt(lowK_ + step)) - logLow_) / (1.0 / (lowK_ + step) - 1.0 / lowK_);
  upperAnchors_.push_back({1.0 / highK, std::log(correlation_->ValueAt(highK))});
  if (BoilsAsLiquid(fluid) && fluid.normalBoilingPointK > highK)
    upperAnchors_.push_back({1.0 / fluid.normalBoilingPointK, std::log(kAtmospherePa)});
  if (highK < criticalTemperatureK_)
    upperAnchors_.push_back({1.0 / criticalTemperatureK_, std::log(criticalPressurePa_)});
}

double VapourPressure::LogPressure(double temperatureK) const {
  if (correlation_ == nullptr) {
    const LeeKeslerTerms terms = LeeKesler(temperatureK / criticalTemperatureK_);
    return std::log(criticalPressurePa_) + terms.simple + acentricFactor_ * terms.correction;
  }
  const double inverseK = 1.0 / temperatureK;
  if (temperatureK < lowK_) return logLow_ + slopeLow_ * (inverseK - 1.0 / lowK_);
  if (inverseK >= upperAnchors_.front().inverseK) return std::log(correlation_->ValueAt(temperatureK));
  // Beyond the correlation's end: straight lines from anchor to anchor up to the critical point.
  for (std::size_t i = 1; i < upperAnchors_.size(); ++i) {
    const Anchor& from = upperAnchors_[i - 1];
    const Anchor& to = upperAnchors_[i];
    if (inverseK >= to.inverseK || i + 1 == upperAnchors_.size()) {
      const double share = (inverseK - from.inverseK) / (to.inverseK - from.inverseK);
      return from.logPa + share * (to.logPa - from.logPa);
    }
  }
  return upperAnchors_.back().logPa;
}

double VapourPressure::PressurePa(double temperatureK) const {
  if (temperatureK >= criticalTemperatureK_) return criticalPressurePa_;
  return std::exp(LogPressure(temperatureK));
}

double VapourPressure::SlopePaK(double temperatureK) const {
  const double step = 1e-4 * temperatureK;
  return (PressurePa(temperatureK + step) - PressurePa(temperatureK - step)) / (2.0 * step);
}

double VapourPressure::TemperatureK(double pressurePa) const {
  const double target = std::log(pressurePa);
  // ln p rises with T: bisection in 1/T, where the curve is nearly straight, then secant steps.
  double low = 1.0, high = criticalTemperatureK_;
  for (int i = 0; i < 200 && high - low > 1e-9 * high; ++i) {
    const double middle = 2.0 / (1.0 / low + 1.0 / high);
    if (LogPressure(middle) < target) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return 0.5 * (low + high);
}

}  // namespace pelorix
