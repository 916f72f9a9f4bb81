#pragma once
// One fluid as a handle stands for it: a pure fluid or a mixture of fixed mole fractions, with its
// equation of state, vapour pressures, heat capacities and transport properties, answering the
// property codes and the phase of the library's interface.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/pelorix/chung_transport.h"
#include "platform/pelorix/equation_of_state.h"
#include "platform/pelorix/fluid_catalogue.h"
#include "platform/pelorix/gerg2008_data.h"
#include "platform/pelorix/ideal_gas.h"
#include "platform/pelorix/pelorix.h"
#include "platform/pelorix/residual_conductivity.h"
#include "platform/pelorix/vapour_pressure.h"

namespace pelorix {

class Fluid {
 public:
  // `components` are pure fluids of `catalogue` with mole fractions that sum to 1; `pureModels`
  // holds the model of each component of a mixture in the same order (empty for a pure fluid).
  // When every component is one of GERG-2008's, `gerg` (if given) is its equation of state; else
  // the cubic one is.
  Fluid(std::shared_ptr<const FluidCatalogue> catalogue, std::vector<ComponentShare> components,
        std::vector<std::shared_ptr<const Fluid>> pureModels,
        const std::shared_ptr<const Gerg2008Data>& gerg);

  // 0 and the value in the unit of the property code, or a negative error code.
  int32_t Calculate(int32_t property, double temperatureK, double pressureBar, double& value) const;
  // A PELORIX_PHASE_ code (outside range for conditions outside the data), or a negative error code.
  int32_t Phase(double temperatureK, double pressureBar) const;
  void FillIntrinsic(PelorixIntrinsic& record) const;

  bool IsMixture() const { return members_.size() > 1; }
  // True when the reference equation GERG-2008 is the fluid's equation of state.
  bool HasReferenceEquation() const { return referenceEquation_; }
  // The pure fluid's name, or "mixture".
  std::string Name() const;
  double LowestK() const { return lowestK_; }
  double HighestK() const { return highestK_; }
  // The triple point of a pure fluid whose data give one, else 0.
  double TripleK() const { return tripleK_; }
  // True for a property that only a liquid has, or that the liquid's equilibrium with its vapour
  // gives: none of them exists below the triple point.
  static bool NeedsLiquid(int32_t property);

 private:
  struct Member {
    const PureFluid* fluid;
    double moleFraction;
    VapourPressure vapourPressure;
    ChungTransport transport;
  };
  // The state the liquid codes are answered at, and whether it is a liquid: it is not above the
  // critical temperature or where the model has no liquid at all.
  struct LiquidState {
    PhaseState state;
    bool liquid;
  };
  struct Saturation {
    double dewPa = 0.0;     // +infinity when nothing condenses at this temperature
    double bubblePa = 0.0;  // +infinity when a component is above its critical temperature
  };

  int32_t CheckRange(int32_t property, double temperatureK, double pressurePa) const;
  int32_t PhaseAt(double temperatureK, double pressurePa) const;
  Saturation SaturationAt(double temperatureK) const;
  double MolarMassKgMol() const;

  PhaseState GasSide(double temperatureK, double pressurePa) const;
  LiquidState LiquidSide(double temperatureK, double pressurePa) const;
  PhaseState SaturatedLiquidCorrected(const PhaseState& state, double temperatureK) const;
  bool BelowCritical(double temperatureK) const;

  double GasViscosityPaS(double temperatureK, double densityMolM3) const;
  // The share of Chung's density correction the gas viscosity takes at a temperature, 0 to 1.
  double ViscosityDensityShare(double temperatureK) const;
  // The gas's conductivity: the background and, near the critical point, its enhancement.
  double GasConductivityWmK(double temperatureK, const PhaseState& state) const;
  double BackgroundConductivityWmK(double temperatureK, double densityMolM3) const;
  // The background's excess over the dilute gas.
  double ConductivityExcessWmK(double temperatureK, double densityMolM3) const;
  double CriticalEnhancementWmK(double temperatureK, const PhaseState& state) const;
  double LiquidViscosityPaS(double temperatureK, double pressurePa, const LiquidState& liquid) const;
  double LiquidConductivityWmK(double temperatureK, double pressurePa, const LiquidState& liquid) const;
  // The weights of the components' dilute-gas values in the mixture's, by Wilke's rule.
  std::vector<double> WilkeWeights(const std::vector<double>& viscosities) const;
  std::vector<double> DiluteViscositiesPaS(double temperatureK) const;
  double DiluteViscosityPaS(std::size_t member, double temperatureK) const;
  double DiluteConductivityWmK(std::size_t member, double temperatureK) const;
  double VapourEnthalpyJmol(double temperatureK) const;

  std::shared_ptr<const FluidCatalogue> catalogue_;
  std::vector<Member> members_;
  std::vector<std::shared_ptr<const Fluid>> pureModels_;
  IdealGas idealGas_;
  std::unique_ptr<EquationOfState> equationOfState_;
  ChungTransport transport_;
  bool referenceEquation_ = false;
  double lowestK_ = 0.0;
  double highestK_ = 0.0;
  double tripleK_ = 0.0;
  double criticalTemperatureK_ = 0.0;  // of a mixture: pseudo-critical (mole-fraction average)
  double criticalPressurePa_ = 0.0;
  double criticalDensityMolM3_ = 0.0;
  // Every component a quantum gas (helium, hydrogen, deuterium, neon), and the
  // pseudo-critical constants of the residual conductivity.
  bool quantumGas_ = false;
  CriticalConstants pseudoCritical_;
};

}  // namespace pelorix
