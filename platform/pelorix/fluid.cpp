#include "platform/pelorix/fluid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "platform/pelorix/gerg2008.h"
#include "platform/pelorix/least_squares.h"
#include "platform/pelorix/peng_robinson.h"
#include "platform/pelorix/residual_conductivity.h"
#include "platform/pelorix/viscosity_virial.h"

namespace pelorix {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Density lowers a gas's viscosity and conductivity a little at most (below the Boyle temperature);
// the corresponding-states correction can claim far more for strongly polar fluids, outside the
// range it was fitted to, so its decrease is held to this share of the dilute-gas value.
constexpr double kLargestDecrease = 0.2;
// The quantum gases' acentric factors lie below this (helium -0.39, hydrogen -0.22, deuterium -0.13,
// neon -0.04); argon's and krypton's -0.004 and -0.002 are zero within their uncertainty.
constexpr double kQuantumGasAcentricFactor = -0.03;
// The reduced temperature at which the volume translation matches the liquid density.
constexpr double kTranslationReducedT = 0.7;
// The pressures, as ratios, at which a liquid is looked for above the bubble point where the model
// has none there, and how far (times the critical pressure).
constexpr double kLiquidSearchStep = 1.02;
constexpr double kLiquidSearchEnd = 2.0;

// A correlation's value, carried beyond its range by the trend of a physical model: the value at
// the nearer end times the model's ratio between the temperature and that end.
template <class Model>
double Correlated(const Correlation& correlation, double temperatureK, const Model& model) {
  if (correlation.Covers(temperatureK)) return correlation.ValueAt(temperatureK);
  const double edge = std::clamp(temperatureK, correlation.LowestK(), correlation.HighestK());
  const double atEdge = model(edge);
  const double atT = model(temperatureK);
  const double value = correlation.ValueAt(edge);
  return atEdge > 0.0 && atT > 0.0 ? value * atT / atEdge : value;
}

// The saturated liquid volume of Rackett's equation with Yamada and Gunn's compressibility.
double RackettVolumeM3Mol(const PureFluid& fluid, double temperatureK) {
  const double zra = 0.29056 - 0.08775 * fluid.acentricFactor;
  const double reduced = std::min(temperatureK / fluid.criticalTemperatureK, 1.0);
  return kGasConstant * fluid.criticalTemperatureK / fluid.criticalPressurePa *
         std::pow(zra, 1.0 + std::pow(1.0 - reduced, 2.0 / 7.0));
}

ChungParameters TransportParameters(const PureFluid& fluid, double moleFraction) {
  ChungParameters parameters;
  parameters.criticalTemperatureK = fluid.criticalTemperatureK;
  parameters.criticalVolumeM3Mol = fluid.criticalVolumeM3Mol;
  // The method's coefficients are linear in the acentric factor, fitted to fluids with one of 0 or
  // more; the negative ones of the quantum gases (helium -0.39, hydrogen -0.22) carry its density
  // function to a denominator near zero, so they count as simple fluids here.
  parameters.acentricFactor = std::max(fluid.acentricFactor, 0.0);
  parameters.molarMassKgMol = fluid.molarMassKgMol;
  parameters.dipoleMomentDebye = fluid.dipoleMomentDebye;
  parameters.associationFactor = fluid.associationFactor;
  parameters.moleFraction = moleFraction;
  return parameters;
}

std::unique_ptr<EquationOfState> CubicModel(const std::vector<ComponentShare>& components,
                                            const std::vector<PureFluid>& pures, IdealGas idealGas) {
  std::vector<PengRobinson::Component> cubic;
  for (const auto& share : components) {
    const PureFluid& fluid = pures[share.pure];
    PengRobinson::Component component{fluid.criticalTemperatureK,
                                      fluid.criticalPressurePa,
                                      fluid.criticalVolumeM3Mol,
                                      fluid.acentricFactor,
                                      0.0,
                                      share.moleFraction};
    const double t = kTranslationReducedT * fluid.criticalTemperatureK;
    const double liquidVolume =
        fluid.liquidDensity ? 1.0 / fluid.liquidDensity->ValueAt(t) : RackettVolumeM3Mol(fluid, t);
    component.translationM3Mol =
        PengRobinson::TranslationM3Mol(component, t, VapourPressure(fluid).PressurePa(t), liquidVolume);
    cubic.push_back(component);
  }
  return std::make_unique<PengRobinson>(std::move(cubic), std::move(idealGas));
}

// GERG-2008 for a composition all of whose components it covers, else nothing.
std::unique_ptr<EquationOfState> ReferenceModel(const std::vector<ComponentShare>& components,
                                                const std::vector<PureFluid>& pures,
                                                const std::shared_ptr<const Gerg2008Data>& gerg) {
  if (!gerg) return nullptr;
  std::vector<std::pair<std::size_t, double>> parts;
  for (const auto& share : components) {
    const int index = gerg->Find(pures[share.pure].gergComponent);
    if (pures[share.pure].gergComponent.empty() || index < 0) return nullptr;
    parts.emplace_back(static_cast<std::size_t>(index), share.moleFraction);
  }
  return std::make_unique<Gerg2008>(gerg, parts);
}

void CopyText(char* field, std::size_t width, const std::string& text) {
  std::fill_n(field, width, ' ');
  std::copy_n(text.data(), std::min(width, text.size()), field);
}

}  // namespace

