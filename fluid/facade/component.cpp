#include "fluid/facade/component.h"

#include "automation/conversions.h"
#include "fluid/facade/library.h"
#include "framework/text_procedure.h"

namespace KVNFluid {

namespace {

constexpr const char* kComponentModule = "KVNFluid_Component";

// The value converted to the type of the key's prefix; "c" and no prefix leave it as it is.
automation::Variant Converted(const std::string& sPrefix, const automation::Variant& value) {
  if (sPrefix == "d") return automation::CDbl(value);
  if (sPrefix == "l") return automation::CLng(value);
  if (sPrefix == "s") return automation::CStr(value);
  if (sPrefix == "dt") return automation::CDate(value);
  if (sPrefix == "b") return automation::CBool(value);
  return value;
}

}  // namespace

Component::~Component() {
  items_.Clear();
  oKVNFluid2_.reset();
  if (oDebug_) static_cast<void>(automation::Attempt([&] { oDebug_->LogClassTerm(lClassID_); }));
}

void Component::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  oDebug_ = std::move(oDebug);
  if (oDebug_) lClassID_ = oDebug_->LogClassInit("oCompFluid");
}

std::shared_ptr<ComponentData> Component::oData(const automation::Variant& vntDataKey) const {
  if (const auto* position = vntDataKey.If<std::int32_t>()) {
    return *position >= 1 && *position <= items_.Count() ? items_.Item(*position) : nullptr;
  }
  if (const auto* position = vntDataKey.If<std::int16_t>()) {
    return *position >= 1 && *position <= items_.Count() ? items_.Item(*position) : nullptr;
  }
  const std::string sDataKey = automation::CStr(vntDataKey);
  return items_.Contains(sDataKey) ? items_.Item(sDataKey) : nullptr;
}

std::vector<std::shared_ptr<ComponentData>> Component::NewEnum() const {
  std::vector<std::shared_ptr<ComponentData>> items;
  for (const auto& entry : items_) items.push_back(entry.item);
  return items;
}

std::string Component::SplitKey(const std::string& sDataKey, std::string& sName, std::string& sPrefix) const {
  const framework::TextProcedure procedure(oDebug_.get(), "Component", "SplitKey");
  std::size_t length = 0;
  if (sDataKey.starts_with("dt")) {
    length = 2;
  } else if (!sDataKey.empty() && std::string("dlsbc").find(sDataKey[0]) != std::string::npos) {
    length = 1;
  }
  sPrefix = sDataKey.substr(0, length);
  sName = sDataKey.substr(length);
  return {};
}

std::string Component::AddInternal(const std::string& sDataKey, automation::Variant& vntValue,
                                   std::int32_t lStringLength, const std::string& sDescription,
                                   std::int32_t lDataTypeCode, bool bComp) {
  const framework::TextProcedure procedure(oDebug_.get(), kComponentModule, "AddInternal");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sName;
  std::string sPrefix;
  std::string sText = SplitKey(sDataKey, sName, sPrefix);
  std::shared_ptr<ComponentData> item;
  framework::GuardedStep(
      sText,
      [&] {
        if (items_.Contains(sDataKey)) {
          item = items_.Item(sDataKey);
          return;
        }
        item = std::make_shared<ComponentData>();
        items_.Add(item, sDataKey);
        item->sKey(sDataKey);
      },
      onFailure);
  framework::GuardedStep(
      sText, [&] { vntValue = Converted(sPrefix, vntValue); }, onFailure);
  framework::GuardedStep(
      sText,
      [&] {
        item->vntValue(vntValue);
        // A related-record item is never rewritten once written, whatever value it was handed.
        if (sPrefix == "c") item->bReadOnly(true);
        if (lDataTypeCode > 0) item->lDataTypeCode(lDataTypeCode);
        if (bComp) item->bComp(true);
        item->sName(sName);
        item->sDataType(sPrefix);
        item->sDescription(sDescription);
        item->lStringLength(lStringLength);
      },
      onFailure);
  return sText;
}

