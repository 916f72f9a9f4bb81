#include "fieldbus_io/fluid_property_transfer.h"

#include "automation/conversions.h"
#include "fieldbus_io/bound_conversation.h"
#include "fieldbus_io/bus_steps.h"
#include "fieldbus_io/capability_word.h"
#include "fieldbus_io/given_back_value.h"
#include "fieldbus_io/safe_state.h"
#include "fieldbus_io/safe_state_word.h"

namespace KVNMultiFluidWriteFB {

namespace {

using automation::Variant;

constexpr const char* kFluidPropertyTransferModule = "clsFBFluidSet";
constexpr std::int32_t kCalcIndexParameter = 344;
constexpr std::int32_t kCalcWordParameter = 345;
constexpr std::size_t kInfoLength = 8;
constexpr char kNotAvailable = 'N';

struct Property {
  std::string_view sName;
  std::int32_t lCalcIndex;
  std::size_t uPlace;  // for the density: of the actual density
};

constexpr Property kProperties[] = {
    {"CapUnitTypeDensity", 0, 5},
    {"HeatCap", 1, 2},
    {"ThermCond", 2, 4},
    {"Viscosity", 3, 3},
};

const Property& PropertyOf(std::string_view sName) {
  for (const Property& property : kProperties) {
    if (property.sName == sName) return property;
  }
  throw automation::RuntimeError(automation::error::kInvalidProcedureCall, "FluidPropertyTransfer");
}

// Writes the property's index to 344 and reads it back; an index the instrument does not take
// becomes sIndexError.
void SelectProperty(BusSteps& steps, const Property& property, std::string& sIndexError) {
  if (!steps.Select(kCalcIndexParameter, property.lCalcIndex, sIndexError) && sIndexError.empty()) {
    sIndexError = "Fluid property calculation index " + std::to_string(property.lCalcIndex) +
                  " could not be set in the instrument.";
  }
}

}  // namespace

std::size_t FluidPropertyTransfer::InfoLetterPosition(std::string_view sName, std::string_view sTypeName) {
  if (sName != "CapUnitTypeDensity") return PropertyOf(sName).uPlace;
  if (sTypeName == "Custom Volume Flow" || sTypeName == "Volume Flow") return 6;
  if (sTypeName == "Normal Volume Flow" || sTypeName == "Pressure A" || sTypeName == "Pressure G" ||
      sTypeName == "Pressure D") {
    return 7;
  }
  if (sTypeName == "Standard Volume Flow") return 8;
  return 5;
}

bool FluidPropertyTransfer::HasPropertyCalcIndex(std::int32_t lInstrProp) {
  return (lInstrProp & CapabilityWord::kParameter345) != 0;
}

bool FluidPropertyTransfer::IsPropertyCalculated(std::string_view sName, std::string_view sInfo,
                                                 std::string_view sTypeName) {
  const std::size_t uPlace = InfoLetterPosition(sName, sTypeName);
  const char cLetter = uPlace <= sInfo.size() ? sInfo[uPlace - 1] : ' ';
  return cLetter != 'A' && cLetter != 'S';
}

bool FluidPropertyTransfer::IsInInstrumentConversion(std::int32_t lFormulaType) {
  return (lFormulaType & 0x8000) != 0;
}

std::string FluidPropertyTransfer::ReadFluidProperty(KVNBusComTalnetDLL::IConversation* oCommunication,
                                                     const std::string& sName, double& dValue,
                                                     std::string& sInfo, std::int32_t lInstrProp,
                                                     std::string_view sTypeName) const {
  KVNBusComTalnetDLL::TraceFrame frame(oDebug_, kFluidPropertyTransferModule, "ReadFluidProperty");
  BusSteps steps(oCommunication, frame);
  SafeState safeState(steps);
  std::string sError;
  safeState.Enter(kSafeState, sError);
  const Property* property = nullptr;
  steps.Run(sError, [&] { property = &PropertyOf(sName); });

  char cLetter = 'S';
  if (sError.empty() && HasPropertyCalcIndex(lInstrProp)) {
    std::string sIndexError;
    SelectProperty(steps, *property, sIndexError);
    if (sIndexError.empty()) {
      const Variant word = steps.Read(kCalcWordParameter, sError);
      steps.Run(sError, [&] {
        std::int32_t lWord = automation::CLng(word);
        if (lWord < 0) lWord += 65536;  // the word is unsigned
        cLetter = lWord == kCalculated ? 'I' : 'S';
      });
    }
    if (sError.empty()) sError = sIndexError;
  }
  const Variant value = steps.Read(sName, sError);
  steps.Run(sError, [&] {
    dValue = automation::CDbl(value);
    if (sInfo.size() < kInfoLength) sInfo.resize(kInfoLength, kNotAvailable);
    sInfo[InfoLetterPosition(sName, sTypeName) - 1] = cLetter;
  });
  safeState.RestoreFound(sError);
  return sError;
}

std::string FluidPropertyTransfer::WriteFluidProperty(KVNBusComTalnetDLL::IConversation* oCommunication,
                                                      const std::string& sName, double dValue,
                                                      std::string_view sInfo, std::int32_t lInstrProp,
                                                      bool bInInstrumentConversion,
                                                      std::string_view sTypeName,
                                                      std::vector<std::string>* pasNotTaken) const {
  KVNBusComTalnetDLL::TraceFrame frame(oDebug_, kFluidPropertyTransferModule, "WriteFluidProperty");
  BusSteps steps(oCommunication, frame);
  std::string sError;
  // A failure of the write of sWhat; given back as read, while the instrument answers, a line
  // naming it, and the value goes in all the same.
  const auto notTaken = [&](const std::string& sWhat, std::string& sFailure) {
    if (sFailure.empty() || pasNotTaken == nullptr) return;
    std::string sRunError;
    steps.Run(sRunError,
              [&] { sFailure = ValueNotTaken(Bound(oCommunication), sWhat, sFailure, *pasNotTaken); });
    if (!sRunError.empty()) sFailure = sRunError;
  };
  const Property* property = nullptr;
  steps.Run(sError, [&] { property = &PropertyOf(sName); });
  bool bWriteValue = true;
  if (sError.empty() && HasPropertyCalcIndex(lInstrProp)) {
    const bool bCalculated = IsPropertyCalculated(sName, sInfo, sTypeName);
    const std::string sRow = " (row " + std::to_string(property->lCalcIndex) + ")";
    std::string sIndexError;
    SelectProperty(steps, *property, sIndexError);
    if (sIndexError.empty()) {
      steps.Write(kCalcWordParameter, Variant(bCalculated ? kCalculated : std::int32_t{0}), sError);
      notTaken(std::to_string(kCalcWordParameter) + sRow, sError);
      bWriteValue = !(bCalculated && bInInstrumentConversion);
    } else {
      bWriteValue = pasNotTaken != nullptr;
      notTaken(std::to_string(kCalcIndexParameter) + sRow, sIndexError);
    }
    if (sError.empty()) sError = sIndexError;
  }
  std::string sValueError;
  if (bWriteValue && sError.empty()) {
    steps.Write(sName, Variant(dValue), sValueError);
    notTaken(sTypeName.empty() ? sName : sName + " (" + std::string(sTypeName) + ")", sValueError);
  }
  return sError.empty() ? sValueError : sError;
}

}  // namespace KVNMultiFluidWriteFB
