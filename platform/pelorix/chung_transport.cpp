#include "platform/pelorix/chung_transport.h"

#include <cmath>

#include "platform/pelorix/ideal_gas.h"

namespace pelorix {
namespace {

// E_i = a + b omega + c mu_r^4 + d kappa, Chung et al. (1988) Table II (viscosity).
constexpr double kViscosity[10][4] = {
    {6.324, 50.412, -51.680, 1189.0},   {1.210e-3, -1.154e-3, -6.257e-3, 0.03728},
    {5.283, 254.209, -168.48, 3898.0},  {6.623, 38.096, -8.464, 31.42},
    {19.745, 7.630, -14.354, 31.53},    {-1.900, -12.537, 4.985, -18.15},
    {24.275, 3.450, -11.291, 69.35},    {0.7972, 1.117, 0.01235, -4.117},
    {-0.2382, 0.06770, -0.8163, 4.025}, {0.06863, 0.3479, 0.5926, -0.727},
};
// B_i, Chung et al. (1988) Table IV (thermal conductivity).
constexpr double kConductivity[7][4] = {
    {2.4166, 0.74824, -0.91858, 121.72},  {-0.50924, -1.5094, -49.991, 69.983},
    {6.6107, 5.6207, 64.760, 27.039},     {14.543, -8.9139, -5.6379, 74.344},
    {0.79274, 0.82019, -0.69369, 6.3173}, {-5.8634, 12.801, 9.5893, 65.529},
    {91.089, 128.11, -54.217, 523.81},
};

// The method's Lennard-Jones parameters from the critical point: sigma (Angstrom) = 0.809 Vc^(1/3)
// (Vc in cm3/mol) and epsilon/k = Tc / 1.2593.
constexpr double kSigmaPerCbrtVolume = 0.809;
constexpr double kCriticalPerEpsilon = 1.2593;

// Neufeld, Janzen and Aziz (1972) collision integral for the Lennard-Jones potential.
double CollisionIntegral(double reducedT) {
  return 1.16145 * std::pow(reducedT, -0.14874) + 0.52487 * std::exp(-0.77320 * reducedT) +
         2.16178 * std::exp(-2.43787 * reducedT);
}

// (1 - exp(-k y)) / y, with its limit k at y = 0.
double Saturating(double k, double y) { return y > 1e-12 ? (1.0 - std::exp(-k * y)) / y : k; }

// Chung's G2 and H2: the density functions of the viscosity and the conductivity.
double DensityFunction(const double* c, double y) {
  const double g1 = (1.0 - 0.5 * y) / std::pow(1.0 - y, 3);
  return (c[0] * Saturating(c[3], y) + c[1] * g1 * std::exp(c[4] * y) + c[2] * g1) /
         (c[0] * c[3] + c[1] + c[2]);
}

}  // namespace

ChungTransport::ChungTransport(const ChungParameters& fluid)
    : criticalTemperatureK_(fluid.criticalTemperatureK),
      criticalVolumeCm3Mol_(fluid.criticalVolumeM3Mol * 1e6),
      acentricFactor_(fluid.acentricFactor),
      molarMassGMol_(fluid.molarMassKgMol * 1e3),
      associationFactor_(fluid.associationFactor) {
  const double reducedDipole =
      131.3 * fluid.dipoleMomentDebye / std::sqrt(criticalVolumeCm3Mol_ * criticalTemperatureK_);
  reducedDipole4_ = std::pow(reducedDipole, 4);
  viscosityFactor_ = 1.0 - 0.2756 * acentricFactor_ + 0.059035 * reducedDipole4_ + associationFactor_;
  for (int i = 0; i < 10; ++i) {
    e_[i] = kViscosity[i][0] + kViscosity[i][1] * acentricFactor_ + kViscosity[i][2] * reducedDipole4_ +
            kViscosity[i][3] * associationFactor_;
  }
  for (int i = 0; i < 7; ++i) {
    b_[i] = kConductivity[i][0] + kConductivity[i][1] * acentricFactor_ +
            kConductivity[i][2] * reducedDipole4_ + kConductivity[i][3] * associationFactor_;
  }
}

ChungTransport ChungTransport::Mix(const std::vector<ChungParameters>& components) {
  // Chung et al. (1988) eqs 23-35: sigma_i = 0.809 Vc^(1/3), epsilon_i/k = Tc / 1.2593, combined by
  // geometric means and averaged over pairs weighted with sigma_ij^3.
  double sigma3 = 0.0, epsilon = 0.0, omega = 0.0, massTerm = 0.0, dipole4 = 0.0, kappa = 0.0;
  for (const auto& i : components) {
    for (const auto& j : components) {
      const double xx = i.moleFraction * j.moleFraction;
      const double sigmaI = kSigmaPerCbrtVolume * std::cbrt(i.criticalVolumeM3Mol * 1e6);
      const double sigmaJ = kSigmaPerCbrtVolume * std::cbrt(j.criticalVolumeM3Mol * 1e6);
      const double sigmaIJ = std::sqrt(sigmaI * sigmaJ);
      const double epsilonIJ =
          std::sqrt(i.criticalTemperatureK * j.criticalTemperatureK) / kCriticalPerEpsilon;
      const double s3 = sigmaIJ * sigmaIJ * sigmaIJ;
      const double massIJ =
          2.0 * i.molarMassKgMol * j.molarMassKgMol / (i.molarMassKgMol + j.molarMassKgMol) * 1e3;
      sigma3 += xx * s3;
      epsilon += xx * epsilonIJ * s3;
      omega += xx * 0.5 * (i.acentricFactor + j.acentricFactor) * s3;
      massTerm += xx * epsilonIJ * sigmaIJ * sigmaIJ * std::sqrt(massIJ);
      dipole4 +=
          xx * i.dipoleMomentDebye * i.dipoleMomentDebye * j.dipoleMomentDebye * j.dipoleMomentDebye / s3;
      kappa += xx * std::sqrt(i.associationFactor * j.associationFactor);
    }
  }
  ChungParameters mixed;
  epsilon /= sigma3;
  omega /= sigma3;
  const double sigma = std::cbrt(sigma3);
  const double mass = std::pow(massTerm / (epsilon * sigma * sigma), 2);  // g/mol
  mixed.criticalTemperatureK = kCriticalPerEpsilon * epsilon;
  mixed.criticalVolumeM3Mol = std::pow(sigma / kSigmaPerCbrtVolume, 3) * 1e-6;
  mixed.acentricFactor = omega;
  mixed.molarMassKgMol = mass * 1e-3;
  mixed.dipoleMomentDebye = std::pow(sigma3 * dipole4, 0.25);
  mixed.associationFactor = kappa;
  return ChungTransport(mixed);
}

double ChungTransport::DiluteViscosityPaS(double temperatureK) const {
  return ViscosityPaS(temperatureK, 0.0);
}

double ChungTransport::ViscosityPaS(double temperatureK, double densityMolM3) const {
  const double reducedT = kCriticalPerEpsilon * temperatureK / criticalTemperatureK_;
  const double y = densityMolM3 * 1e-6 * criticalVolumeCm3Mol_ / 6.0;
  const double g2 = DensityFunction(e_, y);
  const double dense =
      e_[6] * y * y * g2 * std::exp(e_[7] + e_[8] / reducedT + e_[9] / (reducedT * reducedT));
  const double reduced =
      std::sqrt(reducedT) / CollisionIntegral(reducedT) * viscosityFactor_ * (1.0 / g2 + e_[5] * y) + dense;
  const double microPoise = reduced * 36.344 * std::sqrt(molarMassGMol_ * criticalTemperatureK_) /
                            std::pow(criticalVolumeCm3Mol_, 2.0 / 3.0);
  return microPoise * 1e-7;
}

double ChungTransport::FirstOrderViscosityM3Mol() const {
  // d/dy of 1/G2 + E6 y at y = 0, with G1 = 1 + 2.5 y and (1 - exp(-E4 y)) / y = E4 - E4^2 y / 2
  // to first order; y = rho Vc / 6.
  const double g2Slope =
      (-0.5 * e_[0] * e_[3] * e_[3] + e_[1] * (2.5 + e_[4]) + 2.5 * e_[2]) / (e_[0] * e_[3] + e_[1] + e_[2]);
  return (e_[5] - g2Slope) * criticalVolumeCm3Mol_ * 1e-6 / 6.0;
}

double ChungTransport::LennardJonesSigmaNm() const {
  return 0.1 * kSigmaPerCbrtVolume * std::cbrt(criticalVolumeCm3Mol_);
}

double ChungTransport::LennardJonesEpsilonOverKK() const {
  return criticalTemperatureK_ / kCriticalPerEpsilon;
}

double ChungTransport::ConductivityWmK(double temperatureK, double densityMolM3, double idealCvJmolK) const {
  const double reducedTc = temperatureK / criticalTemperatureK_;
  const double alpha = idealCvJmolK / kGasConstant - 1.5;
  const double beta = 0.7862 - 0.7109 * acentricFactor_ + 1.3168 * acentricFactor_ * acentricFactor_;
  const double z = 2.0 + 10.5 * reducedTc * reducedTc;
  const double psi = 1.0 + alpha * ((0.215 + 0.28288 * alpha - 1.061 * beta + 0.26665 * z) /
                                    (0.6366 + beta * z + 1.061 * alpha * beta));
  const double y = densityMolM3 * 1e-6 * criticalVolumeCm3Mol_ / 6.0;
  const double h2 = DensityFunction(b_, y);
  const double massKg = molarMassGMol_ * 1e-3;
  const double q =
      3.586e-3 * std::sqrt(criticalTemperatureK_ / massKg) / std::pow(criticalVolumeCm3Mol_, 2.0 / 3.0);
  return 31.2 * DiluteViscosityPaS(temperatureK) * psi / massKg * (1.0 / h2 + b_[5] * y) +
         q * b_[6] * y * y * std::sqrt(reducedTc) * h2;
}

}  // namespace pelorix
