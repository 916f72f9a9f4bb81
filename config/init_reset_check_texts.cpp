#include "config/init_reset_check_texts.h"

#include "automation/text.h"
#include "config/owed/protected_group_texts.h"
#include "fieldbus_io/safe_state_word.h"

namespace KVNFluidConfigDLL {

namespace {

using automation::kCrLf;
using KVNMultiFluidWriteFB::kNormalOperation;
using KVNMultiFluidWriteFB::kProtectedGroupClosed;
using KVNMultiFluidWriteFB::kProtectedGroupOpen;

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

std::string AnotherProgramMayBeWriting(std::int32_t lOpen) {
  if (lOpen == kProtectedGroupOpen) return kAnotherProgramMayBeWriting;
  return "Another program connected to the instrument, on this computer or another, may be writing a "
         "protected parameter into it right now. Answer Yes only where no other program is connected to "
         "the instrument.";
}

}  // namespace

std::int32_t InitResetClosingValue(std::int32_t lOpen) {
  return lOpen == kProtectedGroupOpen ? kProtectedGroupClosed : kNormalOperation;
}

std::string InitResetNotOwnQuestion(std::int32_t lOpen) {
  const std::string sOpen = std::to_string(lOpen);
  return WhatIsOpen(lOpen) + kCrLf + kCrLf + AnotherProgramMayBeWriting(lOpen) + kCrLf + kCrLf +
         "Set \"InitReset\" to " + std::to_string(InitResetClosingValue(lOpen)) + " now?" + kCrLf +
         "Yes: where the instrument still answers " + sOpen +
         " when the program asks it again just before, the program sets it and goes on with what you asked "
         "for; where it no longer does, nothing is written to \"InitReset\" and what you asked for is not "
         "done." +
         kCrLf + "No: nothing is written to \"InitReset\", and what you asked for is not done.";
}

std::string InitResetLeftAsFoundText(std::int32_t lOpen) {
  return WhatIsOpen(lOpen) +
         " As you chose, the program wrote nothing to \"InitReset\" and did not do what "
         "you asked for: another program may be writing into the instrument. Try again "
         "once it has finished.";
}

std::string InitResetChangedMeanwhileText(std::int32_t lOpen, std::int32_t lNow) {
  return "Asked again just before it would set \"InitReset\", the instrument answered " +
         std::to_string(lNow) + ", no longer " + std::to_string(lOpen) +
         ": another program changed it meanwhile. The program wrote nothing to \"InitReset\" and did not do "
         "what you asked for. Try again.";
}

std::string InitResetNotOwnAtPollText(std::int32_t lOpen) {
  return WhatIsOpen(lOpen) +
         " Another program may be writing into the instrument right now. The program writes nothing to "
         "\"InitReset\"; before your next action on the instrument it asks you.";
}

}  // namespace KVNFluidConfigDLL
