#include "fieldbus_io/fluidset_writer.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "automation/conversions.h"
#include "fieldbus_io/bound_conversation.h"
#include "fieldbus_io/bus_steps.h"
#include "fieldbus_io/cap_unit_type_transfer.h"
#include "fieldbus_io/capability_word.h"
#include "fieldbus_io/capacity_units.h"
#include "fieldbus_io/curve_transfer.h"
#include "fieldbus_io/fluid_property_transfer.h"
#include "fieldbus_io/fluidset_activation.h"
#include "fieldbus_io/fluidset_messages.h"
#include "fieldbus_io/given_back_value.h"
#include "fieldbus_io/mix_transfer.h"
#include "fieldbus_io/parameter_rules.h"
#include "fieldbus_io/safe_state.h"
#include "fieldbus_io/safe_state_word.h"
#include "fieldbus_io/text_values.h"
#include "framework/mod_main.h"

namespace KVNMultiFluidWriteFB {

namespace {

using automation::Variant;
using KVNBusComTalnetDLL::IConversation;
using KVNDataClassic::FluidSet;

constexpr const char* kFluidsetWriterModule = "clsFBFluidSet";
// The range words of instruments with the calculation index, which the table reaches by number only.
constexpr std::int32_t kPrimaryFluidNr = 342;
constexpr std::int32_t kRangeMethodNr = 343;
// A fluidset whose curve the instrument does not keep as a table.
constexpr std::int32_t kFormulaType19 = 19;
// The range word's flag of a fluidset the instrument converts itself.
constexpr std::int32_t kRangeConvertedFlag = 0x8000;
// The sensor type's bit the instrument keeps for itself.
constexpr std::int32_t kSensorTypeOwnBit = 0x80;
// Heat capacity in the older instruments' unit: cal/(g K) from J/(kg K).
constexpr double kOlderHeatCapFactor = 0.2390067 / 1000;
constexpr std::size_t kShortCertificate = 15;
constexpr const char* kProtectedGroup[] = {"CalCertNr", "CalDate", "FluidSetProperties", "FormulaType"};
constexpr const char* kPolynomialNames[] = {"Polycnst A", "Polycnst B", "Polycnst C", "Polycnst D"};

// What one write needs along the way. Written as read (a borrowed fluidset given back), every value
// goes in whatever another one did: a value the instrument refuses is named in asNotTaken, and only
// an instrument that no longer answers stops the write.
struct Write {
  BusSteps& steps;
  IConversation* oCommunication;
  std::int32_t lMode;
  std::int32_t lInstrProp;
  const FluidSet& oFluidSet;
  std::string& sError;
  bool bAsRead;
  std::vector<std::string>& asNotTaken;
  bool Included(const std::string& sName) const {
    return ParameterRules::IsParameterIncluded(sName, lMode, lInstrProp, true);
  }
  bool Has(std::int32_t lBits) const { return (lInstrProp & lBits) != 0; }
  bool ConvertsItself() const {
    return FluidPropertyTransfer::IsInInstrumentConversion(oFluidSet.lFormulaType);
  }
  // What such a fluidset leaves to the instrument is not written, unless it goes back as read.
  bool InInstrumentConversion() const { return !bAsRead && ConvertsItself(); }
  // Conditions and the certificate group go to instruments with the curve unit, and to
  // fluidset 0 of the others.
  bool TakesConditions() const { return Has(CapabilityWord::kCurveUnitName) || oFluidSet.lFluidNr == 0; }
  // A parameter by name, or by number where the table has no name for it.
  template <typename Key>
  void Value(const Key& key, const Variant& value) const {
    if (!bAsRead) {
      steps.Write(key, value, sError);
      return;
    }
    if (!sError.empty()) return;
    std::string sValueError;
    steps.Write(key, value, sValueError);
    if constexpr (std::is_integral_v<Key>)
      Outcome(std::to_string(key), sValueError);
    else
      Outcome(key, sValueError);
  }
  // What a transfer of the value or group sWhat returned: its failure, or, written as read, a line
  // naming it while the instrument still answers.
  void Outcome(const std::string& sWhat, const std::string& sText) const {
    if (sText.empty() || !sError.empty()) return;
    if (!bAsRead) {
      sError = sText;
      return;
    }
    steps.Run(sError, [&] { sError = ValueNotTaken(Bound(oCommunication), sWhat, sText, asNotTaken); });
  }
  void IfIncluded(const std::string& sName, const Variant& value) const {
    if (Included(sName)) Value(sName, value);
  }
};

std::string Certificate(const Write& write) {
  const std::string& sText = write.oFluidSet.sCalCertNr;
  const bool bShort = write.Has(CapabilityWord::kPolynomial) && !write.Has(CapabilityWord::kCurveUnitName);
  if (!bShort || sText.size() <= kShortCertificate) return sText;
  return sText.substr(0, 4) + ".." + sText.substr(sText.size() - 9);
}

void WriteUnit(const Write& write) {
  const FluidSet& f = write.oFluidSet;
  if (write.Included("CapUnitName")) {
    write.Value("CapUnitName", Variant(f.sCapUnit));
  } else if (write.Included("CapUnit")) {
    const CapacityUnits::Encoding encoding = CapacityUnits::Encode(f.sCapUnit);
    const Variant sensorTypeOld = write.steps.Read("SensorType", write.sError);
    std::int32_t lSensorType = encoding.lSensorType;
    write.steps.Run(write.sError, [&] {
      lSensorType |= automation::CLng(Variant(TrimEnd(automation::CStr(sensorTypeOld)))) & kSensorTypeOwnBit;
    });
    write.Value("SensorType", Variant(lSensorType));
    write.Value("CapUnit", Variant(encoding.lCapUnitIndex));
    if (lSensorType == CapacityUnits::kFreeUnit) write.Value("CapUnitName", Variant(f.sCapUnit));
  }
  if (f.lFullScale > 0) write.Value("AnalogIn1FS", Variant(f.lFullScale));
}

void WritePolynomial(const Write& write) {
  const std::int32_t lCount = write.oFluidSet.lPolUsCount();
  for (std::int32_t i = 0; i < lCount && i < 4; ++i) {
    const char* sName = kPolynomialNames[i];
    if (!write.Included(sName)) continue;
    double dValue = 0.0;
    write.oFluidSet.GetPolUs(i, dValue);
    write.Value(sName, Variant(dValue));
  }
}

void WriteConditionsAndProperties(const Write& write, const FluidPropertyTransfer& properties) {
  const FluidSet& f = write.oFluidSet;
  if (write.TakesConditions()) {
    write.IfIncluded("FluidTemperature", Variant(f.dFluidTemp));
    write.IfIncluded("Pupstream", Variant(f.dPup));
    write.IfIncluded("Pdownstream", Variant(f.dPdown));
  }
  const double dHeatCap =
      write.Has(CapabilityWord::kPropertiesWord) ? f.dHeatCap : f.dHeatCap * kOlderHeatCapFactor;
  const std::pair<const char*, double> kProperties[] = {
      {"HeatCap", dHeatCap}, {"ThermCond", f.dThermCond}, {"Viscosity", f.dVisco}};
  for (const auto& [sName, dValue] : kProperties) {
    if (!write.sError.empty() || !write.Included(sName)) continue;
    write.sError = properties.WriteFluidProperty(write.oCommunication, sName, dValue, f.sInfo,
                                                 write.lInstrProp, write.InInstrumentConversion(), {},
                                                 write.bAsRead ? &write.asNotTaken : nullptr);
  }
  write.IfIncluded("NormalizedMassFlow", Variant(f.dNormMassFlow));
}

// The range words of instruments with the calculation index; gives the range word written.
std::int32_t WriteRangeWords(const Write& write) {
  const FluidSet& f = write.oFluidSet;
  std::int32_t lRangeWord = 0;
  if (!FluidPropertyTransfer::HasPropertyCalcIndex(write.lInstrProp) || write.lMode != kWriteAll)
    return lRangeWord;
  write.Value(kPrimaryFluidNr, Variant(f.lFluidNrPrimary));
  lRangeWord = f.lRangeMethod;
  if (lRangeWord == 0 && (write.ConvertsItself() || f.lFormulaType == kFormulaType19))
    lRangeWord |= kRangeConvertedFlag;
  write.Value(kRangeMethodNr, Variant(lRangeWord));
  return lRangeWord;
}

// The controller; an instrument with the calculation index may refuse the gains, which is
// reported as a warning and does not stop the write.
void WriteController(const Write& write, std::string& sGainWarnings) {
  const FluidSet& f = write.oFluidSet;
  for (const auto& [sName, dValue] : {std::pair{"PIDKp", f.dKp}, std::pair{"PIDTi", f.dTi}}) {
    const bool bUnset = dValue == 0.0 && !write.bAsRead;
    if (write.InInstrumentConversion() || bUnset || !write.Included(sName) || !write.sError.empty()) continue;
    write.Value(sName, Variant(dValue));
    // Given back as read, a refused gain is named as every other value is.
    if (!write.bAsRead && write.Has(CapabilityWord::kParameter345) && !write.sError.empty()) {
      sGainWarnings = framework::JoinWithNewLine(
          sGainWarnings, std::string(sName) + " could not be written: " + write.sError);
      write.sError.clear();
    }
  }
  write.IfIncluded("Kspeed", Variant(f.dKspeed));
  if (f.dTempPotM != -1.0) write.IfIncluded("TemperaturePotmeter", Variant(f.dTempPotM));
}

void WriteProtectedGroup(const Write& write, SafeState& safeState) {
  const bool bAny = std::any_of(std::begin(kProtectedGroup), std::end(kProtectedGroup),
                                [&](const char* sName) { return write.Included(sName); });
  if (!bAny || !write.TakesConditions()) return;
  const FluidSet& f = write.oFluidSet;
  std::string sProtectedError;
  if (write.sError.empty()) safeState.Write(kProtectedGroupOpen, sProtectedError);
  if (sProtectedError.empty()) {
    write.IfIncluded("CalCertNr", Variant(Certificate(write)));
    write.IfIncluded("CalDate", Variant(f.sCalDate));
    write.IfIncluded("FluidSetProperties", Variant(f.lFluidSetProp));
    write.IfIncluded("FormulaType", Variant(f.lFormulaType));
  }
  safeState.Write(kProtectedGroupClosed, sProtectedError);
  if (write.sError.empty()) write.sError = sProtectedError;
}

void WriteCapacities(const Write& write, std::int32_t lRangeWord) {
  const FluidSet& f = write.oFluidSet;
  const bool bRangeFromInstrument = write.InInstrumentConversion() && (lRangeWord & kRangeConvertedFlag);
  if (!bRangeFromInstrument) {
    const bool bLutOnly = CapabilityWord::IsLutOnly(write.lInstrProp);
    if (bLutOnly || write.Included("CapacityMinimum")) write.Value("CapacityMinimum", Variant(f.dCapMin));
    if (bLutOnly || write.Included("CapacityMaximum")) write.Value("CapacityMaximum", Variant(f.dCapMax));
  }
  write.IfIncluded("Capacity0", Variant(f.dCapacity0));
  write.IfIncluded("Capacity", Variant(f.dCapacity));
}

}  // namespace

std::string FluidsetWriter::WriteFluidset(IConversation* oCommunication, std::int32_t lMode,
                                          std::int32_t lInstrProp, const FluidSet& oFluidSet,
                                          std::string& sWarning) const {
  KVNBusComTalnetDLL::TraceFrame frame(oDebug_, kFluidsetWriterModule, "WriteFluidset");
  BusSteps steps(oCommunication, frame);
  std::string sError;
  sWarning.clear();
  const bool bAsRead = lMode == kWriteAsRead;
  if (bAsRead) lMode = kWriteAll;
  std::vector<std::string> asNotTaken;
  const Write write{steps, oCommunication, lMode, lInstrProp, oFluidSet, sError, bAsRead, asNotTaken};

  if (lMode != kWriteClear && !bAsRead && (oFluidSet.lFluidSetProp & 1) == 0) {
    sWarning = "Fluidset " + std::to_string(oFluidSet.lFluidNr + 1) +
               " is disabled and will not be written to instrument.";
    return sError;
  }
  if (write.Included("FluidNr")) {
    sError = FluidsetActivation(oDebug_).ActivateFluidset(oCommunication, oFluidSet.lFluidNr, sWarning);
  } else {
    sWarning = kFluidNrNotValid;
  }
  if (!sError.empty() || !sWarning.empty()) return sError;

  // The curve's warning (a curve cut to the table) stays for the caller.
  std::string sCurveWarning;
  if (write.Included("groupLUT") && !write.InInstrumentConversion() &&
      oFluidSet.lFormulaType != kFormulaType19) {
    std::string sUnitError;
    write.Outcome("LUT", CurveTransfer(oDebug_).WriteLUT(oCommunication, lInstrProp, oFluidSet, sCurveWarning,
                                                         &sUnitError));
    // Given back as read, the unit is a value as every other.
    if (bAsRead) write.Outcome("LUTUnitName", sUnitError);
  }
  std::string sUnitTypeWarning;
  if (sError.empty()) {
    const std::int32_t lIndex = write.Included("groupCapUnitTypes") ? CapUnitTypeTransfer::kEveryEntry : 1;
    sError = CapUnitTypeTransfer(oDebug_).WriteCapUnitTypes(oCommunication, bAsRead ? kWriteAsRead : lMode,
                                                            lInstrProp, oFluidSet, sUnitTypeWarning, lIndex,
                                                            &asNotTaken);
  }
  sWarning = framework::JoinWithNewLine(sCurveWarning, sUnitTypeWarning);
  if (!sError.empty() || (!bAsRead && !sUnitTypeWarning.empty())) return sError;

  SafeState safeState(steps);
  std::string sInitResetError;
  safeState.Enter(kSafeState, sInitResetError);
  std::string sGainWarnings;
  std::int32_t lRangeWord = 0;
  if (sInitResetError.empty()) {
    WriteUnit(write);
    WritePolynomial(write);
    if (write.Included("FluidName")) {
      write.Value("FluidName", Variant(oFluidSet.sFluid));
      if (sError.empty())
        write.Outcome("Mix", MixTransfer(oDebug_).WriteMix(oCommunication, *oFluidSet.oMix()));
    }
    WriteConditionsAndProperties(write, FluidPropertyTransfer(oDebug_));
    lRangeWord = WriteRangeWords(write);
    WriteController(write, sGainWarnings);
    WriteProtectedGroup(write, safeState);
    if (sError.empty()) {
      safeState.Write(kSafeState, sInitResetError);
      if (sInitResetError.empty()) WriteCapacities(write, lRangeWord);
    }
  }
  safeState.RestoreFound(sInitResetError);
  sWarning = framework::JoinWithNewLine(sWarning, sGainWarnings);
  for (const std::string& sLine : asNotTaken) sWarning = framework::JoinWithNewLine(sWarning, sLine);
  return FirstOf({sError, sInitResetError});
}

}  // namespace KVNMultiFluidWriteFB
