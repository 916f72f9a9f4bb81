#pragma once
// The GERG-2008 equation of state (Kunz and Wagner 2012): the reduced Helmholtz energy of a
// mixture of its 21 components as the mole-fraction sum of the pure-fluid equations plus the
// binary departure functions, in reduced density and inverse reduced temperature whose reducing
// functions carry the binary parameters. A pure component is the mixture of one.

#include <memory>
#include <utility>
#include <vector>

#include "platform/pelorix/equation_of_state.h"
#include "platform/pelorix/gerg2008_data.h"

namespace pelorix {

class Gerg2008 : public EquationOfState {
 public:
  // `components` are indexes into the data's components with mole fractions summing to 1.
  Gerg2008(std::shared_ptr<const Gerg2008Data> data, std::vector<std::pair<std::size_t, double>> components);

  std::optional<PhaseState> StateAt(double temperatureK, double pressurePa, Root root) const override;
  double PressureSlope(double temperatureK, double densityMolM3) const override;
  double CriticalTemperatureK() const override { return reducingTemperatureK_; }
  double CriticalDensityMolM3() const override { return reducingDensityMolM3_; }

  // The pressure at a temperature and molar density.
  double PressurePa(double temperatureK, double densityMolM3) const;
  double IdealCpJmolK(double temperatureK) const;

 private:
  // One term of the summed residual Helmholtz energy: n delta^d tau^t times
  // exp(-delta^c) (c > 0) or exp(-eta (delta - epsilon)^2 - beta (delta - gamma)).
  struct Term {
    double n, d, t;
    int c;
    double eta, epsilon, beta, gamma;
  };
  // The reduced residual Helmholtz energy's derivatives, each times the powers of delta and tau
  // of its order: delta a_d, delta^2 a_dd, tau a_t, tau^2 a_tt, delta tau a_dt.
  struct Residual {
    double d = 0.0, dd = 0.0, t = 0.0, tt = 0.0, dt = 0.0;
  };
  Residual ResidualAt(double delta, const std::vector<double>& tauPowers, bool withTau) const;
  std::vector<double> TauPowers(double temperatureK) const;
  std::optional<double> SolveDensity(double temperatureK, double pressurePa, double start,
                                     const std::vector<double>& tauPowers) const;
  // Whether the isotherm rises all the way from the dilute gas to the root `densityMolM3` of
  // `pressurePa`, staying below that pressure on the way.
  bool OnGasBranch(double temperatureK, double pressurePa, double densityMolM3,
                   const std::vector<double>& tauPowers) const;
  void AddTerm(const Term& term);

  std::shared_ptr<const Gerg2008Data> data_;
  std::vector<std::pair<std::size_t, double>> components_;
  std::vector<Term> terms_;
  double reducingTemperatureK_ = 0.0;
  double reducingDensityMolM3_ = 0.0;
  double gasConstant_ = 0.0;
};

}  // namespace pelorix
