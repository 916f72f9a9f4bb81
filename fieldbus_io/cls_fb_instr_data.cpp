#include "fieldbus_io/cls_fb_instr_data.h"

#include <vector>

#include "automation/conversions.h"
#include "automation/text.h"
#include "bus/messaging/parameter_table.h"
#include "datamodel/instrument_kind.h"
#include "fieldbus_io/bus_steps.h"
#include "fieldbus_io/capability_word.h"
#include "fieldbus_io/safe_state.h"
#include "fieldbus_io/safe_state_word.h"
#include "fieldbus_io/ten_digits.h"
#include "fieldbus_io/text_values.h"
#include "framework/mod_main.h"

namespace KVNMultiFluidWriteFB {

namespace {

using automation::Variant;
using KVNDataClassic::InstrData;
using W = CapabilityWord;

constexpr const char* kClsFbInstrDataModule = "clsFBInstrData";
constexpr std::int32_t kParityParameter = 335;
constexpr std::int32_t kProfibusDP = 24;
constexpr std::size_t kShortCustomerModel = 16;

std::string Trimmed(const Variant& value) { return TrimEnd(automation::CStr(value)); }
std::int32_t NumberOr0(const Variant& value) {
  return automation::IsNumeric(value) ? automation::CLng(value) : 0;
}

// Older instruments (a polynomial, no curve unit) hold short model strings.
bool HasShortModels(std::int32_t lInstrProp) {
  return (lInstrProp & W::kPolynomial) != 0 && (lInstrProp & W::kCurveUnitName) == 0;
}

bool HasValve(const InstrData& d) { return KVNDataClassic::HasControlValve(d.lIdentNr, d.lSensorType); }

bool IsInParameterTable(const std::string& sName) {
  return KVNBusComTalnetDLL::ParameterTable::FindNumberByName(sName).has_value();
}

std::string Cut(std::string sText, std::size_t uLength) {
  if (sText.size() > uLength) sText.resize(uLength);
  return sText;
}

void ReadFieldbus(BusSteps& steps, InstrData& d) {
  const bool bProfibus = d.lIdentNr == kProfibusDP;
  std::vector<std::string> asNames{"FieldbusAddress"};
  if (!bProfibus) asNames.insert(asNames.end(), {"FieldbusBaudrate", "Fieldbus"});
  std::string sError;
  const auto values = steps.ReadMultiple(asNames, sError);
  auto& interface0 = *d.aoInterface(0);
  if (!sError.empty()) {
    d.lFieldbusAddress = 0;
    d.lFieldbusBaudrate = 0;
    interface0.lFieldbusParity = -1;
    d.sFieldbus.clear();
    return;
  }
  d.lFieldbusAddress = NumberOr0(values[0]);
  if (bProfibus) {
    d.lFieldbusBaudrate = 0;
    interface0.lFieldbusParity = -1;
    d.sFieldbus = "Profibus-DP";
    return;
  }
  d.lFieldbusBaudrate = NumberOr0(values[1]);
  d.sFieldbus = automation::CStr(values[2]);
  std::string sParityError;
  const std::string sParity = automation::CStr(steps.Read(kParityParameter, sParityError));
  if (!sParityError.empty()) {
    interface0.lFieldbusParity = -1;
  } else if (automation::IsNumeric(Variant(sParity))) {
    interface0.lFieldbusParity = automation::CLng(Variant(sParity));
  }
}

}  // namespace

std::string clsFBInstrData::ReadAll(KVNBusComTalnetDLL::IConversation* oCommunication,
                                    std::int32_t lInstrProp, InstrData* oInstrData,
                                    std::string& sWarning) const {
  KVNBusComTalnetDLL::TraceFrame frame(oDebug(), kClsFbInstrDataModule, "ReadAll");
  BusSteps steps(oCommunication, frame);
  std::string sError;
  sWarning.clear();
  steps.Run(sError, [&] {
    if (!oInstrData) throw automation::RuntimeError(automation::error::kObjectNotSet, kClsFbInstrDataModule);
  });
  if (!sError.empty()) return sError;
  InstrData& d = *oInstrData;

  const auto identity = steps.ReadMultiple(
      {"IdentNr", "DeviceType", "SerialNr", "ServiceNr", "KVNModel", "CustomerModel", "UserTag"}, sError);
  steps.Run(sError, [&] {
    d.lIdentNr = automation::CLng(identity[0]);
    d.sDeviceType = Trimmed(identity[1]);
    d.sSerialNr = Trimmed(identity[2]);
    d.sServiceNr = Trimmed(identity[3]);
    d.sKVNModel = Trimmed(identity[4]);
    d.sCustomerModel = Trimmed(identity[5]);
    if (HasShortModels(lInstrProp)) {
      d.sKVNModel = Cut(d.sKVNModel, clsFBInstrData::kShortModel);
      d.sCustomerModel = Cut(d.sCustomerModel, kShortCustomerModel);
    }
    d.sUsertag = automation::CStr(identity[6]);
  });
  if (!sError.empty()) return sError;

  // The optional groups fall back to their defaults.
  std::string sOptional;
  const Variant ioStatus = steps.Read("IOStatus", sOptional);
  steps.Run(sError, [&] { d.lIOStatus = sOptional.empty() ? automation::CLng(ioStatus) : 0; });
  sOptional.clear();
  const auto controller = steps.ReadMultiple(
      {"ControlMode", "SensorType", "FluidNr", "PIDTi", "ValveDefault", "ADC_Control"}, sOptional);
  steps.Run(sError, [&] {
    const bool bRead = sOptional.empty();
    d.lControlMode = bRead ? automation::CLng(controller[0]) : 0;
    d.lSensorType = bRead ? automation::CLng(controller[1]) : 0;
    d.lActiveFluidNr = bRead ? automation::CLng(controller[2]) : 0;
    d.dPIDTi = bRead ? TenDigits(controller[3]) : 0.0;
    d.lValveDefault = bRead ? automation::CLng(controller[4]) : 0;
    d.lADCControlReg = bRead ? automation::CLng(controller[5]) : 0;
  });
  const bool bValve = HasValve(d);
  steps.Run(sError, [&] { ReadFieldbus(steps, d); });

  if (bValve && sError.empty()) {
    const bool bCodes = (lInstrProp & W::kPropertiesWord) != 0;
    std::vector<std::string> asNames{"Orifice"};
    if (bCodes) asNames.insert(asNames.end(), {"ValveCode", "ValveRevisionCode"});
    const auto valve = steps.ReadMultiple(asNames, sError);
    // A group that was not read whole leaves the record as it was.
    steps.Run(sError, [&] {
      d.dOrifice = TenDigits(valve[0]);
      d.lValveCode = bCodes ? automation::CLng(valve[1]) : 7;
      d.lValveRev = bCodes ? automation::CLng(valve[2]) : 0;
    });
  }

  if (sError.empty() && (lInstrProp & W::kCurveUnitName)) {
    const bool bWord = (lInstrProp & W::kPropertiesWord) != 0;
    std::vector<std::string> asNames{"SensorCode",      "SensorRevisionCode",
                                     "RestrictionCode", "RestrictionRevisionCode",
                                     "RestrictionNxP",  "Seals"};
    if (bWord) asNames.emplace_back("InstrumentProperties");
    const auto sensor = steps.ReadMultiple(asNames, sError);
    steps.Run(sError, [&] {
      d.lSensorCode = automation::CLng(sensor[0]);
      d.lSensorRev = automation::CLng(sensor[1]);
      d.lRestrictionCode = automation::CLng(sensor[2]);
      d.lRestrictionRev = automation::CLng(sensor[3]);
      d.lNxP = automation::CLng(sensor[4]);
      d.sSeals = Trimmed(sensor[5]);
      d.lInstrProp = bWord ? automation::CLng(sensor[6]) : 1;
    });

    d.dMeasuredRestriction = 0.0;
    if (sError.empty() && (lInstrProp & W::kMeasuredRestriction)) {
      sOptional.clear();
      const Variant restriction = steps.Read("MeasuredRestriction", sOptional);
      steps.Run(sError, [&] { d.dMeasuredRestriction = sOptional.empty() ? TenDigits(restriction) : 0.0; });
    }

    if (!sError.empty() || (lInstrProp & W::kHardwareId) == 0) {
      d.lHardwareId = 0;
    } else if (!IsInParameterTable("HardwId")) {
      oDebug()->LogMsg("Info", "clsFBInstrData.ReadAll: HardwId is not in the parameter table; not read.");
    } else {
      const Variant hardware = steps.Read("HardwId", sError);
      steps.Run(sError, [&] { d.lHardwareId = automation::CLng(hardware); });
    }
  }
  return sError;
}

std::string clsFBInstrData::WriteAll(KVNBusComTalnetDLL::IConversation* oCommunication,
                                     std::int32_t lInstrProp, const InstrData* oInstrData,
                                     std::string& sWarning) const {
  KVNBusComTalnetDLL::TraceFrame frame(oDebug(), kClsFbInstrDataModule, "WriteAll");
  BusSteps steps(oCommunication, frame);
  SafeState safeState(steps);
  std::string sError;       // the safe-state word and failures raised
  std::string sWriteError;  // the first parameter write that failed
  sWarning.clear();
  steps.Run(sError, [&] {
    if (!oInstrData) throw automation::RuntimeError(automation::error::kObjectNotSet, kClsFbInstrDataModule);
  });
  safeState.Enter(kProtectedGroupOpen, sError);
  if (sError.empty()) {
    const InstrData& d = *oInstrData;
    // Each write while no write failed; a name the table lacks is skipped and logged.
    const auto write = [&](const char* sName, const Variant& value, bool bWhen = true) {
      if (!bWhen || !sWriteError.empty()) return;
      if (!IsInParameterTable(sName)) {
        oDebug()->LogMsg("Info", std::string("clsFBInstrData.WriteAll: ") + sName +
                                     " is not in the parameter table; not written.");
        return;
      }
      steps.Write(sName, value, sWriteError);
    };

    std::string sModel = d.sKVNModel;
    std::string sCustomerModel = d.sCustomerModel;
    if (HasShortModels(lInstrProp)) {
      if (sCustomerModel == "STANDARD") sCustomerModel = d.sKVNModel;
      if (const auto first = sModel.find('-'); first != std::string::npos) {
        if (const auto second = sModel.find('-', first + 1); second != std::string::npos) {
          sModel = sModel.substr(0, sModel.find('-', second + 1));
        }
      }
      sModel = Cut(sModel, clsFBInstrData::kShortModel);
      sCustomerModel = Cut(sCustomerModel, kShortCustomerModel);
    }
    double dOrifice = d.dOrifice;
    // The instrument takes 1.7 only as 1.6999999.
    if (framework::IsDoubleEqualTenDigits(dOrifice, 1.7)) dOrifice = 1.6999999;
    if (dOrifice < 0.0) dOrifice = 0.0;

    write("IdentNr", Variant(d.lIdentNr));
    write("SerialNr", Variant(d.sSerialNr));
    write("ServiceNr", Variant(d.sServiceNr));
    write("ServiceDate", Variant(d.sServiceDate));
    write("KVNModel", Variant(sModel));
    write("CustomerModel", Variant(sCustomerModel));
    write("IOStatus", Variant(d.lIOStatus));
    write("AnalogMode", Variant(d.lAnalogMode));
    write("SensorType", Variant(d.lSensorType));
    write("ADC_Control", Variant(d.lADCControlReg));
    write("UserTag", Variant(d.sUsertag));
    write("DynamicDisplayFactor", Variant(d.dDynamicDisplayFactor), d.dDynamicDisplayFactor >= 0);
    write("StaticDisplayFactor", Variant(d.dStaticDisplayFactor), d.dStaticDisplayFactor >= 0);
    write("ErrInFilCo", Variant(d.dSetpointExponentialSmoothing), d.dSetpointExponentialSmoothing >= 0);
    write("SensExpSmoothing", Variant(d.dExponentialSmoothing), d.dExponentialSmoothing >= 0);
    write("ValveDefault", Variant(d.lValveDefault), d.lValveDefault >= 0);
    write("Orifice", Variant(dOrifice));
    write("ValveCurveSteps", Variant(d.sCurveCorrection), !d.sCurveCorrection.empty());
    write("RespNormal", Variant(d.lContrResp), d.lContrResp >= 0);
    write("RespStable", Variant(d.lRespStable), d.lRespStable >= 0);
    write("RespOpen0", Variant(d.bytOpenFromZero), d.bytOpenFromZero > 0);
    write("ContrType", Variant(d.lControllerType), d.lControllerType >= 0);
    write("PIDTi", Variant(d.dPIDTi), d.dPIDTi >= 0);
    write("PIDTd", Variant(d.dPIDTd), d.dPIDTd >= 0);
    write("SetpointSlope", Variant(d.lSetpointSlope), d.lSetpointSlope >= 0);
    if (sWriteError.empty() && automation::Trim(d.sValveMode) == "1" && d.dValveMaximumCurrent > 0) {
      // The valve settings are taken where the instrument has them; their failures are no error.
      std::string sIgnored;
      steps.Write("ValveMode", Variant(d.sValveMode), sIgnored);
      sIgnored.clear();
      steps.Write("ValveMax", Variant(d.dValveMaximumCurrent), sIgnored);
      sIgnored.clear();
      if (d.dValveOpen >= 0) steps.Write("ValveOpen", Variant(d.dValveOpen), sIgnored);
      sIgnored.clear();
      if (d.dValveOpenCorrection >= 0)
        steps.Write("ValveOpenCorrection", Variant(d.dValveOpenCorrection), sIgnored);
    }
    if (lInstrProp & W::kCurveUnitName) {
      write("SensorCode", Variant(d.lSensorCode));
      write("SensorRevisionCode", Variant(d.lSensorRev));
      write("RestrictionCode", Variant(d.lRestrictionCode));
      write("RestrictionRevisionCode", Variant(d.lRestrictionRev));
      write("RestrictionNxP", Variant(d.lNxP));
      write("Seals", Variant(d.sSeals));
    }
    if ((lInstrProp & W::kPropertiesWord) && !W::IsLutOnly(lInstrProp)) {
      write("ValveCode", Variant(d.lValveCode));
      write("ValveRevisionCode", Variant(d.lValveRev));
    }
    write("InstrumentProperties", Variant(d.lInstrProp), (lInstrProp & W::kPropertiesWord) != 0);
    write("MeasuredRestriction", Variant(d.dMeasuredRestriction),
          (lInstrProp & W::kMeasuredRestriction) != 0);
    if (d.lSensorCode != 2) {
      const struct {
        std::int32_t lProbe;
        std::vector<std::pair<std::int32_t, double>> writes;
      } kConstants[] = {{50, {{50, d.dTdSensorDn}, {51, d.dTdSensorUp}}},
                        {277, {{277, d.dSensorTemperatureCompFactor}}},
                        {331, {{331, d.dSensorNominalVoltage}, {332, d.dSensorVoltageCompFactor}}}};
      for (const auto& constant : kConstants) {
        if (!sWriteError.empty() || !steps.IsAvailable(constant.lProbe)) continue;
        for (const auto& [lNumber, dValue] : constant.writes)
          steps.Write(lNumber, Variant(dValue), sWriteError);
      }
    }
  }
  safeState.Restore({kProtectedGroupClosed, safeState.lFound().value_or(0)}, sError);
  return FirstOf({sError, sWriteError});
}

}  // namespace KVNMultiFluidWriteFB
