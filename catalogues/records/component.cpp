#include "catalogues/records/component.h"

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "diagnostics/application.h"
#include "framework/text_procedure.h"

namespace catalogues {
namespace {

// The value held as the type of its prefix; "c" and no prefix leave it as it is.
automation::Variant Converted(const std::string& sPrefix, const automation::Variant& vntValue) {
  if (sPrefix == "d") return automation::CDbl(vntValue);
  if (sPrefix == "l") return automation::CLng(vntValue);
  if (sPrefix == "s") return automation::CStr(vntValue);
  if (sPrefix == "dt") return automation::CDate(vntValue);
  if (sPrefix == "b") return automation::CBool(vntValue);
  if (sPrefix == "c" && !vntValue.IsObject()) {
    throw automation::RuntimeError(automation::error::kTypeMismatch, "Component",
                                   "A related record item needs an object.");
  }
  return vntValue;
}

bool IsPosition(const automation::Variant& vntKey) {
  using automation::VbVarType;
  return vntKey.Type() == VbVarType::Integer || vntKey.Type() == VbVarType::Long ||
         vntKey.Type() == VbVarType::Byte;
}

}  // namespace

Component::~Component() {
  colData_.Clear();
  if (oDebug_) (void)automation::Attempt([&] { oDebug_->LogClassTerm(lClassID_); });
}

void Component::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  oDebug_ = std::move(oDebug);
  if (oDebug_) lClassID_ = oDebug_->LogClassInit(build_.sTreeKey);
}

std::shared_ptr<ComponentData> Component::oData(const automation::Variant& vntDataKey) const {
  std::shared_ptr<ComponentData> item;
  (void)automation::Attempt([&] {
    item = IsPosition(vntDataKey) ? colData_.Item(automation::CLng(vntDataKey))
                                  : colData_.Item(automation::CStr(vntDataKey));
  });
  return item;
}

std::string Component::sCompTypeName() const {
  const auto item = oData(automation::Variant("sCompTypeName"));
  if (!item) {
    throw automation::RuntimeError(automation::error::kObjectNotSet, build_.sModule,
                                   "The record " + sKey_ + " has no item sCompTypeName.");
  }
  return automation::CStr(item->vntValue());
}

std::string Component::WriteData(const std::string& sDataKey, automation::Variant& vntValue,
                                 std::int32_t lStringLength, const std::string& sDescription) {
  return AddInternal(sDataKey, vntValue, lStringLength, sDescription, 0, false);
}

std::string Component::Remove(const automation::Variant& sDataKey) {
  framework::TextProcedure procedure(oDebug_.get(), build_.sModule, "Remove");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        if (IsPosition(sDataKey)) {
          colData_.Remove(automation::CLng(sDataKey));
        } else {
          colData_.Remove(automation::CStr(sDataKey));
        }
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string Component::SplitKey(const std::string& sDataKey, std::string& sName, std::string& sPrefix) const {
  framework::TextProcedure procedure(oDebug_.get(), "Component", "SplitKey");
  std::size_t length = 0;
  if (sDataKey.starts_with("dt")) {
    length = 2;
  } else if (!sDataKey.empty() && std::string("dlsbc").find(sDataKey.front()) != std::string::npos) {
    length = 1;
  }
  sPrefix = sDataKey.substr(0, length);
  sName = sDataKey.substr(length);
  return "";
}

std::string Component::AddInternal(const std::string& sDataKey, automation::Variant& vntValue,
                                   std::int32_t lStringLength, const std::string& sDescription,
                                   std::int32_t lDataTypeCode, bool bComp) {
  framework::TextProcedure procedure(oDebug_.get(), build_.sModule, "AddInternal");
  std::string sName;
  std::string sPrefix;
  std::string sText = SplitKey(sDataKey, sName, sPrefix);
  framework::GuardedStep(
      sText,
      [&] {
        // Converted first: a value of the wrong type leaves neither an item nor a change behind.
        automation::Variant converted = Converted(sPrefix, vntValue);
        std::shared_ptr<ComponentData> item;
        if (colData_.Contains(sDataKey)) {
          item = colData_.Item(sDataKey);
        } else {
          item = std::make_shared<ComponentData>();
          item->sKey(sDataKey);
          colData_.Add(item, sDataKey);
        }
        vntValue = converted;
        item->vntValue(converted);
        if (lDataTypeCode > 0) {
          item->lDataTypeCode(lDataTypeCode);
          if (build_.bLoadedValuesReadOnly) item->bReadOnly(true);
        }
        item->bComp(bComp);
        item->sName(sName);
        item->sDataType(sPrefix);
        item->sDescription(sDescription);
        item->lStringLength(lStringLength);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

}  // namespace catalogues
