#include "sensor/sensor2/component.h"

#include <string_view>
#include <utility>

#include "automation/conversions.h"
#include "framework/raising_procedure.h"
#include "sensor/sensor2/library.h"

namespace KVNSensor2 {

namespace {

constexpr const char* kOwnItem = "";

std::int32_t ToLong(const automation::Variant& value) { return automation::CLng(value); }
double ToDouble(const automation::Variant& value) { return automation::CDbl(value); }
std::string ToText(const automation::Variant& value) { return automation::CStr(value); }
bool ToBoolean(const automation::Variant& value) { return automation::CBool(value); }

}  // namespace

std::string Component::Source(std::string_view sProcedure) {
  return std::string(kComponentModule) + "." + std::string(sProcedure);
}

KVNDebugDLL::Application& Component::Debug() const {
  if (!oDebug_) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *oDebug_;
}

double Component::RecordDouble(const char* sKey) const { return ToDouble(ItemValue(*this, sKey)); }

std::int32_t Component::SensorCode() const {
  return ToLong(RelatedItemValue(*this, "aoSensor", "lCompCode"));
}

std::int32_t Component::RecordFormulaType() const {
  return ToLong(RelatedItemValue(*this, "aoFormulaType", "lCompCode"));
}

std::int32_t Component::RangeMethod() const { return ToLong(ItemValue(*this, "lFormulaSensorMinMax")); }

void Component::RaiseUserError(std::int32_t lErr, const std::string& sText) const {
  Debug().RaiseUserError(lErr, kProductName, sText);
}

std::shared_ptr<Component> Component::New() { return std::shared_ptr<Component>(new Component()); }

Component::~Component() {
  record_.reset();
  if (oDebug_) oDebug_->LogClassTerm(lClassID_);
  oDebug_.reset();
}

void Component::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID) {
  framework::RaisingProcedure(oDebug.get(), Source("ClassInitialize"), [&] {
    oDebug_ = std::move(oDebug);
    if (!oDebug_) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
    lClassID_ = oDebug_->LogClassInit2("oSensRestr", lParentID);
  });
}

void Component::SetRecord(std::shared_ptr<KVNLookupDB::Component> oRecord) { record_ = std::move(oRecord); }

std::vector<std::shared_ptr<KVNLookupDB::ComponentData>> Component::NewEnum() const {
  if (!record_) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return record_->NewEnum();
}

std::int32_t Component::lCount() const {
  if (!record_) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return record_->lCount();
}

std::string Component::sKey() const {
  return ToText(ItemValue(*this, "lCompCode")) + ";" + ToText(ItemValue(*this, "lCompRevCode"));
}

std::shared_ptr<KVNLookupDB::ComponentData> Component::oData(const automation::Variant& vntDataKey) const {
  return DataItem(record_.get(), vntDataKey);
}

template <typename Convert>
auto Component::Backed(const char* sMember, const char* sListKey, const char* sKey, Convert convert) const {
  return framework::RaisingProcedure(oDebug_.get(), Source(sMember), [&] {
    const std::string_view sList(sListKey);
    return convert(sList.empty() ? ItemValue(*this, sKey) : RelatedItemValue(*this, sList, sKey));
  });
}

std::int32_t Component::lSensorCode() const { return Backed("lSensorCode", "aoSensor", "lCompCode", ToLong); }
std::int32_t Component::lSensorRev() const {
  return Backed("lSensorRev", "aoSensor", "lCompRevCode", ToLong);
}
std::int32_t Component::lRestrictionCode() const {
  return Backed("lRestrictionCode", "aoRestriction", "lCompCode", ToLong);
}
std::int32_t Component::lRestrictionRev() const {
  return Backed("lRestrictionRev", "aoRestriction", "lCompRevCode", ToLong);
}
std::string Component::sSensorName() const { return Backed("sSensorName", "aoSensor", "sName", ToText); }
std::string Component::sSensorConfiguration() const {
  return Backed("sSensorConfiguration", "aoSensor", "sRevName", ToText);
}
std::string Component::sRestrictionName() const {
  return Backed("sRestrictionName", "aoRestriction", "sName", ToText);
}
std::string Component::sRestrictionConfiguration() const {
  return Backed("sRestrictionConfiguration", "aoRestriction", "sRevName", ToText);
}
std::int32_t Component::lFormulaType() const {
  return Backed("lFormulaType", "aoFormulaType", "lCompCode", ToLong);
}
std::string Component::GetSensorGroupName() const {
  return Backed("GetSensorGroupName", kOwnItem, "sSensorGroupName", ToText);
}
double Component::dDifferentiatorUp() const {
  return Backed("dDifferentiatorUp", kOwnItem, "dDifferentiatorUp", ToDouble);
}
double Component::dDifferentiatorDown() const {
  return Backed("dDifferentiatorDown", kOwnItem, "dDifferentiatorDown", ToDouble);
}
double Component::dTemperatureCompFactor() const {
  return Backed("dTemperatureCompFactor", kOwnItem, "dTemperatureCompFactor", ToDouble);
}
double Component::dNominalSensorVoltage() const {
  return Backed("dNominalSensorVoltage", kOwnItem, "dNominalSensorVoltage", ToDouble);
}
double Component::dSensorVoltageCompFactor() const {
  return Backed("dSensorVoltageCompFactor", kOwnItem, "dSensorVoltageCompFactor", ToDouble);
}
double Component::dSlots() const { return Backed("dSlots", kOwnItem, "dR4", ToDouble); }
std::int32_t Component::lSensorGain() const { return Backed("lSensorGain", kOwnItem, "lSensorGain", ToLong); }
bool Component::bAllowSensorZero() const {
  return Backed("bAllowSensorZero", kOwnItem, "bAllowSensorZero", ToBoolean);
}

}  // namespace KVNSensor2
