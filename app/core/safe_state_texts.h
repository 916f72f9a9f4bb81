#pragma once
// The texts of the dialogue around the instrument's safe state: the entry questions, the repair
// question for a controller left disabled, the return question with the setpoint, the sentence that
// sends the user to another program, and the caution for an instrument without valve.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/owed/control_mode_left.h"

namespace Mervane {

// The banner of the questions and the caution, colours as &HBBGGRR.
inline constexpr const char* kStateChangeBanner = "Attention: the instrument will change its state";
inline constexpr const char* kCautionBanner = "Attention";
inline constexpr std::int32_t kColorYellow = 0xFFFF;
inline constexpr std::int32_t kColorBlack = 0;
inline constexpr std::int32_t kColorRed = 0xFF;
inline constexpr std::int32_t kColorWhite = 0xFFFFFF;

// What the valve does in the safe state, by the instrument's valve default.
std::string ValveBehaviour(std::int32_t lValveDefault);
// The entry question for an instrument with control valve, and for one without.
std::string EntryQuestionWithValve(std::int32_t lValveDefault);
std::string EntryQuestionWithoutValve();

// The control mode the instrument is left in when it is disabled, and the modes it returns to.
inline constexpr std::int32_t kControlModeDigital = 0;
inline constexpr std::int32_t kControlModeAnalog = 1;
inline constexpr std::int32_t kControlModeDisabled = 4;
// Bit 6 of the IO status: the instrument is operated analog.
inline constexpr std::int32_t kIOStatusAnalog = 64;

// The normal mode a disabled controller is repaired to, by its IO status.
std::int32_t RepairControlMode(std::int32_t lIOStatus);
// "digital operated", "analog operated", or empty for any other mode.
std::string ControlModeText(std::int32_t lControlMode);
// The one question whether to enable a controller found disabled at connect: why it may be so, and
// what Yes does, in the mode sModeText names at the setpoint read (left out where none was read).
std::string RepairQuestion(const std::string& sProductName, const std::string& sModeText,
                           std::optional<std::int32_t> lSetpoint);
// The setpoint part is left out when no setpoint could be read; 32000 is 100 %.
std::string ReturnQuestion(const std::string& sModeText, std::optional<std::int32_t> lSetpoint);
// The one question where the program itself left the controller disabled at an earlier connection:
// why (by), then the return question to the mode it had before, which sModeText names.
std::string LeftInSafeStateQuestion(const std::string& sProductName, KVNFluidConfigDLL::ControlModeLeftBy by,
                                    const std::string& sModeText, std::optional<std::int32_t> lSetpoint);
// The answer to the user's No to the return question, where the controller stays disabled, begins
// with it.
std::string OtherProgramText(const std::string& sProductName);
// Where the user declined the safe state of an instrument that the program owes work cut short
// earlier: each item of that work, which waits ("finishing removing fluidset 2"), and what the
// connection wrote before it asked, each as a sentence, or that it changed nothing.
std::string OwedWaitsText(const std::string& sSerialNr, const std::vector<std::string>& asWork,
                          const std::vector<std::string>& asWritten);
// What the connection wrote before it asked for the safe state, each as a sentence, or that it
// changed nothing.
std::string WrittenBeforeSafeStateText(const std::vector<std::string>& asWritten);
// The caution for an instrument without valve at every leave.
std::string InstrumentLimitsCaution();

}  // namespace Mervane
