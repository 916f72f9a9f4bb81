// The valve's life, its record and the warning texts.
#include "valve/controlvalve/component.h"

#include <utility>

#include "automation/conversions.h"
#include "framework/mod_main.h"
#include "valve/controlvalve/library.h"

namespace KVNControlValve {

Component::~Component() {
  (void)automation::Attempt([&] {
    if (oValveAssy_ && oValveAssyApp_) oValveAssyApp_->Terminate(oValveAssy_);
    oValveAssyApp_.reset();
    if (oDebug_) oDebug_->LogClassTerm(lClassID_);
  });
}

void Component::InitComponent(std::shared_ptr<KVNDebugDLL::Application> oDebug,
                              std::shared_ptr<KVNValveAssy::Application> oValveAssyApp,
                              std::shared_ptr<KVNValveAssy::Component> oValveAssy) {
  oDebug_ = std::move(oDebug);
  oValveAssyApp_ = std::move(oValveAssyApp);
  oValveAssy_ = std::move(oValveAssy);
  if (oDebug_) lClassID_ = oDebug_->LogClassInit("oCV");
  dKv_ = -1;
  dAdvisedOrifice_ = -1;
  dMaxFlowKgs_ = -1;
  dMinFlowKgs_ = -1;
}

const KVNValveAssy::Component& Component::Record() const {
  if (!oValveAssy_) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *oValveAssy_;
}

std::string Component::sKey() const { return Record().sKey(); }

std::shared_ptr<catalogues::ComponentData> Component::oData(const automation::Variant& vntDataKey) const {
  return oValveAssy_ ? oValveAssy_->oData(vntDataKey) : nullptr;
}

std::int32_t Component::lCount() const { return Record().lCount(); }

namespace {

automation::Variant ItemValue(const KVNValveAssy::Component& oRecord, const char* sKey) {
  const auto item = oRecord.oData(automation::Variant(sKey));
  if (!item) {
    throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName,
                                   std::string("The valve assembly has no item ") + sKey + ".");
  }
  return item->vntValue();
}

}  // namespace

double Component::RecordDouble(const char* sKey) const { return automation::CDbl(ItemValue(Record(), sKey)); }

std::int32_t Component::RecordLong(const char* sKey) const {
  return automation::CLng(ItemValue(Record(), sKey));
}

std::string Component::RecordText(const char* sKey) const {
  return automation::CStr(ItemValue(Record(), sKey));
}

void Component::StoreWarning(int lLevel, std::string& sWarning, std::string& sIgnorableWarning,
                             const std::string& sText) const {
  if (lLevel == 1) {
    sWarning = framework::JoinWithNewLine(sWarning, sText);
    if (oDebug_) oDebug_->LogMsg("Warning", sText);
    return;
  }
  if (!sWarning.empty()) return;
  if (sIgnorableWarning.empty()) {
    sIgnorableWarning = sText;
    if (oDebug_) oDebug_->LogMsg("Warning", "(Ignorable) " + sText);
  } else if (sIgnorableWarning.find(sText) == std::string::npos) {
    sIgnorableWarning = framework::JoinWithNewLine(sIgnorableWarning, sText);
  }
}

}  // namespace KVNControlValve
