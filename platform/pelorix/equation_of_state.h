#pragma once
// The internal interface of the thermodynamic models (one family per implementation): the state of
// a fluid of fixed composition at a temperature and pressure, on the gas or the liquid side.

#include <optional>

namespace pelorix {

enum class Root {
  kGas,     // the state less dense than the critical one (the only state above the critical point)
  kLiquid,  // the state denser than the critical one (the only state above the critical point)
};

struct PhaseState {
  double densityMolM3 = 0.0;
  double cpJmolK = 0.0;  // isobaric heat capacity, ideal part included
  double cvJmolK = 0.0;  // isochoric heat capacity, ideal part included
};

class EquationOfState {
 public:
  virtual ~EquationOfState() = default;

  // The state at T and p on that side, or nothing when the model has no such state there (below
  // the critical temperature, a side the model's isotherm does not reach at that pressure).
  virtual std::optional<PhaseState> StateAt(double temperatureK, double pressurePa, Root root) const = 0;
  // (dp/d(rho))_T in Pa per mol/m3 at a temperature and molar density.
  virtual double PressureSlope(double temperatureK, double densityMolM3) const = 0;
  // The critical point the model works with (of a mixture: its pseudo-critical point).
  virtual double CriticalTemperatureK() const = 0;
  virtual double CriticalDensityMolM3() const = 0;
};

}  // namespace pelorix
