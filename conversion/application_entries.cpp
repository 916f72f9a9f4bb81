// The converting entries of the service: each a fixed sequence of orchestrator steps between
// binding the working set to two slots and handing the records back.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "conversion/application.h"
#include "conversion/common_numbers.h"
#include "conversion/mod_main.h"
#include "conversion/required.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/unit.h"

namespace KVNMultiFluidDLL {

namespace {

constexpr const char* kApplicationEntriesModule = "Application";
// Conversion and CalculateFluidSetBoundaries pass this as the range flags of CalcCapMinMax; the
// valve-only entry passes kValveRange instead.
constexpr std::int32_t kAllRanges = 7;
// A value of 1E+99 stands for "no value" and is never converted.
constexpr double kNoValue = 1E+99;
// Slot numbers start at 0, so "no fluid" needs a value below them; it equals the default of
// ConvertUnit's lFluidNr.
constexpr std::int32_t kWithoutFluid = -1;

// One entry's frame: a guarded step runs only while the result and the caller's warning are both
// empty, and a run-time error inside it becomes the result.
class Entry {
 public:
  // Keeps a reference to the caller's warning, not a copy: a warning that one step writes stops
  // the next guarded step, and an entry may still clear the text after constructing this.
  Entry(KVNDebugDLL::Application* oDebug, const char* sSubName, std::string& sWarning)
      : procedure_(oDebug, kApplicationEntriesModule, sSubName), sWarning_(sWarning) {}

  bool Clear() const { return sText.empty() && sWarning_.empty(); }

  template <typename Operation>
  void Guarded(Operation&& operation) {
    if (Clear()) Always(std::forward<Operation>(operation));
  }
  // Runs whatever the warning holds, and replaces sText with the operation's result. A successful
  // operation thus wipes an earlier error text, so callers test sText before a second Always.
  template <typename Operation>
  void Always(Operation&& operation) {
    framework::Step(
        sText, [&] { sText = std::forward<Operation>(operation)(); },
        [&](const automation::RuntimeError& failure) { return procedure_.Error(failure); });
  }

  std::string sText;