Fluid::Fluid(std::shared_ptr<const FluidCatalogue> catalogue, std::vector<ComponentShare> components,
             std::vector<std::shared_ptr<const Fluid>> pureModels,
             const std::shared_ptr<const Gerg2008Data>& gerg)
    : catalogue_(std::move(catalogue)),
      pureModels_(std::move(pureModels)),
      idealGas_([&] {
        std::vector<std::pair<const Correlation*, double>> parts;
        parts.reserve(components.size());
        for (const auto& share : components)
          parts.emplace_back(&*catalogue_->Pures()[share.pure].idealGasCp, share.moleFraction);
        return IdealGas(std::move(parts));
      }()),
      transport_([&] {
        std::vector<ChungParameters> parts;
        parts.reserve(components.size());
        for (const auto& share : components)
          parts.push_back(TransportParameters(catalogue_->Pures()[share.pure], share.moleFraction));
        return parts.size() == 1 ? ChungTransport(parts.front()) : ChungTransport::Mix(parts);
      }()) {
  lowestK_ = 0.0;
  highestK_ = kInfinity;
  double criticalVolume = 0.0;
  for (const auto& share : components) {
    const PureFluid& fluid = catalogue_->Pures()[share.pure];
    members_.push_back(
        {&fluid, share.moleFraction, VapourPressure(fluid), ChungTransport(TransportParameters(fluid, 1.0))});
    lowestK_ = std::max(lowestK_, fluid.lowestK);
    if (components.size() == 1) tripleK_ = fluid.tripleK;
    highestK_ = std::min(highestK_, fluid.highestK);
    criticalTemperatureK_ += share.moleFraction * fluid.criticalTemperatureK;
    criticalPressurePa_ += share.moleFraction * fluid.criticalPressurePa;
    criticalVolume += share.moleFraction * fluid.criticalVolumeM3Mol;
  }
  criticalDensityMolM3_ = 1.0 / criticalVolume;
  // Prausnitz and Gunn's pseudo-critical pressure, from the mole-fraction averages of the critical
  // compressibility, temperature and volume.
  double compressibility = 0.0;
  quantumGas_ = true;
  for (const auto& member : members_) {
    const PureFluid& fluid = *member.fluid;
    compressibility += member.moleFraction * fluid.criticalPressurePa * fluid.criticalVolumeM3Mol /
                       (kGasConstant * fluid.criticalTemperatureK);
    quantumGas_ = quantumGas_ && fluid.acentricFactor < kQuantumGasAcentricFactor;
  }
  pseudoCritical_ = {criticalTemperatureK_,
                     compressibility * kGasConstant * criticalTemperatureK_ / criticalVolume, criticalVolume,
                     MolarMassKgMol()};
  equationOfState_ = ReferenceModel(components, catalogue_->Pures(), gerg);
  referenceEquation_ = equationOfState_ != nullptr;
  if (!equationOfState_) equationOfState_ = CubicModel(components, catalogue_->Pures(), idealGas_);
}

std::string Fluid::Name() const { return IsMixture() ? "mixture" : members_.front().fluid->name; }

double Fluid::MolarMassKgMol() const {
  double mass = 0.0;
  for (const auto& member : members_) mass += member.moleFraction * member.fluid->molarMassKgMol;
  return mass;
}

bool Fluid::BelowCritical(double temperatureK) const {
  return !IsMixture() && temperatureK < criticalTemperatureK_;
}

int32_t Fluid::CheckRange(int32_t property, double temperatureK, double pressurePa) const {
  if (!std::isfinite(temperatureK) || !std::isfinite(pressurePa)) return PELORIX_ERROR_INVALID_ARGUMENT;
  const bool usesTemperature = property != PELORIX_VAPOUR_TEMPERATURE && property != PELORIX_MOLAR_MASS;
  const bool usesPressure = property != PELORIX_VAPOUR_PRESSURE && property != PELORIX_MOLAR_MASS &&
                            property != PELORIX_VAPOUR_ENTHALPY;
  if (usesTemperature && (temperatureK < lowestK_ || temperatureK > highestK_))
    return PELORIX_ERROR_TEMPERATURE_RANGE;
  if (usesPressure &&
      (pressurePa < catalogue_->LowestPressurePa() || pressurePa > catalogue_->HighestPressurePa())) {
    return PELORIX_ERROR_PRESSURE_RANGE;
  }
  return 0;
}

