// The component's life, its data items and long names, the user's own values and the public
// Calculate members over the common body.
#include "fluid/engine/component.h"

#include "automation/conversions.h"
#include "fluid/engine/application.h"
#include "fluid/engine/engine_numbers.h"
#include "fluid/engine/library.h"
#include "fluid/engine/pelorix_module.h"
#include "fluid/engine/text_list.h"

namespace KVNFluid2 {

namespace {

constexpr std::int32_t kVaporPressure = 3;
constexpr std::int32_t kCvHeatCap = 5;
constexpr std::int32_t kKinematicViscosity = 6;
constexpr std::int32_t kVaporEnthalpy = 15;
constexpr std::int32_t kHeatCap = 18;
constexpr std::int32_t kViscosity = 20;
constexpr std::int32_t kThermCond = 22;
constexpr std::int32_t kVaporTemp = 26;

constexpr const char* kNotUsed = "Not used";

// Where a flow unit type takes its density: conditions and the position of its letter in the
// calc-info text.
struct FlowUnitType {
  std::int32_t lUnitTypeCode;
  std::size_t position;  // from 1
  bool bGivenConditions;
  double dTempK;
  double dPressPa;
};
constexpr FlowUnitType kFlowUnitTypes[] = {
    {710, 7, false, 273.15, 101325.0},
    {720, 8, false, 293.15, 101325.0},
    {730, 6, true, 0.0, 0.0},
};

}  // namespace

Component::Component() = default;

Component::~Component() {
  if (lHandle_ >= 0) {
    if (const PelorixModule* pelorix = Pelorix()) pelorix->DisposeFluidHandle(&lHandle_);
  }
  if (oDebug_) oDebug_->LogClassTerm(lClassID_);
}

KVNDebugDLL::Application& Component::Debug() const {
  if (!oDebug_) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *oDebug_;
}

const PelorixModule* Component::Pelorix() const { return oApplication_ ? oApplication_->Pelorix() : nullptr; }

void Component::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID,
                                std::shared_ptr<Application> oApplication) {
  oDebug_ = std::move(oDebug);
  lClassID_ = Debug().LogClassInit2("oFluid", lParentID);
  oApplication_ = std::move(oApplication);
  lHandle_ = -1;
}

void Component::AddData(const std::string& sKey, const automation::Variant& vntValue) {
  Procedure("AddData", [&] {
    auto item = std::make_shared<ComponentData>();
    item->Initialize(sKey, vntValue);
    data_.Add(std::move(item), sKey);
  });
}

std::shared_ptr<ComponentData> Component::oData(const std::string& sKey) const {
  return Procedure("oData", [&] {
    if (!data_.Contains(sKey)) {
      const automation::RuntimeError missing(automation::error::kInvalidProcedureCall, "Collection.Item");
      throw automation::RuntimeError(missing.Number(), missing.Source(),
                                     "Property '" + sKey + "' is missing: " + missing.Description());
    }
    return data_.Item(sKey);
  });
}

std::string Component::sName() const {
  return Procedure("sName", [&] { return automation::CStr(oData("sName")->vntValue()); });
}

void Component::InitializeLongName() {
  Procedure("InitializeLongName", [&] {
    if (!asLongName_.empty()) return;
    asLongName_ = Texts(oData("asLongName")->vntValue());
  });
}

automation::Variant Component::asLongName(std::int32_t lIndex) const {
  return Procedure("asLongName", [&]() -> automation::Variant {
    if (lIndex >= 0) {
      if (static_cast<std::size_t>(lIndex) >= asLongName_.size()) {
        throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, "asLongName");
      }
      return asLongName_[static_cast<std::size_t>(lIndex)];
    }
    return TextList(asLongName_);
  });
}

std::shared_ptr<IntrinsicProperties> Component::oOxal23IntrinsicProperties() {
  return Procedure("oOxal23IntrinsicProperties", [&] {
    if (intrinsic_) return intrinsic_;
    const PelorixModule* pelorix = bPelorixLibLoaded_ ? Pelorix() : nullptr;
    if (pelorix == nullptr) {
      throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName,
                                     "The fluid-property library is not loaded.");
    }
    CreateFluidHandle();
    PelorixIntrinsic record{};
    // A failed call leaves no record of zeros that would pass for the fluid's constants.
    const std::int32_t lStatus = pelorix->GetIntrinsicProperties(lHandle_, &record);
    if (lStatus < 0) {
      lOxal23LastPelorixError_ = lStatus;
      throw automation::RuntimeError(
          automation::error::kInvalidProcedureCall, kProductName,
          "Could not get the intrinsic properties of " + sName() + ": " + GetPelorixErrorText(lStatus));
    }
    auto intrinsic = std::make_shared<IntrinsicProperties>();
    intrinsic->Fill(record);
    intrinsic_ = intrinsic;
    return intrinsic_;
  });
}

double Component::CalculateDensityKgm3(double dTempK, double dPressPa, std::string& sMethod,
                                       std::string& sPhase) {
  return Procedure("CalculateDensityKgm3",
                   [&] { return CalculateProperty(kDensity, dTempK, dPressPa, sPhase, sMethod); });
}

double Component::CalculateHeatCapJkgK(double dTempK, double dPressPa, std::string& sMethod,
                                       std::string& sPhase) {
  return Procedure("CalculateHeatCapJkgK",
                   [&] { return CalculateProperty(kHeatCap, dTempK, dPressPa, sPhase, sMethod); });
}