 private:
  framework::TextProcedure procedure_;
  std::string& sWarning_;
};

}  // namespace

std::string Application::Conversion(std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo,
                                    std::shared_ptr<KVNDataClassic::Data>& oData, std::string& sWarning,
                                    std::string& sIgnorableWarning) {
  Entry entry(oDebug().get(), "Conversion", sWarning);
  sWarning.clear();
  sIgnorableWarning.clear();
  // The local reference keeps the orchestrator alive for the whole entry. Only the first step
  // checks it with Required: if it is missing, that step leaves an error text and no later step
  // gets to dereference lin.
  const auto lin = oLinearisation_;
  entry.Guarded(
      [&] { return Required(lin).SetData(lFluidNrFrom, lFluidNrTo, oData, sWarning, true, false); });
  // oData is captured by reference and read when the step runs, so the validation flag is the one
  // in force after SetData.
  entry.Guarded([&] { return lin->CalculateMeasurePoints(Required(oData).bRvAvalidation); });
  entry.Guarded([&] { return lin->PerformLinearisation(sWarning, sIgnorableWarning); });
  // The controller's gain reads the capacity limits, so the range comes first.
  entry.Guarded([&] { return lin->CalcCapMinMax(sWarning, kAllRanges, sIgnorableWarning, false); });
  entry.Guarded([&] { return lin->CalcControllerSettings(sWarning); });
  entry.Guarded([&] { return lin->CalculateFullscaleDeviations(sWarning); });
  entry.Guarded([&] { return lin->CopyPhysicalPropertiesFluid2Fluidset("TO", sWarning); });
  // Until this step the results are in the orchestrator's working set. It has to precede the
  // comparison, which reads both slots from oData.
  entry.Guarded([&] { return lin->GetData(lFluidNrFrom, lFluidNrTo, oData, sWarning); });
  // In validation mode a text returned here can mean differing values and not a failed step;
  // outside it the empty string keeps the result clear.
  entry.Guarded([&] {
    return Required(oData).bRvAvalidation ? CompareConversionData(oData, lFluidNrFrom, lFluidNrTo)
                                          : std::string();
  });
  return entry.sText;
}

std::string Application::ConvertCert2Lut(std::int32_t lFluidNr, std::string& sWarning,
                                         std::shared_ptr<KVNDataClassic::Data>& oData,
                                         std::string& sIgnorableWarning) {
  Entry entry(oDebug().get(), "ConvertCert2Lut", sWarning);
  // Not guarded, because Conversion clears sWarning itself: a warning left from an earlier call
  // would otherwise keep the conversion from starting. With the scratch slot at 9 and lFluidNr 2,
  // this runs Conversion from 9 to 2.
  entry.Always([&] {
    return Conversion(Required(oData).lFluidsetIndexTmp(), lFluidNr, oData, sWarning, sIgnorableWarning);
  });
  return entry.sText;
}

std::string Application::LoadDefaultLutTable(std::int32_t lFluidNr, std::string& sWarning,
                                             std::shared_ptr<KVNDataClassic::Data>& oData,
                                             std::string& sIgnorableWarning) {
  Entry entry(oDebug().get(), "LoadDefaultLutTable", sWarning);
  sWarning.clear();
  const auto lin = oLinearisation_;
  // Declared outside the steps because both SetData and GetData need the number. The 0 is never
  // used as a slot: if reading the index fails, the guarded steps after it do not run.
  std::int32_t lScratch = 0;
  entry.Guarded([&] {
    lScratch = Required(oData).lFluidsetIndexTmp();
    return Required(lin).SetData(lScratch, lFluidNr, oData, sWarning, true, false);
  });
  entry.Guarded([&] { return lin->DefaultLinearisation(sWarning, sIgnorableWarning); });
  entry.Guarded([&] { return lin->GetData(lScratch, lFluidNr, oData, sWarning); });
  return entry.sText;
}

std::string Application::CalculatePrePressureForControllerOptimization(
    std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo, std::shared_ptr<KVNDataClassic::Data>& oData,
    std::string& sWarning, std::string& sIgnorableWarning) {
  Entry entry(oDebug().get(), "CalculatePrePressureForControllerOptimization", sWarning);
  sWarning.clear();
  sIgnorableWarning.clear();
  const auto lin = oLinearisation_;
  bool bHasValve = false;
  // Reads the valve code inside a step so that a missing data object or instrument record becomes
  // the entry's error text instead of an exception.
  entry.Always([&] {
    bHasValve = Required(Required(oData).oInstrData()).lValveCode > 0;
    return std::string();
  });
  // Without this return a failed read would leave bHasValve false, and the branch for instruments
  // without a valve would run and overwrite the error text.
  if (!entry.sText.empty()) return entry.sText;
  if (!bHasValve) {
    entry.Always([&] {
      // Written straight into the slot of oData, so this branch needs neither SetData nor GetData
      // and works without an orchestrator. With a dPup of 3 in the source, the destination holds 3
      // afterwards and its other values stay as they were.
      Required(oData->aoFluidSets(lFluidNrTo)).dPup = Required(oData->aoFluidSets(lFluidNrFrom)).dPup;
      return std::string();
    });
    return entry.sText;
  }
  entry.Guarded([&] { return Required(lin).SetData(lFluidNrFrom, lFluidNrTo, oData, sWarning, true, true); });
  entry.Guarded([&] {
    return lin->CalculatePrePressureForControllerOptimization(lFluidNrFrom, lFluidNrTo, sWarning,
                                                              sIgnorableWarning);
  });
  entry.Guarded([&] { return lin->GetData(lFluidNrFrom, lFluidNrTo, oData, sWarning); });
  return entry.sText;
}

std::string Application::CalculateTemperatureCompensation(std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo,
                                                          std::shared_ptr<KVNDataClassic::Data>& oData,
                                                          std::string& sWarning,
                                                          std::string& /*sIgnorableWarning*/) {
  Entry entry(oDebug().get(), "CalculateTemperatureCompensation", sWarning);
  const auto lin = oLinearisation_;
  // If sWarning already holds text on entry, all three steps are skipped and the result is still
  // empty, so an empty result alone does not tell the caller that the compensation was calculated.
  entry.Guarded([&] { return Required(lin).SetData(lFluidNrFrom, lFluidNrTo, oData, sWarning, true, true); });
  entry.Guarded([&] { return lin->CalculateTemperatureCompensation(sWarning); });
  entry.Guarded([&] { return lin->GetData(lFluidNrFrom, lFluidNrTo, oData, sWarning); });
  return entry.sText;
}

// Tests the destination slot first, then binds the slots, calculates the ranges that lRangeFlags
// selects and hands the records back. The capacity limits themselves are read afterwards through
// the service's getters.
std::string Application::Boundaries(const char* sSubName, std::int32_t lRangeFlags, std::int32_t lFluidNrFrom,
                                    std::int32_t lFluidNrTo, std::shared_ptr<KVNDataClassic::Data>& oData,
                                    std::string& sWarning, std::string& sIgnorableWarning) {
  Entry entry(oDebug().get(), sSubName, sWarning);
  sWarning.clear();
  sIgnorableWarning.clear();
  const auto lin = oLinearisation_;
  bool bEnabled = false;
  entry.Always([&] {
    bEnabled = Required(Required(oData).aoFluidSets(lFluidNrTo)).lFluidSetProp > 0;
    return std::string();
  });
  // Covers two cases: a destination whose property is 0 or less ends with an empty result, and a
  // failed read, which leaves bEnabled false, ends with its error text.
  if (!bEnabled) return entry.sText;
  entry.Guarded([&] { return Required(lin).SetData(lFluidNrFrom, lFluidNrTo, oData, sWarning, true, true); });
  entry.Guarded([&] { return lin->CalcCapMinMax(sWarning, lRangeFlags, sIgnorableWarning, true); });
  entry.Guarded([&] { return lin->GetData(lFluidNrFrom, lFluidNrTo, oData, sWarning); });
  return entry.sText;
}

std::string Application::CalculateFluidSetBoundaries(std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo,
                                                     std::shared_ptr<KVNDataClassic::Data>& oData,
                                                     std::string& sWarning, std::string& sIgnorableWarning) {
  return Boundaries("CalculateFluidSetBoundaries", kAllRanges, lFluidNrFrom, lFluidNrTo, oData, sWarning,
                    sIgnorableWarning);
}

std::string Application::CalculateControlValveBoundaries(std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo,
                                                         std::shared_ptr<KVNDataClassic::Data>& oData,
                                                         std::string& sWarning,
                                                         std::string& sIgnorableWarning) {
  return Boundaries("CalculateControlValveBoundaries", kValveRange, lFluidNrFrom, lFluidNrTo, oData, sWarning,
                    sIgnorableWarning);
}

template <typename Copy>
void Application::CopyEntry(const char* sSubName, std::shared_ptr<KVNDataClassic::Data>& oData,
                            std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo, std::string& sWarning,
                            Copy&& copy) {
  Entry entry(oDebug().get(), sSubName, sWarning);
  sWarning.clear();
  const auto lin = oLinearisation_;
  entry.Guarded(
      [&] { return Required(lin).SetData(lFluidNrFrom, lFluidNrTo, oData, sWarning, false, false); });
  // The copy returns nothing and reports through sWarning, which its lambda captured. A warning
  // from it therefore stops GetData, and the empty string only satisfies the step's need for a
  // text.
  entry.Guarded([&] {
    copy(*lin);
    return std::string();
  });
  entry.Guarded([&] { return lin->GetData(lFluidNrFrom, lFluidNrTo, oData, sWarning); });
  // These entries return nothing: the caller learns of a failure through the warning alone.
  if (!entry.sText.empty()) sWarning = AddLine(sWarning, entry.sText);
}

void Application::CopyFluidSetData(std::shared_ptr<KVNDataClassic::Data>& oData, std::int32_t lFluidNrFrom,
                                   std::int32_t lFluidNrTo, std::string& sWarning) {
  CopyEntry("CopyFluidSetData", oData, lFluidNrFrom, lFluidNrTo, sWarning,
            [&](clsLinearisation& lin) { lin.CopyFluidSetData(lFluidNrFrom, lFluidNrTo, sWarning); });
}

void Application::CopyCalData(std::shared_ptr<KVNDataClassic::Data>& oData, std::int32_t lFluidNrFrom,
                              std::int32_t lFluidNrTo, std::string& sWarning) {
  CopyEntry("CopyCalData", oData, lFluidNrFrom, lFluidNrTo, sWarning,
            [&](clsLinearisation& lin) { lin.CopyCalData(oData, lFluidNrFrom, lFluidNrTo, sWarning); });
}

std::string Application::ConvertUnit(std::shared_ptr<KVNDataClassic::Data>& oData, double dValueFrom,
                                     const std::string& sUnitFrom, const std::string& sUnitTo,
                                     double& dValueTo, std::string& sWarning, std::int32_t lFluidNr) {
  Entry entry(oDebug().get(), "ConvertUnit", sWarning);
  sWarning.clear();
  // An exact comparison is enough because the marker is a fixed constant and not a calculated
  // value. The test comes before any use of the orchestrator, so a missing value passes even
  // without one.
  if (dValueFrom == kNoValue) {
    dValueTo = dValueFrom;
    return {};
  }
  const auto lin = oLinearisation_;
  // Both unit calls change this copy in place, the first to the base unit (true), the second from
  // it (false). For 1.5 bar to mbar the first leaves 1.5 bar in the base unit and the second makes
  // it 1500.
  double dValue = dValueFrom;
  if (lFluidNr == kWithoutFluid) {
    entry.Always([&] {
      auto& unit = Required(Required(lin).oUnit());
      std::string sText = unit.ConvertUnit(sUnitFrom, dValue, true, kAnyUnitType);
      if (sText.empty()) sText = unit.ConvertUnit(sUnitTo, dValue, false, kAnyUnitType);
      return sText;
    });
    // Assigned after a failure too, so the caller must check the returned text before using
    // dValueTo.
    dValueTo = dValue;
    return entry.sText;
  }
  clsCalculations::FluidRef oFluidTo;
  std::shared_ptr<KVNDataClassic::FluidSet> oFluidset;
  // The orchestrator's own destination fluid is borrowed for the conversion: its name is set from
  // the slot first, then the next step copies the slot's physical properties into it. A flow
  // conversion needs both, since volume and mass are linked through the fluid.
  entry.Always([&] {
    oFluidset = Required(oData).aoFluidSets(lFluidNr);
    oFluidTo = Required(lin).oFluidTo();
    Required(oFluidTo).sFluid(Required(oFluidset).sFluid);
    return std::string();
  });
  // Tests the text itself because Always would run after a failure as well, with references that
  // may be missing, and would replace the first error text.
  if (entry.sText.empty()) {
    entry.Always([&] {
      return Required(lin->oCalculations())
          .CopyPhysicalFluidPropertiesFluidset2Fluid(oFluidset, oFluidTo, sWarning);
    });
  }
  // A warning about the fluid's properties ends the entry before any conversion and leaves
  // dValueTo as the caller passed it. An error text alone does not return here: it skips the
  // conversion, and dValueTo then receives the unconverted dValueFrom.
  if (!sWarning.empty()) return entry.sText;
  if (entry.sText.empty()) {
    entry.Always([&] {
      auto& unit = Required(lin->oUnit());
      std::string sText = unit.ConvertFlowUnit(sUnitFrom, dValue, true, oFluidTo);
      if (sText.empty()) sText = unit.ConvertFlowUnit(sUnitTo, dValue, false, oFluidTo);
      return sText;
    });
  }
  dValueTo = dValue;
  return entry.sText;
}

std::string Application::ConvertTemp2Temp(double dTempFrom, const std::string& sTempUnitFrom, double& dTempTo,
                                          const std::string& sTempUnitTo) {
  // Entry needs a warning to refer to and this conversion has none, so an empty local takes its
  // place; a failure reaches the caller through the result only.
  std::string sNoWarning;
  Entry entry(oDebug().get(), "ConvertTemp2Temp", sNoWarning);
  entry.Always([&] {
    return Required(Required(oLinearisation_).oCalculations())
        .ConvertTemp2Temp(dTempFrom, sTempUnitFrom, dTempTo, sTempUnitTo);
  });
  return entry.sText;
}

}  // namespace KVNMultiFluidDLL
