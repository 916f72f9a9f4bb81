#include "bus/messaging/failure_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "bus/driver/codes.h"
#include "bus/messaging/message_codes.h"

namespace KVNBusComTalnetDLL {

namespace {

using enum FailureCode;

std::string DecimalText(std::int32_t value) { return std::to_string(value); }

constexpr std::string_view kErrHead = "Err: ";
constexpr std::string_view kStatusHead = "  MsgStatus: ";
constexpr std::string_view kWrongParameterTail = " (incorrect parameter returned)";
constexpr std::string_view kDriverResultHead = "TALNET ";
constexpr std::string_view kDriverResultCode = " error: code ";

constexpr std::string_view kNoAnswer = "The instrument did not answer.";
constexpr std::string_view kBadAnswer = "The instrument's answer was incomplete or did not fit the request.";
constexpr std::string_view kNobodyThere =
    "No instrument answered at this address, or the interface stayed busy.";
constexpr std::string_view kBusy = "The instrument was busy and did not take the request.";
constexpr std::string_view kRefused = "The instrument did not take the request.";

// What the user can check or do, one sentence for each kind of failure.
constexpr std::string_view kCheckInstrument =
    "Check that the instrument is switched on, that its cable is plugged in at both ends and that the "
    "interface chosen is the one it is connected to.";
constexpr std::string_view kCheckLine =
    "Check the cable and its plugs, and that no other program or device uses the same line.";
constexpr std::string_view kCheckDevice =
    "Check that the interface chosen is there (a USB adapter still plugged in) and that no other program "
    "uses it; then connect again.";
constexpr std::string_view kTryAgainLater = "Wait a moment and try again.";
constexpr std::string_view kCheckKind =
    "Check that the instrument is of a kind this program supports and is not set up to refuse changes; "
    "if it goes on refusing, give the technical message below to service.";
constexpr std::string_view kCheckSpeed =
    "Check that the interface chosen is a serial port that can run at 38400 baud.";
constexpr std::string_view kCheckValue = "Check the value against the instrument's limits and try again.";
constexpr std::string_view kReport =
    "Try again; if it happens again, close and start the program again and give the technical message "
    "below to service.";

// The statuses a message can finish with are the driver's (7, 12, 25, 28, 34) or the status byte
// the instrument answered with; the error values are the driver's export results and the queue's
// own codes, which reuse 5, 6 and 12 with meanings of their own.
constexpr std::array kMeanings{
    FailureMeaning{kStatus, status::kInvalidValue, "The instrument refused the value as invalid.",
                   kCheckValue},
    FailureMeaning{kStatus, status::kReadOnly,
                   "The instrument does not let this value be written (read only).", kCheckKind},
    FailureMeaning{kStatus, talnet32::kNodeBusy, kBusy, kTryAgainLater},
    FailureMeaning{kStatus, talnet32::kNoAnswer, kNoAnswer, kCheckInstrument},
    FailureMeaning{kStatus, talnet32::kNodeRefused, kRefused, kCheckKind},
    FailureMeaning{kStatus, talnet32::kNodeOccupied, kNobodyThere, kCheckInstrument},
    FailureMeaning{kStatus, talnet32::kProtocolError, kBadAnswer, kCheckLine},
    FailureMeaning{kErrorValue, code::kUnknownAnswerKind, "The answer was of an unknown kind.", kReport},
    FailureMeaning{kErrorValue, code::kNotNumeric, "The value to be written is not a number.", kCheckValue},
    FailureMeaning{kErrorValue, code::kOutOfRange, "The value to be written does not fit the parameter.",
                   kCheckValue},
    FailureMeaning{kErrorValue, talnet32::kNodeBusy, kBusy, kTryAgainLater},
    FailureMeaning{kErrorValue, code::kUnknownAnswerType, "The answer carried a value of an unknown type.",
                   kReport},
    FailureMeaning{kErrorValue, talnet32::kCardNotOpened,
                   "The interface card did not open, or the instrument behind it did not answer while the "
                   "line was set up.",
                   "Check that the card is installed and its device present, and that the instrument is "
                   "switched on and connected to it."},
    FailureMeaning{kErrorValue, talnet32::kSerialNotOpened,
                   "The serial interface did not open, or the instrument on it did not answer while the line "
                   "was set up.",
                   kCheckInstrument},
    FailureMeaning{kErrorValue, talnet32::kNoMemory,
                   "The bus driver had no memory left, or a text was too long to be sent.", kReport},
    FailureMeaning{kErrorValue, talnet32::kLineStateUnreadable,
                   "The state of the serial line could not be read.", kCheckDevice},
    FailureMeaning{kErrorValue, talnet32::kNotOpen, "The communication with the instrument is not open.",
                   "Connect to the instrument again (turn the connect switch off and on)."},
    FailureMeaning{kErrorValue, talnet32::kSettingRefused, "The serial line refused a setting.", kCheckSpeed},
    FailureMeaning{kErrorValue, talnet32::kNodeRefused, kRefused, kCheckKind},
    FailureMeaning{kErrorValue, talnet32::kNodeOccupied, kNobodyThere, kCheckInstrument},
    FailureMeaning{kErrorValue, talnet32::kStoreFull, "Too many messages were waiting to be sent.",
                   kTryAgainLater},
    FailureMeaning{kErrorValue, talnet32::kNoSuchMessage, "The answer to the request was lost.", kCheckLine},
    FailureMeaning{kErrorValue, talnet32::kCloseFailed, "The interface could not be closed.", kCheckDevice},
    FailureMeaning{kErrorValue, talnet32::kHostOperationRunning,
                   "The interface was busy being opened, closed or configured.", kTryAgainLater},
    FailureMeaning{kErrorValue, talnet32::kWriteFailed, "The request could not be sent on the line.",
                   kCheckDevice},
    FailureMeaning{kErrorValue, talnet32::kProtocolError, kBadAnswer, kCheckLine},
    FailureMeaning{kErrorValue, talnet32::kRealTimeUnavailable, "The value is not available.",
                   kTryAgainLater},
    FailureMeaning{kErrorValue, code::kUnknownMessageType, "The parameter has a type the bus cannot carry.",
                   kReport},
    FailureMeaning{kErrorValue, code::kRuntimeFailure, "The bus component failed while handling the request.",
                   kReport},
};

// A warning comes without a technical message: its check does not point to one.
constexpr std::array kWarningMeanings{
    WarningMeaning{kNotReadyWarning,
                   "The bus did not start on the interface chosen: the line did not open, or no instrument "
                   "answered while it was set up.",
                   kCheckInstrument},
    WarningMeaning{
        kNoComPortWarning, "The program found no serial port on this computer.",
        "Check that the serial port or USB adapter is plugged in and that this user may use it; then "
        "start the program again."},
    WarningMeaning{kComPortInfoWarning, "A serial port of this computer could not be read out.",
                   kCheckDevice},
    WarningMeaning{kNotConfiguredWarningHead, "The bus could not be set up on the interface chosen.",
                   kCheckDevice},
    WarningMeaning{kBaudrateNotSupportedWarning, "The line's speed is not one the bus can run at.",
                   "Close and start the program again; if it happens again, tell service which interface was "
                   "chosen."},
    WarningMeaning{kBaudrateNotSetWarningHead, "The line's speed could not be set on the interface chosen.",
                   kCheckSpeed},
    WarningMeaning{kNoInterfacesWarning, "No kind of bus interface is switched on in the program's settings.",
                   "Check the program's interface settings, or reinstall the program."},
    WarningMeaning{
        kUnknownInterfaceWarningHead, "The interface chosen is not one the program knows.",
        "Choose an interface from the list; if the one you need is missing, check that it is plugged "
        "in and start the program again."},
    WarningMeaning{kNoInstrumentsWarning, "No instrument answered on the interface chosen.",
                   kCheckInstrument},
    WarningMeaning{kInstrumentTypeWarningHead,
                   "The instrument answered, but not with an identity the program knows.",
                   "Check that the instrument at this address is a flow meter or controller of a kind this "
                   "program supports."},
};

std::string_view StatusName(std::uint8_t bytMsgStatus) {
  switch (bytMsgStatus) {
    case status::kInvalidValue:
      return "invalid value";
    case status::kReadOnly:
      return "read only";
    default:
      return {};
  }
}

// The whole number at the front of `sText`, which then starts behind it.
std::optional<std::int32_t> TakeNumber(std::string_view& sText) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(sText.data(), sText.data() + sText.size(), value);
  if (error != std::errc()) return std::nullopt;
  sText.remove_prefix(static_cast<std::size_t>(end - sText.data()));
  return value;
}

// The meaning of the technical line that starts at `sLine` (just behind "Err: "), if it is one.
std::optional<std::string> MeaningOfLine(std::string_view sLine) {
  const std::optional<std::int32_t> lErrVal = TakeNumber(sLine);
  if (!lErrVal) return std::nullopt;
  if (sLine.starts_with(kWrongParameterTail)) {
    return "The instrument answered for another parameter than the one asked for. " + std::string(kCheckLine);
  }
  if (!sLine.starts_with(kStatusHead)) return std::nullopt;
  sLine.remove_prefix(kStatusHead.size());
  const std::optional<std::int32_t> lStatus = TakeNumber(sLine);
  if (!lStatus) return std::nullopt;
  return *lStatus != status::kAccepted ? MeaningOf(kStatus, *lStatus) : MeaningOf(kErrorValue, *lErrVal);
}

// The meaning of the driver's result that `sLine` (just behind "TALNET ") reports on its line, if it
// reports one.
std::optional<std::string> MeaningOfDriverResult(std::string_view sLine) {
  sLine = sLine.substr(0, sLine.find('\r'));
  const std::size_t at = sLine.find(kDriverResultCode);
  if (at == std::string_view::npos) return std::nullopt;
  sLine.remove_prefix(at + kDriverResultCode.size());
  const std::optional<std::int32_t> lCode = TakeNumber(sLine);
  if (!lCode) return std::nullopt;
  return MeaningOf(kErrorValue, *lCode);
}

}  // namespace

