#include "platform/pelorix/peng_robinson.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pelorix {
namespace {

constexpr double kSqrt2 = std::numbers::sqrt2;
constexpr double kOmegaA = 0.45723553;
constexpr double kOmegaB = 0.07779607;
// b/v at the model's critical point: denser states count as liquid-like.
constexpr double kCriticalPacking = 0.25307667;

// Soave's slope for Peng-Robinson, with the 1978 form for heavy fluids.
double Slope(double omega) {
  const double m = omega <= 0.491 ? 0.37464 + omega * (1.54226 - 0.26992 * omega)
                                  : 0.379642 + omega * (1.48503 + omega * (-0.164423 + 0.016666 * omega));
  // Quantum gases have negative acentric factors: a negative slope would make the attraction grow
  // with temperature, so it is held at a constant attraction instead.
  return std::max(m, 0.0);
}

// The real roots above `lowest` of z^3 + c2 z^2 + c1 z + c0, in rising order.
std::vector<double> CubicRoots(double c2, double c1, double c0, double lowest) {
  const double q = (c2 * c2 - 3.0 * c1) / 9.0;
  const double r = (2.0 * c2 * c2 * c2 - 9.0 * c2 * c1 + 27.0 * c0) / 54.0;
  std::vector<double> roots;
  if (r * r < q * q * q) {
    const double theta = std::acos(std::clamp(r / std::sqrt(q * q * q), -1.0, 1.0));
    const double scale = -2.0 * std::sqrt(q);
    for (int k = 0; k < 3; ++k) {
      roots.push_back(scale * std::cos((theta + 2.0 * std::numbers::pi * k) / 3.0) - c2 / 3.0);
    }
  } else {
    const double a = -std::copysign(std::cbrt(std::abs(r) + std::sqrt(r * r - q * q * q)), r);
    const double b = a != 0.0 ? q / a : 0.0;
    roots.push_back(a + b - c2 / 3.0);
  }
  // One Newton step each polishes the cancellation of the closed forms.
  for (double& z : roots) {
    const double f = ((z + c2) * z + c1) * z + c0;
    const double df = (3.0 * z + 2.0 * c2) * z + c1;
    if (df != 0.0) z -= f / df;
  }
  std::erase_if(roots, [lowest](double z) { return !(z > lowest); });
  std::sort(roots.begin(), roots.end());
  return roots;
}

}  // namespace

PengRobinson::PengRobinson(std::vector<Component> components, IdealGas idealGas)
    : components_(std::move(components)), idealGas_(std::move(idealGas)) {
  double criticalVolume = 0.0;
  for (const auto& component : components_) {
    slopes_.push_back(Slope(component.acentricFactor));
    covolume_ += component.moleFraction * kOmegaB * kGasConstant * component.criticalTemperatureK /
                 component.criticalPressurePa;
    translation_ += component.moleFraction * component.translationM3Mol;
    criticalTemperatureK_ += component.moleFraction * component.criticalTemperatureK;
    criticalVolume += component.moleFraction * component.criticalVolumeM3Mol;
  }
  criticalDensityMolM3_ = 1.0 / criticalVolume;
}