bool Fluid::NeedsLiquid(int32_t property) {
  switch (property) {
    case PELORIX_CV_LIQUID:
    case PELORIX_DENSITY_LIQUID:
    case PELORIX_CP_LIQUID:
    case PELORIX_VISCOSITY_LIQUID:
    case PELORIX_CONDUCTIVITY_LIQUID:
    case PELORIX_VAPOUR_PRESSURE:
    case PELORIX_VAPOUR_ENTHALPY:
      return true;
    default:
      return false;
  }
}

Fluid::Saturation Fluid::SaturationAt(double temperatureK) const {
  double condensable = 0.0;
  double bubble = 0.0;
  bool allCondense = true;
  for (const auto& member : members_) {
    if (temperatureK >= member.fluid->criticalTemperatureK) {
      allCondense = false;
      continue;
    }
    const double pressure = member.vapourPressure.PressurePa(temperatureK);
    condensable += member.moleFraction / pressure;
    bubble += member.moleFraction * pressure;
  }
  Saturation saturation{kInfinity, kInfinity};
  if (condensable > 0.0) saturation.dewPa = 1.0 / condensable;
  if (allCondense) saturation.bubblePa = bubble;
  return saturation;
}

int32_t Fluid::PhaseAt(double temperatureK, double pressurePa) const {
  const Saturation saturation = SaturationAt(temperatureK);
  if (std::isinf(saturation.dewPa)) {
    // Nothing condenses: dense or light by the critical density.
    const auto state = equationOfState_->StateAt(temperatureK, pressurePa, Root::kGas);
    const bool dense =
        state && state->densityMolM3 >= criticalDensityMolM3_ && pressurePa >= criticalPressurePa_;
    return dense ? PELORIX_PHASE_SUPERCRITICAL_LIQUID : PELORIX_PHASE_SUPERCRITICAL_GAS;
  }
  if (pressurePa <= saturation.dewPa) {
    return temperatureK >= criticalTemperatureK_ ? PELORIX_PHASE_SUPERCRITICAL_GAS : PELORIX_PHASE_GAS;
  }
  if (pressurePa >= saturation.bubblePa) {
    return pressurePa >= criticalPressurePa_ ? PELORIX_PHASE_SUPERCRITICAL_LIQUID : PELORIX_PHASE_LIQUID;
  }
  return PELORIX_PHASE_MIXED;
}

PhaseState Fluid::GasSide(double temperatureK, double pressurePa) const {
  const double dew = SaturationAt(temperatureK).dewPa;
  // Above a pure fluid's vapour pressure there is no gas: the model's gas roots there are
  // metastable at best, and their heat capacity grows without bound towards the end of the
  // isotherm (the spinodal).
  const bool condensed = BelowCritical(temperatureK) && pressurePa > dew;
  if (!condensed) {
    if (auto state = equationOfState_->StateAt(temperatureK, pressurePa, Root::kGas)) return *state;
  }
  // Beyond the end of the gas isotherm: the gas at the dew point (or lower, where the model's
  // isotherm ends earlier), its density carried on in proportion to the pressure.
  for (double reference = std::min(dew, pressurePa); reference > 1e-3; reference *= 0.7) {
    if (auto state = equationOfState_->StateAt(temperatureK, reference, Root::kGas)) {
      // A gas is never denser than the critical density.
      state->densityMolM3 = std::min(state->densityMolM3 * pressurePa / reference,
                                     std::max(criticalDensityMolM3_, state->densityMolM3));
      return *state;
    }
  }
  if (auto state = equationOfState_->StateAt(temperatureK, pressurePa, Root::kLiquid)) return *state;
  return {};
}

Fluid::LiquidState Fluid::LiquidSide(double temperatureK, double pressurePa) const {
  const bool subcritical = temperatureK < criticalTemperatureK_;
  // Below the bubble point the liquid is taken at the bubble point: it hardly changes with
  // pressure, and a pure fluid's model roots there are superheated liquid at best, whose heat
  // capacity grows without bound towards the end of the isotherm (the spinodal).
  const double bubble = SaturationAt(temperatureK).bubblePa;
  const bool belowBubble = std::isfinite(bubble) && bubble > pressurePa;
  if (!belowBubble || !BelowCritical(temperatureK)) {
    if (auto state = equationOfState_->StateAt(temperatureK, pressurePa, Root::kLiquid)) {
      return {SaturatedLiquidCorrected(*state, temperatureK), subcritical};
    }
  }
  if (belowBubble) {
    if (auto state = equationOfState_->StateAt(temperatureK, bubble, Root::kLiquid)) {
      return {SaturatedLiquidCorrected(*state, temperatureK), subcritical};
    }
  }
  // Near the critical point the model's own liquid may begin only above the data's vapour
  // pressure: the liquid is the one where the model's liquid begins, never the vapour.
  if (BelowCritical(temperatureK)) {
    const double start = std::isfinite(bubble) ? std::max(bubble, pressurePa) : pressurePa;
    for (double pressure = start * kLiquidSearchStep; pressure < kLiquidSearchEnd * criticalPressurePa_;
         pressure *= kLiquidSearchStep) {
      if (auto state = equationOfState_->StateAt(temperatureK, pressure, Root::kLiquid)) {
        return {SaturatedLiquidCorrected(*state, temperatureK), true};
      }
    }
  }
  return {GasSide(temperatureK, pressurePa), false};
}

