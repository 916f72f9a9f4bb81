#pragma once
// The private models' tests: media of fluids with fixed values for any conditions, calculated for
// a sensor that accepts gases and liquids, and the values of a combination's record items.

#include <cstdint>
#include <memory>
#include <string>

#include "sensor/sensor2/cls_medium.h"
#include "tests/sensor/sensor2/calculation_fixture.h"

namespace KVNSensor2::testing {

struct FixedFluid {
  std::string name;
  double cp, nu, lambda, rho;  // J/(kg K), Pa s, W/(m K), kg/m3 at normal conditions
  // What the fluid cannot give: "density", "heat capacity", "viscosity", "conductivity".
  std::string missing = {};
};

// Gases at 20 °C; the sensor curve sees sulphur hexafluoride as much heavier than air.
inline const FixedFluid kNitrogen{"N2", 1040, 1.76e-5, 0.0259, 1.2505};
inline const FixedFluid kArgon{"Ar", 520, 2.23e-5, 0.0177, 1.784};
inline const FixedFluid kAir{"Air", 1006, 1.81e-5, 0.0257, 1.293};
inline const FixedFluid kHeavy{"SF6", 665, 1.53e-5, 0.0130, 6.61};

class ModelTest : public CalculationTest {
 protected:
  // A fluid double with the fixed values at any conditions, every value in the phase sPhase.
  static std::shared_ptr<FluidDouble> FluidOf(const FixedFluid& fixed, const std::string& sPhase = "g") {
    auto fluid = std::make_shared<FluidDouble>();
    fluid->name = fixed.name;
    fluid->heatCapacity = [cp = fixed.cp](double, double) { return cp; };
    fluid->viscosity = [nu = fixed.nu](double, double) { return nu; };
    fluid->thermalConductivity = [lambda = fixed.lambda](double, double) { return lambda; };
    fluid->density = [rho = fixed.rho](double, double) { return rho; };
    const auto lacks = [&](const char* sProperty) {
      return fixed.missing.find(sProperty) != std::string::npos;
    };
    if (lacks("density")) fluid->densityLetter = "N";
    if (lacks("heat capacity")) fluid->heatCapacityLetter = "N";
    if (lacks("viscosity")) fluid->viscosityLetter = "N";
    if (lacks("conductivity")) fluid->thermalConductivityLetter = "N";
    fluid->phase = sPhase.empty() ? std::string("g") : sPhase;
    return fluid;
  }

  std::unique_ptr<clsMedium> MediumOf(const FixedFluid& fixed, std::string sCalcInfo = "QQQQQQQQ",
                                      const std::string& sPhase = "g") {
    auto medium = std::make_unique<clsMedium>();
    medium->ClassInitialize(oDebug, lClient, Pair(504, 1), FluidOf(fixed, sPhase));
    medium->CalcFluidProperties(293.15, 101325, sPhase.empty() ? std::string("g") : sPhase, sCalcInfo);
    return medium;
  }

  double Value(std::int32_t lCode, std::int32_t lRev, const char* sKey) const {
    return automation::CDbl(factory->Create2(lCode, lRev)->oData(sKey)->vntValue());
  }
};

}  // namespace KVNSensor2::testing
