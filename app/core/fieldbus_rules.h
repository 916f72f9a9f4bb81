#pragma once
// The rules of changing an instrument's fieldbus settings: which fieldbus kinds the program knows
// (address label and range, baud-rate entries, which boxes the dialog enables, disables or hides),
// why the menu command refuses an instrument, how an address box is read, when the dialog has a
// change to make and what it sends, and the address a production test button writes.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "app/core/main_window_rules.h"

namespace Mervane {

enum class BoxState { kEnabled, kDisabled, kHidden };

struct FieldbusKind {
  const char* sName;  // in lower case; "" for a fieldbus the program does not know
  const char* sAddressLabel;
  // The address label as the window's sentences name the address: "MAC-ID", "station alias".
  const char* sAddressWord;
  std::int32_t lMinAddress;
  std::int32_t lMaxAddress;
  std::span<const char* const> asBaudrates;
  BoxState baudrateBox;
  BoxState parityBox;
};

// The kind by the instrument's fieldbus name, trailing blanks removed and letter case ignored; a
// name the program does not know gives the kind with the empty name, range 0 to 0.
const FieldbusKind& FieldbusKindOf(const std::string& sFieldbus);
bool IsKnownFieldbus(const FieldbusKind& kind);

// Why the menu command does not open the dialog for this instrument; "" when it does.
std::string FieldbusRefusal(const std::string& sSerialNr, const std::string& sDeviceType,
                            const std::string& sFieldbus, const std::string& sProductName);

// Why the instrument has no fieldbus address to change: none could be determined, or it reports
// "nobus"; "" when it has a fieldbus.
std::string NoFieldbusRefusal(const std::string& sFieldbus);

// The addresses an address box takes, named by the box's label.
struct AddressRange {
  const char* sLabel;
  std::int32_t lMin;
  std::int32_t lMax;
};
AddressRange AddressRangeOf(const FieldbusKind& kind);
// The number a whole-number box's text gives: digits only, blanks around them allowed. Nothing for
// an empty box, a sign, a fraction (2.5 is not rounded to a number the user never typed), an
// exponent ("1e1" is not 10, "1d1" neither) or more than a Long holds.
std::optional<std::int32_t> TypedWholeNumber(const std::string& sText);
// The address an address box's text gives: its whole number when that lies within the range.
std::optional<std::int32_t> TypedAddress(const std::string& sText, const AddressRange& range);
// "<label> must be a whole number from <min> to <max>."
std::string AddressRefusal(const AddressRange& range);

// What the instrument holds now and what the dialog's boxes say.
struct FieldbusSettings {
  std::int32_t lAddress = 0;
  std::int32_t lBaudrate = 0;
  std::int32_t lParity = -1;  // 0 none, 1 odd, 2 even, -1 not read
};
struct FieldbusBoxes {
  std::string sAddress;
  bool bBaudrateEnabled = false;
  std::string sBaudrate;
  bool bParityEnabled = false;
  std::int32_t lParityIndex = -1;  // -1 when nothing is selected
};

// What the dialog sends, or the message that refuses what its boxes hold; -1 for a baud rate or a
// parity whose box is disabled. The boxes are checked before the user is asked anything.
struct FieldbusRequest {
  std::string sMessage;  // "" when the request may go
  std::int32_t lAddress = 0;
  std::int32_t lBaudrate = -1;
  std::int32_t lParity = -1;
};
FieldbusRequest FieldbusRequestOf(const FieldbusKind& kind, const FieldbusBoxes& boxes);

// The settings the boxes can change, as the question before a change and its status line name
// them: the kind's word for the address, then "baudrate" and "parity" where their boxes are enabled
// ("address, baudrate and/or parity" for Modbus, "MAC-ID and/or baudrate" for DeviceNet, which has
// no parity).
std::string FieldbusChangeWords(const FieldbusKind& kind, const FieldbusBoxes& boxes);

// True when the request differs from what the instrument holds.
bool FieldbusChangeAsked(const FieldbusSettings& present, const FieldbusRequest& request);
// The note after the user declined a change: it names what the question asked to change, every
// setting the boxes can change ("The fieldbus MAC-ID and/or baudrate is not changed." for DeviceNet,
// "The fieldbus address, baudrate and/or parity is not changed." for Modbus), as No leaves them all.
std::string FieldbusNotChangedNote(const FieldbusKind& kind, const FieldbusBoxes& boxes);

// The parities the parity box offers, by the number the instrument holds.
inline constexpr std::array<const char*, 3> kFieldbusParities{"None", "Odd", "Even"};
// What the status line says while the question before a change waits for the answer: "Asking
// before changing fieldbus MAC-ID and/or baudrate".
std::string FieldbusQuestionStatus(const FieldbusKind& kind, const FieldbusBoxes& boxes);
// The note after a change was written: what the instrument holds now of each setting the request
// wrote, as read back, the address by the kind's word, "The instrument holds fieldbus address 17,
// baudrate 38400 and parity odd (read back).". A setting that does not hold what was asked for was refused,
// and is said so with what the instrument holds, "It refused parity odd and holds parity even (read back).",
// or, where that was not read (-1), "It refused parity odd; the parity it holds could not be read.".
std::string FieldbusChangedNote(const FieldbusKind& kind, const FieldbusSettings& held,
                                const FieldbusRequest& request);

// The fieldbus dialog's own report of its message (a refusal or the engine's warning) and error:
// the message, or "An error occured (of course unexpectedly)." when there is only an error, then
// the error under "Technical error message:".
Report FieldbusDialogReport(const std::string& sMessage, const std::string& sError);

// The addresses a production test takes for an instrument whose fieldbus the program does not know
// by name.
inline constexpr AddressRange kTestAddressRange{"Address", 0, 4095};
// The addresses a production test takes for the instrument's fieldbus: that kind's range, or
// kTestAddressRange for a fieldbus the program does not know.
AddressRange ProductionTestRange(const std::string& sFieldbus);
// What a production test that changed the address says the instrument now holds: the address the
// change read back from it.
std::string ProductionTestHeldText(std::int32_t lAddress);

// The refusal of a production test address, once the instrument's data are read: an instrument
// without a fieldbus is refused as the menu command refuses it; a missing address (a text that is
// no whole number) or one outside the instrument's range is refused by that range, so that every
// refusal of the box names the one range it takes for that instrument; "" when it may be written.
std::string ProductionTestRefusal(const std::string& sFieldbus, std::optional<std::int32_t> lAddress);
// Why a fixed address button of the production test is not offered for the instrument read last
// (serial number and fieldbus as read): its fieldbus takes no such address, and the text says so
// before the button is pressed. "" when it is offered: also while no instrument was read, and for
// an instrument without a fieldbus, which every button refuses alike once it has read it.
std::string TestAddressNotOffered(const std::string& sSerialNr, const std::string& sFieldbus,
                                  std::int32_t lAddress);
// The range a production test's warning refused its address by, for the fieldbus of the
// instrument read last: its line stands until the box holds an address in that range. Nothing
// when the warning is not such a refusal.
std::optional<AddressRange> ProductionTestRefusedRange(const std::string& sWarning,
                                                       const std::string& sFieldbus);

}  // namespace Mervane