double Component::CalculateHeatCapVolumeJkgK(double dTempK, double dPressPa, std::string& sMethod,
                                             std::string& sPhase) {
  return Procedure("CalculateHeatCapVolumeJkgK",
                   [&] { return CalculateProperty(kCvHeatCap, dTempK, dPressPa, sPhase, sMethod); });
}

double Component::CalculateViscosityPas(double dTempK, double dPressPa, std::string& sMethod,
                                        std::string& sPhase) {
  return Procedure("CalculateViscosityPas",
                   [&] { return CalculateProperty(kViscosity, dTempK, dPressPa, sPhase, sMethod); });
}

double Component::CalculateViscosityKinematicm2s(double dTempK, double dPressPa, std::string& sMethod,
                                                 std::string& sPhase) {
  return Procedure("CalculateViscosityKinematicm2s",
                   [&] { return CalculateProperty(kKinematicViscosity, dTempK, dPressPa, sPhase, sMethod); });
}

double Component::CalculateThermCondWmK(double dTempK, double dPressPa, std::string& sMethod,
                                        std::string& sPhase) {
  return Procedure("CalculateThermCondWmK",
                   [&] { return CalculateProperty(kThermCond, dTempK, dPressPa, sPhase, sMethod); });
}

double Component::CalculateVaporEnthalpyJkg(double dTempK, double dPressPa, std::string& sMethod) {
  return Procedure("CalculateVaporEnthalpyJkg", [&] {
    std::string sPhase = kNotUsed;
    return CalculateProperty(kVaporEnthalpy, dTempK, dPressPa, sPhase, sMethod);
  });
}

double Component::CalculateVaporTempK(double dVaporPressPa, std::string& sMethod) {
  return Procedure("CalculateVaporTempK", [&] {
    std::string sPhase = kNotUsed;
    return CalculateProperty(kVaporTemp, 1.0, dVaporPressPa, sPhase, sMethod);
  });
}

double Component::CalculateVaporPressPa(double dVaporTempK, std::string& sMethod) {
  return Procedure("CalculateVaporPressPa", [&] {
    std::string sPhase = kNotUsed;
    return CalculateProperty(kVaporPressure, dVaporTempK, 100000.0, sPhase, sMethod);
  });
}

double Component::CalculateMolMassKgMol(std::string& sMethod) {
  return Procedure("CalculateMolMassKgMol", [&] {
    if (mixture_) return CalculateMixMolMass(sMethod);
    std::string sPhase;
    return CalculateProperty(kMolMass, 300.0, 100000.0, sPhase, sMethod);
  });
}

double Component::GetUnitTypeConvValue(std::int32_t lUnitTypeCode, double dTempK, double dPressPa,
                                       std::string& sCalcInfo, const std::string& sPhase) {
  return Procedure("GetUnitTypeConvValue", [&] {
    for (const auto& type : kFlowUnitTypes) {
      if (type.lUnitTypeCode != lUnitTypeCode) continue;
      const bool bHasLetter = sCalcInfo.size() >= type.position;
      std::string sMethod = bHasLetter ? sCalcInfo.substr(type.position - 1, 1) : "N";
      std::string sActualPhase = sPhase;
      const double dDensity =
          CalculateDensityKgm3(type.bGivenConditions ? dTempK : type.dTempK,
                               type.bGivenConditions ? dPressPa : type.dPressPa, sMethod, sActualPhase);
      if (bHasLetter) sCalcInfo[type.position - 1] = sMethod.empty() ? 'N' : sMethod[0];
      return dDensity;
    }
    return 0.0;
  });
}

void Component::SetSpecifiedDensityKgm3(double dTempK, double dPressPa, const std::string& sPhase,
                                        double dDensityKgm3, bool bIgnoreConditions) {
  specified_.SetSpecifiedProp(kDensity, dTempK, dPressPa, sPhase, dDensityKgm3, bIgnoreConditions);
}

void Component::SetSpecifiedHeatCapJkgK(double dTempK, double dPressPa, const std::string& sPhase,
                                        double dHeatCapJkgK, bool bIgnoreConditions) {
  specified_.SetSpecifiedProp(kHeatCap, dTempK, dPressPa, sPhase, dHeatCapJkgK, bIgnoreConditions);
}

void Component::SetSpecifiedViscosityPas(double dTempK, double dPressPa, const std::string& sPhase,
                                         double dViscosityPas, bool bIgnoreConditions) {
  specified_.SetSpecifiedProp(kViscosity, dTempK, dPressPa, sPhase, dViscosityPas, bIgnoreConditions);
}

void Component::SetSpecifiedThermCondWmK(double dTempK, double dPressPa, const std::string& sPhase,
                                         double dThermCondWmK, bool bIgnoreConditions) {
  specified_.SetSpecifiedProp(kThermCond, dTempK, dPressPa, sPhase, dThermCondWmK, bIgnoreConditions);
}

void Component::ResetSpecifiedDensities() { specified_.Reset(kDensity); }
void Component::ResetSpecifiedHeatCaps() { specified_.Reset(kHeatCap); }
void Component::ResetSpecifiedViscosities() { specified_.Reset(kViscosity); }
void Component::ResetSpecifiedThermConds() { specified_.Reset(kThermCond); }

}  // namespace KVNFluid2
