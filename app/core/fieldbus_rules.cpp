#include "app/core/fieldbus_rules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <vector>

#include "app/core/demo_data.h"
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
    FieldbusKind{"talnet", "Address", "address", 1, 123, kTalnetBaudrates, kDisabled, kDisabled},
    FieldbusKind{"modbus", "Address", "address", 1, 247, kModbusBaudrates, kEnabled, kEnabled},
    // A DeviceNet interface has no parity to show or to set.
    FieldbusKind{"devicenet", "MAC-ID", "MAC-ID", 0, 63, kDeviceNetBaudrates, kEnabled, kHidden},
    FieldbusKind{"ethercat", "Station alias", "station alias", 0, 4095, {}, kHidden, kHidden},
    FieldbusKind{"profibus-dp", "Address", "address", 1, 126, kProfibusBaudrates, kDisabled, kDisabled},
    FieldbusKind{"nobus", "Address", "address", 0, 0, {}, kDisabled, kDisabled},
    FieldbusKind{"", "Address", "address", 0, 0, {}, kDisabled, kDisabled},
};

std::string TrailingBlanksRemoved(const std::string& sText) {
  return sText.substr(0, sText.find_last_not_of(' ') + 1);
}

bool IsNumber(const std::string& sText) { return !sText.empty() && automation::IsNumeric(sText); }

// The value of a setting that the request leaves unchanged, and that the instrument data hold of a
// setting not read.
constexpr std::int32_t kNoValue = -1;

std::string NumberText(std::int32_t lValue) { return std::to_string(lValue); }
std::string ParityText(std::int32_t lParity) {
  const bool bNamed = lParity >= 0 && lParity < static_cast<std::int32_t>(kFieldbusParities.size());
  return bNamed ? automation::ToLower(kFieldbusParities[static_cast<std::size_t>(lParity)])
                : std::to_string(lParity);
}

// Every setting the window writes: its name in the window's texts (the address by the word of the
// fieldbus's kind, as the window labels it), what the instrument holds of it, what the request asks
// for, whether its box is enabled, and how its value is said.
struct FieldbusSetting {
  const char* (*name)(const FieldbusKind&);
  std::int32_t FieldbusSettings::*lHeld;
  std::int32_t FieldbusRequest::*lAsked;
  bool (*boxEnabled)(const FieldbusBoxes&);
  std::string (*text)(std::int32_t);

  bool Written(const FieldbusRequest& request) const { return request.*lAsked != kNoValue; }
  // "parity odd"
  std::string Said(const FieldbusKind& kind, std::int32_t lValue) const {
    return std::string(name(kind)) + " " + text(lValue);
  }
};
const std::array<FieldbusSetting, 3> kFieldbusSettings{
    FieldbusSetting{[](const FieldbusKind& kind) { return kind.sAddressWord; }, &FieldbusSettings::lAddress,
                    &FieldbusRequest::lAddress, [](const FieldbusBoxes&) { return true; }, &NumberText},
    FieldbusSetting{[](const FieldbusKind&) { return "baudrate"; }, &FieldbusSettings::lBaudrate,
                    &FieldbusRequest::lBaudrate,
                    [](const FieldbusBoxes& boxes) { return boxes.bBaudrateEnabled; }, &NumberText},
    FieldbusSetting{[](const FieldbusKind&) { return "parity"; }, &FieldbusSettings::lParity,
                    &FieldbusRequest::lParity,
                    [](const FieldbusBoxes& boxes) { return boxes.bParityEnabled; }, &ParityText},
};

// The settings the request changes.
std::vector<const FieldbusSetting*> ChangedSettings(const FieldbusSettings& present,
                                                    const FieldbusRequest& request) {
  std::vector<const FieldbusSetting*> changed;
  for (const FieldbusSetting& setting : kFieldbusSettings) {
    if (setting.Written(request) && request.*setting.lAsked != present.*setting.lHeld)
      changed.push_back(&setting);
  }
  return changed;
}

// The settings by the names the dialog's texts give them for the kind.
std::vector<std::string> NamesOf(const FieldbusKind& kind,
                                 const std::vector<const FieldbusSetting*>& settings) {
  std::vector<std::string> asNames;
  asNames.reserve(settings.size());
  for (const FieldbusSetting* setting : settings) asNames.emplace_back(setting->name(kind));
  return asNames;
}

// "a", "a <last> b", "a, b <last> c".
std::string Joined(const std::vector<std::string>& asItems, const char* sLast) {
  std::string sJoined;
  for (std::size_t u = 0; u < asItems.size(); ++u) {
    if (u > 0) sJoined += u + 1 == asItems.size() ? sLast : ", ";
    sJoined += asItems[u];
  }
  return sJoined;
}
std::string JoinedWithAnd(const std::vector<std::string>& asItems) { return Joined(asItems, " and "); }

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

