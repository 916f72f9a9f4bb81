#include "app/core/fieldbus_rules.h"

#include <array>
#include <cmath>

#include "app/core/demo_data.h"
#include "app/core/number_texts.h"
#include "automation/conversions.h"
#include "automation/text.h"

namespace Mervane {

namespace {

constexpr std::array<const char*, 1> kTalnetBaudrates{"187500 (fixed)"};
constexpr std::array<const char*, 5> kModbusBaudrates{"9600", "19200", "38400", "57600", "115200"};
constexpr std::array<const char*, 3> kDeviceNetBaudrates{"125000", "250000", "500000"};
constexpr std::array<const char*, 1> kProfibusBaudrates{"Automatic"};

using enum BoxState;

const std::array<FieldbusKind, 7> kKinds{
    FieldbusKind{"talnet", "Address", 1, 123, kTalnetBaudrates, kDisabled, kDisabled},
    FieldbusKind{"modbus", "Address", 1, 247, kModbusBaudrates, kEnabled, kEnabled},
    // A DeviceNet interface has no parity to show or to set.
    FieldbusKind{"devicenet", "MAC-ID", 0, 63, kDeviceNetBaudrates, kEnabled, kHidden},
    FieldbusKind{"ethercat", "Station alias", 0, 4095, {}, kHidden, kHidden},
    FieldbusKind{"profibus-dp", "Address", 1, 126, kProfibusBaudrates, kDisabled, kDisabled},
    FieldbusKind{"nobus", "Address", 0, 0, {}, kDisabled, kDisabled},
    FieldbusKind{"", "Address", 0, 0, {}, kDisabled, kDisabled},
};

std::string TrailingBlanksRemoved(const std::string& sText) {
  return sText.substr(0, sText.find_last_not_of(' ') + 1);
}

bool IsNumber(const std::string& sText) { return !sText.empty() && automation::IsNumeric(sText); }

}  // namespace

const FieldbusKind& FieldbusKindOf(const std::string& sFieldbus) {
  const std::string sName = automation::ToLower(TrailingBlanksRemoved(sFieldbus));
  for (const FieldbusKind& kind : kKinds)
    if (sName == kind.sName) return kind;
  return kKinds.back();
}

bool IsKnownFieldbus(const FieldbusKind& kind) { return *kind.sName != '\0'; }

std::string FieldbusRefusal(const std::string& sSerialNr, const std::string& sDeviceType,
                            const std::string& sFieldbus, const std::string& sProductName) {
  // The demonstration data have no device type either, but nothing is left to read for them.
  if (sSerialNr == kDemoSerialNr)
    return "The demonstration instrument has no fieldbus connection: there are no fieldbus settings to "
           "change.";
  if (sSerialNr.empty() || sDeviceType.empty()) return "Please read instrument data first.";
  if (std::string sRefusal = NoFieldbusRefusal(sFieldbus); !sRefusal.empty()) return sRefusal;
  if (automation::ToLower(TrailingBlanksRemoved(sFieldbus)) == "talnet")
    return "The fieldbus address of TALNET devices cannot be changed by " + sProductName +
           ".\r\nPlease use Dexlink to change the TALNET address of this instrument.";
  return {};
}

std::string NoFieldbusRefusal(const std::string& sFieldbus) {
  const std::string sName = automation::ToLower(TrailingBlanksRemoved(sFieldbus));
  if (sName.empty())
    return "Fieldbus could not be determined for the connected instrument. The instrument may not have a "
           "fieldbus connection or it is older TALNET instrument.\r\n"
           "The fieldbus address cannot be changed for the connected instrument.";
  if (sName == "nobus") return "There is no fieldbus present on the connected instrument.";
  return {};
}

AddressRange AddressRangeOf(const FieldbusKind& kind) {
  return {kind.sAddressLabel, kind.lMinAddress, kind.lMaxAddress};
}

std::optional<std::int32_t> TypedAddress(const std::string& sText, const AddressRange& range) {
  const std::optional<double> typed = TypedNumber(sText);
  if (!typed || *typed != std::trunc(*typed) || *typed < range.lMin || *typed > range.lMax)
    return std::nullopt;
  return static_cast<std::int32_t>(*typed);
}

std::string AddressRefusal(const AddressRange& range) {
  return std::string(range.sLabel) + " must be a whole number from " + std::to_string(range.lMin) + " to " +
         std::to_string(range.lMax) + ".";
}

FieldbusRequest FieldbusRequestOf(const FieldbusKind& kind, const FieldbusBoxes& boxes) {
  FieldbusRequest request;
  const std::optional<std::int32_t> lAddress = TypedAddress(boxes.sAddress, AddressRangeOf(kind));
  if (!lAddress) {
    request.sMessage = AddressRefusal(AddressRangeOf(kind));
    return request;
  }
  request.lAddress = *lAddress;
  if (boxes.bBaudrateEnabled) {
    if (!IsNumber(boxes.sBaudrate)) {
      request.sMessage = "Invalid fieldbus baudrate entered. The fieldbus settings will not be changed.";
      return request;
    }
    request.lBaudrate = automation::CLng(boxes.sBaudrate);
  }
  request.lParity = boxes.bParityEnabled ? boxes.lParityIndex : -1;
  return request;
}

bool FieldbusChangeAsked(const FieldbusSettings& present, const FieldbusRequest& request) {
  return request.lAddress != present.lAddress ||
         (request.lBaudrate != -1 && request.lBaudrate != present.lBaudrate) ||
         (request.lParity != -1 && request.lParity != present.lParity);
}

Report FieldbusDialogReport(const std::string& sMessage, const std::string& sError) {
  return ReportOf(sMessage, sError, kUnexpectedErrorText);
}

TestAddress ProductionTestAddress(const std::string& sText) {
  if (const std::optional<std::int32_t> lAddress = TypedAddress(sText, kTestAddressRange))
    return {lAddress, {}};
  return {std::nullopt, AddressRefusal(kTestAddressRange)};
}

std::string ProductionTestHeldText(std::int32_t lAddress) {
  return "The instrument holds fieldbus address " + std::to_string(lAddress) + " (read back).";
}

std::string ProductionTestRefusal(const std::string& sFieldbus, std::int32_t lAddress) {
  if (std::string sRefusal = NoFieldbusRefusal(sFieldbus); !sRefusal.empty()) return sRefusal;
  const FieldbusKind& kind = FieldbusKindOf(sFieldbus);
  if (!IsKnownFieldbus(kind) || (lAddress >= kind.lMinAddress && lAddress <= kind.lMaxAddress)) return {};
  return AddressRefusal(AddressRangeOf(kind));
}

std::optional<AddressRange> ProductionTestRefusedRange(const std::string& sText,
                                                       const std::string& sFieldbus) {
  if (!TypedAddress(sText, kTestAddressRange)) return kTestAddressRange;
  const FieldbusKind& kind = FieldbusKindOf(sFieldbus);
  if (!NoFieldbusRefusal(sFieldbus).empty() || !IsKnownFieldbus(kind) ||
      TypedAddress(sText, AddressRangeOf(kind)))
    return std::nullopt;
  return AddressRangeOf(kind);
}

}  // namespace Mervane
