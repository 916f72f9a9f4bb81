/*
 * Forwards calls to whichever of two application objects this component holds. Create picks the
 * object; initialising, creating the data object and terminating it then branch on oConversion_,
 * as both classes offer these. The other calls go through Service or DataModel, which raise an
 * error when their object is absent, before anything is forwarded. Returned texts and warnings
 * reach the caller unaltered.
 */
#include "config/engine_component.h"

#include <utility>

#include "automation/class_registry.h"
#include "automation/runtime_error.h"
#include "config/library.h"

namespace KVNFluidConfigDLL {

// Fills exactly one of the two pointers, and the rest of the class relies on that. A
// default-constructed component holds neither, so the data calls must not be made on it. If the
// creation raises, no component is returned at all.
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

// Only one branch runs, so oDebug is moved once. Without oConversion_ the call uses oDataModel_
// unchecked, which holds because Create set one of them.
std::string EngineComponent::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  return oConversion_ ? oConversion_->ClassInitialize(std::move(oDebug))
                      : oDataModel_->ClassInitialize(std::move(oDebug));
}

// The caller's own pointer is passed on by reference, so the component can put the new object into
// it.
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
  return Service().CreateOxalObjects(sInfo);
}

std::shared_ptr<KVNFluid::Component> EngineComponent::oKVNFluid() const { return Service().oKVNFluid(); }

std::string EngineComponent::Conversion(std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo,
                                        std::shared_ptr<KVNDataClassic::Data>& oData, std::string& sWarning,
                                        std::string& sIgnorableWarning) {
  return Service().Conversion(lFluidNrFrom, lFluidNrTo, oData, sWarning, sIgnorableWarning);
}

std::string EngineComponent::CalculateControlValveBoundaries(std::int32_t lFluidNrFrom,
                                                             std::int32_t lFluidNrTo,
                                                             std::shared_ptr<KVNDataClassic::Data>& oData,
                                                             std::string& sWarning,
                                                             std::string& sIgnorableWarning) {
  return Service().CalculateControlValveBoundaries(lFluidNrFrom, lFluidNrTo, oData, sWarning,
                                                   sIgnorableWarning);
}

ServiceFlowLimits EngineComponent::FlowLimits() const {
  // Raises here, before the first limit is read, if there is no conversion service. The designated
  // initialisers below must keep the order in which ServiceFlowLimits declares its members, or
  // this does not compile.
  const auto& service = Service();
  return {.dMinFlowFluidKgs = service.dMinFlowFluidKgs(),
          .dMaxFlowFluidKgs = service.dMaxFlowFluidKgs(),
          .dMinFlowLUTKgs = service.dMinFlowLUTKgs(),
          .dMaxFlowLUTKgs = service.dMaxFlowLUTKgs(),
          .dMinFlowValveKgs = service.dMinFlowValveKgs(),
          .dMaxFlowValveKgs = service.dMaxFlowValveKgs(),
          .sMinMaxFlowUnit = service.sMinMaxFlowUnit()};
}

std::string EngineComponent::ConvertUnit(std::shared_ptr<KVNDataClassic::Data>& oData, double dValueFrom,
                                         const std::string& sUnitFrom, const std::string& sUnitTo,
                                         double& dValueTo, std::string& sWarning, std::int32_t lFluidNr) {
  return Service().ConvertUnit(oData, dValueFrom, sUnitFrom, sUnitTo, dValueTo, sWarning, lFluidNr);
}

// The number of arguments picks the overload, and with it the class that is needed: four, for
// slots of one data object, go to the conversion service; five, for two data objects, go to the
// data-model factory. A component from Create holds just one of these, so for it one of the two
// overloads raises the error.
void EngineComponent::CopyFluidSetData(std::shared_ptr<KVNDataClassic::Data>& oData,
                                       std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo,
                                       std::string& sWarning) {
  Service().CopyFluidSetData(oData, lFluidNrFrom, lFluidNrTo, sWarning);
}

std::string EngineComponent::CalculatePrePressureForControllerOptimization(
    std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo, std::shared_ptr<KVNDataClassic::Data>& oData,
    std::string& sWarning, std::string& sIgnorableWarning) {
  return Service().CalculatePrePressureForControllerOptimization(lFluidNrFrom, lFluidNrTo, oData, sWarning,
                                                                 sIgnorableWarning);
}

void EngineComponent::CopyFluidSetData(const std::shared_ptr<KVNDataClassic::Data>& oDataFrom,
                                       std::int32_t lFluidNrFrom,
                                       const std::shared_ptr<KVNDataClassic::Data>& oDataTo,
                                       std::int32_t lFluidNrTo, std::string& sWarning) {
  DataModel().CopyFluidSetData(oDataFrom, lFluidNrFrom, oDataTo, lFluidNrTo, sWarning);
}

std::string EngineComponent::GetSensorHeating(const KVNDataClassic::InstrData& oInstrument,
                                              Oxal3::SensorHeating& heating) {
  return Service().GetSensorHeating(oInstrument, heating);
}

// Checks before dereferencing, so a call in the wrong variant ends in an error the caller can
// catch instead of a null access.
KVNDataClassic::Application& EngineComponent::DataModel() const {
  if (!oDataModel_) throw automation::RuntimeError(automation::error::kMemberNotFound, kDeliverable);
  return *oDataModel_;
}

// Const, yet it hands out a modifiable object, since a const shared_ptr does not make its target
// const. That lets const members such as FlowLimits share it with the members that calculate.
KVNMultiFluidDLL::Application& EngineComponent::Service() const {
  if (!oConversion_) throw automation::RuntimeError(automation::error::kMemberNotFound, kDeliverable);
  return *oConversion_;
}

}  // namespace KVNFluidConfigDLL
