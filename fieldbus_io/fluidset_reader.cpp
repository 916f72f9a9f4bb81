#include "fieldbus_io/fluidset_reader.h"

#include <vector>

#include "automation/conversions.h"
#include "automation/text.h"
#include "fieldbus_io/bus_steps.h"
#include "fieldbus_io/cap_unit_type_transfer.h"
#include "fieldbus_io/capability_word.h"
#include "fieldbus_io/curve_transfer.h"
#include "fieldbus_io/fluid_property_transfer.h"
#include "fieldbus_io/fluidset_activation.h"
#include "fieldbus_io/fluidset_messages.h"
#include "fieldbus_io/mix_transfer.h"
#include "fieldbus_io/parameter_rules.h"
#include "fieldbus_io/range_words.h"
#include "fieldbus_io/ten_digits.h"
#include "fieldbus_io/text_values.h"
#include "framework/mod_main.h"

namespace KVNMultiFluidWriteFB {

namespace {

using automation::Variant;
using KVNDataClassic::FluidSet;

constexpr const char* kFluidsetReaderModule = "clsFBFluidSet";
const std::vector<std::string> kPolynomialGroup{"Polycnst A", "Polycnst B", "Polycnst C", "Polycnst D"};
const std::vector<std::string> kRangeGroup{"CapacityMinimum", "CapacityMaximum", "NormalizedMassFlow",
                                           "FormulaType", "Kspeed"};
constexpr std::int32_t kCertificateLength = 15;

std::string Text(const Variant& value) { return TrimEnd(automation::CStr(value)); }
// A two-byte word read as the unsigned number it stands for.
std::int32_t Unsigned16(const Variant& value) {
  const std::int32_t lValue = automation::CLng(value);
  return lValue < 0 ? lValue + 65536 : lValue;
}

std::vector<std::string> MainGroup(std::int32_t lInstrProp) {
  std::vector<std::string> asNames{"Capacity0",   "Capacity", "CapUnitName", "FluidName", "Pupstream",
                                   "Pdownstream", "PIDKp",    "CalCertNr",   "CalDate",   "PIDTi"};
  if (!CapabilityWord::IsLutOnly(lInstrProp)) asNames.emplace_back("FluidTemperature");
  return asNames;
}

// Air or water with the factory's identity polynomial and capacity 1: a slot nobody configured.
bool IsUnconfigured(const FluidSet& oFluidSet) {
  const std::string sFluid = automation::ToUpper(oFluidSet.sFluid);
  if (sFluid != "AIR" && sFluid != "H2O") return false;
  const double adIdentity[] = {0.0, 1.0, 0.0, 0.0};
  for (std::int32_t i = 0; i < 4; ++i) {
    double dValue = 0.0;
    oFluidSet.GetPolUs(i, dValue);
    if (dValue != adIdentity[i]) return false;
  }
  return oFluidSet.dCapacity == 1.0;
}

// What one read needs along the way: its steps, mode, word and fluidset.
struct Read {
  BusSteps& steps;
  std::int32_t lMode;
  std::int32_t lInstrProp;
  FluidSet& oFluidSet;
  std::string& sError;
  bool Included(const std::string& sName) const {
    return ParameterRules::IsParameterIncluded(sName, lMode, lInstrProp, false);
  }
};

void StoreMainGroup(const Read& read, const std::vector<Variant>& values, std::int32_t lFluidSetPropRead,
                    const MixTransfer& mixes, KVNBusComTalnetDLL::IConversation* oCommunication) {
  FluidSet& f = read.oFluidSet;
  const std::vector<std::string> asNames = MainGroup(read.lInstrProp);
  for (std::size_t i = 0; i < asNames.size() && read.sError.empty(); ++i) {
    const std::string& sName = asNames[i];
    if (!read.Included(sName)) continue;
    const Variant& value = values[i];
    read.steps.Run(read.sError, [&] {
      if (sName == "Capacity0") f.dCapacity0 = TenDigits(value);
      if (sName == "Capacity") f.dCapacity = TenDigits(value);
      if (sName == "CapUnitName") f.sCapUnit = Text(value);
      if (sName == "Pupstream") f.dPup = TenDigits(value);
      if (sName == "Pdownstream") f.dPdown = TenDigits(value);
      if (sName == "PIDKp") f.dKp = TenDigits(value);
      if (sName == "PIDTi") f.dTi = TenDigits(value);
      if (sName == "CalDate") f.sCalDate = Text(value);
      if (sName == "FluidTemperature") f.dFluidTemp = TenDigits(value);
      if (sName == "CalCertNr") {
        f.sCalCertNr = Text(value);
        const bool bShort = (read.lInstrProp & CapabilityWord::kPolynomial) != 0 &&
                            (read.lInstrProp & CapabilityWord::kCurveUnitName) == 0;
        if (bShort && f.sCalCertNr.size() > kCertificateLength) f.sCalCertNr.resize(kCertificateLength);
      }
      if (sName == "FluidName") {
        f.sFluid = Text(value);
        if (lFluidSetPropRead == 1 && f.lFluidSetProp == 0 && !IsUnconfigured(f))
          f.lFluidSetProp = lFluidSetPropRead;
      }
    });
    if (sName == "FluidName" && read.sError.empty()) read.sError = mixes.ReadMix(oCommunication, *f.oMix());
  }
}

void StoreRangeGroup(const Read& read, const std::vector<Variant>& values) {
  FluidSet& f = read.oFluidSet;
  read.steps.Run(read.sError, [&] {
    if (read.Included("CapacityMinimum")) f.dCapMin = TenDigits(values[0]);
    if (read.Included("CapacityMaximum")) f.dCapMax = TenDigits(values[1]);
    if (read.Included("NormalizedMassFlow")) f.dNormMassFlow = TenDigits(values[2]);
    if (read.Included("FormulaType")) f.lFormulaType = automation::CLng(values[3]);
    if (read.Included("Kspeed")) f.dKspeed = TenDigits(values[4]);
    if (f.lFormulaType < 0) f.lFormulaType += 65536;
  });
}

void ReadFluidProperties(const Read& read, const FluidPropertyTransfer& properties,
                         KVNBusComTalnetDLL::IConversation* oCommunication) {
  FluidSet& f = read.oFluidSet;
  std::string sInfo = f.sInfo;
  const struct {
    const char* sName;
    double FluidSet::*field;
  } kProperties[] = {{"HeatCap", &FluidSet::dHeatCap},
                     {"ThermCond", &FluidSet::dThermCond},
                     {"Viscosity", &FluidSet::dVisco}};
  for (const auto& property : kProperties) {
    if (!read.sError.empty() || !read.Included(property.sName)) continue;
    double dValue = 0.0;
    read.sError =
        properties.ReadFluidProperty(oCommunication, property.sName, dValue, sInfo, read.lInstrProp, "");
    if (read.sError.empty()) f.*property.field = framework::ToTenSignificantDigits(dValue);
  }
  f.sInfo = sInfo;
}

// The range words of instruments with the fluid-property calculation index, by number; each is
// stored only when it was read, and the first failure is the error.
void ReadRangeWords(const Read& read) {
  FluidSet& f = read.oFluidSet;
  if (!FluidPropertyTransfer::HasPropertyCalcIndex(read.lInstrProp)) {
    f.lRangeMethod = 0;
    return;
  }
  std::string sWordError;
  const Variant primary = read.steps.Read(342, sWordError);
  read.steps.Run(sWordError, [&] { f.lFluidNrPrimary = automation::CLng(primary); });
  for (const RangeWord& range : kRangeWords) {
    std::string sRangeError;
    const Variant value = read.steps.Read(range.lNumber, sRangeError);
    read.steps.Run(sRangeError, [&] { f.*range.field = TenDigits(value); });
    if (sWordError.empty()) sWordError = sRangeError;
  }
  std::string sMethodError;
  const Variant method = read.steps.Read(343, sMethodError);
  read.steps.Run(sMethodError, [&] { f.lRangeMethod = Unsigned16(method) & ~0x8000; });
  read.sError = FirstOf({sWordError, sMethodError});
}

// The temperature potentiometer of an instrument that has one, so that a fluidset written back as
// read keeps it.
void ReadTemperaturePotmeter(const Read& read) {
  const Variant value = read.steps.Read("TemperaturePotmeter", read.sError);
  read.steps.Run(read.sError, [&] { read.oFluidSet.dTempPotM = automation::CDbl(value); });
}

}  // namespace

std::string FluidsetReader::ReadFluidset(KVNBusComTalnetDLL::IConversation* oCommunication,
                                         std::int32_t lMode, std::int32_t lInstrProp, FluidSet& oFluidSet,
                                         std::string& sWarning) const {
  KVNBusComTalnetDLL::TraceFrame frame(oDebug_, kFluidsetReaderModule, "ReadFluidset");
  BusSteps steps(oCommunication, frame);
  std::string sError;
  sWarning.clear();
  const bool bSkipCurve = lMode == kReadWithoutCurve;
  const bool bEvenDisabled = lMode == kReadWhateverState;
  if (bSkipCurve || bEvenDisabled) lMode = kReadAll;
  const Read read{steps, lMode, lInstrProp, oFluidSet, sError};
  if (oFluidSet.sInfo.empty()) oFluidSet.sInfo = "QQQQQQQQ";

  if (ParameterRules::IsParameterIncluded("FluidNr", lMode, lInstrProp, true)) {
    sError = FluidsetActivation(oDebug_).ActivateFluidset(oCommunication, oFluidSet.lFluidNr, sWarning);
  } else {
    sWarning = kFluidNrNotValid;
  }
  if (!sError.empty() || !sWarning.empty()) return sError;

  std::int32_t lFluidSetPropRead = 1;
  if (read.Included("FluidSetProperties")) {
    lFluidSetPropRead = 0;  // a word that cannot be read counts as disabled
    const Variant word = steps.Read("FluidSetProperties", sError);
    steps.Run(sError, [&] {
      oFluidSet.lFluidSetProp = automation::CLng(word);
      lFluidSetPropRead = oFluidSet.lFluidSetProp;
    });
  }
  if (oFluidSet.lFluidNr != 8 && (lFluidSetPropRead & 1) == 0 && !bEvenDisabled) {
    sWarning = "Fluidset " + std::to_string(oFluidSet.lFluidNr + 1) +
               " is disabled and will not be read from instrument.";
    return sError;
  }
  if (oFluidSet.lFluidNr == 8 && oFluidSet.lFluidSetProp == 3 &&
      (lInstrProp & CapabilityWord::kPropertiesWord) == 0)
    oFluidSet.lFluidSetProp |= 4;

  if (!bSkipCurve && sError.empty() && read.Included("groupLUT")) {
    std::string sModelError;  // a model that cannot be read is no reason to skip the curve
    const std::string sModel = automation::CStr(steps.Read("KVNModel", sModelError));
    if (!sModel.starts_with("HVX"))
      sError = CurveTransfer(oDebug_).ReadLUT(oCommunication, lInstrProp, oFluidSet, sWarning);
  }
  if (sError.empty() && sWarning.empty() && read.Included("groupCapUnitTypes"))
    sError = CapUnitTypeTransfer(oDebug_).ReadCapUnitTypes(oCommunication, lInstrProp, oFluidSet, sWarning);

  if (sWarning.empty() && (lInstrProp & CapabilityWord::kPolynomial)) {
    const auto values = steps.ReadMultiple(kPolynomialGroup, sError);
    for (std::int32_t i = 0; i < 4 && sError.empty(); ++i) {
      if (read.Included(kPolynomialGroup[static_cast<std::size_t>(i)]))
        steps.Run(sError, [&] { oFluidSet.SetPolUs(i, TenDigits(values[static_cast<std::size_t>(i)])); });
    }
  }
  if (sWarning.empty()) {
    const auto values = steps.ReadMultiple(MainGroup(lInstrProp), sError);
    StoreMainGroup(read, values, lFluidSetPropRead, MixTransfer(oDebug_), oCommunication);
  }
  if (sWarning.empty() && (lInstrProp & CapabilityWord::kPropertiesWord)) {
    const auto values = steps.ReadMultiple(kRangeGroup, sError);
    StoreRangeGroup(read, values);
    ReadFluidProperties(read, FluidPropertyTransfer(oDebug_), oCommunication);
  }
  if (sError.empty() && sWarning.empty() && read.Included("TemperaturePotmeter"))
    ReadTemperaturePotmeter(read);
  if (sError.empty() && sWarning.empty() && lMode == kReadAll) ReadRangeWords(read);
  // A word that holds no number leaves the record without its value: the fluidset is not read, and
  // the failure says which one and where.
  if (HoldsNoNumber(sError)) {
    sWarning.clear();
    sError =
        "Fluidset " + std::to_string(oFluidSet.lFluidNr + 1) + " of the instrument cannot be read: " + sError;
  }
  return sError;
}

}  // namespace KVNMultiFluidWriteFB