std::string Component::Remove(const automation::Variant& vntDataKey) {
  const framework::TextProcedure procedure(oDebug_.get(), kComponentModule, "Remove");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        if (const auto* position = vntDataKey.If<std::int32_t>()) {
          items_.Remove(*position);
        } else {
          items_.Remove(automation::CStr(vntDataKey));
        }
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

template <typename Body>
std::string Component::FluidMember(const char* sMember, Body&& body) {
  const framework::TextProcedure procedure(oDebug_.get(), kComponentModule, sMember);
  std::string sText;
  framework::Step(
      sText,
      [&] {
        if (!oKVNFluid2_) {
          throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName,
                                         "The record holds no fluid component.");
        }
        body(*oKVNFluid2_);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string Component::GetUnitTypeConvValue(std::int32_t lUnitTypeCode, double dTempK, double dPressPa,
                                            std::string& sCalcInfo, double& dConvVal,
                                            const std::string& sPhase) {
  return FluidMember("GetUnitTypeConvValue", [&](KVNFluid2::Component& fluid) {
    // Only the flow types at normal, standard and actual conditions have a density to convert by.
    if (lUnitTypeCode != 710 && lUnitTypeCode != 720 && lUnitTypeCode != 730) return;
    dConvVal = fluid.GetUnitTypeConvValue(lUnitTypeCode, dTempK, dPressPa, sCalcInfo, sPhase);
  });
}

std::string Component::CalculateDensity(double dTempK, double dPressPa, std::string& sMethod,
                                        std::string& sPhase, double& dDensityKgm3) {
  return FluidMember("CalculateDensity", [&](KVNFluid2::Component& fluid) {
    dDensityKgm3 = fluid.CalculateDensityKgm3(dTempK, dPressPa, sMethod, sPhase);
  });
}

std::string Component::CalculateHeatCap(double dTempK, double dPressPa, std::string& sMethod,
                                        std::string& sPhase, double& dHeatCapJkgK) {
  return FluidMember("CalculateHeatCap", [&](KVNFluid2::Component& fluid) {
    dHeatCapJkgK = fluid.CalculateHeatCapJkgK(dTempK, dPressPa, sMethod, sPhase);
  });
}

std::string Component::CalculateViscosity(double dTempK, double dPressPa, std::string& sMethod,
                                          std::string& sPhase, double& dViscosityPas) {
  return FluidMember("CalculateViscosity", [&](KVNFluid2::Component& fluid) {
    dViscosityPas = fluid.CalculateViscosityPas(dTempK, dPressPa, sMethod, sPhase);
  });
}

std::string Component::CalculateThermCond(double dTempK, double dPressPa, std::string& sMethod,
                                          std::string& sPhase, double& dThermCondWmK) {
  return FluidMember("CalculateThermCond", [&](KVNFluid2::Component& fluid) {
    dThermCondWmK = fluid.CalculateThermCondWmK(dTempK, dPressPa, sMethod, sPhase);
  });
}

std::string Component::SetSpecifiedDensity(double dTempK, double dPressPa, const std::string& sPhase,
                                           double dDensityKgm3, const std::string& /*sCalcMethod*/,
                                           bool bIgnoreConditions) {
  return FluidMember("SetSpecifiedDensity", [&](KVNFluid2::Component& fluid) {
    fluid.SetSpecifiedDensityKgm3(dTempK, dPressPa, sPhase, dDensityKgm3, bIgnoreConditions);
  });
}

std::string Component::SetSpecifiedHeatCap(double dTempK, double dPressPa, const std::string& sPhase,
                                           double dHeatCapJkgK, const std::string& /*sCalcMethod*/,
                                           bool bIgnoreConditions) {
  return FluidMember("SetSpecifiedHeatCap", [&](KVNFluid2::Component& fluid) {
    fluid.SetSpecifiedHeatCapJkgK(dTempK, dPressPa, sPhase, dHeatCapJkgK, bIgnoreConditions);
  });
}

std::string Component::SetSpecifiedViscosity(double dTempK, double dPressPa, const std::string& sPhase,
                                             double dViscosityPas, const std::string& /*sCalcMethod*/,
                                             bool bIgnoreConditions) {
  return FluidMember("SetSpecifiedViscosity", [&](KVNFluid2::Component& fluid) {
    fluid.SetSpecifiedViscosityPas(dTempK, dPressPa, sPhase, dViscosityPas, bIgnoreConditions);
  });
}

std::string Component::SetSpecifiedThermCond(double dTempK, double dPressPa, const std::string& sPhase,
                                             double dThermCondWmK, const std::string& /*sCalcMethod*/,
                                             bool bIgnoreConditions) {
  return FluidMember("SetSpecifiedThermCond", [&](KVNFluid2::Component& fluid) {
    fluid.SetSpecifiedThermCondWmK(dTempK, dPressPa, sPhase, dThermCondWmK, bIgnoreConditions);
  });
}

std::string Component::ResetSpecifiedDensities() {
  return FluidMember("ResetSpecifiedDensities",
                     [](KVNFluid2::Component& fluid) { fluid.ResetSpecifiedDensities(); });
}

std::string Component::ResetSpecifiedHeatCaps() {
  return FluidMember("ResetSpecifiedHeatCaps",
                     [](KVNFluid2::Component& fluid) { fluid.ResetSpecifiedHeatCaps(); });
}

std::string Component::ResetSpecifiedViscosities() {
  return FluidMember("ResetSpecifiedViscosities",
                     [](KVNFluid2::Component& fluid) { fluid.ResetSpecifiedViscosities(); });
}

std::string Component::ResetSpecifiedThermConds() {
  return FluidMember("ResetSpecifiedThermConds",
                     [](KVNFluid2::Component& fluid) { fluid.ResetSpecifiedThermConds(); });
}

std::string Component::CalculatePhase(double dTempK, double dPressPa, std::string& sPhase) {
  return FluidMember("CalculatePhase", [&](KVNFluid2::Component& fluid) {
    std::string sMethod = "Q";
    sPhase = fluid.CalculatePhase(dTempK, dPressPa, sMethod);
  });
}

}  // namespace KVNFluid
