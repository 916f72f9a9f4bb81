#include "platform/pelorix/gerg2008.h"

#include <cmath>

namespace pelorix {
namespace {

// The reduced density a liquid root is searched from: above any liquid's in the range.
constexpr double kLiquidStartDelta = 3.2;
constexpr int kMaxIterations = 100;
// The points of the isotherm below a gas root that OnGasBranch looks at.
constexpr int kBranchSamples = 16;

// x_i + x_j weighted as in the reducing functions: (x_i + x_j) / (beta^2 x_i + x_j).
double Combination(double xi, double xj, double beta) {
  const double sum = xi + xj;
  return sum == 0.0 ? 0.0 : sum / (beta * beta * xi + xj);
}

}  // namespace

Gerg2008::Gerg2008(std::shared_ptr<const Gerg2008Data> data,
                   std::vector<std::pair<std::size_t, double>> components)
    : data_(std::move(data)), components_(std::move(components)), gasConstant_(data_->GasConstant()) {
  const auto& all = data_->Components();
  // Reducing functions: Kunz and Wagner (2012) eqs 7.9 and 7.10.
  double volume = 0.0, temperature = 0.0;
  for (std::size_t a = 0; a < components_.size(); ++a) {
    const auto [i, xi] = components_[a];
    volume += xi * xi / all[i].criticalDensityMolM3;
    temperature += xi * xi * all[i].criticalTemperatureK;
    for (std::size_t b = a + 1; b < components_.size(); ++b) {
      auto [j, xj] = components_[b];
      double xa = xi;
      const GergBinary* binary = data_->Binary(i, j);
      GergBinary neutral;
      if (binary == nullptr) binary = &neutral;
      // The parameters belong to the order they were fitted in.
      if (binary->first == j && binary != &neutral) std::swap(xa, xj);
      const double cubeRoots =
          1.0 / std::cbrt(all[i].criticalDensityMolM3) + 1.0 / std::cbrt(all[j].criticalDensityMolM3);
      volume += 2.0 * xa * xj * binary->betaV * binary->gammaV * Combination(xa, xj, binary->betaV) *
                cubeRoots * cubeRoots * cubeRoots / 8.0;
      temperature += 2.0 * xa * xj * binary->betaT * binary->gammaT * Combination(xa, xj, binary->betaT) *
                     std::sqrt(all[i].criticalTemperatureK * all[j].criticalTemperatureK);
      if (binary->departure >= 0 && binary->factor != 0.0) {
        for (const auto& t : data_->Departures()[static_cast<std::size_t>(binary->departure)]) {
          AddTerm({xi * xj * binary->factor * t.n, t.d, t.t, 0, t.eta, t.epsilon, t.beta, t.gamma});
        }
      }
    }
    for (const auto& t : all[i].terms)
      AddTerm({xi * t.n, t.d, t.t, static_cast<int>(t.c), 0.0, 0.0, 0.0, 0.0});
  }
  reducingDensityMolM3_ = 1.0 / volume;
  reducingTemperatureK_ = temperature;
}

void Gerg2008::AddTerm(const Term& term) {
  // Components share the exponents of their terms, so a mixture's terms merge into far fewer.
  for (auto& existing : terms_) {
    if (existing.d == term.d && existing.t == term.t && existing.c == term.c && existing.eta == term.eta &&
        existing.epsilon == term.epsilon && existing.beta == term.beta && existing.gamma == term.gamma) {
      existing.n += term.n;
      return;
    }
  }
  terms_.push_back(term);
}

std::vector<double> Gerg2008::TauPowers(double temperatureK) const {
  const double logTau = std::log(reducingTemperatureK_ / temperatureK);
  std::vector<double> powers(terms_.size());
  for (std::size_t k = 0; k < terms_.size(); ++k) powers[k] = terms_[k].n * std::exp(terms_[k].t * logTau);
  return powers;
}

Gerg2008::Residual Gerg2008::ResidualAt(double delta, const std::vector<double>& tauPowers,
                                        bool withTau) const {
  Residual r;
  const double logDelta = std::log(delta);
  double expOfPower[7] = {1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  double deltaPower[7] = {1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  for (int c = 1; c <= 6; ++c) {
    deltaPower[c] = deltaPower[c - 1] * delta;
    expOfPower[c] = std::exp(-deltaPower[c]);
  }
  for (std::size_t k = 0; k < terms_.size(); ++k) {
    const Term& term = terms_[k];
    double value = tauPowers[k] * std::exp(term.d * logDelta);
    double g;      // delta d(ln term)/d(delta)
    double curve;  // delta^2 term'' / term - g^2 + g
    if (term.c > 0) {
      const double power = deltaPower[term.c];
      value *= expOfPower[term.c];
      g = term.d - term.c * power;
      curve = -term.c * term.c * power;
    } else if (term.eta != 0.0 || term.beta != 0.0) {
      const double shift = delta - term.epsilon;
      value *= std::exp(-term.eta * shift * shift - term.beta * (delta - term.gamma));
      g = term.d - 2.0 * term.eta * delta * shift - term.beta * delta;
      curve = -2.0 * term.eta * delta * delta + g - term.d;
    } else {
      g = term.d;
      curve = 0.0;
    }
    r.d += g * value;
    r.dd += (g * (g - 1.0) + curve) * value;
    if (withTau) {
      r.t += term.t * value;
      r.tt += term.t * (term.t - 1.0) * value;
      r.dt += term.t * g * value;
    }
  }
  return r;
}

double Gerg2008::PressurePa(double temperatureK, double densityMolM3) const {
  const Residual r = ResidualAt(densityMolM3 / reducingDensityMolM3_, TauPowers(temperatureK), false);
  return densityMolM3 * gasConstant_ * temperatureK * (1.0 + r.d);
}

double Gerg2008::PressureSlope(double temperatureK, double densityMolM3) const {
  const Residual r = ResidualAt(densityMolM3 / reducingDensityMolM3_, TauPowers(temperatureK), false);
  return gasConstant_ * temperatureK * (1.0 + 2.0 * r.d + r.dd);
}

double Gerg2008::IdealCpJmolK(double temperatureK) const {
  const auto& all = data_->Components();
  double cvOverR = 0.0;
  for (const auto& [i, x] : components_) {
    const GergComponent& c = all[i];
    double sum = c.idealN[0] - 1.0;
    for (int k = 0; k < 4; ++k) {
      if (c.idealTheta[k] <= 0.0) continue;
      const double u = c.idealTheta[k] / temperatureK;
      // Planck-Einstein terms: sinh for the first and third, cosh for the second and fourth.
      const double h = (k % 2 == 0) ? std::sinh(u) : std::cosh(u);
      sum += c.idealN[k + 1] * u * u / (h * h);
    }
    cvOverR += x * data_->IdealGasConstantRatio() * sum;
  }
  return gasConstant_ * (cvOverR + 1.0);
}

std::optional<double> Gerg2008::SolveDensity(double temperatureK, double pressurePa, double start,
                                             const std::vector<double>& tauPowers) const {
  const double rt = gasConstant_ * temperatureK;
  double density = start;
  for (int i = 0; i < kMaxIterations; ++i) {
    const Residual r = ResidualAt(density / reducingDensityMolM3_, tauPowers, false);
    const double pressure = density * rt * (1.0 + r.d);
    const double slope = rt * (1.0 + 2.0 * r.d + r.dd);
    // A falling isotherm is the unstable part between the phases: no root of this kind here.
    if (!(slope > 0.0) || !std::isfinite(pressure)) return std::nullopt;
    double step = (pressure - pressurePa) / slope;
    if (step >= density) step = 0.5 * density;
    density -= step;
    if (std::abs(step) <= 1e-12 * density) return density;
  }
  return std::nullopt;
}

bool Gerg2008::OnGasBranch(double temperatureK, double pressurePa, double densityMolM3,
                           const std::vector<double>& tauPowers) const {
  const double rt = gasConstant_ * temperatureK;
  for (int k = 1; k <= kBranchSamples; ++k) {
    const double density = densityMolM3 * k / kBranchSamples;
    const Residual r = ResidualAt(density / reducingDensityMolM3_, tauPowers, false);
    if (!(1.0 + 2.0 * r.d + r.dd > 0.0)) return false;
    if (k < kBranchSamples && !(density * rt * (1.0 + r.d) < pressurePa)) return false;
  }
  return true;
}

std::optional<PhaseState> Gerg2008::StateAt(double temperatureK, double pressurePa, Root root) const {
  const auto tauPowers = TauPowers(temperatureK);
  const double ideal = pressurePa / (gasConstant_ * temperatureK);
  const bool supercritical = temperatureK >= reducingTemperatureK_;
  std::optional<double> density;
  if (root == Root::kGas || supercritical) {
    density = SolveDensity(temperatureK, pressurePa, ideal, tauPowers);
    // Below the critical temperature the equation's isotherm has loops inside the two-phase
    // region, with roots that are stable on their own (dp/d(rho) > 0) but unreachable from the
    // gas: the gas's root is only one whose isotherm rises all the way from the dilute gas.
    if (density && !supercritical &&
        (*density > reducingDensityMolM3_ || !OnGasBranch(temperatureK, pressurePa, *density, tauPowers))) {
      density.reset();
    }
  }
  if (!density && (root == Root::kLiquid || supercritical)) {
    density = SolveDensity(temperatureK, pressurePa, kLiquidStartDelta * reducingDensityMolM3_, tauPowers);
    if (density && !supercritical && *density < reducingDensityMolM3_) density.reset();
  }
  if (!density) return std::nullopt;
  const Residual r = ResidualAt(*density / reducingDensityMolM3_, tauPowers, true);
  PhaseState state;
  state.densityMolM3 = *density;
  state.cvJmolK = IdealCpJmolK(temperatureK) - gasConstant_ - gasConstant_ * r.tt;
  const double numerator = 1.0 + r.d - r.dt;
  state.cpJmolK = state.cvJmolK + gasConstant_ * numerator * numerator / (1.0 + 2.0 * r.d + r.dd);
  return state;
}

}  // namespace pelorix
