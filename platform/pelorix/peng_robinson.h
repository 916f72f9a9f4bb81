#pragma once
// The Peng-Robinson equation of state with a constant volume translation per component
// (Peneloux's idea), one-fluid van der Waals mixing rules without interaction parameters, Soave's
// temperature function up to the critical temperature and Boston and Mathias's exponential form
// above it, so the attraction keeps falling towards high reduced temperatures; the two meet with the
// same value, slope and curvature.

#include <vector>

#include "platform/pelorix/equation_of_state.h"
#include "platform/pelorix/ideal_gas.h"

namespace pelorix {

class PengRobinson : public EquationOfState {
 public:
  struct Component {
    double criticalTemperatureK;
    double criticalPressurePa;
    double criticalVolumeM3Mol;
    double acentricFactor;
    double translationM3Mol;  // the model's molar volume minus the fluid's
    double moleFraction;
  };

  PengRobinson(std::vector<Component> components, IdealGas idealGas);

  std::optional<PhaseState> StateAt(double temperatureK, double pressurePa, Root root) const override;
  double PressureSlope(double temperatureK, double densityMolM3) const override;
  double CriticalTemperatureK() const override { return criticalTemperatureK_; }
  double CriticalDensityMolM3() const override { return criticalDensityMolM3_; }

  // The translation that makes the untranslated model's saturated liquid volume at T and p equal
  // to `liquidVolumeM3Mol` (or 0 when the model has no liquid root there).
  static double TranslationM3Mol(const Component& pure, double temperatureK, double pressurePa,
                                 double liquidVolumeM3Mol);

 private:
  struct Attraction {
    double a, da, d2a;  // J m3/mol2 and its temperature derivatives
  };
  Attraction AttractionAt(double temperatureK) const;

  std::vector<Component> components_;
  std::vector<double> slopes_;  // Soave's m per component
  IdealGas idealGas_;
  double covolume_ = 0.0;     // b, m3/mol
  double translation_ = 0.0;  // c, m3/mol
  double criticalTemperatureK_ = 0.0;
  double criticalDensityMolM3_ = 0.0;
};

}  // namespace pelorix
