#include "db/compdb/component.h"

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "db/compdb/cls_database.h"
#include "db/compdb/data_kinds.h"
#include "diagnostics/application.h"
#include "framework/text_procedure.h"

namespace KVNCompDB {
namespace {

constexpr const char* kComponentModule = "Component";

// The value held as the type of its prefix.
automation::Variant Converted(const std::string& sPrefix, const automation::Variant& vntValue) {
  if (sPrefix == "d") return automation::CDbl(vntValue);
  if (sPrefix == "l") return automation::CLng(vntValue);
  if (sPrefix == "s") return automation::CStr(vntValue);
  if (sPrefix == "dt") return automation::CDate(vntValue);
  return automation::CBool(vntValue);
}

bool IsPosition(const automation::Variant& vntKey) {
  using automation::VbVarType;
  return vntKey.Type() == VbVarType::Integer || vntKey.Type() == VbVarType::Long ||
         vntKey.Type() == VbVarType::Byte;
}

}  // namespace

Component::Component(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::shared_ptr<clsDatabase> oDB)
    : oDebug_(std::move(oDebug)), oDB_(std::move(oDB)) {
  if (oDebug_) lClassID_ = oDebug_->LogClassInit("Comp");
}

Component::~Component() {
  oDB_.reset();
  colData_.Clear();
  if (oDebug_) (void)automation::Attempt([&] { oDebug_->LogClassTerm(lClassID_); });
}

std::string Component::ItemText(const std::string& sDataKey) const {
  if (!colData_.Contains(sDataKey)) return "";
  std::string sText;
  (void)automation::Attempt([&] { sText = automation::CStr(colData_.Item(sDataKey)->vntValue()); });
  return sText;
}

std::shared_ptr<ComponentData> Component::oData(const automation::Variant& vntDataKey) const {
  std::shared_ptr<ComponentData> item;
  const auto failure = automation::Attempt([&] {
    item = IsPosition(vntDataKey) ? colData_.Item(automation::CLng(vntDataKey))
                                  : colData_.Item(automation::CStr(vntDataKey));
  });
  if (failure && oDebug_) {
    std::string sKey;
    (void)automation::Attempt([&] { sKey = automation::CStr(vntDataKey); });
    oDebug_->LogMsg("Warning", "Property '" + sKey + "' does not exists in " + ItemText("sCompTypeName") +
                                   "." + ItemText("sCompName"));
  }
  return item;
}

std::string Component::WriteData(const std::string& sDataKey, const automation::Variant& vntValue,
                                 std::int32_t lStringLength, const std::string& sDescription) {
  return AddInternal(sDataKey, vntValue, lStringLength, sDescription, 0);
}

std::string Component::Remove(const automation::Variant& sDataKey) {
  framework::TextProcedure procedure(oDebug_.get(), kComponentModule, "Remove");
  std::string sText;
  framework::Step(
      sText, [&] { colData_.Remove(automation::CStr(sDataKey)); },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string Component::Save() {
  framework::TextProcedure procedure(oDebug_.get(), kComponentModule, "Save");
  if (!oDB_) return "";
  return oDB_->SaveComponents(*this);
}

std::string Component::Load() {
  if (bDataLoaded_) return "";
  if (oDebug_) {
    oDebug_->LogMsg(
        "Info", "Properties will be loaded for " + ItemText("sCompTypeName") + "." + ItemText("sCompName"));
  }
  if (!oDB_) throw automation::RuntimeError(automation::error::kObjectNotSet, "Component.Load");
  return oDB_->LoadCompData(automation::CLng(oData("lCompCode")->vntValue()),
                            automation::CLng(oData("lCompHistIndex")->vntValue()), *this);
}

std::string Component::SplitKey(const std::string& sDataKey, std::string& sName, std::string& sPrefix) const {
  framework::TextProcedure procedure(oDebug_.get(), kComponentModule, "SplitKey");
  sPrefix = DataKeyPrefix(sDataKey);
  if (sPrefix.empty()) return "Data type prefix is not recognized";
  sName = sDataKey.substr(sPrefix.size());
  return "";
}

std::string Component::AddInternal(const std::string& sDataKey, const automation::Variant& vntValue,
                                   std::int32_t lStringLength, const std::string& sDescription,
                                   std::int32_t lDataTypeCode) {
  framework::TextProcedure procedure(oDebug_.get(), kComponentModule, "AddInternal");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sName;
  std::string sPrefix;
  std::string sText = SplitKey(sDataKey, sName, sPrefix);
  sLastKey_ = sDataKey;
  std::shared_ptr<ComponentData> item;
  framework::GuardedStep(
      sText,
      [&] {
        if (colData_.Contains(sDataKey)) {
          item = colData_.Item(sDataKey);
          return;
        }
        item = std::make_shared<ComponentData>();
        colData_.Add(item, sDataKey);
        item->sKey(sDataKey);
        item->bNew(!bLoading_);
      },
      onFailure);
  automation::Variant converted;
  framework::GuardedStep(
      sText, [&] { converted = Converted(sPrefix, vntValue); }, onFailure);
  if (!sText.empty()) return sText;
  item->bLoading(bLoading_);
  if (lDataTypeCode > 0) item->lDataTypeCode(lDataTypeCode);
  item->sName(sName);
  item->sDataType(sPrefix);
  item->vntValue(converted);
  item->sDescription(sDescription);
  item->lStringLength(sPrefix == "s" ? lStringLength : 0);
  item->bLoading(false);
  return sText;
}

}  // namespace KVNCompDB
