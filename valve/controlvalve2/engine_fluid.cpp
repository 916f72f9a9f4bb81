// The engine's fluid behind the valve model's fluid interface.
#include "valve/controlvalve2/engine_fluid.h"

#include <utility>

#include "automation/runtime_error.h"
#include "valve/controlvalve2/library.h"

namespace KVNControlValve2 {

EngineFluid::EngineFluid(std::shared_ptr<KVNFluid2::Component> oFluid) : oFluid_(std::move(oFluid)) {}

// A fluid that was never set fails as a call on nothing does, not with a crash.
KVNFluid2::Component& EngineFluid::Fluid() const {
  if (!oFluid_) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *oFluid_;
}

std::string EngineFluid::sName() const { return Fluid().sName(); }

std::string EngineFluid::CalculatePhase(double dTempK, double dPressPa, std::string& sMethod) {
  return Fluid().CalculatePhase(dTempK, dPressPa, sMethod);
}

double EngineFluid::CalculateDensityKgm3(double dTempK, double dPressPa, std::string& sMethod,
                                         std::string& sPhase) {
  return Fluid().CalculateDensityKgm3(dTempK, dPressPa, sMethod, sPhase);
}

double EngineFluid::CalculateViscosityPas(double dTempK, double dPressPa, std::string& sMethod,
                                          std::string& sPhase) {
  return Fluid().CalculateViscosityPas(dTempK, dPressPa, sMethod, sPhase);
}

}  // namespace KVNControlValve2