PengRobinson::Attraction PengRobinson::AttractionAt(double temperatureK) const {
  // With no interaction parameters a = (sum x sqrt(a_i))^2, so only the sum and its derivatives
  // are needed.
  double s = 0.0, ds = 0.0, d2s = 0.0;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    const auto& c = components_[i];
    const double m = slopes_[i];
    const double root =
        std::sqrt(kOmegaA * std::pow(kGasConstant * c.criticalTemperatureK, 2) / c.criticalPressurePa);
    const double reduced = temperatureK / c.criticalTemperatureK;
    double f, df, d2f;
    if (reduced <= 1.0) {
      f = 1.0 + m * (1.0 - std::sqrt(reduced));
      df = -m / (2.0 * std::sqrt(temperatureK * c.criticalTemperatureK));
      d2f = m / (4.0 * temperatureK * std::sqrt(temperatureK * c.criticalTemperatureK));
    } else {
      // Boston and Mathias's form exp(k (1 - Tr^d)), with its two constants chosen so that it meets
      // Soave's function at the critical temperature with the same slope and the same curvature.
      // Their own choice (d = 1 + m/2) matches the slope alone: the curvature, from which the heat
      // capacities take their share of the attraction, would drop to zero there, and a gas far
      // below its critical pressure would see its heat capacity step across the critical
      // temperature, by up to 1 % at 10 bar.
      const double d = (1.0 + m) / 2.0;
      const double k = m / (1.0 + m);
      const double g = k * (1.0 - std::pow(reduced, d));
      const double dg = -k * d * std::pow(reduced, d - 1.0) / c.criticalTemperatureK;
      const double d2g =
          -k * d * (d - 1.0) * std::pow(reduced, d - 2.0) / (c.criticalTemperatureK * c.criticalTemperatureK);
      f = std::exp(g);
      df = f * dg;
      d2f = f * (dg * dg + d2g);
    }
    s += c.moleFraction * root * f;
    ds += c.moleFraction * root * df;
    d2s += c.moleFraction * root * d2f;
  }
  return {s * s, 2.0 * s * ds, 2.0 * (ds * ds + s * d2s)};
}

std::optional<PhaseState> PengRobinson::StateAt(double temperatureK, double pressurePa, Root root) const {
  const Attraction attraction = AttractionAt(temperatureK);
  const double rt = kGasConstant * temperatureK;
  const double bigA = attraction.a * pressurePa / (rt * rt);
  const double bigB = covolume_ * pressurePa / rt;
  const auto roots = CubicRoots(-(1.0 - bigB), bigA - 3.0 * bigB * bigB - 2.0 * bigB,
                                -(bigA * bigB - bigB * bigB - bigB * bigB * bigB), bigB);
  if (roots.empty()) return std::nullopt;
  double z = root == Root::kGas ? roots.back() : roots.front();
  if (roots.size() == 1 && temperatureK < criticalTemperatureK_) {
    const bool liquidLike = bigB / z > kCriticalPacking;
    if (liquidLike != (root == Root::kLiquid)) return std::nullopt;
  }
  const double b = covolume_;
  const double v = z * rt / pressurePa;
  const double denominator = v * v + 2.0 * b * v - b * b;
  const double logTerm = std::log((v + (1.0 + kSqrt2) * b) / (v + (1.0 - kSqrt2) * b));
  const double cv0 = idealGas_.CpJmolK(temperatureK) - kGasConstant;
  const double cv = cv0 + temperatureK * attraction.d2a / (2.0 * kSqrt2 * b) * logTerm;
  const double dpdT = kGasConstant / (v - b) - attraction.da / denominator;
  const double dpdv = -rt / ((v - b) * (v - b)) + 2.0 * attraction.a * (v + b) / (denominator * denominator);
  if (!(v - translation_ > 0.0)) return std::nullopt;
  PhaseState state;
  state.densityMolM3 = 1.0 / (v - translation_);
  state.cvJmolK = cv;
  state.cpJmolK = dpdv < 0.0 ? cv - temperatureK * dpdT * dpdT / dpdv : cv;
  return state;
}

double PengRobinson::PressureSlope(double temperatureK, double densityMolM3) const {
  const Attraction attraction = AttractionAt(temperatureK);
  const double b = covolume_;
  const double v = 1.0 / densityMolM3 + translation_;  // the untranslated model's volume
  const double denominator = v * v + 2.0 * b * v - b * b;
  const double dpdv = -kGasConstant * temperatureK / ((v - b) * (v - b)) +
                      2.0 * attraction.a * (v + b) / (denominator * denominator);
  return -dpdv / (densityMolM3 * densityMolM3);
}

double PengRobinson::TranslationM3Mol(const Component& pure, double temperatureK, double pressurePa,
                                      double liquidVolumeM3Mol) {
  Component untranslated = pure;
  untranslated.translationM3Mol = 0.0;
  untranslated.moleFraction = 1.0;
  const PengRobinson model({untranslated}, IdealGas({}));
  const auto liquid = model.StateAt(temperatureK, pressurePa, Root::kLiquid);
  return liquid ? 1.0 / liquid->densityMolM3 - liquidVolumeM3Mol : 0.0;
}

}  // namespace pelorix
