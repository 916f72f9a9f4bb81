/*
 * Judges how giving a controller its mode back ended, and what follows from it. ControlModeLeaveOf
 * turns the write's answer and the read after it into one outcome, and RuleOf finds that outcome's
 * row in a fixed table.
 */
#include "config/owed/control_mode_leave.h"

#include <algorithm>
#include <array>

#include "config/engine_numbers.h"

namespace KVNFluidConfigDLL {

namespace {

constexpr const char* kNotReturnedWarning =
    "Unable to change instrument control mode. The instrument did not return to its original operation mode.";
constexpr const char* kNotConfirmedWarning =
    "Unable to confirm the instrument control mode. The instrument may not have returned to its original "
    "operation mode.";

using enum ControlModeLeave;
using enum ControllerTold;

// Each of the six outcomes needs its row: RuleOf uses what the search finds without testing for
// the end of the table.
constexpr std::array<ControlModeLeaveRule, 6> kRules{{
    {kWriteRefused, kStaysDisabled, true, kNotReturnedWarning},
    {kWriteUnanswered, kMayStillBeDisabled, true, kNotConfirmedWarning},
    {kReadBackLost, kMayStillBeDisabled, true, kNotConfirmedWarning},
    {kReadBackIdle, kStaysDisabled, true, kNotReturnedWarning},
    // It controls, in a mode of its own: no idle controller is owed anything.
    {kReadBackOther, kInTheModeRead, false, kNotReturnedWarning},
    {kReadBackTheMode, kGivenBack, false, ""},
}};

}  // namespace

const ControlModeLeaveRule& RuleOf(ControlModeLeave outcome) {
  return *std::ranges::find(kRules, outcome, &ControlModeLeaveRule::outcome);
}

ControlModeLeave ControlModeLeaveOf(bool bWriteAnswered, std::optional<std::int32_t> lRead,
                                    std::int32_t lGiven) {
  if (!lRead) return bWriteAnswered ? kReadBackLost : kWriteUnanswered;
  // The mode read outweighs the write's answer: an unanswered write of 0 that reads 0 counts as
  // given back. Tested before idle, so that giving 4 and reading 4 does too.
  if (*lRead == lGiven) return kReadBackTheMode;
  if (*lRead != kControlModeIdle) return kReadBackOther;
  return bWriteAnswered ? kReadBackIdle : kWriteRefused;
}

}  // namespace KVNFluidConfigDLL