PhaseState Fluid::SaturatedLiquidCorrected(const PhaseState& state, double temperatureK) const {
  if (!BelowCritical(temperatureK)) return state;
  const PureFluid& fluid = *members_.front().fluid;
  const VapourPressure& vapour = members_.front().vapourPressure;
  auto saturated = [&](double t) {
    return equationOfState_->StateAt(t, vapour.PressurePa(std::min(t, criticalTemperatureK_ * 0.999)),
                                     Root::kLiquid);
  };
  PhaseState corrected = state;
  // The reference equation's liquid density is better than the correlations', its heat capacity
  // (of short technical equations) not.
  if (fluid.liquidDensity && !referenceEquation_) {
    // The published saturated density, with the model's compression from the vapour pressure.
    const auto atSaturation = saturated(temperatureK);
    const double compression = atSaturation ? state.densityMolM3 / atSaturation->densityMolM3 : 1.0;
    corrected.densityMolM3 = compression * Correlated(*fluid.liquidDensity, temperatureK, [&](double t) {
                               const auto s = saturated(t);
                               return s ? s->densityMolM3 : 0.0;
                             });
  }
  if (fluid.liquidCp) {
    const double cp = Correlated(*fluid.liquidCp, temperatureK, [&](double t) {
      const auto s = saturated(t);
      return s ? s->cpJmolK : 0.0;
    });
    // The model's ratio of the heat capacities, which stays sound near the critical point; near
    // the end of the model's liquid isotherm its cp diverges and the ratio with it, but a liquid's
    // cv is never below its ideal gas's.
    const double idealCv = idealGas_.CpJmolK(temperatureK) - kGasConstant;
    corrected.cvJmolK = std::clamp(cp * state.cvJmolK / state.cpJmolK, std::min(idealCv, cp), cp);
    corrected.cpJmolK = cp;
  }
  return corrected;
}

double Fluid::DiluteViscosityPaS(std::size_t member, double temperatureK) const {
  const Member& m = members_[member];
  if (!m.fluid->gasViscosity) return m.transport.DiluteViscosityPaS(temperatureK);
  return Correlated(*m.fluid->gasViscosity, temperatureK,
                    [&](double t) { return m.transport.DiluteViscosityPaS(t); });
}

double Fluid::DiluteConductivityWmK(std::size_t member, double temperatureK) const {
  const Member& m = members_[member];
  auto model = [&](double t) {
    return m.transport.ConductivityWmK(t, 0.0, m.fluid->idealGasCp->ValueAt(t) - kGasConstant);
  };
  if (!m.fluid->gasConductivity) return model(temperatureK);
  return Correlated(*m.fluid->gasConductivity, temperatureK, model);
}

std::vector<double> Fluid::WilkeWeights(const std::vector<double>& viscosities) const {
  // x_i / sum_j x_j phi_ij, phi_ij = (1 + (eta_i/eta_j)^0.5 (M_j/M_i)^0.25)^2 / (8 (1 + M_i/M_j))^0.5.
  std::vector<double> weights(members_.size());
  for (std::size_t i = 0; i < members_.size(); ++i) {
    double sum = 0.0;
    for (std::size_t j = 0; j < members_.size(); ++j) {
      const double mi = members_[i].fluid->molarMassKgMol, mj = members_[j].fluid->molarMassKgMol;
      const double phi =
          std::pow(1.0 + std::sqrt(viscosities[i] / viscosities[j]) * std::pow(mj / mi, 0.25), 2) /
          std::sqrt(8.0 * (1.0 + mi / mj));
      sum += members_[j].moleFraction * phi;
    }
    weights[i] = members_[i].moleFraction / sum;
  }
  return weights;
}

std::vector<double> Fluid::DiluteViscositiesPaS(double temperatureK) const {
  std::vector<double> viscosities(members_.size());
  for (std::size_t i = 0; i < members_.size(); ++i) viscosities[i] = DiluteViscosityPaS(i, temperatureK);
  return viscosities;
}

double Fluid::ViscosityDensityShare(double temperatureK) const {
  // Chung's correction rises with density at the same first-order rate at every temperature, as
  // fitted to dense fluids near their critical temperature. Above the temperature where the second
  // viscosity virial coefficient is largest, that coefficient falls towards zero (and below, for
  // helium at room temperature): there the correction is scaled to the coefficient's first-order term.
  return FirstOrderShare(temperatureK, transport_.LennardJonesSigmaNm(),
                         transport_.LennardJonesEpsilonOverKK(), transport_.FirstOrderViscosityM3Mol());
}

