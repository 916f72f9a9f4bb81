#include "app/fluidset_calculation.h"

#include <algorithm>
#include <optional>

#include "app/core/calculation_refusal.h"
#include "app/core/capacity_edit.h"
#include "app/core/capacity_range_marks.h"
#include "app/core/custom_fluid_rules.h"
#include "app/core/demo_data.h"
#include "app/core/editor_texts.h"
#include "app/core/instrument_limits.h"
#include "app/core/number_texts.h"
#include "app/step_status.h"
#include "app/trace_frame.h"
#include "automation/runtime_error.h"
#include "automation/text.h"
#include "datamodel/instrument_kind.h"

namespace Mervane {

namespace {

constexpr const char* kFluidsetCalculationModule = "frmEditFluidset";
constexpr std::int32_t kInstrumentConversionBit = 0x8000;
constexpr std::int32_t kConfiguredBit = 1;
constexpr std::int32_t kSensorTypeMask = 127;
void TakeIfEmpty(std::string& sText, const std::string& sOther) {
  if (sText.empty()) sText = sOther;
}

}  // namespace

bool IsController(const KVNDataClassic::InstrData& oInstrData) {
  return KVNDataClassic::HasControlValve(oInstrData.lIdentNr, oInstrData.lSensorType);
}

bool IsInstrumentConversion(const KVNDataClassic::FluidSet& oFluidSet) {
  return (oFluidSet.lFormulaType & kInstrumentConversionBit) == kInstrumentConversionBit;
}

std::string GetCalcInfo(const KVNDataClassic::FluidSet& oFluidSet, const std::string& sCalcMode) {
  return IsInstrumentConversion(oFluidSet) ? "QIIIIIII" : sCalcMode;
}

void DropActualDensity(KVNDataClassic::FluidSet& oFluidSet) {
  oFluidSet.SetCapUnitType("Mass Flow", 0, oFluidSet.dFluidTemp, oFluidSet.dPup);
}

GaugeScale RangeGaugeScale(double dSensorMin, double dSensorMax, double dValveMin, double dValveMax,
                           bool bStretchForValve) {
  GaugeScale scale{std::max(0.0, dSensorMin - 0.1 * dSensorMax), 1.1 * dSensorMax};
  if (bStretchForValve) {
    if (dValveMax < scale.dMin) scale.dMin = 0.9 * dValveMax;
    if (dValveMin > scale.dMax) scale.dMax = 1.1 * dValveMin;
  }
  return scale;
}

FluidsetCalculation::FluidsetCalculation(EditorSession session, FluidsetEditorSteps& steps)
    : session_(std::move(session)), steps_(steps) {}

bool FluidsetCalculation::bDemo() const { return session_.oData->oInstrData()->sSerialNr == kDemoSerialNr; }

std::shared_ptr<KVNDataClassic::FluidSet> FluidsetCalculation::Scratch() const {
  return session_.oData->aoFluidSets(session_.oData->lFluidsetIndexTmp());
}

std::shared_ptr<KVNDataClassic::FluidSet> FluidsetCalculation::Target() const {
  return session_.oData->aoFluidSets(session_.lFluidsetIndex);
}

std::string FluidsetCalculation::CalculateFluidset(std::string& sWarning, bool bReport, bool bShowRanges,
                                                   bool bFullWriteRequest) {
  // A failing step is passed over and the next runs.
  std::string sError;
  sWarning.clear();
  automation::Attempt([&] { steps_.BeginBusy(EditorWork::kCalculation); });
  automation::Attempt([&] {
    // The instrument puts its own fluidset back after it calculated, so nothing changes in it
    // before OK writes.
    steps_.SetStatusInfo(IsInstrumentConversion(*Scratch()) && !bLoading
                             ? "Configuring instrument (calculated in the instrument; written only with OK)"
                             : "Converting fluidset data");
  });
  const double dCapacityBefore = values.dCapacity;
  automation::Attempt([&] { sError = ConvertFluidset(sWarning); });
  // A fluidset the instrument calculated is given back to it as it was, so the result reaches the
  // instrument only through a whole write, like one calculated here.
  automation::Attempt([&] {
    if (sError.empty() && sWarning.empty()) bFullWrite = bFullWriteRequest;
  });
  automation::Attempt([&] {
    if (sError.empty() && sWarning.empty() &&
        (session_.oData->oInstrData()->lSensorType & kSensorTypeMask) == 0)
      sError = CalculateNewCapacities(sWarning);
  });
  // The range of a calculation that was refused does not hold for the fluid chosen: it is not shown
  // as if it did.
  automation::Attempt([&] {
    if (!sError.empty() || !sWarning.empty()) values.bRangeKnown = false;
  });
  // A calculation that leaves no capacity range leaves nothing OK may write: the user is told why.
  // The load of a configured fluidset widens the range by the fluidset's own first and judges it
  // then.
  const bool bRangeJudgedLater = bLoading && !bFullWriteRequest;
  automation::Attempt([&] {
    if (sError.empty() && sWarning.empty() && !bRangeJudgedLater) sWarning = NoRangeReason();
  });
  automation::Attempt([&] { steps_.SetCalculationValid(sError.empty() && sWarning.empty()); });
  automation::Attempt([&] { RestoreCapacity(dCapacityBefore); });
  if (bShowRanges) {
    automation::Attempt([&] {
      // Given up, the instrument's calculation is told in words and what its transfers answered comes
      // apart from them: the panel shows the box's text, in its order.
      std::string sShown = sError.empty() ? sWarning : sError;
      if (!sError.empty() && session_.oFluidConfig->bInstrumentGone())
        sShown = EditorReportOf(sWarning, sError, false).sMessage;
      steps_.ShowRanges(sShown);
    });
    automation::Attempt([&] { steps_.ShowControllerSpeed(); });
  }
  automation::Attempt([&] { steps_.EndBusy(); });
  if (bReport) automation::Attempt([&] { steps_.Report(sWarning, sError); });
  return sError;
}

std::string FluidsetCalculation::ConvertFluidset(std::string& sWarning) {
  TraceFrame frame(session_.oDebug, kFluidsetCalculationModule, "ConvertFluidset");
  std::string sError;
  // Each step that fails leaves its text where none is yet and the next runs: the first error and
  // the first warning win.
  const auto step = [&](auto&& statement) {
    std::string sStepError;
    if (!frame.Step(sStepError, statement)) TakeIfEmpty(sError, sStepError);
  };
  sWarning.clear();
  auto scratch = Scratch();
  const std::string sInfo = scratch->sInfo;
  // A fluid whose properties the user gave all himself is not held to the instrument's limits; where
  // its calculation is refused, the conditions beyond them are named with the refusal.
  const bool bOwnProperties = sInfo.size() >= 8 && sInfo.substr(1, 7) == "SSSSSSS";
  if (!bOwnProperties) step([&] { sError = steps_.CheckActualConditions(sWarning); });
  if (!sError.empty() || !sWarning.empty()) return sError;
  FluidConfigPort& engine = *session_.oFluidConfig;
  // While loading nothing may reach an instrument that converts the fluidset itself.
  if (bLoading) sWarning = "DontDoInInstrumentConversion";
  step([&] {
    sError =
        engine.ConvertFluidset(session_.oConversation, session_.lSourceFluidNr,
                               session_.oData->lFluidsetIndexTmp(), values.sFluid, values.sCapUnit, sWarning);
  });
  const bool bConverted = sError.empty();
  KVNFluidConfigDLL::ConversionFailure failure = KVNFluidConfigDLL::ConversionFailure::kNone;
  if (!bConverted) step([&] { failure = engine.LastConversionFailure(); });
  // What the calculation of the chosen fluid says in its own words is about the user's choice (a
  // fluid that cannot be calculated at these conditions, say): a warning, not an unexpected error.
  // Whatever comes from the instrument or the bus stays an error.
  // So is the program's own refusal to begin.
  if ((failure == KVNFluidConfigDLL::ConversionFailure::kCalculation && IsMessageToTheUser(sError)) ||
      failure == KVNFluidConfigDLL::ConversionFailure::kRefused) {
    if (failure == KVNFluidConfigDLL::ConversionFailure::kCalculation) {
      // The temperature to type that the refusal names is the fluid's limit for the temperature box
      // from now on, at this inlet pressure.
      if (const auto limit = SensorTemperatureLimitOf(sError))
        values.fluidLimit = FluidTemperatureLimit{values.sFluid, scratch->dPup, *limit};
      const InstrumentLimits& limits = CurrentInstrumentLimits();
      sError = WithTypableTemperature(sError, limits.dMinTemperatureC, limits.dMaxTemperatureC);
    }
    sWarning = sWarning.empty() ? sError : sError + "\r\n" + sWarning;
    sError.clear();
  }
  if (bConverted && values.fluidLimit) {
    // Another fluid, or this one calculated where the limit named refuses (its properties given
    // otherwise since, say): the limit is not this fluid's.
    const FluidTemperatureLimit& known = *values.fluidLimit;
    const double dTypable = RoundSignificant(known.limit.dTypableC);
    const double dTemperature = scratch->dFluidTemp;
    if (known.sFluid != values.sFluid ||
        (known.limit.bBelow ? dTemperature > dTypable : dTemperature < dTypable))
      values.fluidLimit.reset();
  }
  // The instrument did not take its fluidset back: nobody knows what the fluidset holds there now.
  if (failure == KVNFluidConfigDLL::ConversionFailure::kNotGivenBack) bInstrumentFluidsetUnknown = true;
  step([&] { values.dCapacity = Scratch()->dCapacity; });
  if (!bDemo()) step([&] { ReadDiagnostic(sError, sWarning); });
  // A conversion that failed leaves no range of this fluid to ask for: the engine could only say
  // again, in its own technical words, what the refusal already told.
  if (bConverted)
    step([&] {
      std::string sRangeWarning;
      const std::string sRangeError = engine.GetSensorValveCapacities(
          session_.oData->lFluidsetIndexTmp(), values.sCapUnit, values.dSensorMin, values.dSensorMax,
          values.dValveMin, values.dValveMax, sRangeWarning);
      // A valve range of 0 to 0 sets no limit, as after a change of unit.
      TakeCapacityRange(IsController(*session_.oData->oInstrData()) &&
                        !(values.dValveMin == 0 && values.dValveMax == 0));
      TakeIfEmpty(sWarning, sRangeWarning);
      TakeIfEmpty(sError, sRangeError);
    });
  if (bOwnProperties && (!sError.empty() || !sWarning.empty())) {
    std::string sBeyondLimits;
    step([&] { steps_.CheckActualConditions(sBeyondLimits); });
    AppendLine(sWarning, sBeyondLimits);
  }
  // The engine keeps the last range it calculated: after a failed conversion that is another
  // fluid's, which must not show under this one.
  values.bRangeKnown = bConverted;
  if (!bConverted) ForgetRange();
  return sError;
}

void FluidsetCalculation::ReadDiagnostic(std::string& sError, std::string& sWarning) {
  FluidConfigPort& engine = *session_.oFluidConfig;
  std::string sDiagWarning;
  std::string sDiagnostic;
  const bool bGoneBefore = engine.bInstrumentGone();
  const std::optional<std::string> calculated = engine.CalculationDiagnostic();
  // The read still tells the fluidset list whether the instrument diagnoses the fluidset it holds
  // now; where the calculation borrowed the fluidset and gave it back, that is no longer the
  // calculation, whose diagnosis the instrument gave before it got its fluidset back.
  const std::string sDiagError =
      engine.ReadDiagnostic(session_.oConversation, Scratch()->lFluidNr, sDiagWarning, sDiagnostic);
  AppendLine(sWarning, calculated ? *calculated : sDiagnostic);
  // The instrument lost in this read: what the engine says of it (which instrument, which fluidset
  // it may measure with) is all that is shown. What the calculation said of the values the
  // instrument calculated (how they compare with the theoretical ones) holds for a calculation whose
  // end the instrument never confirmed, whose result is not taken: it goes to the log.
  if (!bGoneBefore && engine.bInstrumentGone() && !sDiagWarning.empty()) {
    if (!sWarning.empty() && session_.oDebug) session_.oDebug->LogMsg("Warning", sWarning);
    sWarning = sDiagWarning;
  }
  TakeIfEmpty(sWarning, sDiagWarning);
  TakeIfEmpty(sError, sDiagError);
  // Nothing more goes to an instrument the user gave up: each try would only ask him about it again.
  if ((sDiagError.empty() && sDiagWarning.empty()) || engine.bInstrumentGone()) return;
  // Reading the diagnostic activates the edited fluidset; when the read failed the instrument may
  // not have been given its active fluidset back, and must not go on measuring with one the user
  // never chose.
  std::string sActivateWarning;
  const std::string sActivateError = engine.ActivateFluidset(
      session_.oConversation, session_.oData->oInstrData()->lActiveFluidNr, sActivateWarning);
  AppendLine(sWarning, sActivateWarning);
  AppendLine(sError, sActivateError);
}

std::string FluidsetCalculation::NoRangeReason() const {
  if (IsCapacityRange({values.dCapMin, values.dCapMax})) return "";
  return NoRangeAdvice("", IsController(*session_.oData->oInstrData()),
                       {values.dSensorMin, values.dSensorMax, values.dValveMin, values.dValveMax});
}

void FluidsetCalculation::ForgetRange() {
  values.dSensorMin = values.dSensorMax = values.dValveMin = values.dValveMax = 0;
  values.dCapMin = values.dCapMax = 0;
}

void FluidsetCalculation::TakeCapacityRange(bool bController) {
  if (!bController) {
    values.dCapMin = values.dSensorMin;
    values.dCapMax = values.dSensorMax;
    return;
  }
  values.dCapMin = std::max(values.dSensorMin, values.dValveMin);
  values.dCapMax = std::min(values.dSensorMax, values.dValveMax);
}

std::string FluidsetCalculation::CalculateNewCapacities(std::string& sWarning, bool bChosenUnit) {
  sWarning.clear();
  FluidConfigPort& engine = *session_.oFluidConfig;
  const bool bPressure = (session_.oData->oInstrData()->lSensorType & kSensorTypeMask) == 0;
  const std::int32_t lIndex = bPressure ? -1 : session_.oData->lFluidsetIndexTmp();
  const double dBefore = values.dCapacity;
  // A unit the user chose changes no flow: the capacity and the range held, converted, are the ones
  // the instrument converts its own to when OK writes the unit and capacity alone. They are
  // converted from the unit they were set in, however many units were looked at since.
  CapacityInUnit held{values.sPrevCapUnit, values.dCapacity, values.dCapMin, values.dCapMax};
  if (bChosenUnit && values.unitsLookedAt && values.unitsLookedAt->shown == held)
    held = values.unitsLookedAt->held;
  values.unitsLookedAt.reset();
  CapacityInUnit converted{values.sCapUnit};
  std::string sError = bChosenUnit ? ConvertHeldCapacity(held, converted, lIndex, sWarning)
                                   : engine.ConvertCapacity(held.dCapacity, held.sUnit, values.sCapUnit,
                                                            converted.dCapacity, sWarning, lIndex);
  if (bChosenUnit) {
    converted.dCapacity = ConvertedCapacity(held.dCapacity, {held.dCapMin, held.dCapMax}, converted.dCapacity,
                                            {converted.dCapMin, converted.dCapMax});
  }
  values.dCapacity = converted.dCapacity;
  if (sError.empty() && sWarning.empty()) {
    sError = engine.GetSensorValveCapacities(lIndex, values.sCapUnit, values.dSensorMin, values.dSensorMax,
                                             values.dValveMin, values.dValveMax, sWarning);
    TakeCapacityRange(!(values.dValveMin == 0 && values.dValveMax == 0));
    // The engine's range says whether its conversion into the unit holds at all: an empty one is said
    // so. Otherwise a unit chosen shows the range held, converted, not the engine's own calculation.
    if (bChosenUnit && values.dCapMin <= values.dCapMax) {
      values.dCapMin = converted.dCapMin;
      values.dCapMax = converted.dCapMax;
    }
  }
  if (!sWarning.empty()) return sError;
  if (values.dCapMin > values.dCapMax) {
    sWarning = "Capacities incorrectly converted.";
    return sError;
  }
  const CapacityRange range{values.dCapMin, values.dCapMax};
  const bool bInside = bChosenUnit ? !OutsideRange(held.dCapacity, {held.dCapMin, held.dCapMax})
                                   : !OutsideRange(converted.dCapacity, range);
  // A capacity held inside the range stays the one held, converted; one outside is set to the nearer
  // end, which a unit chosen from then on converts.
  values.dCapacity = CapacityWithin(values.dCapacity, range);
  if (!bInside) held.dCapacity = CapacityWithin(held.dCapacity, {held.dCapMin, held.dCapMax});
  sCapacityNotice =
      bInside ? CapacityConvertedNotice(dBefore, values.sPrevCapUnit, values.dCapacity, values.sCapUnit)
              : CapacityClampedNotice(converted.dCapacity, values.dCapacity, range, values.sCapUnit,
                                      values.sFluid);
  bCapacityMoved = !bInside && !sCapacityNotice.empty();
  if (bChosenUnit && sError.empty())
    values.unitsLookedAt =
        UnitsLookedAt{held, {values.sCapUnit, values.dCapacity, values.dCapMin, values.dCapMax}};
  return sError;
}

// The capacity and range held, in the converted one's unit; the unit they were set in gives them
// exactly.
std::string FluidsetCalculation::ConvertHeldCapacity(const CapacityInUnit& held, CapacityInUnit& converted,
                                                     std::int32_t lIndex, std::string& sWarning) {
  if (automation::EqualsNoCase(automation::TrimEnd(held.sUnit), automation::TrimEnd(converted.sUnit))) {
    converted = {converted.sUnit, held.dCapacity, held.dCapMin, held.dCapMax};
    return "";
  }
  FluidConfigPort& engine = *session_.oFluidConfig;
  // Given the unit alone, the instrument re-expresses the range it holds through the densities it
  // holds: the range shown is the one it then holds, and a capacity inside stays inside. A fluidset
  // written whole takes the range and the densities calculated here.
  const bool bReExpressed = lIndex >= 0 && !WritesWhole();
  std::string sError;
  for (double CapacityInUnit::*value :
       {&CapacityInUnit::dCapacity, &CapacityInUnit::dCapMin, &CapacityInUnit::dCapMax}) {
    if (!sError.empty() || !sWarning.empty()) break;
    const auto reExpressed =
        bReExpressed
            ? engine.ReExpressedCapacity(held.*value, held.sUnit, converted.sUnit, session_.lFluidsetIndex)
            : std::nullopt;
    if (reExpressed) {
      converted.*value = *reExpressed;
    } else {
      sError = engine.ConvertCapacity(held.*value, held.sUnit, converted.sUnit, converted.*value, sWarning,
                                      lIndex);
    }
  }
  return sError;
}

// The capacity before a calculation stays as it is where the new range holds it, as after a unit
// chosen: never the digits the box shows of it. One outside goes to the range's nearer end and the
// user is told. Without a range nothing is written, and the capacity shown stays as it was.
void FluidsetCalculation::RestoreCapacity(double dCapacity) {
  const CapacityRange range{values.dCapMin, values.dCapMax};
  double dTaken = dCapacity;
  if (values.bRangeKnown && IsCapacityRange(range)) {
    if (dCapacity <= 0) {
      // Nothing stood in the box in this unit: the calculation's capacity is taken, with the digits the
      // box shows and OK writes.
      dTaken = KeptWithin(CapacityWithin(values.dCapacity, range), range.dCapMin, range.dCapMax);
      sCapacityNotice = CapacityTakenNotice(dTaken, range, values.sCapUnit, values.sFluid);
      bCapacityMoved = false;
    } else {
      dTaken = CapacityWithin(dCapacity, range);
      // However little it moved: the box shows every kept digit, and OK writes what it shows.
      if (OutsideRange(dCapacity, range)) {
        sCapacityNotice = CapacityClampedNotice(dCapacity, dTaken, range, values.sCapUnit, values.sFluid);
        bCapacityMoved = !sCapacityNotice.empty();
      }
    }
  }
  values.dCapacity = dTaken;
  Scratch()->dCapacity = dTaken;
}

std::string FluidsetCalculation::GuiWrite(EditorWork work, const char* sStatus, const char* sRoutine,
                                          EngineWrite write, std::string& sWarning) {
  sWarning.clear();
  steps_.BeginBusy(work);
  std::string sError;
  if (bDemo()) {
    steps_.SetStatusInfo(sStatus);
  } else {
    const StepStatus status(
        *session_.oFluidConfig, [this](const std::string& sShown) { steps_.SetStatusInfo(sShown); }, sStatus);
    TraceFrame frame(session_.oDebug, kFluidsetCalculationModule, sRoutine);
    frame.Step(sError, [&] {
      sError = (session_.oFluidConfig->*write)(session_.oConversation, session_.lFluidsetIndex, sWarning);
    });
  }
  steps_.EndBusy();
  return sError;
}

// The instrument converts such a fluidset once it has it; the slot takes what it made of it.
std::string FluidsetCalculation::ReadBackConverted(std::string& sWarning) {
  sWarning.clear();
  steps_.BeginBusy(EditorWork::kWholeWrite);
  steps_.SetStatusInfo("Reading fluidset data");
  std::string sError;
  TraceFrame frame(session_.oDebug, kFluidsetCalculationModule, "ReadBackConverted");
  frame.Step(sError, [&] {
    sError = session_.oFluidConfig->ReadFluidset(session_.oConversation, session_.lFluidsetIndex, sWarning);
  });
  steps_.EndBusy();
  return sError;
}

// The first error and the first warning of OK's steps are reported; a later one is only logged, so
// that one failure gives one message.
void FluidsetCalculation::Keep(WriteResult& result, const std::string& sError, const std::string& sWarning) {
  const auto keep = [&](std::string& sKept, const std::string& sText, const char* sKey) {
    if (sText.empty()) return;
    if (sKept.empty()) {
      sKept = sText;
    } else if (session_.oDebug) {
      session_.oDebug->LogMsg(sKey, sText);
    }
  };
  keep(result.sError, sError, "Error");
  keep(result.sWarning, sWarning, "Warning");
}

bool FluidsetCalculation::WritesWhole() const {
  return (Target()->lFluidSetProp & kConfiguredBit) == 0 || bFullWrite;
}

FluidsetCalculation::WriteResult FluidsetCalculation::WriteChanges(bool bCalcValid) {
  WriteResult result;
  if (!bCalcValid) return result;
  auto target = Target();
  const auto takeCapacity = [&] {
    target->sFluid = values.sFluid;
    target->sCapUnit = values.sCapUnit;
    target->dCapMin = values.dCapMin;
    target->dCapMax = values.dCapMax;
    target->dCapacity = values.dCapacity;
  };
  std::string sError;
  std::string sWarning;
  bool bTouched = false;
  if (WritesWhole()) {
    bTouched = true;
    session_.oFluidConfig->CopyFluidSetData(session_.oData->lFluidsetIndexTmp(), session_.lFluidsetIndex,
                                            sWarning);
    Keep(result, "", sWarning);
    if (sWarning.empty()) {
      target = Target();
      takeCapacity();
      target->dKspeed = values.dKspeed;
      sError = GuiWrite(EditorWork::kWholeWrite, "Writing fluidset to instrument", "WriteFluidset",
                        &FluidConfigPort::WriteFluidset, sWarning);
      Keep(result, sError, sWarning);
      if (sError.empty() && sWarning.empty() && IsInstrumentConversion(*target) && !bDemo()) {
        sError = ReadBackConverted(sWarning);
        Keep(result, sError, sWarning);
      }
    }
  } else {
    // The speed shown is written where it differs from the held one as shown: a held speed outside
    // the scale, which the box shows as held, is kept, and one the user set is written.
    if (!IsHeldAsShown(values.dKspeed, target->dKspeed, kSpeedDigits)) {
      bTouched = true;
      target->dKspeed = values.dKspeed;
      sError = GuiWrite(EditorWork::kPartialWrite, "Writing controller speed to instrument",
                        "WriteControllerSpeed", &FluidConfigPort::WriteControllerSpeed, sWarning);
      Keep(result, sError, sWarning);
    }
    // A failed speed write does not stop the capacity write, an instrument the user gave up does.
    if (CapacityChanged(values.dCapacity, values.sCapUnit, target->dCapacity, target->sCapUnit) &&
        !session_.oFluidConfig->bInstrumentGone()) {
      bTouched = true;
      takeCapacity();
      sError = GuiWrite(EditorWork::kPartialWrite, "Writing capacities to instrument", "WriteCapacities",
                        &FluidConfigPort::WriteFluidsetBasic, sWarning);
      Keep(result, sError, sWarning);
    }
  }
  if (!bTouched) return result;
  const bool bClean = result.sError.empty() && result.sWarning.empty();
  result.slot = SlotWriteAfter(bClean, !bDemo() && session_.oFluidConfig->bRefusedWriteReadBack());
  steps_.Report(result.sWarning, result.sError);
  return result;
}

}  // namespace Mervane
