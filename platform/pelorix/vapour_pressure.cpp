#include "platform/pelorix/vapour_pressure.h"

#include <algorithm>
#include <cmath>

namespace pelorix {
namespace {

// Lee and Kesler (1975): ln(p/pc) = f0(Tr) + omega f1(Tr).
double LeeKeslerLogReduced(double reduced, double omega) {
  const double r6 = std::pow(reduced, 6);
  const double f0 = 5.92714 - 6.09648 / reduced - 1.28862 * std::log(reduced) + 0.169347 * r6;
  const double f1 = 15.2518 - 15.6875 / reduced - 13.4721 * std::log(reduced) + 0.43577 * r6;
  return f0 + omega * f1;
}

}  // namespace

VapourPressure::VapourPressure(const PureFluid& fluid)
    : correlation_(fluid.vapourPressure ? &*fluid.vapourPressure : nullptr),
      criticalTemperatureK_(fluid.criticalTemperatureK),
      criticalPressurePa_(fluid.criticalPressurePa),
      acentricFactor_(fluid.acentricFactor) {
  if (correlation_ == nullptr) return;
  lowK_ = correlation_->LowestK();
  highK_ = std::min(correlation_->HighestK(), criticalTemperatureK_);
  logLow_ = std::log(correlation_->ValueAt(lowK_));
  const double step = 1e-3 * lowK_;
  slopeLow_ =
      (std::log(correlation_->ValueAt(lowK_ + step)) - logLow_) / (1.0 / (lowK_ + step) - 1.0 / lowK_);
  logHigh_ = std::log(correlation_->ValueAt(highK_));
}

double VapourPressure::LogPressure(double temperatureK) const {
  if (correlation_ == nullptr) {
    return std::log(criticalPressurePa_) +
           LeeKeslerLogReduced(temperatureK / criticalTemperatureK_, acentricFactor_);
  }
  if (temperatureK < lowK_) return logLow_ + slopeLow_ * (1.0 / temperatureK - 1.0 / lowK_);
  if (temperatureK <= highK_) return std::log(correlation_->ValueAt(temperatureK));
  // Between the correlation's end and the critical point: the straight line to the critical point.
  const double logCritical = std::log(criticalPressurePa_);
  if (highK_ >= criticalTemperatureK_) return logCritical;
  const double share = (1.0 / temperatureK - 1.0 / highK_) / (1.0 / criticalTemperatureK_ - 1.0 / highK_);
  return logHigh_ + share * (logCritical - logHigh_);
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
