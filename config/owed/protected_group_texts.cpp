/*
 * Builds the sentences a user reads when an instrument answers "InitReset" 73 at connect and the
 * records of earlier work do not settle the matter. The question and the warning list the files of
 * the unusable records, and the other two texts tell what came of a Yes. The functions only join
 * strings: the caller asks the instrument, writes to it, reads the active fluidset and passes the
 * results in. Wording common to each question about this group comes from the header's constants.
 */
#include "config/owed/protected_group_texts.h"

#include <algorithm>

#include "automation/text.h"
#include "config/owed/fluidset_names.h"

namespace KVNFluidConfigDLL {

namespace {

using automation::kCrLf;

// The files, each on a line of its own.
std::string Files(const std::vector<std::string>& asFiles) {
  // The break comes before each name, so the list starts below the sentence that ends in a colon,
  // and the caller adds its own break after it. An empty list adds nothing.
  std::string sText;
  for (const std::string& sFile : asFiles) sText += std::string(kCrLf) + "- " + sFile;
  return sText;
}

// What work of a kind cut short with the group open may have left in the fluidset it worked on, which
// the instrument measures with then: where that kind, the fluidset, and what it may hold.
struct GroupWorkNote {
  GroupWork work;
  const char* sWhere;
  const char* sLeft;
};

// The fluidset's name is put between sWhere, which ends in a space, and sLeft, which starts with
// one. The order of the rows is the order of the sentences shown.
constexpr GroupWorkNote kGroupWorkNotes[] = {
    {GroupWork::kLending, "Where the work cut short was a calculation in the instrument, ",
     " may be the fluidset lent to it and hold the calculation's values instead of its own: check it, and "
     "write it again or activate the fluidset to measure with where needed."},
    {GroupWork::kWrite, "Where the work cut short was a write of yours, ",
     " may be only partly written: check it, and write it again where needed."},
    {GroupWork::kRemoval, "Where the work cut short was a removal of yours, ",
     " may be only partly removed: check it, and remove it again where needed."},
};

}  // namespace

std::string GroupLeftOpenQuestion(const std::string& sSerialNr, const std::vector<std::string>& asFiles) {
  return "The instrument with serial number " + sSerialNr +
         " answers \"InitReset\" 73: it is booting or not in normal operating state. It may not be booting: "
         "an earlier run of the program may have left it so, when the line to it was lost while the program "
         "wrote the protected parameters of a fluidset (certificate number, calibration date, fluidset "
         "properties, formula type): for a write or a removal of yours, or for a calculation in the "
         "instrument, in the fluidset lent to it. The record of that work could not be used and is kept "
         "here:" +
         Files(asFiles) + kCrLf + kCrLf + kAnotherProgramMayBeWriting + kCrLf + kCrLf +
         "Close the group of protected parameters now?" + kCrLf +
         "Yes: the program sets \"InitReset\" to 82, as it does when it finishes such a write, and "
         "connects." +
         kUnlessClosedMeanwhile +
         " The instrument then keeps what that work left: the fluidset written may be only partly written, "
         "and a fluidset lent to a calculation may hold the calculation's values and be the active one; "
         "the program says which fluidset is active. Check it and write it again where needed." +
         kCrLf +
         "No: nothing is written and the connection ends. Where the instrument is booting, wait until its "
         "green LED is continuously on and connect again.";
}

std::string GroupClosedActiveText(std::optional<std::int32_t> lActiveFluidNr,
                                  std::span<const GroupWork> named) {
  // Where the number could not be read, the notes below still need a subject and speak of "the
  // active fluidset", while the first sentence says that the program could not read it.
  const std::string sActive =
      lActiveFluidNr ? FluidsetName(*lActiveFluidNr) : std::string("the active fluidset");
  std::string sText =
      "The group of protected parameters was closed as you agreed. The instrument measures with " +
      (lActiveFluidNr ? sActive + " now" : std::string("a fluidset the program could not read")) + ".";
  // Goes through the table, not through named, so a kind named twice gives one sentence. For named
  // {kRemoval, kWrite} the write's note comes first, then the removal's; an empty named leaves the
  // first sentence alone.
  for (const GroupWorkNote& note : kGroupWorkNotes) {
    if (std::ranges::find(named, note.work) == named.end()) continue;
    sText += std::string(" ") + note.sWhere + sActive + note.sLeft;
  }
  return sText;
}

std::string GroupClosedMeanwhileText(std::int32_t lNow) {
  // The text says "no longer 73" whatever lNow is, so it fits only an answer other than 73.
  return "Asked again just before it would close the group of protected parameters, the instrument "
         "answered \"InitReset\" " +
         std::to_string(lNow) +
         ", no longer 73: the program that held it open closed it meanwhile, or the instrument finished "
         "booting. The program wrote nothing to \"InitReset\".";
}

std::string GroupLeftOpenWarning(const std::vector<std::string>& asFiles) {
  return "An earlier run of the program may have left the instrument so: the record of its work, which could "
         "not be used, is kept here:" +
         Files(asFiles) + kCrLf +
         "To go on, connect again and answer Yes to have the program close the group of protected "
         "parameters.";
}

}  // namespace KVNFluidConfigDLL
