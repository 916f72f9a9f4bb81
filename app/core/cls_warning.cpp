#include "app/core/cls_warning.h"

#include "app/core/number_texts.h"
#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "catalogues/units3/application.h"
#include "catalogues/units3/register_classes.h"
#include "fluid/facade/component.h"
#include "framework/text_procedure.h"

namespace Mervane {

namespace {

const automation::LinkedLibrary kUnit3Classes(&KVNUnit3::RegisterClasses);

constexpr const char* kClsWarningModule = "clsWarning";

constexpr std::int32_t kPressureDifference = 120;

bool IsVolumeFlow(std::int32_t lUnitType) { return lUnitType == 710 || lUnitType == 720 || lUnitType == 730; }

}  // namespace

clsWarning::~clsWarning() {
  if (oDebug_ && lClassID_ != -1) oDebug_->LogClassTerm(lClassID_);
  oUnit_.reset();
  oDebug_.reset();
}

std::string clsWarning::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  oDebug_ = std::move(oDebug);
  const framework::TextProcedure procedure(oDebug_.get(), kClsWarningModule, "ClassInitialize");
  std::string sResult;
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  framework::GuardedStep(
      sResult,
      [&] {
        if (!oDebug_) throw automation::RuntimeError(automation::error::kObjectNotSet, kClsWarningModule);
        lClassID_ = oDebug_->LogClassInit("cWarn");
        oUnit_ = automation::CreateObject<KVNUnit3::Application>("KVNUnit3.Application");
        oDebug_->SetParentClass(lClassID_);
        sResult = oUnit_->ClassInitialize(oDebug_);
      },
      onFailure);
  sOrificeUnit_ = "m";
  sDensityUnit_ = "kg/m3";
  sThermalCondUnit_ = "W/m.K";
  sViscosityUnit_ = "Pa.s";
  sHeatCapUnit_ = "J/kg.K";
  sPressUnit_ = "Pa (a)";
  sTempUnit_ = "K";
  sFlowUnit_ = "kg/s";
  return sResult;
}

std::string clsWarning::ProcessWarning(std::string& sText) {
  const framework::TextProcedure procedure(oDebug_.get(), kClsWarningModule, "ProcessWarning");
  std::string sResult;
  std::size_t valueAt = 1;
  std::size_t unitAt = 1;
  std::size_t nextAt = 0;
  do {
    std::string sValue;
    std::string sUnit;
    sResult = ProcessItem(valueAt, sValue, sText, "value");
    nextAt = valueAt;
    std::string sNext;
    if (sResult.empty()) sResult = ProcessItem(nextAt, sNext, sText, "value");
    if (sResult.empty()) sResult = ProcessItem(unitAt, sUnit, sText, "unit");
    // A unit item before its value item belongs to no value; it stays as written.
    if (sResult.empty() && unitAt != 0 && unitAt < valueAt) {
      unitAt = valueAt;
      sResult = ProcessItem(unitAt, sUnit, sText, "unit");
    }
    if (!sResult.empty() || valueAt == 0) break;
    // A unit behind the following value belongs to that value.
    const bool hasUnit = unitAt != 0 && !(nextAt != 0 && unitAt > nextAt);
    KVNDebugDLL::PairEdits edits;
    sResult = ReplaceItems(valueAt, hasUnit ? unitAt : 0, sValue, sUnit, sText, edits);
    for (std::size_t* position : {&valueAt, &unitAt, &nextAt}) edits.Apply(*position);
    if (!hasUnit) unitAt = nextAt;
  } while (sResult.empty() && nextAt != 0);
  // Tags are found in any letter case, so none may stay in another.
  KVNDebugDLL::RemoveItemTags(sText, KVNDebugDLL::TagCase::kAny);
  return sResult;
}

std::string clsWarning::ProcessItem(std::size_t& position, std::string& sContent, const std::string& sText,
                                    std::string_view tag) {
  const framework::TextProcedure procedure(oDebug_.get(), kClsWarningModule, "ProcessItem");
  if (auto content = KVNDebugDLL::FindTaggedItem(position, sText, tag)) sContent = std::move(*content);
  return "";
}

std::string clsWarning::ReplaceItems(std::size_t valueAt, std::size_t unitAt, const std::string& sValue,
                                     const std::string& sUnit, std::string& sText,
                                     KVNDebugDLL::PairEdits& edits) {
  const framework::TextProcedure procedure(oDebug_.get(), kClsWarningModule, "ReplaceItems");
  std::string sResult;
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  framework::Step(
      sResult,
      [&] {
        double dNumber = StrToDbl(sValue);
        std::string sDisplayUnit;
        if (unitAt > 0) {
          if (!oUnit_) throw automation::RuntimeError(automation::error::kObjectNotSet, kClsWarningModule);
          std::int32_t lUnitType = -1;
          sResult = oUnit_->GetUnitTypeCode(automation::Variant(sUnit), lUnitType);
          if (sResult.empty()) sResult = DisplayUnitOf(lUnitType, sDisplayUnit);
          std::int32_t lDisplayType = 0;
          if (sResult.empty() && !sDisplayUnit.empty())
            sResult = oUnit_->GetUnitTypeCode(automation::Variant(sDisplayUnit), lDisplayType);
          if (!sResult.empty()) return;
          if (!IsEqualAsDisplayed(dNumber, 0)) {
            bool bConverted = false;
            sResult = ConvertNumber(dNumber, sUnit, lUnitType, sDisplayUnit, lDisplayType, bConverted);
            if (!sResult.empty() || !bConverted) return;
          }
        }
        const std::string sValueText = Var2Str4GUI(dNumber);
        if (const auto delta = KVNDebugDLL::ReplaceTaggedContent(sText, valueAt, sValueText))
          edits.value = {valueAt, *delta};
        if (unitAt > 0) {
          std::size_t at = unitAt;
          edits.Apply(at);
          if (const auto delta = KVNDebugDLL::ReplaceTaggedContent(sText, at, sDisplayUnit))
            edits.unit = {at, *delta};
        }
      },
      onFailure);
  return sResult;
}

