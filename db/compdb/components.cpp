#include "db/compdb/components.h"

#include <cmath>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "db/compdb/mod_regional_options.h"
#include "diagnostics/application.h"
#include "framework/text_procedure.h"

namespace KVNCompDB {
namespace {

constexpr const char* kComponentsModule = "Components";

std::string LastIndexKey(std::int32_t lCode) { return "CC" + std::to_string(lCode); }
std::string CompKey(std::int32_t lCode, std::int32_t lHistIndex) {
  return std::to_string(lCode) + ";" + std::to_string(lHistIndex);
}

std::int32_t RoundedNumber(const std::string& sText) {
  return automation::CLng(
      automation::Variant(automation::RoundHalfEven(ParseNumber(automation::Variant(sText)))));
}

// The item of a revision that Add and Copy read; error 91 when it is missing.
const ComponentData& ComponentItem(const Component& oComp, const char* sDataKey) {
  const auto item = oComp.oData(automation::Variant(sDataKey));
  if (!item) throw automation::RuntimeError(automation::error::kObjectNotSet, sDataKey);
  return *item;
}

}  // namespace

Components::~Components() {
  oDB_.reset();
  colComponents_.Clear();
  colHistIndexLast_.Clear();
  colCompNames_.Clear();
  if (oDebug_) (void)automation::Attempt([&] { oDebug_->LogClassTerm(lClassID_); });
}

std::string Components::Save() {
  framework::TextProcedure procedure(oDebug_.get(), kComponentsModule, "Save");
  std::string sText;
  for (const auto& entry : colComponents_) {
    if (!sText.empty()) break;
    sText = entry.item->Save();
  }
  return sText;
}

void Components::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  oDebug_ = std::move(oDebug);
  if (oDebug_) lClassID_ = oDebug_->LogClassInit("Comps");
}

automation::Variant Components::GetCompKey(const automation::Variant& vntKey, std::int32_t& lCode,
                                           std::string& sName, std::int32_t& lHistIndex) const {
  using automation::VbVarType;
  lHistIndex = -1;
  if (vntKey.Type() == VbVarType::Integer) return vntKey;
  if (vntKey.Type() == VbVarType::Long || vntKey.Type() == VbVarType::Byte) {
    (void)automation::Attempt([&] { lCode = automation::CLng(vntKey); });
  } else {
    std::string sText;
    (void)automation::Attempt([&] { sText = automation::CStr(vntKey); });
    const std::size_t separator = sText.find(';');
    if (separator == std::string::npos || separator == 0) {
      sName = sText;
    } else {
      sName = sText.substr(0, separator);
      if (separator + 1 < sText.size()) {
        (void)automation::Attempt([&] { lHistIndex = RoundedNumber(sText.substr(separator + 1)); });
      }
    }
    if (colCompNames_.Contains(sName)) {
      lCode = colCompNames_.Item(sName);
    } else {
      (void)automation::Attempt([&] { lCode = RoundedNumber(sName); });
    }
  }
  if (lHistIndex == -1) {
    lHistIndex =
        colHistIndexLast_.Contains(LastIndexKey(lCode)) ? colHistIndexLast_.Item(LastIndexKey(lCode)) : 0;
  }
  return automation::Variant(CompKey(lCode, lHistIndex));
}

std::shared_ptr<Component> Components::oComponent(const automation::Variant& vntCompKey) {
  std::int32_t lCode = 0;
  std::string sName;
  std::int32_t lHistIndex = 0;
  const automation::Variant key = GetCompKey(vntCompKey, lCode, sName, lHistIndex);
  std::shared_ptr<Component> component;
  (void)automation::Attempt([&] {
    component = key.Type() == automation::VbVarType::Integer ? colComponents_.Item(automation::CLng(key))
                                                             : colComponents_.Item(automation::CStr(key));
  });
  return component;
}

bool Components::KeyExists(const automation::Variant& vntKey) {
  framework::TextProcedure procedure(oDebug_.get(), kComponentsModule, "KeyExists");
  std::int32_t lCode = 0;
  std::string sName;
  std::int32_t lHistIndex = 0;
  const automation::Variant key = GetCompKey(vntKey, lCode, sName, lHistIndex);
  // A position is no key.
  return key.Type() != automation::VbVarType::Integer && colComponents_.Contains(automation::CStr(key));
}

