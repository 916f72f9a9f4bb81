// The component's life, its record and its result fields.
#include "valve/controlvalve2/component.h"

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "framework/raising_procedure.h"
#include "valve/controlvalve2/library.h"
#include "valve/controlvalve2/record_items.h"

namespace KVNControlValve2 {

std::shared_ptr<Component> Component::New() { return std::shared_ptr<Component>(new Component()); }

Component::~Component() {
  record_.reset();
  if (oDebug_) automation::Attempt([&] { oDebug_->LogClassTerm(lClassID_); });
}

void Component::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID,
                                std::shared_ptr<const Record> record) {
  framework::RaisingProcedure(oDebug.get(), "CompCV.ClassInitialize", [&] {
    oDebug_ = oDebug;
    lClassID_ = Debug().LogClassInit2("oCV", lParentID);
    record_ = std::move(record);
    orificeCache_.reset();
    dAdvisedOrificeM_ = -1;
    dKv_ = -1;
    dMaxFlowKgs_ = -1;
    dMinFlowKgs_ = -1;
  });
}

KVNDebugDLL::Application& Component::Debug() const {
  if (!oDebug_) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *oDebug_;
}

const Component::Record& Component::ValveRecord() const {
  if (!record_) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *record_;
}

std::string Component::sKey() const {
  throw automation::RuntimeError(automation::error::kMemberNotFound, kProductName);
}

std::shared_ptr<KVNLookupDB::ComponentData> Component::oData(const automation::Variant& vntDataKey) const {
  std::shared_ptr<KVNLookupDB::ComponentData> item;
  automation::Attempt([&] { item = ValveRecord().oData(automation::CStr(vntDataKey)); });
  return item;
}

std::int32_t Component::lCount() const { return ValveRecord().lCount(); }

double Component::GetMaximumCurrentA(const std::string& sPhase) const {
  return PhaseDouble(ValveRecord(), "adValveCurrentMax", GetPhaseIndex(sPhase));
}

}  // namespace KVNControlValve2
