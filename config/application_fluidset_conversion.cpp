// A fluidset converted for another fluid and capacity unit: the prepared target slot stamped, then
// converted in the PC by the conversion service or, when it carries the in-instrument conversion
// flag, by the instrument itself, which leaves its own fluidset as it was; either way the
// capacity range of the result is kept for the editor.
#include <cstddef>
#include <string>

#include "automation/runtime_error.h"
#include "config/application.h"
#include "config/capacity_range.h"
#include "config/engine_actions.h"
#include "config/engine_numbers.h"
#include "config/owed/lent_fluidset_texts.h"
#include "config/required_object.h"
#include "conversion/mixture_info.h"
#include "datamodel/fluid_set_mixture.h"
#include "fluid/engine/application.h"
#include "fluid/engine/component.h"
#include "framework/mod_main.h"
#include "framework/text_procedure.h"

namespace KVNFluidConfigDLL {

namespace {

using KVNDataClassic::Data;
using KVNDataClassic::FluidSet;

constexpr const char* kApplicationFluidsetConversionModule = "Application";
// The option word with which a caller keeps an in-instrument conversion away from the instrument.
constexpr const char* kLeaveInstrumentOption = "DontDoInInstrumentConversion";
// The fluidset's phase code of a gas.
constexpr std::int32_t kGasPhase = 1;
constexpr const char* kValveDeviationWarning =
    "Theoretical calculated minimum/maximum valve flow deviates from instrument calculated minimum/maximum "
    "valve flow.";

bool IsSlot(std::int32_t lFluidNr) {
  return (lFluidNr >= 0 && lFluidNr <= Data::kFluidsetIndexMax) || lFluidNr == Data::kFluidsetIndexTmp;
}

std::string WithoutTrailingBlanks(const std::string& sText) {
  return sText.substr(0, sText.find_last_not_of(' ') + 1);
}

// The first argument that is wrong, in this precedence: the target slot over the source slot, then
// the fluid name (blanks count as a name), then the unit.
std::string ArgumentWarning(std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo, const std::string& sFluidTo,
                            const std::string& sCapUnitTo) {
  if (!IsSlot(lFluidNrTo)) return "Invalid target fluid number.";
  if (!IsSlot(lFluidNrFrom)) return "Invalid source fluid number.";
  if (sFluidTo.empty()) return "Invalid target fluid name.";
  if (sCapUnitTo.empty()) return "Invalid target capacity unit string.";
  return {};
}

CapacityRange RangeOf(const FluidSet& oFluidSet) {
  return {oFluidSet.sCapUnit, oFluidSet.dCapMinSensRestr, oFluidSet.dCapMaxSensRestr, oFluidSet.dCapMinValve,
          oFluidSet.dCapMaxValve};
}

}  // namespace

std::shared_ptr<KVNFluid2::Component> Application::CalculatedFluid(const FluidSet& oTarget) const {
  const std::shared_ptr<KVNFluid2::Application> oFluidEngine = components_.FluidEngine();
  if (!oFluidEngine) return nullptr;
  KVNFluid2::Application& engine = *oFluidEngine;
  const bool bMixtureWithoutComponents =
      oTarget.sMixInfo.empty() && KVNDataClassic::HoldsMixture(oTarget) &&
      !KVNDataClassic::HasMixtureComponents(Required(oTarget.oMix().get()));
  if (bMixtureWithoutComponents) return nullptr;
  std::string sFluid = KVNMultiFluidDLL::MixInfoToCalculate(oTarget, engine);
  if (sFluid.empty()) {
    sFluid = oTarget.sFluid;
    if (engine.FindName(sFluid, true).front().empty()) return nullptr;
  }
  return engine.CreateName(sFluid);
}

bool Application::IsHeldToGas(const FluidSet& oTarget) const {
  // A fluidset for a liquid is not held to being gas; one that does not say takes the instrument's.
  return oTarget.lFluidPhase != 0 ? oTarget.lFluidPhase == kGasPhase
                                  : Required(Required(oData_.get()).oInstrData().get()).bGasInstrument;
}

// The fluid is asked at the inlet pressure, the highest in the instrument, where it would condense
// first, as the calculation takes it.
std::string Application::NotGasReason(const FluidSet& oTarget) const {
  if (!IsHeldToGas(oTarget)) return {};
  const std::shared_ptr<KVNFluid2::Component> oFluid = CalculatedFluid(oTarget);
  if (!oFluid) return {};
  return oFluid->NotGasReason(oTarget.dFluidTemp + kZeroCelsiusK, oTarget.dPup * kPaPerBar);
}

// A value the user gave ("S") stays. Any other is the fluid engine's at the fluidset's temperature and
// inlet pressure, where the engine knows the fluid, marked as the program's ("A"), which the writer
// gives the instrument as specified; else -1, not available, marked as left to the instrument ("I"):
// never the number the instrument kept for the fluid before.
void Application::TakeTransportProperties(FluidSet& oTarget) const {
  constexpr std::size_t kInfoLength = 8;
  const struct {
    double FluidSet::*pdValue;
    std::size_t uLetter;  // from 0
    double (KVNFluid2::Component::*calculate)(double, double, std::string&, std::string&);
  } kTransport[] = {{&FluidSet::dVisco, 2, &KVNFluid2::Component::CalculateViscosityPas},
                    {&FluidSet::dThermCond, 3, &KVNFluid2::Component::CalculateThermCondWmK}};
  std::string sInfo = oTarget.sInfo;
  if (sInfo.size() < kInfoLength) sInfo.resize(kInfoLength, 'N');
  const std::shared_ptr<KVNFluid2::Component> oFluid = CalculatedFluid(oTarget);
  for (const auto& property : kTransport) {
    if (sInfo[property.uLetter] == 'S') continue;
    double dValue = -1;
    std::string sMethod = "Q";
    if (oFluid) {
      std::string sPhase = "g";
      const auto failure = automation::Attempt([&] {
        dValue = ((*oFluid).*property.calculate)(oTarget.dFluidTemp + kZeroCelsiusK, oTarget.dPup * kPaPerBar,
                                                 sMethod, sPhase);
      });
      if (failure || sMethod == "N") dValue = -1;
    }
    const bool bKnown = dValue > 0;
    oTarget.*property.pdValue = bKnown ? dValue : -1;
    sInfo[property.uLetter] = bKnown ? 'A' : 'I';
  }
  oTarget.sInfo = sInfo;
}

std::string Application::ConvertFluidset(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNrFrom,
                                         std::int32_t lFluidNrTo, const std::string& sFluidTo,
                                         const std::string& sCapUnitTo, std::string& sWarning) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationFluidsetConversionModule,
                                           "ConvertFluidset");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  const KVNBusComTalnetDLL::ActionScope action(oCom);
  const KVNBusComTalnetDLL::InitResetLeftOpenScope noting(oCom, InitResetLeftOpenNoter());
  std::string sText;
  lastConversion_.Begin();
  const bool bLeaveInstrument = sWarning == kLeaveInstrumentOption;
  const std::string sCapUnit = WithoutTrailingBlanks(sCapUnitTo);
  sWarning = ArgumentWarning(lFluidNrFrom, lFluidNrTo, sFluidTo, sCapUnit);
  if (!sWarning.empty()) return sText;
  framework::Step(
      sText, [&] { StampPreparedFluidset(Slot(lFluidNrFrom), Slot(lFluidNrTo), sFluidTo, sCapUnit); },
      onFailure);
  // A refusal before anything is lent or written, with the kind of failure it is.
  const auto refuseIf = [&](const auto& reason, ConversionFailure failure) {
    if (!sText.empty()) return;
    framework::Step(
        sText,
        [&] {
          sText = reason();
          if (!sText.empty()) lastConversion_.Failed(failure);
        },
        onFailure);
  };
  // A fluid is not calculated where it is not gas, neither here nor by the instrument: the reason is
  // about the user's choice, said in the fluid engine's words, whichever way fluid properties are
  // calculated.
  refuseIf([&] { return NotGasReason(Slot(lFluidNrTo)); }, ConversionFailure::kCalculation);
  // Nor where the instrument's seals do not withstand it at the conditions, whatever changed: the
  // fluid, a mixture's component, the temperature or the pressure.
  refuseIf([&] { return SealingRefusal(Slot(lFluidNrTo)); }, ConversionFailure::kRefused);
  if (sText.empty() && !IsInstrumentConversion(Slot(lFluidNrTo)))
    ConvertInPC(lFluidNrFrom, lFluidNrTo, procedure, sText, sWarning);
  if (sText.empty()) {
    framework::Step(
        sText,
        [&] {
          auto& oTarget = Slot(lFluidNrTo);
          oTarget.dCapacity = oTarget.dCapMin + (oTarget.dCapMax - oTarget.dCapMin) / 2;
        },
        onFailure);
  }
  if (sText.empty() && sWarning.empty()) {
    const auto& oTarget = Slot(lFluidNrTo);
    if (IsInstrumentConversion(oTarget) && oTarget.lFluidNr != kPrimaryFluidNr &&
        oTarget.lFluidNr != Data::kFluidsetIndexTmp) {
      ConvertInInstrument(oCom, lFluidNrFrom, lFluidNrTo, bLeaveInstrument, procedure, sText, sWarning);
    }
  }
  lastConversion_.End(!sText.empty());
  return sText;
}

