#include "sensor/classic/component.h"

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "framework/text_procedure.h"
#include "sensor/classic/library.h"

namespace KVNSensor {

Component::~Component() {
  (void)automation::Attempt([&] {
    oCatalogue_.reset();
    if (oDebug_) oDebug_->LogClassTerm(lClassID_);
  });
}

void Component::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug,
                                std::shared_ptr<KVNSensorDB::Application> oCatalogue,
                                std::shared_ptr<KVNSensorDB::Component> oRecord) {
  oDebug_ = std::move(oDebug);
  if (oDebug_) lClassID_ = oDebug_->LogClassInit("oSens");
  oCatalogue_ = std::move(oCatalogue);
  oRecord_ = std::move(oRecord);
}

std::string Component::sKey() const { return oRecord_ ? oRecord_->sKey() : std::string(); }

std::shared_ptr<catalogues::ComponentData> Component::oData(const automation::Variant& vntDataKey) const {
  return oRecord_ ? oRecord_->oData(vntDataKey) : nullptr;
}

std::int32_t Component::lCount() const { return oRecord_ ? oRecord_->lCount() : 0; }

double Component::RecordDouble(const char* sKey) const {
  const auto item = oData(automation::Variant(sKey));
  if (!item) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return automation::CDbl(item->vntValue());
}

std::int32_t Component::RecordLong(const char* sKey) const {
  const auto item = oData(automation::Variant(sKey));
  if (!item) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return automation::CLng(item->vntValue());
}

std::string Component::CalculateFlow(double dTempK, double dPress1Pa, double dPress2Pa,
                                     std::string& sCalcInfo, Fluid* oFluid, double& dFlowKgS,
                                     std::string& sWarning, std::string* sIgnorableWarning) {
  framework::TextProcedure procedure(oDebug_.get(), "Component", "CalculateFlow");
  std::string sIgnorable;
  dFlowKgS = -1;
  return Calculate(dTempK, dPress1Pa, dPress2Pa, dFlowKgS, sCalcInfo, oFluid, sWarning,
                   sIgnorableWarning != nullptr ? *sIgnorableWarning : sIgnorable);
}

std::string Component::CalculatePress1(double dTempK, double dPress2Pa, double dFlowKgS,
                                       std::string& sCalcInfo, Fluid* oFluid, double& dPress1Pa,
                                       std::string& sWarning, std::string* sIgnorableWarning) {
  framework::TextProcedure procedure(oDebug_.get(), "Component", "CalculatePress1");
  std::string sIgnorable;
  dPress1Pa = -1;
  return Calculate(dTempK, dPress1Pa, dPress2Pa, dFlowKgS, sCalcInfo, oFluid, sWarning,
                   sIgnorableWarning != nullptr ? *sIgnorableWarning : sIgnorable);
}

std::string Component::CalculatePress2(double dTempK, double dPress1Pa, double dFlowKgS,
                                       std::string& sCalcInfo, Fluid* oFluid, double& dPress2Pa,
                                       std::string& sWarning, std::string* sIgnorableWarning) {
  framework::TextProcedure procedure(oDebug_.get(), "Component", "CalculatePress2");
  std::string sIgnorable;
  dPress2Pa = -1;
  return Calculate(dTempK, dPress1Pa, dPress2Pa, dFlowKgS, sCalcInfo, oFluid, sWarning,
                   sIgnorableWarning != nullptr ? *sIgnorableWarning : sIgnorable);
}

}  // namespace KVNSensor
