#pragma once
// Viscosity and thermal conductivity by the method of Chung, Ajlan, Lee and Starling (Ind. Eng.
// Chem. Res. 27 (1988) 671-679): kinetic theory for the dilute gas with a correction for density,
// from the critical temperature and volume, the acentric factor, the dipole moment and an
// association factor; mixtures through the method's own mixing rules.

#include <vector>

namespace pelorix {

struct ChungParameters {
  double criticalTemperatureK = 0.0;
  double criticalVolumeM3Mol = 0.0;
  double acentricFactor = 0.0;
  double molarMassKgMol = 0.0;
  double dipoleMomentDebye = 0.0;
  double associationFactor = 0.0;
  double moleFraction = 1.0;  // used by Mix() only
};

class ChungTransport {
 public:
  explicit ChungTransport(const ChungParameters& fluid);
  // The pseudo-fluid of a mixture by Chung's mixing rules.
  static ChungTransport Mix(const std::vector<ChungParameters>& components);

  double DiluteViscosityPaS(double temperatureK) const;
  double ViscosityPaS(double temperatureK, double densityMolM3) const;
  // The method's first-order density term: d(eta / eta0) / d(rho) at zero density, m3/mol. It is the
  // same at every temperature, as fitted to dense fluids near their critical temperature.
  double FirstOrderViscosityM3Mol() const;
  // The method's Lennard-Jones parameters: sigma = 0.809 Vc^(1/3), epsilon/k = Tc / 1.2593.
  double LennardJonesSigmaNm() const;
  double LennardJonesEpsilonOverKK() const;
  // `idealCvJmolK` is the ideal-gas isochoric heat capacity.
  double ConductivityWmK(double temperatureK, double densityMolM3, double idealCvJmolK) const;

 private:
  double criticalTemperatureK_;
  double criticalVolumeCm3Mol_;
  double acentricFactor_;
  double molarMassGMol_;
  double reducedDipole4_;  // mu_r^4
  double associationFactor_;
  double viscosityFactor_;  // Fc
  double e_[10];            // E1..E10 of the viscosity
  double b_[7];             // B1..B7 of the conductivity
};

}  // namespace pelorix
