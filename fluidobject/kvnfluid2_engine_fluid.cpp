#include "fluidobject/kvnfluid2_engine_fluid.h"

#include <utility>

#include "automation/conversions.h"
#include "fluid/engine/component.h"

namespace Oxal3 {

KVNFluid2EngineFluid::KVNFluid2EngineFluid(std::shared_ptr<KVNFluid2::Component> oComponent)
    : oComponent_(std::move(oComponent)) {}

std::string KVNFluid2EngineFluid::sName() const { return oComponent_->sName(); }

std::string KVNFluid2EngineFluid::sLongName() const { return automation::CStr(oComponent_->asLongName(0)); }

std::shared_ptr<KVNFluid2::IntrinsicProperties> KVNFluid2EngineFluid::oOxal23IntrinsicProperties() {
  return oComponent_->oOxal23IntrinsicProperties();
}

std::int32_t KVNFluid2EngineFluid::lOxal23LastPelorixError() const {
  return oComponent_->lOxal23LastPelorixError();
}

double KVNFluid2EngineFluid::CalculateDensityKgm3(double dTempK, double dPressPa, std::string& sMethod,
                                                  std::string& sPhase) {
  return oComponent_->CalculateDensityKgm3(dTempK, dPressPa, sMethod, sPhase);
}

double KVNFluid2EngineFluid::CalculateHeatCapJkgK(double dTempK, double dPressPa, std::string& sMethod,
                                                  std::string& sPhase) {
  return oComponent_->CalculateHeatCapJkgK(dTempK, dPressPa, sMethod, sPhase);
}

double KVNFluid2EngineFluid::CalculateHeatCapVolumeJkgK(double dTempK, double dPressPa, std::string& sMethod,
                                                        std::string& sPhase) {
  return oComponent_->CalculateHeatCapVolumeJkgK(dTempK, dPressPa, sMethod, sPhase);
}

double KVNFluid2EngineFluid::CalculateViscosityPas(double dTempK, double dPressPa, std::string& sMethod,
                                                   std::string& sPhase) {
  return oComponent_->CalculateViscosityPas(dTempK, dPressPa, sMethod, sPhase);
}

double KVNFluid2EngineFluid::CalculateViscosityKinematicm2s(double dTempK, double dPressPa,
                                                            std::string& sMethod, std::string& sPhase) {
  return oComponent_->CalculateViscosityKinematicm2s(dTempK, dPressPa, sMethod, sPhase);
}

double KVNFluid2EngineFluid::CalculateThermCondWmK(double dTempK, double dPressPa, std::string& sMethod,
                                                   std::string& sPhase) {
  return oComponent_->CalculateThermCondWmK(dTempK, dPressPa, sMethod, sPhase);
}

double KVNFluid2EngineFluid::CalculateVaporEnthalpyJkg(double dTempK, double dPressPa, std::string& sMethod) {
  return oComponent_->CalculateVaporEnthalpyJkg(dTempK, dPressPa, sMethod);
}

double KVNFluid2EngineFluid::CalculateVaporPressPa(double dVaporTempK, std::string& sMethod) {
  return oComponent_->CalculateVaporPressPa(dVaporTempK, sMethod);
}

double KVNFluid2EngineFluid::CalculateVaporTempK(double dVaporPressPa, std::string& sMethod) {
  return oComponent_->CalculateVaporTempK(dVaporPressPa, sMethod);
}

double KVNFluid2EngineFluid::CalculateMolMassKgMol(std::string& sMethod) {
  return oComponent_->CalculateMolMassKgMol(sMethod);
}

std::string KVNFluid2EngineFluid::CalculatePhase(double dTempK, double dPressPa, std::string& sMethod) {
  return oComponent_->CalculatePhase(dTempK, dPressPa, sMethod);
}

void KVNFluid2EngineFluid::SetSpecifiedDensityKgm3(double dTempK, double dPressPa, const std::string& sPhase,
                                                   double dDensityKgm3, bool bIgnoreConditions) {
  oComponent_->SetSpecifiedDensityKgm3(dTempK, dPressPa, sPhase, dDensityKgm3, bIgnoreConditions);
}

void KVNFluid2EngineFluid::ResetSpecifiedDensities() { oComponent_->ResetSpecifiedDensities(); }

}  // namespace Oxal3