double Fluid::GasViscosityPaS(double temperatureK, double densityMolM3) const {
  // Wilke's rule over the components' dilute-gas viscosities (for one component: its own).
  const auto viscosities = DiluteViscositiesPaS(temperatureK);
  const auto weights = WilkeWeights(viscosities);
  double dilute = 0.0;
  for (std::size_t i = 0; i < members_.size(); ++i) dilute += weights[i] * viscosities[i];
  const double excess =
      ViscosityDensityShare(temperatureK) *
      (transport_.ViscosityPaS(temperatureK, densityMolM3) - transport_.DiluteViscosityPaS(temperatureK));
  return dilute + std::max(excess, -kLargestDecrease * dilute);
}

double Fluid::GasConductivityWmK(double temperatureK, const PhaseState& state) const {
  return BackgroundConductivityWmK(temperatureK, state.densityMolM3) +
         CriticalEnhancementWmK(temperatureK, state);
}

double Fluid::CriticalEnhancementWmK(double temperatureK, const PhaseState& state) const {
  if (IsMixture() || !members_.front().fluid->criticalEnhancement) return 0.0;
  const CriticalEnhancement& c = *members_.front().fluid->criticalEnhancement;
  const double density = state.densityMolM3;
  // The simplified crossover model (Olchowy and Sengers 1989; Perkins et al. 2013): the
  // correlation length from the excess of the isothermal compressibility over its value at a
  // reference temperature far from the critical point.
  const double reference =
      c.referenceTemperatureK > 0.0 ? c.referenceTemperatureK : 1.5 * criticalTemperatureK_;
  const double scale = criticalPressurePa_ * density / (criticalDensityMolM3_ * criticalDensityMolM3_);
  const double excess =
      scale * (1.0 / equationOfState_->PressureSlope(temperatureK, density) -
               reference / temperatureK / equationOfState_->PressureSlope(reference, density));
  if (!(excess > 0.0)) return 0.0;
  constexpr double kNu = 0.63;
  constexpr double kBoltzmann = 1.380649e-23;
  const double xi = c.correlationLengthM * std::pow(excess / c.amplitude, kNu / c.exponentGamma);
  const double qdXi = xi / c.inverseCutoffM;
  const double cp = state.cpJmolK, cv = state.cvJmolK;
  const double omega = 2.0 / std::numbers::pi * ((cp - cv) / cp * std::atan(qdXi) + cv / cp * qdXi);
  const double ratio = qdXi * criticalDensityMolM3_ / density;
  const double omega0 = 2.0 / std::numbers::pi * (1.0 - std::exp(-1.0 / (1.0 / qdXi + ratio * ratio / 3.0)));
  const double viscosity = GasViscosityPaS(temperatureK, density);
  return density * cp * c.universalRatio * kBoltzmann * temperatureK /
         (6.0 * std::numbers::pi * viscosity * xi) * (omega - omega0);
}

double Fluid::BackgroundConductivityWmK(double temperatureK, double densityMolM3) const {
  // Wassiljewa's form with Mason and Saxena's coefficients, which are Wilke's.
  const auto weights = WilkeWeights(DiluteViscositiesPaS(temperatureK));
  double dilute = 0.0;
  for (std::size_t i = 0; i < members_.size(); ++i)
    dilute += weights[i] * DiluteConductivityWmK(i, temperatureK);
  return dilute + std::max(ConductivityExcessWmK(temperatureK, densityMolM3), -kLargestDecrease * dilute);
}

double Fluid::ConductivityExcessWmK(double temperatureK, double densityMolM3) const {
  // Chung's excess grows with the square root of the reduced temperature: for the quantum gases,
  // outside the acentric factors its coefficients were fitted to and at tens of times their critical
  // temperature, it reaches twice the measured excess of hydrogen and helium. Theirs is Stiel and
  // Thodos's, fitted to nonpolar gases, a function of the reduced density alone.
  if (quantumGas_) return ResidualConductivityWmK(pseudoCritical_, densityMolM3);
  const double cv0 = idealGas_.CpJmolK(temperatureK) - kGasConstant;
  return transport_.ConductivityWmK(temperatureK, densityMolM3, cv0) -
         transport_.ConductivityWmK(temperatureK, 0.0, cv0);
}

double Fluid::LiquidViscosityPaS(double temperatureK, double pressurePa, const LiquidState& liquid) const {
  const double densityMolM3 = liquid.state.densityMolM3;
  if (!liquid.liquid) return GasViscosityPaS(temperatureK, densityMolM3);
  if (IsMixture()) {
    // Components all below their critical temperature: the ideal (Arrhenius) mixing of their
    // liquid viscosities; else the mixture's own corresponding-states value.
    double logSum = 0.0;
    for (std::size_t i = 0; i < members_.size(); ++i) {
      double eta = 0.0;
      if (!(temperatureK < members_[i].fluid->criticalTemperatureK) ||
          pureModels_[i]->Calculate(PELORIX_VISCOSITY_LIQUID, temperatureK, pressurePa / 1e5, eta) != 0) {
        return transport_.ViscosityPaS(temperatureK, densityMolM3);
      }
      logSum += members_[i].moleFraction * std::log(eta);
    }
    return std::exp(logSum);
  }
  const PureFluid& fluid = *members_.front().fluid;
  if (!fluid.liquidViscosity) {
    const double value = transport_.ViscosityPaS(temperatureK, densityMolM3);
    return value > 0.0 ? value : GasViscosityPaS(temperatureK, densityMolM3);
  }
  // Beyond the correlation's range: Andrade's form, ln(eta) straight in 1/T with the slope at the end.
  const Correlation& correlation = *fluid.liquidViscosity;
  const double edge = std::clamp(temperatureK, correlation.LowestK(), correlation.HighestK());
  const double slope = correlation.SlopeAt(edge) / correlation.ValueAt(edge) * -(edge * edge);
  return Correlated(correlation, temperatureK,
                    [&](double t) { return std::exp(slope * (1.0 / t - 1.0 / edge)); });
}

