// The capacity range of the last conversion as the fluidset editor reads and narrows it, single
// capacity values converted between units with the fluid of a slot or as the instrument re-expresses
// them, the copy of a fluidset between slots and the inlet pressure for controller optimisation.
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "automation/runtime_error.h"
#include "config/application.h"
#include "config/flow_unit_densities.h"
#include "framework/text_procedure.h"

namespace KVNFluidConfigDLL {

namespace {

constexpr const char* kApplicationCapacitiesModule = "Application";
constexpr std::int32_t kNoSlot = -1;
constexpr const char* kInvalidSourceWarning = "Invalid source fluid number.";

using KVNDataClassic::Data;

bool IsSlotOrNone(std::int32_t lFluidNr) {
  return lFluidNr == kNoSlot || lFluidNr == Data::kFluidsetIndexTmp ||
         (lFluidNr >= 0 && lFluidNr <= Data::kFluidsetIndexMax);
}

}  // namespace

// A slot's empty property letters take the calculation-method letters, and keep them, so that the
// service knows how to compute the fluid's properties.
std::string Application::ConvertCapacity(double dValueFrom, const std::string& sUnitFrom,
                                         const std::string& sUnitTo, double& dValueTo, std::string& sWarning,
                                         std::int32_t lFluidNr) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationCapacitiesModule, "ConvertCapacity");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  sWarning.clear();
  if (!IsSlotOrNone(lFluidNr)) sWarning = kInvalidSourceWarning;
  if (sWarning.empty()) {
    framework::Step(
        sText,
        [&] {
          if (lFluidNr == kNoSlot) return;
          auto& slot = Slot(lFluidNr);
          if (slot.sInfo.empty()) slot.sInfo = sCalcInfo_;
        },
        onFailure);
  }
  if (sWarning.empty()) {
    framework::GuardedStep(
        sText,
        [&] {
          sText = Engine().ConvertUnit(oData_, dValueFrom, sUnitFrom, sUnitTo, dValueTo, sWarning, lFluidNr);
        },
        onFailure);
  }
  return sText;
}

// The instrument keeps the flow it holds and re-expresses it, range and all, through the densities
// it holds for the capacity unit types; the slot read from it holds those densities.
std::optional<double> Application::ReExpressedCapacity(double dValueFrom, const std::string& sUnitFrom,
                                                       const std::string& sUnitTo, std::int32_t lFluidNr) {
  const auto& oUnitComp = components_.UnitComp();
  if (!oUnitComp || lFluidNr == kNoSlot || !IsSlotOrNone(lFluidNr)) return std::nullopt;
  const auto from = FlowUnitIn(*oUnitComp, sUnitFrom);
  const auto to = FlowUnitIn(*oUnitComp, sUnitTo);
  if (!from || !to) return std::nullopt;
  const auto dFromKgs = KgsPerUnit(*from, Slot(lFluidNr));
  const auto dToKgs = KgsPerUnit(*to, Slot(lFluidNr));
  if (!dFromKgs || !dToKgs) return std::nullopt;
  return dValueFrom * *dFromKgs / *dToKgs;
}

// Each value only while the ones before it converted; a failure leaves the later outputs as they were.
std::string Application::GetSensorValveCapacities(std::int32_t lFluidNr, const std::string& sUnit,
                                                  double& dMinFlowSensor, double& dMaxFlowSensor,
                                                  double& dMinFlowValve, double& dMaxFlowValve,
                                                  std::string& sWarning) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationCapacitiesModule,
                                           "GetSensorValveCapacities");
  std::string sText;
  sWarning.clear();
  if (oRange_.sRangeUnit.empty()) {
    sWarning = "Sensor and valve capacity unit not available.";
  } else if (sUnit.empty()) {
    sWarning = "Target sensor and valve capacity unit not available.";
  }
  const std::array<std::pair<double, double*>, 4> values{{{oRange_.dRangeMinSensor, &dMinFlowSensor},
                                                          {oRange_.dRangeMaxSensor, &dMaxFlowSensor},
                                                          {oRange_.dRangeMinValve, &dMinFlowValve},
                                                          {oRange_.dRangeMaxValve, &dMaxFlowValve}}};
  for (const auto& [dValue, pdResult] : values) {
    if (!sText.empty() || !sWarning.empty()) break;
    sText = ConvertCapacity(dValue, oRange_.sRangeUnit, sUnit, *pdResult, sWarning, lFluidNr);
  }
  return sText;
}

// A bound changes only when both values converted: a failed conversion leaves the stored range as
// it was rather than setting a bound to a value that was never computed.
std::string Application::AdjustCapMinMax(std::int32_t lFluidNr, double dCapMin, double dCapMax,
                                         const std::string& sUnit, std::string& sWarning) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationCapacitiesModule, "AdjustCapMinMax");
  std::string sText;
  sWarning.clear();
  double dNewMin = 0;
  double dNewMax = 0;
  sText = ConvertCapacity(dCapMin, sUnit, oRange_.sRangeUnit, dNewMin, sWarning, lFluidNr);
  if (sText.empty() && sWarning.empty()) {
    sText = ConvertCapacity(dCapMax, sUnit, oRange_.sRangeUnit, dNewMax, sWarning, lFluidNr);
  }
  if (sText.empty() && sWarning.empty()) ReplaceBindingBounds(oRange_, dNewMin, dNewMax);
  return sText;
}

// No frame of its own: a failure reaches the caller. The file variant copies with the data-model
// factory, every other variant with the conversion service, which only variant 1 has.
void Application::CopyFluidSetData(std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo,
                                   std::string& sWarning) {
  if (lApp_ == 2) {
    Engine().CopyFluidSetData(oData_, lFluidNrFrom, oData_, lFluidNrTo, sWarning);
  } else {
    Engine().CopyFluidSetData(oData_, lFluidNrFrom, lFluidNrTo, sWarning);
  }
}

// Every step runs whatever the one before it gave.
std::string Application::CalculatePrePressureForControllerOptimization(std::int32_t lFluidNr,
                                                                       std::string& sWarning) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationCapacitiesModule,
                                           "CalculatePrePressureForControllerOptimization");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  std::string sIgnorableWarning;
  framework::Step(
      sText, [&] { Slot(lFluidNr).sInfo = sCalcInfo_; }, onFailure);
  framework::Step(
      sText, [&] { Slot(Data::kFluidsetIndexTmp).sInfo = sCalcInfo_; }, onFailure);
  framework::Step(
      sText,
      [&] {
        sText = Engine().CalculatePrePressureForControllerOptimization(lFluidNr, Data::kFluidsetIndexTmp,
                                                                       oData_, sWarning, sIgnorableWarning);
      },
      onFailure);
  if (sWarning.empty()) sWarning = sIgnorableWarning;
  return sText;
}

}  // namespace KVNFluidConfigDLL
