#pragma once
// The texts of a transfer that failed: the technical line the conversation returns ("Err: 0
// MsgStatus: 12" and where the message went), the line of a driver call that failed ("TALNET start
// communication error: code 15."), the bus's warnings that come without a code ("Not ready to
// communicate."), and what each means in words for the user, with what to check. All are made here, from one
// table, so the words a window shows always belong to the line it shows beneath them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "bus/messaging/cls_message.h"

namespace KVNBusComTalnetDLL {

// The conversation's own text when its wait for an answer ran out before the queue had one.
inline constexpr std::string_view kAnswerTimeoutText = "Timeout receiving the answer to the message.";

// "Err: 5  MsgStatus: 0" and, on the next line, where the message went; statuses 6 and 13 are
// named in brackets behind their number ("MsgStatus: 6 (invalid value)").
std::string FailureText(const clsMessage& oAnswer);
// "TALNET start communication error: code 15.": the driver's result of a call on the interface.
std::string DriverResultText(std::string_view sOperation, std::int16_t iCode);
// "Err: 0 (incorrect parameter returned)": an answer for another parameter than the one asked for.
std::string WrongParameterText(std::int16_t iErrVal);

// Which number of the technical line a meaning belongs to: the status the message finished with
// (the driver's, or the instrument's own) or the error value the driver or the queue gave.
enum class FailureCode { kStatus, kErrorValue };

struct FailureMeaning {
  FailureCode code;
  std::int32_t lValue;
  std::string_view sText;   // what failed
  std::string_view sCheck;  // what the user can check or do about it
};

// Every status and error value with a meaning of its own.
std::span<const FailureMeaning> FailureMeanings();

// The meaning of one code followed by what to check; a status the table does not hold is the
// instrument's own refusal, an error value it does not hold is named by its number. A driver's
// result has the meaning of the error value of that number.
std::string MeaningOf(FailureCode code, std::int32_t lValue);

// The meanings of every failed transfer and driver call that `sText` reports, each once, in the
// order they first appear, one a line; empty when it reports none.
std::string FailureMeaningsIn(std::string_view sText);

// The bus's warnings that come without a code. Those that name an interface or an address are
// known by their start.
inline constexpr std::string_view kNotReadyWarning = "Not ready to communicate.";
inline constexpr std::string_view kNoComPortWarning = "No COM port available.";
inline constexpr std::string_view kComPortInfoWarning = "Failed to get COM port info.";
inline constexpr std::string_view kNotConfiguredWarningHead = "TALNET cannot be configured for ";
inline constexpr std::string_view kBaudrateNotSupportedWarning = "Baudrate not supported.";
inline constexpr std::string_view kBaudrateNotSetWarningHead = "Baudrate cannot be set for ";
inline constexpr std::string_view kNoInterfacesWarning = "No interfaces to be loaded.";
inline constexpr std::string_view kUnknownInterfaceWarningHead = "Unknown interface: ";
inline constexpr std::string_view kNoInstrumentsWarning = "No instruments available on specified interface.";
inline constexpr std::string_view kInstrumentTypeWarningHead =
    "Instrument type cannot be determined for address ";

struct WarningMeaning {
  std::string_view sWarning;  // the warning, or its start
  std::string_view sText;     // what it means
  std::string_view sCheck;    // what the user can check or do about it
};

// Every warning of the bus without a code, with its meaning.
std::span<const WarningMeaning> WarningMeanings();

// The meaning of the bus warning that `sWarning` is, followed by what to check; empty when it is
// none of them.
std::string WarningMeaningOf(std::string_view sWarning);

}  // namespace KVNBusComTalnetDLL