double Fluid::LiquidConductivityWmK(double temperatureK, double pressurePa, const LiquidState& liquid) const {
  const double densityMolM3 = liquid.state.densityMolM3;
  if (!liquid.liquid) return GasConductivityWmK(temperatureK, liquid.state);
  if (IsMixture()) {
    // Filippov's mass-fraction rule over the components' liquid conductivities.
    std::vector<double> lambda(members_.size()), mass(members_.size());
    const double molarMass = MolarMassKgMol();
    for (std::size_t i = 0; i < members_.size(); ++i) {
      if (!(temperatureK < members_[i].fluid->criticalTemperatureK) ||
          pureModels_[i]->Calculate(PELORIX_CONDUCTIVITY_LIQUID, temperatureK, pressurePa / 1e5, lambda[i]) !=
              0) {
        const double cv0 = idealGas_.CpJmolK(temperatureK) - kGasConstant;
        return transport_.ConductivityWmK(temperatureK, densityMolM3, cv0);
      }
      mass[i] = members_[i].moleFraction * members_[i].fluid->molarMassKgMol / molarMass;
    }
    double value = 0.0;
    for (std::size_t i = 0; i < members_.size(); ++i) {
      value += mass[i] * lambda[i];
      for (std::size_t j = i + 1; j < members_.size(); ++j) {
        value -= 0.72 * mass[i] * mass[j] * std::abs(lambda[i] - lambda[j]);
      }
    }
    return value;
  }
  // Sato and Riedel's corresponding-states conductivity: the value without a correlation, and the
  // trend that carries a correlation beyond its range.
  const PureFluid& fluid = *members_.front().fluid;
  auto satoRiedel = [&](double t) {
    auto shape = [&](double reduced) {
      return 3.0 + 20.0 * std::pow(std::max(1.0 - reduced, 0.0), 2.0 / 3.0);
    };
    return 1.1053 / std::sqrt(fluid.molarMassKgMol * 1e3) * shape(t / fluid.criticalTemperatureK) /
           shape(fluid.normalBoilingPointK / fluid.criticalTemperatureK);
  };
  if (!fluid.liquidConductivity) return satoRiedel(temperatureK);
  return Correlated(*fluid.liquidConductivity, temperatureK, satoRiedel);
}

double Fluid::VapourEnthalpyJmol(double temperatureK) const {
  const VapourPressure& vapour = members_.front().vapourPressure;
  const double pressure = vapour.PressurePa(temperatureK);
  const PhaseState gas = GasSide(temperatureK, pressure);
  const PhaseState liquid = LiquidSide(temperatureK, pressure).state;
  // Clapeyron's equation.
  return temperatureK * vapour.SlopePaK(temperatureK) * (1.0 / gas.densityMolM3 - 1.0 / liquid.densityMolM3);
}

