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

KVNMultiFluidDLL::Application& EngineComponent::Conversion() const {
  if (!oConversion_) throw automation::RuntimeError(automation::error::kMemberNotFound, kDeliverable);
  return *oConversion_;
}

}  // namespace KVNFluidConfigDLL
