#include "config/init_reset_check_texts.h"

#include <algorithm>
#include <iterator>

#include "automation/text.h"
#include "config/owed/protected_group_texts.h"
#include "fieldbus_io/safe_state_word.h"

namespace KVNFluidConfigDLL {

namespace {

using automation::kCrLf;
using KVNMultiFluidWriteFB::kNormalOperation;
using KVNMultiFluidWriteFB::kProtectedGroupClosed;
using KVNMultiFluidWriteFB::kProtectedGroupOpen;
using KVNMultiFluidWriteFB::kSafeState;

// What the instrument itself may be doing where it holds lOpen, named before another program: an
// instrument whose power dipped or that was plugged in again answers 73 while it boots, and one that
// was away until the user's Retry may answer its start-up state.
struct OwnStateCause {
  std::int32_t lOpen;
  bool bCameBack;
  const char* sCause;
  // The same in a few words, and when to try again.
  const char* sMayStill;
  const char* sOnceItHas;
};
constexpr OwnStateCause kOwnStateCauses[] = {
    {kProtectedGroupOpen, false,
     "It may still be booting: an instrument whose power dipped, or that was plugged in again, answers 73 "
     "until it has booted (green LED continuously on).",
     "the instrument may still be booting", "it has booted (green LED continuously on)"},
    {kProtectedGroupOpen, true,
     "It did not answer until you pressed Retry and may have been powered up again meanwhile: it answers 73 "
     "until it has booted (green LED continuously on).",
     "the instrument may still be booting", "it has booted (green LED continuously on)"},
    {kSafeState, true,
     "It did not answer until you pressed Retry: 64 may be the state it started up in after it was powered "
     "up again.",
     "the instrument may still be in the state it started up in", "it is in its normal operating state"},
};

const OwnStateCause* OwnStateCauseOf(std::int32_t lOpen, bool bCameBack) {
  const auto found = std::find_if(
      std::begin(kOwnStateCauses), std::end(kOwnStateCauses),
      [&](const OwnStateCause& cause) { return cause.lOpen == lOpen && cause.bCameBack == bCameBack; });
  return found == std::end(kOwnStateCauses) ? nullptr : found;
}

std::string Answers(std::int32_t lOpen) {
  return "The instrument answers \"InitReset\" " + std::to_string(lOpen);
}

// What the value holds open, and who may hold it so.
std::string WhatIsOpen(std::int32_t lOpen) {
  if (lOpen == kProtectedGroupOpen) {
    return Answers(lOpen) +
           ": the group of protected parameters (certificate number, calibration date, fluidset properties, "
           "formula type) is open, and this program did not leave it so.";
  }
  return Answers(lOpen) +
         ": it is held for the write of a protected parameter, and this program did not leave it so.";
}

std::string StillAfterAWait(std::int32_t lOpen) { return WhatIsOpen(lOpen) + " It still did after a wait."; }

std::string AnotherProgramMayBeWriting(std::int32_t lOpen) {
  if (lOpen == kProtectedGroupOpen) return kAnotherProgramMayBeWriting;
  return "Another program connected to the instrument, on this computer or another, may be writing a "
         "protected parameter into it right now. Answer Yes only where no other program is connected to "
         "the instrument.";
}

// The causes in their order: the instrument's own state first, where it may be the cause.
std::string Causes(std::int32_t lOpen, bool bCameBack) {
  const OwnStateCause* cause = OwnStateCauseOf(lOpen, bCameBack);
  std::string sOther = AnotherProgramMayBeWriting(lOpen);
  if (cause == nullptr) return sOther;
  return std::string(cause->sCause) + kCrLf + kCrLf + sOther;
}

}  // namespace

bool bInitResetHoldsOpen(std::int32_t lValue) {
  return lValue == kSafeState || lValue == kProtectedGroupOpen;
}

std::int32_t InitResetClosingValue(std::int32_t lOpen) {
  return lOpen == kProtectedGroupOpen ? kProtectedGroupClosed : kNormalOperation;
}

std::string InitResetNotOwnQuestion(std::int32_t lOpen, bool bCameBack) {
  const std::string sOpen = std::to_string(lOpen);
  return StillAfterAWait(lOpen) + kCrLf + kCrLf + Causes(lOpen, bCameBack) + kCrLf + kCrLf +
         "Set \"InitReset\" to " + std::to_string(InitResetClosingValue(lOpen)) + " now?" + kCrLf +
         "Yes: where the instrument still answers " + sOpen +
         " when the program asks it again just before, the program sets it and goes on with what you asked "
         "for; where it answers a value that holds nothing open by then, nothing is written to \"InitReset\" "
         "and what you asked for goes on; where it answers another value that holds something open, nothing "
         "is written and what you asked for is not done." +
         kCrLf +
         "No: nothing is written to \"InitReset\". The program asks the instrument again: where it answers a "
         "value that holds nothing open by then, what you asked for goes on; where it does not, what you "
         "asked for is not done.";
}

std::string InitResetLeftAsFoundText(std::int32_t lOpen, bool bCameBack) {
  const std::string sChosen =
      WhatIsOpen(lOpen) +
      " As you chose, the program wrote nothing to \"InitReset\" and did not do what you asked for: ";
  const OwnStateCause* cause = OwnStateCauseOf(lOpen, bCameBack);
  if (cause == nullptr)
    return sChosen + "another program may be writing into the instrument. Try again once it has finished.";
  return sChosen + cause->sMayStill + ", or another program may be writing into it. Try again once " +
         cause->sOnceItHas + " or the other program has finished.";
}

std::string InitResetChangedMeanwhileText(std::int32_t lOpen, std::int32_t lNow) {
  return "Asked again just before it would set \"InitReset\", the instrument answered " +
         std::to_string(lNow) + ", no longer " + std::to_string(lOpen) +
         ": another program changed it meanwhile. The program wrote nothing to \"InitReset\" and did not do "
         "what you asked for. Try again.";
}

std::string InitResetNotOwnAtPollText(std::int32_t lOpen, bool bCameBack) {
  const OwnStateCause* cause = OwnStateCauseOf(lOpen, bCameBack);
  const std::string sCauses =
      cause == nullptr ? std::string("Another program may be writing into the instrument right now.")
                       : std::string(cause->sCause) + " Or another program may be writing into it right now.";
  return StillAfterAWait(lOpen) + " " + sCauses +
         " The program writes nothing to \"InitReset\"; before your next action on the instrument it asks "
         "you.";
}

}  // namespace KVNFluidConfigDLL
