#pragma once
// The data of one pure fluid as the data file gives it, in SI units (K, Pa, mol, J, Pa s, W/(m K)).

#include <optional>
#include <string>
#include <vector>

#include "platform/pelorix/correlation.h"

namespace pelorix {

// The parameters of the critical enhancement of the thermal conductivity in the simplified
// crossover model of Olchowy and Sengers, as the fluid's reference correlation gives them.
struct CriticalEnhancement {
  double inverseCutoffM = 0.0;      // 1/qD, m
  double correlationLengthM = 0.0;  // xi0, m
  double amplitude = 0.0;           // Gamma
  double universalRatio = 1.02;     // R_D
  double exponentGamma = 1.239;
  double referenceTemperatureK = 0.0;  // 0: 1.5 times the critical temperature
};

struct PureFluid {
  std::string name;
  std::string casNumber;
  std::vector<std::string> longNames;
  double molarMassKgMol = 0.0;
  double criticalTemperatureK = 0.0;
  double criticalPressurePa = 0.0;
  double criticalVolumeM3Mol = 0.0;
  double acentricFactor = 0.0;
  double normalBoilingPointK = 0.0;
  double dipoleMomentDebye = 0.0;
  double associationFactor = 0.0;  // kappa of the transport method, 0 for most fluids
  // Lennard-Jones parameters, for the intrinsic record only (0 when the data has none).
  double epsilonOverKK = 0.0;
  double sigmaAngstrom = 0.0;
  // The temperatures and pressures the library answers for.
  double lowestK = 200.0;
  double highestK = 500.0;
  // The triple point: below it the fluid has no liquid (it freezes), so no liquid properties,
  // vapour pressure or enthalpy of vaporisation. 0 where it lies below the range.
  double tripleK = 0.0;
  // The GERG-2008 component the fluid is, or empty for the cubic equation of state.
  std::string gergComponent;

  std::optional<Correlation> idealGasCp;          // J/(mol K); every fluid of the data has one
  std::optional<Correlation> vapourPressure;      // Pa; else a corresponding-states estimate
  std::optional<Correlation> liquidDensity;       // mol/m3 of the saturated liquid
  std::optional<Correlation> liquidCp;            // J/(mol K)
  std::optional<Correlation> gasViscosity;        // Pa s at low pressure
  std::optional<Correlation> gasConductivity;     // W/(m K) at low pressure
  std::optional<Correlation> liquidViscosity;     // Pa s of the saturated liquid
  std::optional<Correlation> liquidConductivity;  // W/(m K) of the saturated liquid
  std::optional<CriticalEnhancement> criticalEnhancement;
};

}  // namespace pelorix
