#include "fieldbus_io/cap_unit_type_transfer.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "automation/conversions.h"
#include "fieldbus_io/bound_conversation.h"
#include "fieldbus_io/bus_steps.h"
#include "fieldbus_io/fluid_property_transfer.h"
#include "fieldbus_io/given_back_value.h"
#include "fieldbus_io/parameter_rules.h"
#include "fieldbus_io/safe_state.h"
#include "fieldbus_io/safe_state_word.h"
#include "fieldbus_io/ten_digits.h"
#include "fieldbus_io/text_values.h"
#include "framework/mod_main.h"

namespace KVNMultiFluidWriteFB {

namespace {

using automation::Variant;

constexpr const char* kCapUnitTypeTransferModule = "clsFBFluidset";
constexpr const char* kDensity = "CapUnitTypeDensity";

// Types whose temperature and pressure the instrument needs even when it calculates the density.
bool KeepsItsConditions(const std::string& sName) {
  return sName == "Custom Volume Flow" || sName == "Volume Flow";
}

}  // namespace

bool LeavesTheConditionsOf(const std::string& sName, std::int32_t lInstrProp,
                           const KVNDataClassic::FluidSet& oWritten) {
  return FluidPropertyTransfer::HasPropertyCalcIndex(lInstrProp) &&
         FluidPropertyTransfer::IsPropertyCalculated(kDensity, oWritten.sInfo) && !KeepsItsConditions(sName);
}

void TakeTheConditionsLeft(const KVNDataClassic::FluidSet& oHeld, std::int32_t lInstrProp,
                           KVNDataClassic::FluidSet& oWritten) {
  const std::vector<std::string> asHeld = oHeld.GetListCapUnitType();
  for (const std::string& sName : oWritten.GetListCapUnitType()) {
    if (!LeavesTheConditionsOf(sName, lInstrProp, oWritten) ||
        std::find(asHeld.begin(), asHeld.end(), sName) == asHeld.end())
      continue;
    double dDensity = 0, dTemperature = 0, dPressure = 0, dHeldDensity = 0;
    std::string sWarning;
    oWritten.GetCapUnitType(sName, dDensity, dTemperature, dPressure, sWarning);
    oHeld.GetCapUnitType(sName, dHeldDensity, dTemperature, dPressure, sWarning);
    oWritten.SetCapUnitType(sName, dDensity, dTemperature, dPressure);
  }
}

std::string CapUnitTypeTransfer::ReadCapUnitTypes(KVNBusComTalnetDLL::IConversation* oCommunication,
                                                  std::int32_t lInstrProp,
                                                  KVNDataClassic::FluidSet& oFluidSet,
                                                  std::string& sWarning) const {
  KVNBusComTalnetDLL::TraceFrame frame(oDebug_, kCapUnitTypeTransferModule, "ReadCapUnitTypes");
  BusSteps steps(oCommunication, frame);
  SafeState safeState(steps);
  const FluidPropertyTransfer properties(oDebug_);
  std::string sError;      // the safe-state word
  std::string sNameError;  // the type the instrument has selected
  std::string sLoopError;  // the entries
  sWarning.clear();
  safeState.Enter(kSafeState, sError);
  sNameError = sError;
  const Variant selected = steps.Read("CapUnitTypeName", sNameError);

  for (std::int32_t i = 0; sError.empty() && sNameError.empty() && sLoopError.empty(); ++i) {
    std::string sEnd;  // an index the instrument rejects ends its list
    steps.Write("CapUnitType", Variant(i), sEnd);
    if (!sEnd.empty()) break;
    const auto values = steps.ReadMultiple(
        {"CapUnitType", "CapUnitTypeName", "CapUnitTypeTemperature", "CapUnitTypePressure"}, sLoopError);
    std::int32_t lIndexRead = -1;
    std::string sName;
    double dTemperature = 0.0;
    double dPressure = 0.0;
    steps.Run(sLoopError, [&] {
      lIndexRead = automation::CLng(values[0]);
      sName = TrimEnd(automation::CStr(values[1]));
      dTemperature = TenDigits(values[2]);
      dPressure = TenDigits(values[3]);
    });
    double dDensity = 0.0;
    if (sLoopError.empty()) {
      std::string sInfo = oFluidSet.sInfo;
      sLoopError = properties.ReadFluidProperty(oCommunication, kDensity, dDensity, sInfo, lInstrProp, sName);
      oFluidSet.sInfo = sInfo;
    }
    steps.Run(sLoopError, [&] {
      if (lIndexRead == i) {
        oFluidSet.SetCapUnitType(sName, framework::ToTenSignificantDigits(dDensity), dTemperature, dPressure);
      }
    });
    if (lIndexRead != i) break;
  }

  // The instrument selects again the type it had selected.
  steps.Write("CapUnitTypeName", Variant(TrimEnd(automation::CStr(selected))), sNameError);
  safeState.RestoreFound(sError);
  return FirstOf({sError, sNameError, sLoopError});
}

std::string CapUnitTypeTransfer::WriteCapUnitTypes(KVNBusComTalnetDLL::IConversation* oCommunication,
                                                   std::int32_t lMode, std::int32_t lInstrProp,
                                                   const KVNDataClassic::FluidSet& oFluidSet,
                                                   std::string& sWarning, std::int32_t lIndex,
                                                   std::vector<std::string>* pasNotTaken) const {
  KVNBusComTalnetDLL::TraceFrame frame(oDebug_, kCapUnitTypeTransferModule, "WriteCapUnitTypes");
  BusSteps steps(oCommunication, frame);
  SafeState safeState(steps);
  const FluidPropertyTransfer properties(oDebug_);
  const bool bAsRead = lMode == kWriteAsRead;
  if (bAsRead) lMode = kWriteAll;
  if (!bAsRead) pasNotTaken = nullptr;
  const auto included = [&](const char* sName) {
    return ParameterRules::IsParameterIncluded(sName, lMode, lInstrProp, true);
  };
  std::string sError;
  std::string sNameError;
  std::string sLoopError;
  sWarning.clear();
  safeState.Enter(kProtectedGroupOpen, sError);
  const bool bByName = included("CapUnitTypeName");
  sNameError = sError;
  Variant selected;
  if (bByName) selected = steps.Read("CapUnitTypeName", sNameError);

  std::vector<std::string> asNames;
  if (sError.empty() && sNameError.empty())
    steps.Run(sLoopError, [&] { asNames = oFluidSet.GetListCapUnitType(); });
  // What the write of sWhat returned: the failure that ends the list, unless the values go back as
  // read and the instrument still answers: then a line names it.
  const auto outcome = [&](const std::string& sWhat, const std::string& sText) {
    if (sText.empty() || !sLoopError.empty()) return;
    if (pasNotTaken == nullptr) {
      sLoopError = sText;
      return;
    }
    steps.Run(sLoopError,
              [&] { sLoopError = ValueNotTaken(Bound(oCommunication), sWhat, sText, *pasNotTaken); });
  };
  for (std::int32_t i = 0;
       i < static_cast<std::int32_t>(asNames.size()) && sLoopError.empty() && sWarning.empty(); ++i) {
    if (lIndex != kEveryEntry && i != lIndex) continue;
    const std::string& sName = asNames[static_cast<std::size_t>(i)];
    const auto writeValue = [&](const char* sParameter, const Variant& value) {
      if (!sLoopError.empty()) return false;
      std::string sValueError;
      steps.Write(sParameter, value, sValueError);
      outcome(std::string(sParameter) + " (" + sName + ")", sValueError);
      return sValueError.empty();
    };
    if (bByName) {
      // Given back as read, an entry whose name the instrument refuses is reached by its index.
      const bool bSelected = writeValue("CapUnitTypeName", Variant(sName));
      std::string sIndexError;
      if (!bSelected && (pasNotTaken == nullptr || !steps.Select("CapUnitType", i, sIndexError))) continue;
      const auto values = steps.ReadMultiple(
          {"CapUnitTypeName", "CapUnitTypeDensity", "CapUnitTypeTemperature", "CapUnitTypePressure"},
          sLoopError);
      std::string sNameRead;
      steps.Run(sLoopError, [&] { sNameRead = TrimEnd(automation::CStr(values[0])); });
      if (!sLoopError.empty() || sNameRead != sName) continue;  // the instrument has no type of that name
    }
    double dDensity = 0.0;
    double dTemperature = 0.0;
    double dPressure = 0.0;
    steps.Run(sLoopError,
              [&] { oFluidSet.GetCapUnitType(sName, dDensity, dTemperature, dPressure, sWarning); });
    if (!sWarning.empty() || !sLoopError.empty()) break;
    if (included(kDensity)) {
      sLoopError = properties.WriteFluidProperty(
          oCommunication, kDensity, dDensity, oFluidSet.sInfo, lInstrProp,
          !bAsRead && FluidPropertyTransfer::IsInInstrumentConversion(oFluidSet.lFormulaType),
          bAsRead ? std::string_view(sName) : std::string_view(), pasNotTaken);
    }
    if (bAsRead || !LeavesTheConditionsOf(sName, lInstrProp, oFluidSet)) {
      if (included("CapUnitTypeTemperature")) writeValue("CapUnitTypeTemperature", Variant(dTemperature));
      if (included("CapUnitTypePressure")) writeValue("CapUnitTypePressure", Variant(dPressure));
    }
  }

  if (bByName) steps.Write("CapUnitTypeName", selected, sNameError);
  // A word found at 73 belongs to the caller's own sequence, which ends it.
  if (safeState.lFound() != kProtectedGroupOpen)
    safeState.Restore({kProtectedGroupClosed, safeState.lFound().value_or(0)}, sError);
  return FirstOf({sError, sNameError, sLoopError});
}

}  // namespace KVNMultiFluidWriteFB
