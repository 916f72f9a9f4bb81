#pragma once
// A fluid as the valve model sees it: fixed properties whatever the conditions, a fixed phase, and
// a record of the conditions each property was asked at. The method letter that comes back is
// "S" (a specified value); a property of -1 comes back as the fluid component gives one it cannot
// calculate. It can add the fluid component's phase warning 614 when asked at normal conditions,
// and can answer each density as a test needs (for instance by the pressure it is asked at).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "diagnostics/application.h"
#include "valve/controlvalve2/valve_fluid.h"

namespace KVNControlValve2::testing {

class FluidDouble : public ValveFluid {
 public:
  struct Call {
    std::string sProperty;
    double dTempK;
    double dPressPa;
  };

  std::string sFluidName = "Custom";
  std::string sFluidPhase = "g";
  double dDensityKgm3 = 1.25;
  double dViscosityPas = 0.001;
  // Set: the density at normal conditions adds warning 614 through this diagnostics object.
  std::shared_ptr<KVNDebugDLL::Application> oWarnAtNormal;
  // Set: answers the densities instead of dDensityKgm3.
  std::function<double(double dPressPa)> densityAt;
  std::vector<Call> calls;

  std::string sName() const override { return sFluidName; }
  std::string CalculatePhase(double dTempK, double dPressPa, std::string& sMethod) override {
    calls.push_back({"phase", dTempK, dPressPa});
    sMethod = "S";
    return sFluidPhase;
  }
  double CalculateDensityKgm3(double dTempK, double dPressPa, std::string& sMethod,
                              std::string& sPhase) override {
    calls.push_back({"density", dTempK, dPressPa});
    if (oWarnAtNormal && dTempK == 273.15) oWarnAtNormal->AddWarning(1, 614, "phase differs");
    sMethod = "S";
    sPhase = sFluidPhase;
    return densityAt ? densityAt(dPressPa) : dDensityKgm3;
  }
  double CalculateViscosityPas(double dTempK, double dPressPa, std::string& sMethod,
                               std::string& sPhase) override {
    calls.push_back({"viscosity", dTempK, dPressPa});
    sMethod = "S";
    sPhase = sFluidPhase;
    return dViscosityPas;
  }
};

}  // namespace KVNControlValve2::testing