std::string FailureText(const clsMessage& oAnswer) {
  const std::string_view sName = StatusName(oAnswer.bytMsgStatus());
  return std::string(kErrHead) + DecimalText(oAnswer.iErrVal()) + std::string(kStatusHead) +
         DecimalText(oAnswer.bytMsgStatus()) + (sName.empty() ? "" : " (" + std::string(sName) + ")") +
         "\r\n(Node: " + DecimalText(oAnswer.bytNode()) + " Proc: " + DecimalText(oAnswer.bytProc()) +
         " Parm: " + DecimalText(oAnswer.bytParm()) + ")";
}

std::string DriverResultText(std::string_view sOperation, std::int16_t iCode) {
  return std::string(kDriverResultHead) + std::string(sOperation) + std::string(kDriverResultCode) +
         DecimalText(iCode) + ".";
}

std::string WrongParameterText(std::int16_t iErrVal) {
  return std::string(kErrHead) + DecimalText(iErrVal) + std::string(kWrongParameterTail);
}

std::span<const FailureMeaning> FailureMeanings() { return kMeanings; }

std::string MeaningOf(FailureCode code, std::int32_t lValue) {
  for (const FailureMeaning& meaning : kMeanings) {
    if (meaning.code == code && meaning.lValue == lValue)
      return std::string(meaning.sText) + " " + std::string(meaning.sCheck);
  }
  if (code == kStatus) {
    return "The instrument refused the request (its status " + DecimalText(lValue) + "). " +
           std::string(kCheckKind);
  }
  return "The bus reported error " + DecimalText(lValue) + ". " + std::string(kReport);
}