int32_t Fluid::Calculate(int32_t property, double temperatureK, double pressureBar, double& value) const {
  const double pressurePa = pressureBar * 1e5;
  if (const int32_t range = CheckRange(property, temperatureK, pressurePa); range != 0) return range;
  // Below the triple point the models' liquid would be an extrapolation past freezing, and where
  // they have no liquid root at all, the vapour's values.
  const bool belowTriple = temperatureK < tripleK_;
  if (belowTriple && NeedsLiquid(property)) return PELORIX_ERROR_BELOW_TRIPLE_POINT;
  const double molarMass = MolarMassKgMol();
  double result = -1.0;
  switch (property) {
    case PELORIX_MOLAR_MASS:
      result = molarMass;
      break;
    case PELORIX_VAPOUR_PRESSURE:
    case PELORIX_VAPOUR_TEMPERATURE:
    case PELORIX_VAPOUR_ENTHALPY: {
      if (IsMixture()) return PELORIX_ERROR_MIXTURE_PROPERTY;
      const VapourPressure& vapour = members_.front().vapourPressure;
      if (property == PELORIX_VAPOUR_TEMPERATURE) {
        if (pressurePa >= criticalPressurePa_) return PELORIX_ERROR_ABOVE_CRITICAL;
        result = vapour.TemperatureK(pressurePa);
        if (result < lowestK_ || result > highestK_) return PELORIX_ERROR_TEMPERATURE_RANGE;
        if (result < tripleK_) return PELORIX_ERROR_BELOW_TRIPLE_POINT;
        break;
      }
      if (temperatureK >= criticalTemperatureK_) return PELORIX_ERROR_ABOVE_CRITICAL;
      result = property == PELORIX_VAPOUR_PRESSURE ? vapour.PressurePa(temperatureK) / 1e5
                                                   : VapourEnthalpyJmol(temperatureK) / molarMass / 1e3;
      break;
    }
    case PELORIX_DENSITY_GAS:
      result = GasSide(temperatureK, pressurePa).densityMolM3 * molarMass;
      break;
    case PELORIX_DENSITY_LIQUID:
      result = LiquidSide(temperatureK, pressurePa).state.densityMolM3 * molarMass;
      break;
    case PELORIX_CP_GAS:
      result = GasSide(temperatureK, pressurePa).cpJmolK / molarMass / 1e3;
      break;
    case PELORIX_CP_LIQUID:
      result = LiquidSide(temperatureK, pressurePa).state.cpJmolK / molarMass / 1e3;
      break;
    case PELORIX_CV_GAS:
      result = GasSide(temperatureK, pressurePa).cvJmolK / molarMass / 1e3;
      break;
    case PELORIX_CV_LIQUID:
      result = LiquidSide(temperatureK, pressurePa).state.cvJmolK / molarMass / 1e3;
      break;
    case PELORIX_VISCOSITY_GAS:
      result = GasViscosityPaS(temperatureK, GasSide(temperatureK, pressurePa).densityMolM3);
      break;
    case PELORIX_VISCOSITY_LIQUID:
      result = LiquidViscosityPaS(temperatureK, pressurePa, LiquidSide(temperatureK, pressurePa));
      break;
    case PELORIX_CONDUCTIVITY_GAS:
      result = GasConductivityWmK(temperatureK, GasSide(temperatureK, pressurePa));
      break;
    case PELORIX_CONDUCTIVITY_LIQUID:
      result = LiquidConductivityWmK(temperatureK, pressurePa, LiquidSide(temperatureK, pressurePa));
      break;
    case PELORIX_KINEMATIC_VISCOSITY: {
      const int32_t phase = PhaseAt(temperatureK, pressurePa);
      if (phase == PELORIX_PHASE_LIQUID || phase == PELORIX_PHASE_SUPERCRITICAL_LIQUID) {
        if (belowTriple) return PELORIX_ERROR_BELOW_TRIPLE_POINT;
        const LiquidState liquid = LiquidSide(temperatureK, pressurePa);
        result =
            LiquidViscosityPaS(temperatureK, pressurePa, liquid) / (liquid.state.densityMolM3 * molarMass);
      } else {
        const double density = GasSide(temperatureK, pressurePa).densityMolM3;
        result = GasViscosityPaS(temperatureK, density) / (density * molarMass);
      }
      break;
    }
    default:
      return PELORIX_ERROR_UNKNOWN_PROPERTY;
  }
  if (!std::isfinite(result) || result < 0.0) return PELORIX_ERROR_NO_SOLUTION;
  value = result;
  return 0;
}

int32_t Fluid::Phase(double temperatureK, double pressureBar) const {
  const double pressurePa = pressureBar * 1e5;
  const int32_t range = CheckRange(PELORIX_DENSITY_GAS, temperatureK, pressurePa);
  if (range == PELORIX_ERROR_INVALID_ARGUMENT) return range;
  if (range != 0) return PELORIX_PHASE_OUTSIDE_RANGE;
  return PhaseAt(temperatureK, pressurePa);
}

