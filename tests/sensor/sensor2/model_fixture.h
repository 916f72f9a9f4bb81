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
  std::string missing = {};    // what the fluid cannot give: "heat capacity", "viscosity", "conductivity"
};

class ModelTest : public CalculationTest {
 protected:
  std::unique_ptr<clsMedium> MediumOf(const FixedFluid& fixed, std::string sCalcInfo = "QQQQQQQQ",
                                      const std::string& sPhase = "g") {
    auto fluid = std::make_shared<FluidDouble>();
    fluid->name = fixed.name;
    fluid->heatCapacity = [cp = fixed.cp](double, double) { return cp; };
    fluid->viscosity = [nu = fixed.nu](double, double) { return nu; };
    fluid->thermalConductivity = [lambda = fixed.lambda](double, double) { return lambda; };
    fluid->density = [rho = fixed.rho](double, double) { return rho; };
    const auto lacks = [&](const char* sProperty) {
      return fixed.missing.find(sProperty) != std::string::npos;
    };
    if (lacks("heat capacity")) fluid->heatCapacityLetter = "N";
    if (lacks("viscosity")) fluid->viscosityLetter = "N";
    if (lacks("conductivity")) fluid->thermalConductivityLetter = "N";
    fluid->phase = sPhase.empty() ? std::string("g") : sPhase;
    auto medium = std::make_unique<clsMedium>();
    medium->ClassInitialize(oDebug, lClient, Pair(504, 1), fluid);
    medium->CalcFluidProperties(293.15, 101325, sPhase.empty() ? std::string("g") : sPhase, sCalcInfo);
    return medium;
  }

  double Value(std::int32_t lCode, std::int32_t lRev, const char* sKey) const {
    return automation::CDbl(factory->Create2(lCode, lRev)->oData(sKey)->vntValue());
  }
};

}  // namespace KVNSensor2::testing
