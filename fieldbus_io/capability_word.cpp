#include "fieldbus_io/capability_word.h"

#include <string>
#include <string_view>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "automation/text.h"

namespace KVNMultiFluidWriteFB {

namespace {

using KVNBusComTalnetDLL::IConversation;

// One probe: a parameter by name, or by number where sName is empty, and the text an instrument
// answers for a parameter it does not have.
struct Probe {
  std::string_view sName;
  std::int32_t lNumber;
  std::string_view sMarker;
  std::int32_t lBit;
};

constexpr std::string_view kPropertiesWordName = "InstrumentProperties";
constexpr std::int32_t kTextParameter = 352;
constexpr std::string_view kTestText = "Ne";

constexpr Probe kProbes[] = {
    {"Polycnst B", 0, "POLYCNST B", CapabilityWord::kPolynomial},
    {"LookI", 0, "LOOKI", CapabilityWord::kCurveTable},
    {"LUTUnitName", 0, "LUNITNAME", CapabilityWord::kCurveUnitName},
    {kPropertiesWordName, 0, "INSTRPROP", 0},  // its bits: PropertiesWordBits
    {"MeasuredRestriction", 0, "RESTRMEAS", CapabilityWord::kMeasuredRestriction},
    {"TemperaturePotmeter", 0, "TEMPPOTM", CapabilityWord::kTemperaturePotmeter},
    {"", 300, "SENSCALTMP", CapabilityWord::kSensorCalibrationTemperature},
    {"", 326, "HARDWID", CapabilityWord::kHardwareId},
    {"", 345, "#N/A", CapabilityWord::kParameter345},
};

// The probe's value as text, without trailing blanks, in capitals; empty when the read failed.
std::string ProbeText(IConversation& conversation, const Probe& probe) {
  std::string sError;  // a failed read only means the parameter is absent
  const automation::Variant value = probe.sName.empty()
                                        ? conversation.ReadParameterDirect(probe.lNumber, sError)
                                        : conversation.ReadDataDirect(std::string(probe.sName), sError);
  return automation::ToUpper(automation::TrimEnd(automation::CStr(value)));
}

// The "InstrumentProperties" value as a whole number: the probe's text when it is one, else a
// second read; 0 when neither gives a number.
std::int32_t PropertiesWordValue(IConversation& conversation, const std::string& sProbeText) {
  std::int32_t lValue = 0;
  automation::Attempt([&] {
    if (automation::IsNumeric(sProbeText)) {
      lValue = automation::CLng(sProbeText);
    } else {
      std::string sError;
      lValue = automation::CLng(conversation.ReadDataDirect(std::string(kPropertiesWordName), sError));
    }
  });
  return lValue;
}

std::int32_t PropertiesWordBits(IConversation& conversation, std::int32_t lInstrProp,
                                const std::string& sProbeText) {
  std::int32_t lBits = CapabilityWord::IsLutOnly(lInstrProp) ? 0 : CapabilityWord::kPropertiesWord;
  if (lInstrProp & CapabilityWord::kCurveUnitName) {
    const std::int32_t lValue = PropertiesWordValue(conversation, sProbeText);
    if ((lValue & 0x8) != 0 && (lValue & 0x1) == 0) lBits |= CapabilityWord::kPropertiesBit3WithoutBit0;
  }
  return lBits;
}

// Writes the test text to parameter 352 and reads it back; the text read first goes back
// unchanged whatever the test gave, or, where that is the test text an earlier probe left, the text
// that one noted.
std::int32_t TextParameterBits(IConversation& conversation, const CapabilityWord::TextProbeNotes& notes) {
  std::string sError;
  std::string sOld = automation::CStr(conversation.ReadParameterDirect(kTextParameter, sError));
  if (!sError.empty()) return 0;
  if (notes.sLeftBefore && automation::EqualsNoCase(automation::TrimEnd(sOld), kTestText))
    sOld = *notes.sLeftBefore;
  if (notes.note) notes.note(sOld);
  bool bTakesText = false;
  automation::Attempt([&] {
    conversation.WriteParameterDirect(kTextParameter, automation::Variant(kTestText));
    std::string sIgnored;
    const automation::Variant readBack = conversation.ReadParameterDirect(kTextParameter, sIgnored);
    bTakesText = automation::EqualsNoCase(automation::TrimEnd(automation::CStr(readBack)), kTestText);
  });
  if (conversation.WriteParameterDirect(kTextParameter, automation::Variant(sOld)).empty() && notes.back)
    notes.back();
  return bTakesText ? CapabilityWord::kParameter352TakesNe : 0;
}

}  // namespace

std::int32_t CapabilityWord::Determine(IConversation* oCommunication, TextProbe textProbe,
                                       const TextProbeNotes& notes) {
  if (!oCommunication) return 0;
  IConversation& conversation = *oCommunication;
  std::int32_t lInstrProp = 0;
  for (const Probe& probe : kProbes) {
    std::string sText;
    automation::Attempt([&] { sText = ProbeText(conversation, probe); });
    if (sText.empty() || sText == probe.sMarker) continue;
    lInstrProp |= probe.lBit;
    if (probe.sName == kPropertiesWordName) lInstrProp |= PropertiesWordBits(conversation, lInstrProp, sText);
  }
  if ((lInstrProp & kParameter345) != 0 && textProbe == TextProbe::kWriteAndPutBack)
    automation::Attempt([&] { lInstrProp |= TextParameterBits(conversation, notes); });
  return lInstrProp;
}

}  // namespace KVNMultiFluidWriteFB
