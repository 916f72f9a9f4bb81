#include "config/engine_component.h"

#include <utility>

#include "automation/class_registry.h"
#include "automation/runtime_error.h"
#include "config/library.h"

namespace KVNFluidConfigDLL {

EngineComponent EngineComponent::Create(bool bConversion) {
  EngineComponent component;
  if (bConversion) {
    component.oConversion_ =
        automation::CreateObject<KVNMultiFluidDLL::Application>(KVNMultiFluidDLL::Application::kName);
  } else {
    component.oDataModel_ =
        automation::CreateObject<KVNDataClassic::Application>("KVNDataClassic.Application");
  }
  return component;
}

std::string EngineComponent::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  return oConversion_ ? oConversion_->ClassInitialize(std::move(oDebug))
                      : oDataModel_->ClassInitialize(std::move(oDebug));
}

std::string EngineComponent::CreateData(std::shared_ptr<KVNDataClassic::Data>& oData) {
  return oConversion_ ? oConversion_->CreateData(oData) : oDataModel_->CreateData(oData);
}

void EngineComponent::TerminateData(std::shared_ptr<KVNDataClassic::Data>& oData) {
  if (oConversion_) {
    oConversion_->TerminateData(oData);
  } else {
    oDataModel_->TerminateData(oData);
  }
}

std::string EngineComponent::CreateOxalObjects(const std::string& sInfo) {
  return Conversion().CreateOxalObjects(sInfo);
}

std::shared_ptr<KVNFluid::Component> EngineComponent::oKVNFluid() const { return Conversion().oKVNFluid(); }

std::string EngineComponent::ConvertUnit(std::shared_ptr<KVNDataClassic::Data>& /*oData*/,
                                         double /*dValueFrom*/, const std::string& /*sUnitFrom*/,
                                         const std::string& /*sUnitTo*/, double& /*dValueTo*/,
                                         std::string& /*sWarning*/, std::int32_t /*lFluidNr*/) {
  ConversionEntryMissing();
}

void EngineComponent::CopyFluidSetData(std::shared_ptr<KVNDataClassic::Data>& /*oData*/,
                                       std::int32_t /*lFluidNrFrom*/, std::int32_t /*lFluidNrTo*/,
                                       std::string& /*sWarning*/) {
  ConversionEntryMissing();
}

std::string EngineComponent::CalculatePrePressureForControllerOptimization(
    std::int32_t /*lFluidNrFrom*/, std::int32_t /*lFluidNrTo*/,
    std::shared_ptr<KVNDataClassic::Data>& /*oData*/, std::string& /*sWarning*/,
    std::string& /*sIgnorableWarning*/) {
  ConversionEntryMissing();
}

void EngineComponent::CopyFluidSetData(const std::shared_ptr<KVNDataClassic::Data>& oDataFrom,
                                       std::int32_t lFluidNrFrom,
                                       const std::shared_ptr<KVNDataClassic::Data>& oDataTo,
                                       std::int32_t lFluidNrTo, std::string& sWarning) {
  DataModel().CopyFluidSetData(oDataFrom, lFluidNrFrom, oDataTo, lFluidNrTo, sWarning);
}

void EngineComponent::ConversionEntryMissing() const {
  throw automation::RuntimeError(automation::error::kMemberNotFound, kDeliverable);
}

KVNDataClassic::Application& EngineComponent::DataModel() const {
  if (!oDataModel_) throw automation::RuntimeError(automation::error::kMemberNotFound, kDeliverable);
  return *oDataModel_;
}

KVNMultiFluidDLL::Application& EngineComponent::Conversion() const {
  if (!oConversion_) throw automation::RuntimeError(automation::error::kMemberNotFound, kDeliverable);
  return *oConversion_;
}

}  // namespace KVNFluidConfigDLL