std::string Components::AddHistIndexLast(std::int32_t lCode, std::int32_t lHistIndex, bool& bLast) {
  framework::TextProcedure procedure(oDebug_.get(), kComponentsModule, "AddHistIndexLast");
  std::string sText;
  bLast = false;
  const std::string sKey = LastIndexKey(lCode);
  if (!colHistIndexLast_.Contains(sKey)) {
    bLast = true;
  } else if (const std::int32_t lLast = colHistIndexLast_.Item(sKey); lHistIndex > lLast) {
    framework::Step(
        sText,
        [&] {
          if (const auto previous = oComponent(automation::Variant(CompKey(lCode, lLast)))) {
            if (const auto item = previous->oData(automation::Variant("lCompHistIndexLast"))) {
              item->vntValue(automation::Variant(lHistIndex));
            }
          }
          colHistIndexLast_.Remove(sKey);
        },
        [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
    bLast = true;
  }
  if (bLast && sText.empty()) colHistIndexLast_.Add(lHistIndex, sKey);
  return sText;
}

std::string Components::AddInternal(std::int32_t lCode, const std::string& sName, std::int32_t lHistIndex,
                                    bool bActual, const std::string& sDescription,
                                    const std::string& sHistDescription, const std::string& sHistEditedBy,
                                    automation::Date dtHistEditedOn) {
  framework::TextProcedure procedure(oDebug_.get(), kComponentsModule, "AddInternal");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  const std::string sKey = CompKey(lCode, lHistIndex);
  std::shared_ptr<Component> component;
  framework::Step(
      sText,
      [&] {
        if (colComponents_.Contains(sKey)) {
          component = colComponents_.Item(sKey);
          return;
        }
        if (oDebug_) oDebug_->SetParentClass(lClassID_);
        component = std::make_shared<Component>(oDebug_, oDB_);
        colComponents_.Add(component, sKey);
        component->sKey(sKey);
        sLastKey_ = sKey;
        component->bLoading(true);
        if (!colCompNames_.Contains(sName)) colCompNames_.Add(lCode, sName);
      },
      onFailure);
  const auto write = [&](const char* sDataKey, const automation::Variant& vntValue, std::int32_t lLength,
                         const std::string& sItemDescription) {
    if (!sText.empty()) return;
    sText = component->WriteData(sDataKey, vntValue, lLength, sItemDescription);
    if (sText.empty()) component->oData(automation::Variant(sDataKey))->bComp(true);
  };
  if (component) {
    write("lCompCode", automation::Variant(lCode), 255, "");
    write("bCompActual", automation::Variant(bActual), 255, "");
    write("sCompName", automation::Variant(sName), 50, sDescription);
    write("lCompHistIndex", automation::Variant(lHistIndex), 0, sHistDescription);
    bool bLast = false;
    if (sText.empty()) sText = AddHistIndexLast(lCode, lHistIndex, bLast);
    if (bLast) write("lCompHistIndexLast", automation::Variant(lHistIndex), 0, "");
    write("sCompHistEditedBy", automation::Variant(sHistEditedBy), 50, "");
    write("dtCompHistEditedOn", automation::Variant(dtHistEditedOn), 0, "");
    component->bLoading(false);
  }
  return sText;
}

std::string Components::RemoveInternal(const std::string& sCompKey) {
  framework::TextProcedure procedure(oDebug_.get(), kComponentsModule, "RemoveInternal");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        const auto component = colComponents_.Item(sCompKey);
        // The keys first: removing while walking the items would pass every second one over.
        std::vector<std::string> keys;
        for (const auto& entry : *component) keys.push_back(entry.item->sKey());
        for (const auto& sDataKey : keys) (void)component->Remove(automation::Variant(sDataKey));
        colComponents_.Remove(sCompKey);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string Components::Add(const Component& oComp) {
  framework::TextProcedure procedure(oDebug_.get(), kComponentsModule, "Add");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        const auto value = [&](const char* sDataKey) { return ComponentItem(oComp, sDataKey).vntValue(); };
        sText = AddInternal(
            automation::CLng(value("lCompCode")), automation::CStr(value("sCompName")),
            automation::CLng(value("lCompHistIndex")), automation::CBool(value("bCompActual")),
            ComponentItem(oComp, "sCompName").sDescription(),
            ComponentItem(oComp, "lCompHistIndex").sDescription(),
            automation::CStr(value("sCompHistEditedBy")), automation::CDate(value("dtCompHistEditedOn")));
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string Components::WriteComp(const automation::Variant& vntCompKey, const std::string& sDescription,
                                  const std::string& sHistDescription, const std::string& sHistEditedBy,
                                  bool bActual, automation::Date dtHistEditedOn) {
  if (dtHistEditedOn.Serial() == 0.0) {
    dtHistEditedOn = automation::Date(std::floor(automation::Date::Now().Serial()));
  }
  std::int32_t lCode = 0;
  std::string sName;
  std::int32_t lHistIndex = 0;
  (void)GetCompKey(vntCompKey, lCode, sName, lHistIndex);
  return AddInternal(lCode, sName, lHistIndex, bActual, sDescription, sHistDescription, sHistEditedBy,
                     dtHistEditedOn);
}

std::string Components::Copy(const std::string& sCompKeyFrom, const std::string& sCompKeyTo) {
  framework::TextProcedure procedure(oDebug_.get(), "Component", "Copy");
  const auto source = oComponent(automation::Variant(sCompKeyFrom));
  if (!source) return "Component " + sCompKeyFrom + " is not found in this collection.";
  std::string sText;
  framework::Step(
      sText,
      [&] {
        sText = WriteComp(automation::Variant(sCompKeyTo), ComponentItem(*source, "sCompName").sDescription(),
                          ComponentItem(*source, "lCompHistIndex").sDescription(),
                          automation::CStr(ComponentItem(*source, "sCompHistEditedBy").vntValue()),
                          automation::CBool(ComponentItem(*source, "bCompActual").vntValue()));
        const auto target = oComponent(automation::Variant(sCompKeyTo));
        for (const auto& entry : *source) {
          if (!sText.empty()) break;
          const ComponentData& item = *entry.item;
          if (!item.bComp()) {
            sText =
                target->WriteData(item.sKey(), item.vntValue(), item.lStringLength(), item.sDescription());
          }
        }
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

}  // namespace KVNCompDB