std::string FailureMeaningsIn(std::string_view sText) {
  std::vector<std::pair<std::size_t, std::string>> found;
  for (std::size_t at = sText.find(kErrHead); at != std::string_view::npos;
       at = sText.find(kErrHead, at + 1)) {
    if (auto meaning = MeaningOfLine(sText.substr(at + kErrHead.size()))) found.emplace_back(at, *meaning);
  }
  for (std::size_t at = sText.find(kAnswerTimeoutText); at != std::string_view::npos;
       at = sText.find(kAnswerTimeoutText, at + 1)) {
    found.emplace_back(at, MeaningOf(kStatus, talnet32::kNoAnswer));
  }
  for (std::size_t at = sText.find(kDriverResultHead); at != std::string_view::npos;
       at = sText.find(kDriverResultHead, at + 1)) {
    if (auto meaning = MeaningOfDriverResult(sText.substr(at + kDriverResultHead.size())))
      found.emplace_back(at, *meaning);
  }
  std::sort(found.begin(), found.end());
  std::string sMeanings;
  std::vector<std::string> asShown;
  for (auto& [at, sMeaning] : found) {
    if (std::find(asShown.begin(), asShown.end(), sMeaning) != asShown.end()) continue;
    if (!sMeanings.empty()) sMeanings += "\r\n";
    sMeanings += sMeaning;
    asShown.push_back(std::move(sMeaning));
  }
  return sMeanings;
}

std::span<const WarningMeaning> WarningMeanings() { return kWarningMeanings; }

std::string WarningMeaningOf(std::string_view sWarning) {
  for (const WarningMeaning& meaning : kWarningMeanings) {
    if (sWarning.starts_with(meaning.sWarning))
      return std::string(meaning.sText) + " " + std::string(meaning.sCheck);
  }
  return {};
}

}  // namespace KVNBusComTalnetDLL
