#pragma once
// One fluid at one temperature and pressure as the classic probe calculations see it: its name,
// viscosity, heat capacity and conductivity there, and its normal density (273.15 K, 101325 Pa),
// each asked with the method "Q" and one phase text handed from call to call. A property the
// fluid cannot give is kept as the -1 it comes back as.

#include <memory>
#include <string>

#include "diagnostics/application.h"
#include "sensor/classic/fluid.h"
#include "sensor/classic/model_object.h"

namespace KVNSensor {

class clsMedium : public ModelObject {
 public:
  clsMedium() : ModelObject("clsMedium", "clsMedium") {}

  double dViscosity() const { return dViscosity_; }
  double dHeatCap() const { return dHeatCap_; }
  double dThermCond() const { return dThermCond_; }
  double dDensity() const { return dDensity_; }
  const std::string& sFluid() const { return sFluid_; }

  // Registers as "clsMedium" in the object tree.
  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
    return Initialize(std::move(oDebug));
  }
  // Without a fluid: clears the name and leaves the properties. The first property the fluid fails
  // on stops the rest; its text (or a run-time error's description) is returned.
  std::string CalcFluidConditions(Fluid* oFluid, double dTemperature, double dPress);

 private:
  std::string CalcMediumProperties(Fluid& oFluid, double dTemperature, double dPress);

  std::string sFluid_;
  double dViscosity_ = 0.0;
  double dHeatCap_ = 0.0;
  double dThermCond_ = 0.0;
  double dDensity_ = 0.0;
};

}  // namespace KVNSensor