void Fluid::FillIntrinsic(PelorixIntrinsic& record) const {
  std::memset(&record, 0, sizeof record);
  const double molarMass = MolarMassKgMol();
  double criticalVolume = 0.0, omega = 0.0, boiling = 0.0, dipole = 0.0, epsilon = 0.0, sigma = 0.0,
         kappa = 0.0;
  for (const auto& member : members_) {
    const PureFluid& f = *member.fluid;
    criticalVolume += member.moleFraction * f.criticalVolumeM3Mol;
    omega += member.moleFraction * f.acentricFactor;
    boiling += member.moleFraction * f.normalBoilingPointK;
    dipole += member.moleFraction * f.dipoleMomentDebye;
    epsilon += member.moleFraction * f.epsilonOverKK;
    sigma += member.moleFraction * f.sigmaAngstrom;
    kappa += member.moleFraction * f.associationFactor;
  }
  record.boilingPointK = boiling;
  record.criticalTemperatureK = criticalTemperatureK_;
  record.criticalPressureBar = criticalPressurePa_ / 1e5;
  record.acentricFactor = omega;
  record.molarMassKgMol = molarMass;
  record.criticalVolumeM3Mol = criticalVolume;
  record.criticalCompressibility =
      criticalPressurePa_ * criticalVolume / (kGasConstant * criticalTemperatureK_);
  record.dipoleMomentDebye = dipole;
  record.epsilonOverKK = epsilon;
  record.sigmaAngstrom = sigma;
  record.associationFactor = kappa;
  record.lowestTemperatureK = lowestK_;
  record.highestTemperatureK = highestK_;

  // Fits over the fluid's temperature range, in T / 1000 so the normal equations stay well posed.
  constexpr int kSamples = 31;
  auto samples = [&](double low, double high) {
    std::vector<double> t;
    t.reserve(kSamples);
    for (int i = 0; i < kSamples; ++i) t.push_back(low + (high - low) * i / (kSamples - 1));
    return t;
  };
  const Basis cubic = {[](double) { return 1.0; }, [](double x) { return x; }, [](double x) { return x * x; },
                       [](double x) { return x * x * x; }};
  const Basis quadratic(cubic.begin(), cubic.begin() + 3);
  auto fit = [&](const std::vector<double>& t, auto valueAt, const Basis& basis) {
    std::vector<double> x, y;
    for (double k : t) {
      x.push_back(k / 1000.0);
      y.push_back(valueAt(k));
    }
    auto c = FitLeastSquares(x, y, basis);
    for (std::size_t i = 0; i < c.size(); ++i) c[i] /= std::pow(1000.0, static_cast<double>(i));
    return c;
  };
  const auto cp = fit(
      samples(lowestK_, highestK_), [&](double t) { return idealGas_.CpJmolK(t) / molarMass / 1e3; }, cubic);
  record.cpA = cp[0], record.cpB = cp[1], record.cpC = cp[2], record.cpD = cp[3];

  const double liquidHigh = std::min(highestK_, 0.95 * criticalTemperatureK_);
  // The liquid's fits start where it exists.
  const double liquidLow = std::max(lowestK_, tripleK_);
  if (!IsMixture() && liquidHigh > liquidLow) {
    const PureFluid& f = *members_.front().fluid;
    const VapourPressure& vapour = members_.front().vapourPressure;
    // Wagner's form in t = 1 - Tr: a linear fit of Tr ln(p/pc).
    std::vector<double> tau, y;
    for (double k : samples(lowestK_, liquidHigh)) {
      const double reduced = k / f.criticalTemperatureK;
      tau.push_back(1.0 - reduced);
      y.push_back(reduced * std::log(vapour.PressurePa(k) / f.criticalPressurePa));
    }
    const auto vp = FitLeastSquares(
        tau, y,
        {[](double x) { return x; }, [](double x) { return std::pow(x, 1.5); },
         [](double x) { return std::pow(x, 2.5); }, [](double x) { return std::pow(x, 5.0); }});
    record.vpA = vp[0], record.vpB = vp[1], record.vpC = vp[2], record.vpD = vp[3];
    const auto t = samples(liquidLow, liquidHigh);
    auto liquidAt = [&](int32_t code, double k) {
      double value = 0.0;
      Calculate(code, k, std::max(vapour.PressurePa(k) / 1e5, catalogue_->LowestPressurePa() / 1e5), value);
      return value;
    };
    const auto cpl = fit(
        t, [&](double k) { return liquidAt(PELORIX_CP_LIQUID, k); }, quadratic);
    record.cplA = cpl[0], record.cplB = cpl[1], record.cplC = cpl[2];
    record.cplTn = liquidLow, record.cplTx = liquidHigh;
    const auto lambda = fit(
        t, [&](double k) { return liquidAt(PELORIX_CONDUCTIVITY_LIQUID, k); }, quadratic);
    record.lambdaA = lambda[0], record.lambdaB = lambda[1], record.lambdaC = lambda[2];
    record.lambdaT1 = liquidLow, record.lambdaT2 = liquidHigh;
    // ln(eta) = A + B / T + C T + D T^2, fitted in T directly over its modest range of 1/T.
    std::vector<double> logEta;
    logEta.reserve(t.size());
    for (double k : t) logEta.push_back(std::log(liquidAt(PELORIX_VISCOSITY_LIQUID, k)));
    const auto mu = FitLeastSquares(t, logEta,
                                    {[](double) { return 1.0; }, [](double k) { return 1.0 / k; },
                                     [](double k) { return k; }, [](double k) { return k * k; }});
    record.muA = mu[0], record.muB = mu[1], record.muC = mu[2], record.muD = mu[3];
    record.muT1 = liquidLow, record.muT2 = liquidHigh;
  }

  CopyText(record.casNumber, sizeof record.casNumber, IsMixture() ? "" : members_.front().fluid->casNumber);
  CopyText(record.longName, sizeof record.longName,
           IsMixture() || members_.front().fluid->longNames.empty()
               ? ""
               : members_.front().fluid->longNames.front());
  CopyText(record.flags, sizeof record.flags, referenceEquation_ ? "GERG-2008" : "PR-VT");
  CopyText(record.name, sizeof record.name, Name());
}

}  // namespace pelorix
