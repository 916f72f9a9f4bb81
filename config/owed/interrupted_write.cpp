#include "config/owed/interrupted_write.h"

#include "config/engine_actions.h"
#include "config/owed/changed_fluidset_answers.h"
#include "config/owed/fluidset_names.h"
#include "config/owed/lent_fluidset_texts.h"

namespace KVNFluidConfigDLL {

namespace {

bool IsWrite(Touch touch) { return touch == Touch::kWrite || touch == Touch::kRemoval; }

// The action's word at the head of a sentence.
std::string Doing(Touch touch) {
  switch (touch) {
    case Touch::kRemoval:
      return "Removing ";
    case Touch::kRead:
    case Touch::kReadAll:
      return "Reading ";
    case Touch::kActivation:
    case Touch::kReturn:
      return "Activating ";
    case Touch::kWrite:
    case Touch::kSafeState:
    case Touch::kGiveBack:
    case Touch::kFieldbusSettings:
      break;
  }
  return "Writing ";
}

// What the action worked on: the fluidset, or all of them.
std::string Subject(Touch touch, std::int32_t lFluidNr) {
  return touch == Touch::kReadAll ? "the fluidsets" : FluidsetName(lFluidNr);
}

// The fluidset the instrument may measure with after the action was cut short.
std::string LeftActive(Touch touch, std::int32_t lFluidNr) {
  return touch == Touch::kReadAll ? "another fluidset" : FluidsetName(lFluidNr);
}

// The fluidset the instrument may measure with, as the warning names it after the action.
std::string MeasuredWith(Touch touch, std::int32_t lFluidNr) {
  if (touch == Touch::kReadAll) return "another fluidset";
  return touch == Touch::kReturn ? FluidsetName(lFluidNr) : "it";
}

// Whether the action, cut short, may leave another fluidset than the active one active: the read
// of them all does whichever fluidset was active.
bool MayLeaveAnotherActive(Touch touch, std::int32_t lFluidNr, std::int32_t lActiveFluidNr) {
  return touch == Touch::kReadAll || lFluidNr != lActiveFluidNr;
}

// What a read that came before a write of the user's, cut short, left of that write: a sentence
// between sBefore and sAfter, or nothing.
std::string WriteAheadNotWritten(const std::optional<WriteAhead>& ahead, const char* sBefore,
                                 const char* sAfter) {
  if (!ahead) return {};
  return sBefore + NothingOfTheWriteAheadWritten(*ahead) + sAfter;
}

// The write's word within a sentence, and its verb.
std::string DoingWithin(Touch touch) { return touch == Touch::kRemoval ? "removing" : "writing"; }
std::string Verb(Touch touch) { return touch == Touch::kRemoval ? "remove" : "write"; }

// The action, where one cut short leaves work owed.
const EngineAction* Find(std::string_view sAction) {
  const EngineAction* action = FindEngineAction(sAction);
  return action != nullptr && action->bOwedWhenCutShort ? action : nullptr;
}

// The fluid the fluidset holds, with its capacity where it was read.
std::string Held(const InterruptedWriteOutcome& outcome) {
  const std::string sFluid = outcome.sHeldFluid.value_or("");
  return outcome.sHeldCapacity ? sFluid + " with a capacity of " + *outcome.sHeldCapacity : sFluid;
}

// Of a write finished over a change by other means: which values the question listed hold again what
// the program kept, and which still hold otherwise.
std::string ConfirmedAgain(const InterruptedWriteOutcome& outcome) {
  if (!outcome.confirmedAgain) return {};
  const auto& again = *outcome.confirmedAgain;
  std::string sText;
  if (!again.asBack.empty()) {
    // The write finished writes what the user confirmed for it: nothing is given back.
    sText += again.asStillOther.empty() ? " Every value the question listed is written as you confirmed it: "
                                        : " Written as you confirmed it: ";
    for (std::size_t i = 0; i < again.asBack.size(); ++i) sText += (i == 0 ? "" : "; ") + again.asBack[i];
    sText += ".";
  }
  if (!again.asStillOther.empty()) {
    sText += " Still other than the program kept:";
    for (const std::string& sValue : again.asStillOther) sText += "\r\n- " + sValue;
    sText += "\r\nWrite it again to use it as you confirmed it.";
  }
  return sText;
}

// What the fluidset holds now, its write finished or not.
std::string HeldNow(Touch touch, const InterruptedWriteOutcome& outcome) {
  const bool bRemoval = touch == Touch::kRemoval;
  if (!outcome.sNotFinished.empty()) {
    std::string sText =
        " The program could not finish " + DoingWithin(touch) + " it: " + outcome.sNotFinished;
    if (!outcome.sNotRead.empty()) {
      sText += " What it holds now could not be read: " + outcome.sNotRead;
    } else if (!outcome.sHeldFluid) {
      sText += " It is empty now.";
    } else {
      sText += bRemoval ? " It still holds " + Held(outcome) + "."
                        : " It now holds " + Held(outcome) + ", which may be written only in part.";
    }
    if (outcome.bStillOwed) return sText + " The program tries again at the next connection.";
    return sText + (bRemoval ? " Remove it again if it is not wanted." : " Write it again to use it.");
  }
  const std::string sFinished = " The program finished " + DoingWithin(touch) + " it";
  if (!outcome.sNotRead.empty())
    return sFinished + "; what it holds now could not be read: " + outcome.sNotRead;
  if (bRemoval) {
    return outcome.sHeldFluid ? sFinished + ", yet it still holds " + Held(outcome) + "."
                              : sFinished + ": it is empty now.";
  }
  return outcome.sHeldFluid ? sFinished + ": it now holds " + Held(outcome) + "." + ConfirmedAgain(outcome)
                            : sFinished + ", yet it is empty now.";
}

}  // namespace

bool IsInterruptibleAction(std::string_view sAction) { return Find(sAction) != nullptr; }

bool IsFluidsetRead(std::string_view sAction) {
  const EngineAction* action = Find(sAction);
  return action != nullptr && action->touch == Touch::kRead;
}

bool IsActivation(std::string_view sAction) {
  const EngineAction* action = Find(sAction);
  return action != nullptr && action->touch == Touch::kActivation;
}

bool IsFluidsetWrite(std::string_view sAction) {
  const EngineAction* action = Find(sAction);
  return action != nullptr && IsWrite(action->touch);
}

std::string WhenAskedAgain(std::int32_t lFluidNr) {
  return ", if you choose so when it asks you again (" + FluidsetName(lFluidNr) +
         " was changed by other means)";
}

std::vector<std::string> InterruptedWriteOwedWork(std::string_view sAction, std::int32_t lFluidNr,
                                                  std::int32_t lActiveFluidNr, bool bActiveAgain,
                                                  bool bAskedAgain) {
  const EngineAction* action = Find(sAction);
  const Touch touch = action != nullptr ? action->touch : Touch::kWrite;
  // Left for the next connection, the activation that ends the work waits for the same answer.
  const std::string sCondition = bAskedAgain ? WhenAskedAgain(lFluidNr) : "";
  std::vector<std::string> asWork;
  if (IsWrite(touch))
    asWork.push_back("finishing " + DoingWithin(touch) + " " + FluidsetName(lFluidNr) + sCondition);
  if (!bActiveAgain && (!IsWrite(touch) || lFluidNr != lActiveFluidNr))
    asWork.push_back("activating " + FluidsetName(lActiveFluidNr) + " again" + sCondition);
  return asWork;
}

std::string InterruptedWriteReport(std::string_view sAction, std::int32_t lFluidNr,
                                   std::int32_t lActiveFluidNr, const InterruptedWriteOutcome& outcome,
                                   const std::optional<WriteAhead>& ahead) {
  const EngineAction* action = Find(sAction);
  const Touch touch = action != nullptr ? action->touch : Touch::kWrite;
  std::string sText =
      touch == Touch::kReturn
          ? FluidsetNameAtTheHead(lFluidNr) + " was left active when the instrument did not activate " +
                FluidsetName(lActiveFluidNr) + " again."
          : Doing(touch) + Subject(touch, lFluidNr) + " was cut short before the instrument confirmed it." +
                WriteAheadNotWritten(ahead, " ", "");
  if (IsWrite(touch)) sText += HeldNow(touch, outcome);
  // The fluidset the instrument measures with afterwards is told also where it is the one the action
  // worked on: the user cannot see it otherwise. It measures with it "again" only where it measured
  // with another meanwhile: one left active, as a failed return leaves it, or found so at the
  // connection; a write finished, or read, in another fluidset activates that one.
  const bool bAnother = MayLeaveAnotherActive(touch, lFluidNr, lActiveFluidNr) &&
                        (IsWrite(touch) || touch == Touch::kReturn || outcome.bFoundMeasuringWithAnother);
  if (outcome.sNotActivated.empty()) {
    return sText + "\r\nThe instrument measures with " + FluidsetName(lActiveFluidNr) +
           (bAnother ? " again." : ".");
  }
  return sText + "\r\n" + FluidsetNameAtTheHead(lActiveFluidNr) + " could not be activated" +
         (bAnother ? " again: " : ": ") + outcome.sNotActivated + "\r\nThe instrument may measure with " +
         (bAnother ? LeftActive(touch, lFluidNr) + " instead" : std::string("another fluidset")) +
         "; the program tries again at the next connection.";
}

std::string InterruptedWriteChangedQuestion(std::string_view sAction, const ChangedFluidset& changed,
                                            const std::vector<ChangedValue>& values) {
  const EngineAction* action = Find(sAction);
  const Touch touch = action != nullptr ? action->touch : Touch::kWrite;
  const std::string sFluidset = FluidsetName(changed.lFluidNr);
  const std::string sDoing = DoingWithin(touch) + " it";
  return Doing(touch) + sFluidset + " of the instrument was cut short before the instrument confirmed it. " +
         ChangedFluidsetHeldText(changed, values,
                                 "neither it held before nor " + sDoing + " can have left there", sDoing,
                                 "as before " + sDoing + " or as " + sDoing + " left it") +
         "\r\n\r\n" +
         ChangedFluidsetAnswerLines(
             changed,
             touch == Touch::kRemoval
                 ? "finish " + sDoing + ", over what " + sFluidset + " holds now"
                 : "finish " + sDoing +
                       ": the program writes every value above as you confirmed it for the write",
             "keep what " + sFluidset + " holds; the program forgets " + sDoing);
}

std::string InterruptedWriteChangedReport(std::string_view sAction, std::int32_t lFluidNr, bool bForgotten,
                                          std::int32_t lActiveFluidNr, std::int32_t lMeasuresWith,
                                          const std::string& sNotActivated) {
  const EngineAction* action = Find(sAction);
  const Touch touch = action != nullptr ? action->touch : Touch::kWrite;
  std::string sText = FluidsetNameAtTheHead(lFluidNr) + " of the instrument keeps what it holds";
  sText += bForgotten
               ? "; the program forgot " + DoingWithin(touch) + " it, which was cut short."
               : ": the program wrote nothing into it and asks again at the next connection whether to "
                 "finish " +
                     DoingWithin(touch) + " it.";
  return sText +
         KeptWhatItHoldsMeasuresWithText(lFluidNr, bForgotten, lActiveFluidNr, lMeasuresWith, sNotActivated);
}

std::string InterruptedWriteLeftForLaterText(std::string_view sAction, std::int32_t lFluidNr) {
  const EngineAction* action = Find(sAction);
  const Touch touch = action != nullptr ? action->touch : Touch::kWrite;
  return NotCalculatedIn(lFluidNr) + "was changed by other means since " + DoingWithin(touch) +
         " it was cut short, and you chose to decide at the next connection whether the program finishes " +
         DoingWithin(touch) +
         " it; until then the instrument calculates in it no more. Connect again to decide.";
}

namespace {

// The values holding "InitReset" open that the work may have left there, as the warning names them;
// the next connection to an instrument it knows again sets them back, as its own.
std::string InitResetLeftOpenText(const std::set<std::int32_t>& alLeftOpen, bool bKnownAgain) {
  if (alLeftOpen.empty()) return {};
  std::string sValues;
  for (const std::int32_t lValue : alLeftOpen)
    sValues += (sValues.empty() ? "" : " or ") + std::to_string(lValue);
  const std::string sText = " \"InitReset\" may be left at " + sValues +
                            ", which the program wrote to hold the instrument for its protected writes";
  if (bKnownAgain) return sText + "; the program sets it back when the instrument is connected again.";
  return sText + "; set it back yourself (64 to 0, 73 to 82).";
}

std::optional<std::string> InterruptedWarning(std::string_view sAction, std::int32_t lFluidNr,
                                              std::int32_t lActiveFluidNr, bool bKnownAgain,
                                              const std::optional<WriteAhead>& ahead) {
  const EngineAction* action = Find(sAction);
  if (action == nullptr) return std::nullopt;
  const std::string sInterrupted = action->touch == Touch::kReturn
                                       ? FluidsetNameAtTheHead(lActiveFluidNr) +
                                             " could not be activated again after " + FluidsetName(lFluidNr) +
                                             " was read or written. "
                                       : Doing(action->touch) + Subject(action->touch, lFluidNr) +
                                             " was interrupted. " + WriteAheadNotWritten(ahead, "", " ");
  const std::string sActivatedAgain =
      lFluidNr == lActiveFluidNr ? "." : " and activates " + FluidsetName(lActiveFluidNr) + " again.";
  const std::string sWhenConnected =
      "When the instrument is connected again, now or after the program was closed, the program ";
  const std::string sNotKnownAgain =
      "The instrument reports no serial number, so the program cannot know it again at a later connection: ";
  if (!IsWrite(action->touch)) {
    // A read or an activation of the active fluidset leaves the instrument as it was.
    if (!MayLeaveAnotherActive(action->touch, lFluidNr, lActiveFluidNr)) return std::nullopt;
    const std::string sMayMeasure = "The instrument may now measure with " +
                                    MeasuredWith(action->touch, lFluidNr) + " instead of " +
                                    FluidsetName(lActiveFluidNr) + ". ";
    if (!bKnownAgain)
      return sInterrupted + sMayMeasure + sNotKnownAgain + "activate " + FluidsetName(lActiveFluidNr) +
             " yourself.";
    return sInterrupted + sMayMeasure + sWhenConnected + "activates " + FluidsetName(lActiveFluidNr) +
           " again.";
  }
  const std::string sDone = action->touch == Touch::kRemoval ? "partly removed" : "partly written";
  const std::string sHeld =
      lFluidNr == lActiveFluidNr
          ? "The instrument measures with " + FluidsetName(lFluidNr) + " and may hold it " + sDone + ". "
          : "The instrument may now measure with it, " + sDone + ", instead of " +
                FluidsetName(lActiveFluidNr) + ". ";
  if (!bKnownAgain) {
    return sInterrupted + sHeld + sNotKnownAgain + "connect it again and " + Verb(action->touch) +
           " it again" +
           (lFluidNr == lActiveFluidNr ? "." : ", then activate " + FluidsetName(lActiveFluidNr) + ".");
  }
  return sInterrupted + sHeld + sWhenConnected + "finishes " + DoingWithin(action->touch) + " it" +
         sActivatedAgain;
}

}  // namespace

std::optional<std::string> InterruptedWriteWarning(std::string_view sAction, std::int32_t lFluidNr,
                                                   std::int32_t lActiveFluidNr, bool bKnownAgain,
                                                   const std::optional<WriteAhead>& ahead,
                                                   const std::set<std::int32_t>& alLeftOpen) {
  std::optional<std::string> sWarning =
      InterruptedWarning(sAction, lFluidNr, lActiveFluidNr, bKnownAgain, ahead);
  if (sWarning) *sWarning += InitResetLeftOpenText(alLeftOpen, bKnownAgain);
  return sWarning;
}

}  // namespace KVNFluidConfigDLL
