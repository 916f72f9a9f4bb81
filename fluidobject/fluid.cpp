#include "fluidobject/fluid.h"

#include <utility>

#include "automation/runtime_error.h"
#include "fluid/engine/component.h"
#include "fluidobject/application.h"
#include "fluidobject/kvnfluid2_engine.h"
#include "fluidobject/mod_kvn_functions.h"
#include "fluidobject/status_letters.h"
#include "fluidobject/unit.h"
#include "framework/text_procedure.h"

namespace Oxal3 {
namespace {

constexpr const char* kFluidModule = "Oxal3::Fluid";
constexpr const char* kNoneCalculated = "NNNNNNNN";

}  // namespace

Fluid::~Fluid() {
  engineFluid_.reset();
  engine_.reset();
  if (oUnit_ && oApplication_) oApplication_->TerminateUnit(oUnit_);
  oUnit_.reset();
  oApplication_.reset();
}

void Fluid::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug,
                            std::shared_ptr<KVNFluid2::Application> oKVNFluid2App) {
  std::shared_ptr<FluidEngine> oEngine;
  if (oKVNFluid2App) oEngine = std::make_shared<KVNFluid2Engine>(std::move(oKVNFluid2App));
  ClassInitialize(std::move(oDebug), std::move(oEngine));
}

void Fluid::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug,
                            std::shared_ptr<FluidEngine> oEngine) {
  const framework::TextProcedure procedure(oDebug.get(), kFluidModule, "ClassInitialize");
  std::string sIgnored;
  framework::Step(
      sIgnored,
      [&] {
        Register(std::move(oDebug), "Fluid");
        engine_ = std::move(oEngine);
        ResetConditions();
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
}

void Fluid::SetApplication(const std::shared_ptr<Oxal3::Application>& oApplication) {
  oApplication_ = oApplication;
  oUnit_ = oApplication_ ? oApplication_->NewUnit() : nullptr;
}

void Fluid::ResetConditions() {
  bTempChanged_ = true;
  bPressChanged_ = true;
  sFluid_.clear();
  temperature_.sLastUnit.clear();
  pressure_.sLastUnit.clear();
  temperature_.dLastValue = -1;
  pressure_.dLastValue = -1;
  temperature_.sUnit = "K";
  pressure_.sUnit = "bar (a)";
  temperature_.dValue = 0;
  pressure_.dValue = 0;
  dDeltaT_ = 50;
  sInfoDeltaT_ = "TFT";
  ResetStatus();
}

void Fluid::ResetStatus() {
  sCalcInfo_ = kAllUnknown;
  sInfo_ = kNoneCalculated;
  bIsMix_ = false;
  sMixInfo_.clear();
  bDisplayDensity_ = true;
}

void Fluid::CloseFluid() {
  engineFluid_.reset();
  ResetStatus();
}

std::string Fluid::sPelorixVersion() const { return Engine().sPelorixVersion(); }

std::string Fluid::sPelorixDatabaseVersion() const { return Engine().sPelorixDatabaseVersion(); }

std::string Fluid::Version() const {
  if (!oApplication_) throw automation::RuntimeError(automation::error::kObjectNotSet, kFluidModule);
  return oApplication_->sVersion();
}

std::shared_ptr<KVNFluid2::Component> Fluid::oKVNFluid2() const {
  return engineFluid_ ? engineFluid_->oComponent() : nullptr;
}

std::shared_ptr<KVNFluid2::IntrinsicProperties> Fluid::oIntrinsicProperties() const {
  return LoadedFluid().oOxal23IntrinsicProperties();
}

std::string Fluid::sName() const { return LoadedFluid().sLongName(); }

FluidEngine& Fluid::Engine() const {
  if (!engine_) throw automation::RuntimeError(automation::error::kObjectNotSet, kFluidModule);
  return *engine_;
}

EngineFluid& Fluid::LoadedFluid() const {
  if (!engineFluid_) throw automation::RuntimeError(automation::error::kObjectNotSet, kFluidModule);
  return *engineFluid_;
}

void Fluid::sTempRange(const std::string& value) { dTemp(modKVNFunctions::ParseRange(value, false, false)); }

void Fluid::sPressRange(const std::string& value) {
  dPress(modKVNFunctions::ParseRange(value, false, false));
}

std::string Fluid::ConvertToBase(const std::string& sUnit, double& dValue, bool bTemperature) {
  if (!oUnit_) throw automation::RuntimeError(automation::error::kObjectNotSet, kFluidModule);
  return oUnit_->ConvertUnit(sUnit, dValue, true, bTemperature ? untTemperature : untPressure);
}

std::string Fluid::ConvertConditionsToSI(bool bDensityConditions) {
  bool bDensityConverted = false;
  return ConvertConditions(bDensityConditions, bDensityConverted);
}

std::string Fluid::ConvertConditions(bool bDensityConditions, bool& bDensityConverted) {
  std::string sFirstError;
  // A condition is taken over only when its unit converted; otherwise it stays marked.
  const auto convert = [&](const ConditionValue& condition, double& dSI, bool bTemperature) {
    double dValue = condition.dValue;
    const std::string sText = ConvertToBase(condition.sUnit, dValue, bTemperature);
    if (!sText.empty()) {
      if (sFirstError.empty()) sFirstError = sText;
      return false;
    }
    dSI = dValue;
    return true;
  };
  if (bTempChanged_ && convert(temperature_, dTempK_, true)) bTempChanged_ = false;
  if (bPressChanged_ && convert(pressure_, dPressBara_, false)) bPressChanged_ = false;
  bDensityConverted = false;
  if (bDensityConditions) {
    const bool bTempConverted = convert(densityTemperature_, dDensityTempK_, true);
    const bool bPressConverted = convert(densityPressure_, dDensityPressBara_, false);
    bDensityConverted = bTempConverted && bPressConverted;
  }
  return sFirstError;
}

}  // namespace Oxal3