std::optional<std::int32_t> TypedWholeNumber(const std::string& sText) {
  const std::size_t uFirst = sText.find_first_not_of(' ');
  if (uFirst == std::string::npos) return std::nullopt;
  const std::string_view sDigits =
      std::string_view(sText).substr(uFirst, sText.find_last_not_of(' ') + 1 - uFirst);
  if (!std::ranges::all_of(sDigits, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  std::int32_t lValue = 0;
  // Too many digits for any address overflows and is refused like any other text.
  const auto [pEnd, error] = std::from_chars(sDigits.data(), sDigits.data() + sDigits.size(), lValue);
  if (error != std::errc{} || pEnd != sDigits.data() + sDigits.size()) return std::nullopt;
  return lValue;
}

std::optional<std::int32_t> TypedAddress(const std::string& sText, const AddressRange& range) {
  const std::optional<std::int32_t> lTyped = TypedWholeNumber(sText);
  if (!lTyped || *lTyped < range.lMin || *lTyped > range.lMax) return std::nullopt;
  return lTyped;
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

std::string FieldbusChangeWords(const FieldbusKind& kind, const FieldbusBoxes& boxes) {
  std::vector<const FieldbusSetting*> changeable;
  for (const FieldbusSetting& setting : kFieldbusSettings)
    if (setting.boxEnabled(boxes)) changeable.push_back(&setting);
  return Joined(NamesOf(kind, changeable), " and/or ");
}

bool FieldbusChangeAsked(const FieldbusSettings& present, const FieldbusRequest& request) {
  return !ChangedSettings(present, request).empty();
}

std::string FieldbusNotChangedNote(const FieldbusKind& kind, const FieldbusBoxes& boxes) {
  return "The fieldbus " + FieldbusChangeWords(kind, boxes) + " is not changed.";
}

std::string FieldbusQuestionStatus(const FieldbusKind& kind, const FieldbusBoxes& boxes) {
  return "Asking before changing fieldbus " + FieldbusChangeWords(kind, boxes);
}

std::string FieldbusChangedNote(const FieldbusKind& kind, const FieldbusSettings& held,
                                const FieldbusRequest& request) {
  std::vector<std::string> asConfirmed;
  std::string sRefused;
  for (const FieldbusSetting& setting : kFieldbusSettings) {
    if (!setting.Written(request)) continue;
    const std::int32_t lHeld = held.*setting.lHeld;
    const std::int32_t lAsked = request.*setting.lAsked;
    if (lHeld == lAsked) {
      asConfirmed.push_back(setting.Said(kind, lHeld));
      continue;
    }
    sRefused +=
        " It refused " + setting.Said(kind, lAsked) +
        (lHeld == kNoValue ? "; the " + std::string(setting.name(kind)) + " it holds could not be read."
                           : " and holds " + setting.Said(kind, lHeld) + " (read back).");
  }
  const std::string sConfirmed =
      asConfirmed.empty() ? ""
                          : "The instrument holds fieldbus " + JoinedWithAnd(asConfirmed) + " (read back).";
  return sConfirmed.empty() ? sRefused.substr(1) : sConfirmed + sRefused;
}

Report FieldbusDialogReport(const std::string& sMessage, const std::string& sError) {
  return ReportOf(sMessage, sError, kUnexpectedErrorText);
}

AddressRange ProductionTestRange(const std::string& sFieldbus) {
  const FieldbusKind& kind = FieldbusKindOf(sFieldbus);
  return IsKnownFieldbus(kind) ? AddressRangeOf(kind) : kTestAddressRange;
}

std::string ProductionTestHeldText(std::int32_t lAddress) {
  return "The instrument holds fieldbus address " + std::to_string(lAddress) + " (read back).";
}

std::string ProductionTestRefusal(const std::string& sFieldbus, std::optional<std::int32_t> lAddress) {
  if (std::string sRefusal = NoFieldbusRefusal(sFieldbus); !sRefusal.empty()) return sRefusal;
  const AddressRange range = ProductionTestRange(sFieldbus);
  if (lAddress && *lAddress >= range.lMin && *lAddress <= range.lMax) return {};
  return AddressRefusal(range);
}

std::string TestAddressNotOffered(const std::string& sSerialNr, const std::string& sFieldbus,
                                  std::int32_t lAddress) {
  if (TrailingBlanksRemoved(sSerialNr).empty() || !NoFieldbusRefusal(sFieldbus).empty()) return {};
  const std::string sRefusal = ProductionTestRefusal(sFieldbus, lAddress);
  if (sRefusal.empty()) return {};
  return "The instrument read last (" + TrailingBlanksRemoved(sFieldbus) + ") takes no address " +
         std::to_string(lAddress) + ": " + sRefusal;
}

std::optional<AddressRange> ProductionTestRefusedRange(const std::string& sWarning,
                                                       const std::string& sFieldbus) {
  const AddressRange range = ProductionTestRange(sFieldbus);
  if (!NoFieldbusRefusal(sFieldbus).empty() || sWarning != AddressRefusal(range)) return std::nullopt;
  return range;
}

}  // namespace Mervane
