#include "fluid/facade/application.h"

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "fluid/engine/application.h"
#include "fluid/engine/register_classes.h"
#include "fluid/facade/library.h"
#include "framework/text_procedure.h"

namespace KVNFluid {

namespace {

const automation::LinkedLibrary kFluid2Classes(&KVNFluid2::RegisterClasses);

constexpr const char* kApplicationModule = "KVNFluid_Application";

// The header items of every record: key, value, text length, description, data type code, header.
struct HeaderItem {
  const char* sKey;
  enum class Value { kFluid, kNotAvailable, kTrue, kZero, kTypeCode, kDivision, kTypeName } value;
  std::int32_t lStringLength;
  const char* sDescription;
  std::int32_t lDataTypeCode;
  bool bComp;
};
using V = HeaderItem::Value;
constexpr HeaderItem kHeaderItems[] = {
    {"sFluid", V::kFluid, 50, "Structure formula (deprecated)", 3, false},
    {"sPhase", V::kNotAvailable, 50, "Phase of Fluid (deprecated)", 3, false},
    {"CompCode", V::kNotAvailable, 0, "Deprecated", 2, true},
    {"CompName", V::kFluid, 50, "Deprecated", 2, true},
    {"CompActual", V::kTrue, 0, "Deprecated", 4, true},
    {"CompHistIndex", V::kZero, 0, "Deprecated", 2, true},
    {"CompHistEditedBy", V::kNotAvailable, 50, "Deprecated", 2, true},
    {"CompHistEditedOn", V::kZero, 0, "Deprecated", 5, true},
    {"CompHistIndexLast", V::kZero, 0, "Deprecated", 2, true},
    {"lCompTypeCode", V::kTypeCode, 0, "Deprecated", 2, true},
    {"lCompTypeDIV", V::kDivision, 0, "Deprecated", 2, true},
    {"sCompTypeName", V::kTypeName, 50, "Deprecated", 3, true},
    {"sCompTypeVersion", V::kNotAvailable, 50, "Deprecated", 3, true},
    {"sCompTypeDate", V::kNotAvailable, 50, "Deprecated", 3, true},
    {"sDBVersion", V::kNotAvailable, 50, "Deprecated", 3, true},
    {"sDBDate", V::kNotAvailable, 50, "Deprecated", 3, true},
};

automation::Variant ValueOf(V value, const std::string& sFluid) {
  switch (value) {
    case V::kFluid:
      return sFluid;
    case V::kTrue:
      return true;
    case V::kZero:
      return std::int32_t{0};
    case V::kTypeCode:
      return std::int32_t{100};
    case V::kDivision:
      return std::int32_t{60};
    case V::kTypeName:
      return "Fluid";
    case V::kNotAvailable:
      break;
  }
  return "#N/A";
}

}  // namespace

Application::Application() : ApplicationBase(ThisLibrary(), "FluidApp") {}

Application::~Application() { oFluid2App_.reset(); }

std::string Application::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  sPelorixVersion_.clear();
  sPelorixDatabaseVersion_.clear();
  return ClassInitializeReturningText(std::move(oDebug));
}

std::string Application::CreateDependencies() {
  oFluid2App_ = automation::CreateObject<KVNFluid2::Application>("KVNFluid2.Application");
  oFluid2App_->ClassInitialize(oDebug(), lClassID());
  sPelorixVersion_ = oFluid2App_->sPelorixVersion();
  sPelorixDatabaseVersion_ = oFluid2App_->sPelorixDatabaseVersion();
  return {};
}

std::string Application::Create(const automation::Variant& vntKey, std::shared_ptr<Component>& oKVNFluid2) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "Create");
  Terminate(oKVNFluid2);
  auto record = std::make_shared<Component>();
  std::string sText;
  framework::Step(
      sText, [&] { sText = CreateInternal(vntKey, *record); },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  if (sText.empty()) oKVNFluid2 = record;
  return sText;
}

std::string Application::CreateInternal(const automation::Variant& vntKey, Component& record) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "CreateInternal");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  std::string sFluid;
  framework::Step(
      sText,
      [&] {
        if (oDebug()) oDebug()->SetParentClass(lClassID());
        record.ClassInitialize(oDebug());
        record.sKey(automation::CStr(vntKey));
        sFluid = record.sKey();
        if (!oFluid2App_) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
        std::string sName = sFluid;
        if (oFluid2App_->FindName(sFluid, true).front().empty()) {
          sName = "Custom";
          record.oKVNFluid2(oFluid2App_->CreateName(sName, sFluid));
        } else {
          record.oKVNFluid2(oFluid2App_->CreateName(sName));
        }
      },
      onFailure);
  for (const auto& item : kHeaderItems) {
    framework::GuardedStep(
        sText,
        [&] {
          automation::Variant value = ValueOf(item.value, sFluid);
          sText = record.AddInternal(item.sKey, value, item.lStringLength, item.sDescription,
                                     item.lDataTypeCode, item.bComp);
        },
        onFailure);
  }
  return sText;
}

std::string Application::GetListFluid(std::vector<std::string>& asFluids) {
  const framework::TextProcedure procedure(oDebug().get(), "Application", "GetListFBKVNFluid");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        if (!oFluid2App_) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
        asFluids = oFluid2App_->GetListFluid();
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

void Application::Terminate(const std::shared_ptr<Component>& oComp) {
  const framework::TextProcedure procedure(oDebug().get(), "Application", "Terminate");
  if (!oComp) return;
  std::string sText;
  for (const auto& item : oComp->NewEnum()) {
    framework::GuardedStep(
        sText, [&] { sText = oComp->Remove(item->sKey()); },
        [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  }
  oComp->oKVNFluid2(nullptr);
}

}  // namespace KVNFluid
