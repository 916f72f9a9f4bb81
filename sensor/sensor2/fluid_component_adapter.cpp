#include "sensor/sensor2/fluid_component_adapter.h"

#include <utility>

#include "automation/runtime_error.h"
#include "sensor/sensor2/library.h"

namespace KVNSensor2 {

FluidComponentAdapter::FluidComponentAdapter(std::shared_ptr<KVNFluid2::Component> oFluid)
    : oFluid_(std::move(oFluid)) {
  if (!oFluid_) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
}

std::string FluidComponentAdapter::sName() const { return oFluid_->sName(); }

std::string FluidComponentAdapter::CalculatePhase(double dTempK, double dPressPa, std::string& sMethod) {
  return oFluid_->CalculatePhase(dTempK, dPressPa, sMethod);
}

double FluidComponentAdapter::CalculateDensityKgm3(double dTempK, double dPressPa, std::string& sMethod,
                                                   std::string& sPhase) {
  return oFluid_->CalculateDensityKgm3(dTempK, dPressPa, sMethod, sPhase);
}

double FluidComponentAdapter::CalculateHeatCapJkgK(double dTempK, double dPressPa, std::string& sMethod,
                                                   std::string& sPhase) {
  return oFluid_->CalculateHeatCapJkgK(dTempK, dPressPa, sMethod, sPhase);
}

double FluidComponentAdapter::CalculateViscosityPas(double dTempK, double dPressPa, std::string& sMethod,
                                                    std::string& sPhase) {
  return oFluid_->CalculateViscosityPas(dTempK, dPressPa, sMethod, sPhase);
}

double FluidComponentAdapter::CalculateThermCondWmK(double dTempK, double dPressPa, std::string& sMethod,
                                                    std::string& sPhase) {
  return oFluid_->CalculateThermCondWmK(dTempK, dPressPa, sMethod, sPhase);
}

}  // namespace KVNSensor2
