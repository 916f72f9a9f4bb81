#pragma once
// The main window's rules that need no window: the customer word and certificate text, the status
// bar's text, the report of a warning and an error, the calculation-mode cycle and the reading of a
// stored window coordinate.

#include <cstdint>
#include <optional>
#include <string>

#include "bus/messaging/i_conversation.h"

namespace Mervane {

// The box of a second copy of the program, which is refused: two lines naming the product.
std::string SecondInstanceText(const std::string& sProductName);

// The report's sentence when the close could not save the settings; the files follow as the
// technical message.
std::string SettingsNotSavedText();

// The part of the product name after its first blank; "KVN" for a name without one.
std::string CustomerWord(const std::string& sProductName);
// "VZ", the trimmed customer word, the major number, "V" and the minor number with two digits.
std::string CalCertString(const std::string& sCustomer, std::int32_t lMajor, std::int32_t lMinor);

// What the status panel shows after a status text: its first line; a "Ready" (any case) keeps a
// panel text that begins with "ERROR" (any case) unless that error was met by an earlier user action.
std::string StatusPanelText(const std::string& sPanel, const std::string& sStatus,
                            bool bErrorOfEarlierAction);

// The window's report of a warning and an error text, after their tagged values were rendered. An
// error that reports failed bus transfers gets their meanings in words above its technical message;
// without one, a warning of the bus gets its meaning in words below it.
struct Report {
  std::string sStatus;   // for the status bar
  std::string sMessage;  // "" when no box is shown
  std::int32_t lStyle = 0;
};
Report ReportOf(const std::string& sWarning, const std::string& sError);
// The same report with the text that stands for an error without a warning.
Report ReportOf(const std::string& sWarning, const std::string& sError, const std::string& sUnexpected);
// The status while a bus transfer has waited about a second for the instrument's answer.
inline constexpr const char* kAwaitingAnswerStatus = "Waiting for the instrument's answer...";
// The status while a bus transfer waits on an instrument that let its answer go by.
inline constexpr const char* kWaitingForInstrumentStatus =
    "The instrument does not answer. Waiting for it until the bus gives up...";
// The status while the program gives an instrument that may be booting its time.
inline constexpr const char* kBootingWaitStatus = "Waiting for the instrument to finish booting...";
// The status of a stage of a wait for the instrument's answers; empty once the wait is over.
std::string InstrumentWaitStatus(KVNBusComTalnetDLL::InstrumentWait stage);
// Whether the status is that of a stage of such a wait.
bool bInstrumentWaitStatus(const std::string& sStatus);
// The plain sentence of a dialog's report for an error that came without a warning.
inline constexpr const char* kUnexpectedErrorText = "An error occured (of course unexpectedly).";

// One click on the calculation-mode button: the next mode and its status text; a mode outside the
// cycle stays as it is and shows nothing.
struct CalcModeStep {
  std::string sCalcMode;
  std::string sStatus;
};
CalcModeStep NextCalcMode(const std::string& sCalcMode);

// A stored window coordinate in twips: a whole number (surrounding blanks allowed); nothing for
// any other text.
std::optional<std::int32_t> WindowCoordinate(const std::string& sStored);

}  // namespace Mervane
