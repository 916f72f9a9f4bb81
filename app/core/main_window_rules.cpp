/*
 * Turns names, texts and bus states into what the main window shows, and reads back a stored
 * coordinate. The functions work on their arguments alone and keep no state, so the caller passes
 * in the current panel text or mode and stores the result itself. A report puts its parts in a
 * fixed order: the plain sentence, the meaning of the failure, then the technical message. The
 * wait statuses are produced and recognised through the same function, so the two cannot drift
 * apart.
 */
#include "app/core/main_window_rules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "automation/prompter.h"
#include "automation/text.h"
#include "bus/messaging/failure_text.h"

namespace Mervane {

namespace {

using automation::kCrLf;

struct CalcModeRow {
  const char* sBefore;
  const char* sAfter;
  const char* sStatus;
};

// Each row's sAfter is another row's sBefore, so three clicks lead back to the start. A new mode
// has to be linked in on both sides or the ring breaks.
constexpr std::array kCalcModeCycle{
    CalcModeRow{"DDDDDDDD", "QQQQQQQQ", "Switched to 'best available' calculation."},
    CalcModeRow{"QQQQQQQQ", "FFFFFFFF", "Switched to PELORIX calculation."},
    CalcModeRow{"FFFFFFFF", "DDDDDDDD", "Switched to database calculation."},
};

}  // namespace

std::string SecondInstanceText(const std::string& sProductName) {
  return "There is already an instance of " + sProductName + " running." + kCrLf +
         "Only one instance is allowed. " + sProductName + " will be closed.";
}

std::string SettingsNotSavedText() {
  return std::string(
             "The settings of this session (interface, window place, production test mode) could not "
             "all be saved.") +
         kCrLf + "Please make sure that the settings files named below can be written.";
}

std::string CustomerWord(const std::string& sProductName) {
  // Only the first blank splits: "KVN Foo Bar" gives "Foo Bar".
  const auto blank = sProductName.find(' ');
  return blank == std::string::npos ? std::string("KVN") : sProductName.substr(blank + 1);
}

std::string CalCertString(const std::string& sCustomer, std::int32_t lMajor, std::int32_t lMinor) {
  // The buffer holds any 32-bit number with its sign. Two digits are a minimum: 5 becomes "05",
  // while 123 stays "123".
  char minor[16];
  std::snprintf(minor, sizeof minor, "%02d", static_cast<int>(lMinor));
  return "VZ" + std::string(automation::Trim(sCustomer)) + std::to_string(lMajor) + "V" + minor;
}

std::string StatusPanelText(const std::string& sPanel, const std::string& sStatus,
                            bool bErrorOfEarlierAction) {
  // substr copes with a panel text shorter than five characters. The status must be "Ready" as a
  // whole; a longer text that begins with it replaces the error.
  if (!bErrorOfEarlierAction && automation::EqualsNoCase(sPanel.substr(0, 5), "ERROR") &&
      automation::EqualsNoCase(sStatus, "READY")) {
    return sPanel;
  }
  // Without a line break find gives npos and the whole status is kept.
  return sStatus.substr(0, sStatus.find(kCrLf));
}

Report ReportOf(const std::string& sWarning, const std::string& sError) {
  return ReportOf(sWarning, sError,
                  std::string(kUnexpectedErrorText) + kCrLf +
                      "In order to be sure your instrument functions properly, please try again. Otherwise, "
                      "consider restoring to default settings.");
}

Report ReportOf(const std::string& sWarning, const std::string& sError, const std::string& sUnexpected) {
  Report report;
  // A warning takes the status and the first sentence even when an error came with it; the error
  // then shows in the technical part below, and sUnexpected is not used.
  if (!sWarning.empty()) {
    report.sStatus = sWarning;
    report.sMessage = sWarning;
  } else if (!sError.empty()) {
    report.sStatus = "Error";
    report.sMessage = sUnexpected;
  } else {
    // With both texts empty sMessage stays empty, which tells the caller to show no box.
    report.sStatus = "Ready";
    return report;
  }
  // What a failed transfer means stands in words above the technical line it was read from; a bus
  // warning that has no code behind it is told in words itself.
  std::string sMeanings = KVNBusComTalnetDLL::FailureMeaningsIn(sError);
  // The warning is looked up only when the error gave no meaning, so at most one explanation is
  // added.
  if (sMeanings.empty()) sMeanings = KVNBusComTalnetDLL::WarningMeaningOf(sWarning);
  if (!sMeanings.empty()) report.sMessage += std::string(kCrLf) + kCrLf + sMeanings;
  if (!sError.empty())
    report.sMessage += std::string(kCrLf) + kCrLf + "Technical error message:" + kCrLf + sError;
  // The error decides the icon: a warning together with an error is shown as critical.
  report.lStyle = sError.empty() ? automation::msgbox::kExclamation : automation::msgbox::kCritical;
  return report;
}

std::string InstrumentWaitStatus(KVNBusComTalnetDLL::InstrumentWait stage) {
  switch (stage) {
    case KVNBusComTalnetDLL::InstrumentWait::kAnswerAwaited:
      return kAwaitingAnswerStatus;
    case KVNBusComTalnetDLL::InstrumentWait::kAnswerOverdue:
      return kWaitingForInstrumentStatus;
    case KVNBusComTalnetDLL::InstrumentWait::kInstrumentBooting:
      return kBootingWaitStatus;
    case KVNBusComTalnetDLL::InstrumentWait::kOver:
      break;
  }
  return {};
}

bool bInstrumentWaitStatus(const std::string& sStatus) {
  using KVNBusComTalnetDLL::InstrumentWait;
  // kOver is left out on purpose: its text is empty, and with it an empty status would pass for a
  // wait.
  constexpr std::array kShownStages{InstrumentWait::kAnswerAwaited, InstrumentWait::kAnswerOverdue,
                                    InstrumentWait::kInstrumentBooting};
  return std::ranges::any_of(kShownStages,
                             [&](InstrumentWait stage) { return sStatus == InstrumentWaitStatus(stage); });
}

CalcModeStep NextCalcMode(const std::string& sCalcMode) {
  // The comparison is exact, letter case included.
  for (const CalcModeRow& row : kCalcModeCycle) {
    if (sCalcMode == row.sBefore) return {row.sAfter, row.sStatus};
  }
  return {sCalcMode, ""};
}

std::optional<std::int32_t> WindowCoordinate(const std::string& sStored) {
  const std::string_view text = automation::Trim(sStored);
  std::int32_t value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars reads a minus sign but refuses a plus sign, so a leading plus is stepped over
  // first.
  if (!text.empty() && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  // The number must fill the whole text and fit 32 bits: "120" passes, while "12.5", "120 px" and
  // "3000000000" give nothing.
  if (text.empty() || error != std::errc() || end != last) return std::nullopt;
  return value;
}

}  // namespace Mervane
