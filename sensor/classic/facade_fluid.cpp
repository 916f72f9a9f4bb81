#include "sensor/classic/facade_fluid.h"

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "sensor/classic/library.h"

namespace KVNSensor {

KVNFluid::Component& FacadeFluid::Facade() const {
  if (!oFluid_) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *oFluid_;
}

std::string FacadeFluid::sFluid() const {
  const auto item = Facade().oData(automation::Variant("sFluid"));
  if (!item) {
    throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName,
                                   "The fluid has no item sFluid.");
  }
  return automation::CStr(item->vntValue());
}

std::string FacadeFluid::CalculateDensity(double dTempK, double dPressPa, std::string& sMethod,
                                          std::string& sPhase, double& dDensityKgm3) {
  return Facade().CalculateDensity(dTempK, dPressPa, sMethod, sPhase, dDensityKgm3);
}

std::string FacadeFluid::CalculateViscosity(double dTempK, double dPressPa, std::string& sMethod,
                                            std::string& sPhase, double& dViscosityPas) {
  return Facade().CalculateViscosity(dTempK, dPressPa, sMethod, sPhase, dViscosityPas);
}

std::string FacadeFluid::CalculateHeatCap(double dTempK, double dPressPa, std::string& sMethod,
                                          std::string& sPhase, double& dHeatCapJkgK) {
  return Facade().CalculateHeatCap(dTempK, dPressPa, sMethod, sPhase, dHeatCapJkgK);
}

std::string FacadeFluid::CalculateThermCond(double dTempK, double dPressPa, std::string& sMethod,
                                            std::string& sPhase, double& dThermCondWmK) {
  return Facade().CalculateThermCond(dTempK, dPressPa, sMethod, sPhase, dThermCondWmK);
}

}  // namespace KVNSensor