// The service's ignorable warnings join the warning, except for a factory-set target; the range is
// taken whatever the conversion returned.
void Application::ConvertInPC(std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo,
                              const framework::TextProcedure& procedure, std::string& sText,
                              std::string& sWarning) {
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sIgnorableWarning;
  framework::Step(
      sText,
      [&] {
        sText = Engine().Conversion(lFluidNrFrom, lFluidNrTo, oData_, sWarning, sIgnorableWarning);
        if (!sText.empty()) lastConversion_.Failed(ConversionFailure::kCalculation);
      },
      onFailure);
  framework::Step(
      sText,
      [&] {
        if (!IsFactorySet(Slot(lFluidNrTo)))
          sWarning = framework::JoinWithNewLine(sWarning, sIgnorableWarning);
      },
      onFailure);
  framework::Step(
      sText, [&] { oRange_ = RangeFromServiceLimits(Engine().FlowLimits()); }, onFailure);
}

// A factory-set target is neither written to the instrument nor given the valve check; its range is
// taken from it all the same.
void Application::ConvertInInstrument(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNrFrom,
                                      std::int32_t lFluidNrTo, bool bLeaveInstrument,
                                      const framework::TextProcedure& procedure, std::string& sText,
                                      std::string& sWarning) {
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  const auto guarded = [&](auto&& statement) {
    if (sText.empty() && sWarning.empty()) framework::Step(sText, statement, onFailure);
  };
  if (!IsFactorySet(Slot(lFluidNrTo))) {
    std::string sDiagnostic;
    if (!bLeaveInstrument) {
      // The lending, the write of what is to be calculated, the reads and the give-back are one action.
      const std::int32_t lLentFluidNr = Slot(lFluidNrTo).lFluidNr;
      sText = AsOneStory(kWriteToCalculate, lLentFluidNr, sWarning, [&] {
        const bool bGoneBefore = bInstrumentGone_;
        ConvertInInstrumentFluidset(oCom, lLentFluidNr, lFluidNrTo, procedure, sText, sWarning, sDiagnostic);
        // The user gave the instrument up while it calculated: what he is told starts with that.
        if (!bGoneBefore && bInstrumentGone_)
          sWarning = framework::JoinWithNewLine(CalculationInterruptedText(lLentFluidNr), sWarning);
        return sText;
      });
    }
    std::string sIgnorableWarning;
    guarded([&] {
      sText = Engine().CalculateControlValveBoundaries(lFluidNrFrom, lFluidNrTo, oData_, sWarning,
                                                       sIgnorableWarning);
    });
    double dValveMin = 0;
    double dValveMax = 0;
    std::string sServiceUnit;
    guarded([&] { sServiceUnit = Engine().FlowLimits().sMinMaxFlowUnit; });
    guarded([&] {
      const auto& oTarget = Slot(lFluidNrTo);
      sText = ConvertCapacity(oTarget.dCapMinValve, oTarget.sCapUnit, sServiceUnit, dValveMin, sWarning,
                              lFluidNrTo);
    });
    guarded([&] {
      const auto& oTarget = Slot(lFluidNrTo);
      sText = ConvertCapacity(oTarget.dCapMaxValve, oTarget.sCapUnit, sServiceUnit, dValveMax, sWarning,
                              lFluidNrTo);
    });
    if (sDiagnostic.empty()) {
      guarded([&] {
        const ServiceFlowLimits limits = Engine().FlowLimits();
        if (ValveLimitDeviates(dValveMin, limits.dMinFlowValveKgs) ||
            ValveLimitDeviates(dValveMax, limits.dMaxFlowValveKgs)) {
          sWarning = kValveDeviationWarning;
        }
      });
    }
  }
  framework::Step(
      sText, [&] { oRange_ = RangeOf(Slot(lFluidNrTo)); }, onFailure);
}

}  // namespace KVNFluidConfigDLL