std::string clsWarning::ConvertNumber(double& dNumber, const std::string& sUnit, std::int32_t lUnitType,
                                      const std::string& sDisplayUnit, std::int32_t lDisplayType,
                                      bool& bConverted) {
  std::string sResult = ConvertConditions(lUnitType);
  if (sResult.empty()) sResult = ConvertConditions(lDisplayType);
  double dConvFrom = 1;
  double dConvTo = 1;
  if (sResult.empty()) sResult = GetConvValue(lUnitType, dConvFrom);
  if (sResult.empty()) sResult = GetConvValue(lDisplayType, dConvTo);
  if (!sResult.empty()) return sResult;
  double dConverted = 0;
  std::string sDeclined;
  sResult = oUnit_->ConvertUnit(dNumber, sUnit, sDisplayUnit, dConverted, sDeclined, dConvFrom, dConvTo);
  bConverted = sResult.empty() && sDeclined.empty();
  if (bConverted) dNumber = dConverted;
  return sResult;
}

std::string clsWarning::DisplayUnitOf(std::int32_t lUnitType, std::string& sDisplayUnit) {
  struct Row {
    std::int32_t lUnitType;
    const std::string clsWarning::*sUnit;
  };
  static constexpr Row kDisplayUnits[] = {
      {100, &clsWarning::sPressUnit_},    {110, &clsWarning::sPressUnit_},
      {200, &clsWarning::sTempUnit_},     {400, &clsWarning::sViscosityUnit_},
      {500, &clsWarning::sOrificeUnit_},  {700, &clsWarning::sFlowUnit_},
      {710, &clsWarning::sFlowUnit_},     {720, &clsWarning::sFlowUnit_},
      {730, &clsWarning::sFlowUnit_},     {900, &clsWarning::sHeatCapUnit_},
      {1000, &clsWarning::sDensityUnit_}, {1100, &clsWarning::sThermalCondUnit_},
  };
  sDisplayUnit.clear();
  if (lUnitType == kPressureDifference) {
    std::shared_ptr<KVNUnit3::Component> record;
    std::string sResult = oUnit_->Create(automation::Variant(sPressUnit_), record);
    if (!sResult.empty()) return sResult;
    const auto name = record->oData(automation::Variant("sCompName"));
    if (!name)
      throw automation::RuntimeError(automation::error::kObjectNotSet, kClsWarningModule,
                                     "The unit record has no name.");
    sDisplayUnit = KVNDebugDLL::DifferenceUnitOf(automation::CStr(name->vntValue()));
    oUnit_->Terminate(record);
    return "";
  }
  for (const Row& row : kDisplayUnits)
    if (row.lUnitType == lUnitType) sDisplayUnit = this->*row.sUnit;
  return "";
}

std::string clsWarning::ConvertConditions(std::int32_t lUnitType) {
  const framework::TextProcedure procedure(oDebug_.get(), kClsWarningModule, "ConvertConditions");
  if (!IsVolumeFlow(lUnitType)) return "";
  if (dPress_ == -1 || sPressUnit_.empty() || dTemp_ == -1 || sTempUnit_.empty()) return "";
  std::string sResult;
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  framework::Step(
      sResult,
      [&] {
        double dPressPa = 0;
        std::string sDeclined;
        sResult = oUnit_->ConvertUnit(dPress_, sPressUnit_, "Pa (a)", dPressPa, sDeclined);
        if (!sResult.empty() || !sDeclined.empty()) return;
        dActualPressPa_ = dPressPa;
        if (dActualPressPa_ == 0) return;
        sResult = oUnit_->ConvertUnit(dTemp_, sTempUnit_, "K", dActualTempK_, sDeclined);
      },
      onFailure);
  return sResult;
}

std::string clsWarning::GetConvValue(std::int32_t lUnitType, double& dConvValue) {
  const framework::TextProcedure procedure(oDebug_.get(), kClsWarningModule, "GetConvValue");
  dConvValue = 1;
  if (!IsVolumeFlow(lUnitType)) return "";
  std::string sResult;
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  framework::Step(
      sResult,
      [&] {
        const auto fluid = oKVNFluid_.lock();
        std::string sFailure;
        if (!fluid) {
          sFailure = "Fluid object is needed to calculate the density";
        } else {
          sFailure = fluid->GetUnitTypeConvValue(lUnitType, dActualTempK_, dActualPressPa_, sFluidInfo_,
                                                 dConvValue, sPhase_);
          if (sFailure.empty() && !(dConvValue > 0)) sFailure = "The density could not be calculated.";
        }
        if (sFailure.empty()) return;
        sResult = "clsWarning.GetConvValue: " + sFailure;
        if (oDebug_) oDebug_->LogMsg("Error", sResult);
      },
      onFailure);
  return sResult;
}

}  // namespace Mervane
