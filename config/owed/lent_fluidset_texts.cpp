/*
 * Builds the messages, questions and work lists a user sees about a fluidset lent to a calculation
 * in the instrument, from the moment the calculation ends to a later connection. The functions
 * keep no state and do no input or output: callers pass fluidset numbers, flags for what is done
 * and failure texts, and get finished strings. Two debts run through the functions that tell what
 * is still owed, giving the fluidset back and activating the earlier one, and the second exists
 * only where the two numbers differ. Sentences are joined from fragments, so leading blanks and
 * closing stops matter.
 */
#include "config/owed/lent_fluidset_texts.h"

#include "config/engine_numbers.h"
#include "config/owed/changed_fluidset_answers.h"
#include "config/owed/fluidset_names.h"
#include "config/owed/interrupted_write.h"
#include "config/owed/write_ahead.h"

namespace KVNFluidConfigDLL {

namespace {

// Raises only an ASCII first letter, by arithmetic that does not depend on the locale; an empty
// text or one starting with anything else comes back unchanged.
std::string Capitalised(std::string sText) {
  if (!sText.empty() && sText.front() >= 'a' && sText.front() <= 'z')
    sText.front() = static_cast<char>(sText.front() - 'a' + 'A');
  return sText;
}

// Which fluidset the instrument may measure with while lFluidNr was left active.
std::string MayMeasureWith(std::int32_t lFluidNr, std::int32_t lActiveFluidNr) {
  // Both texts start in lower case because LentWarning also appends them after a semicolon; where
  // one opens the message, Capitalised raises it.
  if (lFluidNr == lActiveFluidNr) return "the instrument measures with " + FluidsetName(lFluidNr) + ".";
  return "the instrument may measure with " + FluidsetName(lFluidNr) + " instead of " +
         FluidsetName(lActiveFluidNr) + ".";
}

}  // namespace

// Ends without a blank or line break, so whatever follows this head must bring its own separator.
std::string CalculationInterruptedText(std::int32_t lFluidNr) {
  return "Calculating " + FluidsetName(lFluidNr) + " in the instrument was interrupted.";
}

std::string LentWarning(std::int32_t lFluidNr, std::int32_t lActiveFluidNr, bool bGivenBack,
                        bool bReactivated, const std::string& sSerialNr) {
  // Lending the fluidset that was already active leaves nothing to activate: with 1 and 1 this is
  // false even when bReactivated is false.
  const bool bActivationOwed = !bReactivated && lFluidNr != lActiveFluidNr;
  std::string sText;
  // With the fluidset given back, bReactivated is not looked at here: the text takes the
  // activation to be the part still owed, so a caller with nothing owed should not ask for this
  // warning.
  if (bGivenBack) {
    sText = Capitalised(MayMeasureWith(lFluidNr, lActiveFluidNr));
  } else {
    sText = FluidsetNameAtTheHead(lFluidNr) +
            " of the instrument was lent to the calculation and may hold the values the calculation wrote "
            "into it instead of its own";
    sText += bReactivated ? "; the instrument measures with " + FluidsetName(lActiveFluidNr) + "."
                          : "; " + MayMeasureWith(lFluidNr, lActiveFluidNr);
  }
  if (sSerialNr.empty()) {
    // Nothing tells this instrument from another at a later connection: nothing is promised.
    sText +=
        " The instrument reports no serial number, so the program cannot know it again at a later "
        "connection and gives it nothing back: ";
    if (bGivenBack) return sText + "activate " + FluidsetName(lActiveFluidNr) + " yourself.";
    // For fluidset 1 lent while 2 was active, with neither part done, the sentence ends "check
    // fluidset 1 and write it again, and activate fluidset 2 yourself."
    sText += "check " + FluidsetName(lFluidNr) + " and write it again";
    if (bActivationOwed) sText += ", and activate " + FluidsetName(lActiveFluidNr);
    return sText + " yourself.";
  }
  // What is owed is kept in a file until it is put right, so it holds across a closed program too.
  sText += " The program keeps this for the instrument with serial number " + sSerialNr +
           ": when it is connected again, now or after the program was closed, the program ";
  if (bGivenBack) return sText + "activates " + FluidsetName(lActiveFluidNr) + " again.";
  // The same two debts as in the branch without a serial number, but told as the program's work
  // instead of the user's.
  sText += "gives " + FluidsetName(lFluidNr) + " back as it was";
  if (bActivationOwed) sText += " and activates " + FluidsetName(lActiveFluidNr) + " again";
  return sText + ".";
}

std::string GivenBackReport(std::int32_t lFluidNr, std::int32_t lActiveFluidNr, bool bWordsOwed,
                            const KVNDataClassic::FluidSet* oGivenBack, const std::string& sNotGivenBack,
                            const std::string& sNotActivated) {
  std::string sText;
  // Only the activation was owed, so oGivenBack and sNotGivenBack are left unread on this path.
  if (!bWordsOwed) {
    sText = "After a calculation in the instrument, " + FluidsetName(lFluidNr) +
            " was left active instead of " + FluidsetName(lActiveFluidNr) + ".";
  } else {
    sText = FluidsetNameAtTheHead(lFluidNr) +
            " of the instrument, lent to a calculation in the instrument, had not been given back.";
    // Each alternative brings its own full stop, because the text is put straight after "as it was
    // before". A null oGivenBack names no content, and a fluidset without the kEnabled bit is told
    // as empty, not by its fluid.
    const std::string sHolds = oGivenBack == nullptr ? "."
                               : (oGivenBack->lFluidSetProp & kEnabled) == 0
                                   ? ": it is empty now."
                                   : ": it now holds " + FluidWithCapacity(*oGivenBack) + ".";
    // An empty sNotGivenBack means success. A failure text is followed directly by a line break,
    // so it must carry its own punctuation.
    sText += sNotGivenBack.empty() ? " The program gave it back as it was before" + sHolds
                                   : " The program could not give it back: " + sNotGivenBack +
                                         "\r\nIt may still hold the calculation's values; the program tries "
                                         "again at the next connection.";
  }
  // The fluidset the instrument measures with afterwards is told also where it is the lent one.
  const bool bAnother = lFluidNr != lActiveFluidNr;
  // The word "again" is used only where the active fluidset had changed; for a lent fluidset that
  // was itself the active one it would be misleading.
  if (sNotActivated.empty())
    return sText + "\r\nThe instrument measures with " + FluidsetName(lActiveFluidNr) +
           (bAnother ? " again." : ".");
  // Where both numbers are equal, no other fluidset is known to name, so the text says only
  // "another fluidset".
  return sText + "\r\n" + FluidsetNameAtTheHead(lActiveFluidNr) + " could not be activated" +
         (bAnother ? " again: " : ": ") + sNotActivated + "\r\nThe instrument may measure with " +
         (bAnother ? FluidsetName(lFluidNr) + " instead." : std::string("another fluidset."));
}

std::string HeldOtherwiseQuestion(const ChangedFluidset& changed, const std::vector<ChangedValue>& values,
                                  const std::string& sKept) {
  const std::string sFluidset = FluidsetName(changed.lFluidNr);
  // sKept is set in the middle of a sentence and gets its stop here, so it should come without
  // one. The last two phrases are the outcomes of giving back and of keeping, in that order;
  // swapping them would make the answers promise the opposite.
  return FluidsetNameAtTheHead(changed.lFluidNr) +
         " of the instrument was lent to a calculation in the instrument that was cut short, and the program "
         "kept what it held before to give it back. " +
         ChangedFluidsetHeldText(changed, values, "the calculation cannot have left there", "that lending",
                                 "left by the calculation") +
         "\r\nThe program kept " + sKept + ".\r\n\r\n" +
         ChangedFluidsetAnswerLines(changed,
                                    "give back what the program kept, over what " + sFluidset + " holds now",
                                    "keep what " + sFluidset + " holds; the program forgets what it kept");
}

std::string HeldOtherwiseReport(std::int32_t lFluidNr, bool bForgotten, std::int32_t lActiveFluidNr,
                                std::int32_t lMeasuresWith, const std::string& sNotActivated) {
  std::string sText = FluidsetNameAtTheHead(lFluidNr) + " of the instrument keeps what it holds";
  sText += bForgotten
               ? "; the program forgot what it had kept of it from before a calculation in the instrument."
               : ": the program wrote nothing into it and asks again at the next connection whether to "
                 "give back what it kept.";
  // bForgotten goes to the shared ending too, so that what it says of the measuring fluidset fits
  // the half chosen above.
  return sText +
         KeptWhatItHoldsMeasuresWithText(lFluidNr, bForgotten, lActiveFluidNr, lMeasuresWith, sNotActivated);
}

// Returns an unfinished sentence ending in a comma and a blank. The caller must go on with a verb
// whose subject is the fluidset, such as "was changed" or "could not be read".
std::string NotCalculatedIn(std::int32_t lFluidNr) {
  return "The instrument did not calculate: " + FluidsetName(lFluidNr) +
         " of the instrument, which it calculates in, ";
}

std::string LeftForTheNextConnectionText(std::int32_t lFluidNr) {
  return NotCalculatedIn(lFluidNr) +
         "was changed by other means since the program kept it for an earlier calculation, and you chose "
         "to decide at the next connection whether it gets back what the program kept; until then the "
         "instrument calculates in it no more. Connect again to decide.";
}

std::string NotComparedText(std::int32_t lFluidNr) {
  return NotCalculatedIn(lFluidNr) +
         "could not be read at this connection to compare it with what the program kept of it for an "
         "earlier calculation, and may have been changed by other means since; until a connection compared "
         "it, the instrument calculates in it no more. Connect again to compare it.";
}

std::vector<std::string> LentOwedWork(std::int32_t lFluidNr, std::int32_t lActiveFluidNr, bool bGivenBack,
                                      bool bReactivated, bool bAskedAgain) {
  // Left for the next connection, the activation that ends the work waits for the same answer.
  const std::string sCondition = bAskedAgain ? WhenAskedAgain(lFluidNr) : "";
  // The give-back comes before the activation that ends the work. Lending 1 with 2 active and
  // nothing done gives two entries, lending 1 with 1 active gives only the give-back, and the list
  // is empty once nothing is owed.
  std::vector<std::string> asWork;
  if (!bGivenBack)
    asWork.push_back("giving back " + FluidsetName(lFluidNr) + ", lent to a calculation" + sCondition);
  if (!bReactivated && lFluidNr != lActiveFluidNr)
    asWork.push_back("activating " + FluidsetName(lActiveFluidNr) + " again" + sCondition);
  return asWork;
}

}  // namespace KVNFluidConfigDLL
