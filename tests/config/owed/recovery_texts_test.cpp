// What the user is told of every kind of work the program owes an instrument (a write, an add, a
// removal, an activation, a read, a lending, a return to the active fluidset), with the fluidset
// active before the same one and another: each text names the fluidset the instrument measures
// with afterwards, a write's also what the fluidset holds with its capacity, and the close question
// names the work that is owed.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/owed/interrupted_write.h"
#include "config/owed/lent_fluidset_texts.h"

namespace KVNFluidConfigDLL {
namespace {

// Fluidset numbers count from zero here while the texts count from one, so kSecond = 1 must read
// as "fluidset 2", kFirst = 0 as "fluidset 1" and kSource = 8 as "fluidset 9".
constexpr std::int32_t kSecond = 1;
// In the calls below the number worked on comes first and the one active before comes second. The
// pair (kSecond, kFirst) is therefore work on another fluidset, and (kSecond, kSecond) is work on
// the active one.
constexpr std::int32_t kFirst = 0;
// The source fluidset, which the list does not show: every text says what it is.
constexpr std::int32_t kSource = 8;
// The wording is written out in full rather than built from kSource, so a change of the production
// text shows up as a failure. As it is a plain char pointer, the cases wrap a neighbouring literal
// in std::string before joining the two with +.
constexpr const char* kSourceNamed =
    "fluidset 9 (the instrument's source fluidset, which the program calculates the others from; the "
    "list does not show it)";

// The next connection finished the work and activated the fluidset active before.
InterruptedWriteOutcome Done(const char* sFluid) {
  // Only what the fluidset holds is filled in. The fields that tell of a failure keep their
  // defaults, and NotFinished, NotActivated and DoneOverAChange each start from this outcome and
  // add their own.
  InterruptedWriteOutcome outcome;
  outcome.sHeldFluid = sFluid;
  // The capacity is already text with its unit, and the reports are expected to repeat it
  // unchanged: Done("N2") has to give "holds N2 with a capacity of 10 ln/min".
  outcome.sHeldCapacity = "10 ln/min";
  return outcome;
}

// The write could not be finished; the fluidset holds what it was read to hold.
InterruptedWriteOutcome NotFinished(const char* sFluid) {
  InterruptedWriteOutcome outcome = Done(sFluid);
  // The kind of work decides how this outcome is worded. For a write the cases expect "It now
  // holds ..., which may be written only in part"; for a removal they expect "It still holds ..."
  // and the advice to remove it again.
  outcome.sNotFinished = "Timeout.";
  return outcome;
}

// The connection found the instrument measuring with another fluidset and could not activate the one
// active before.
InterruptedWriteOutcome NotActivated(const char* sFluid) {
  InterruptedWriteOutcome outcome = Done(sFluid);
  outcome.bFoundMeasuringWithAnother = true;
  // The reason carries its own full stop, because the reports are expected to end with it as it
  // stands: "Fluidset 1 could not be activated again: Timeout."
  outcome.sNotActivated = "Timeout.";
  // This goes with the failed activation: for the active fluidset, the report is expected to go on
  // with "the program tries again".
  outcome.bStillOwed = true;
  return outcome;
}

// The connection found the instrument measuring with another fluidset than the one active before the
// work, and activated that one again.
InterruptedWriteOutcome FoundOnAnother() {
  InterruptedWriteOutcome outcome;
  // For a read, this flag alone decides whether the text says "again". With it, a read of fluidset
  // 2 with fluidset 1 active before must end in "measures with fluidset 1 again."; with a default
  // outcome it must end in "measures with fluidset 1."
  outcome.bFoundMeasuringWithAnother = true;
  return outcome;
}

// Finished over a change by other means: of the values listed, those back to what the program kept
// and those still other.
InterruptedWriteOutcome DoneOverAChange(std::vector<std::string> asBack,
                                        std::vector<std::string> asStillOther) {
  // The fluid is fixed to "AiR" because the case with every value back looks for "it now holds AiR
  // with a capacity of 10 ln/min".
  InterruptedWriteOutcome outcome = Done("AiR");
  // Both lists have the same type and are matched by position only: the values that are back come
  // first, those still other second. Swapping them would compile and turn the meaning of the
  // report round.
  outcome.confirmedAgain =
      InterruptedWriteOutcome::ConfirmedAgain{std::move(asBack), std::move(asStillOther)};
  return outcome;
}

// What the program kept of a lent fluidset, which the give-back writes.
const KVNDataClassic::FluidSet& KeptAir() {
  // Built once, by a lambda called on the spot, and kept until the program ends. The cases pass
  // the address of this object to GivenBackReport, so it has to outlive the call that returns it.
  static const KVNDataClassic::FluidSet oKept = [] {
    KVNDataClassic::FluidSet oFluidSet;
    oFluidSet.sFluid = "AiR";
    // Here the capacity is a number with its unit in a separate field, unlike the ready text in
    // Done. The give-back report has to join them to the same "10 ln/min", without decimals.
    oFluidSet.dCapacity = 10;
    oFluidSet.sCapUnit = "ln/min";
    oFluidSet.lFluidSetProp = 1;
    return oFluidSet;
  }();
  return oKept;
}
const KVNDataClassic::FluidSet& KeptEmpty() {
  // Left as constructed, with none of the fields KeptAir sets. For a fluidset kept like this the
  // give-back report must say "it is empty now" instead of naming a fluid and a capacity.
  static const KVNDataClassic::FluidSet oKept;
  return oKept;
}

// The capacity of fluidset 2 edited to 1.2 ln/min.
const WriteAhead kEditAhead{kSecond, "WriteFluidsetBasic", "AiR with a capacity of 1.2 ln/min"};

// One row of the table: a label for the failure message, the call that makes the text, and the
// fragments to look for in it. The rows fill these members by position.
struct TextCase {
  const char* sWhat;
  // A callable rather than a finished string, so that each text is made only when the loop reaches
  // its row. The lambdas capture nothing and use only the constants and helpers above.
  std::function<std::string()> text;
  // Each must be in the text: the fluidset measured with afterwards, what a write left.
  std::vector<std::string> asNamed;
};

// Each fragment is searched for anywhere in the text, so neither the order of the fragments nor
// any wording between them is checked. Where the exact ending matters, the fragment includes the
// full stop: "fluidset 2." is not found in "fluidset 2 again."
TEST(RecoveryTextsTest, EachNamesTheFluidsetActiveAfterwardsAndWhatAWriteLeft) {
  // A leading "\r\n" in a fragment also pins the start of a line, so the sentence on the active
  // fluidset has to stand on a line of its own there.
  const std::vector<TextCase> cases{
      // The report at the next connection, fluidset 2 active before.
      {"write of the active, done",
       [] { return InterruptedWriteReport("WriteFluidset", kSecond, kSecond, Done("N2")); },
       {"it now holds N2 with a capacity of 10 ln/min.", "The instrument measures with fluidset 2."}},
      {"add into another, done",
       [] { return InterruptedWriteReport("WriteFluidset", kSecond, kFirst, Done("N2")); },
       {"it now holds N2 with a capacity of 10 ln/min.", "The instrument measures with fluidset 1 again."}},
      {"capacities over a change, every value back",
       [] {
         // With nothing in the second list the report has to use its "Every value the question
         // listed" wording, with the values in the order given and a semicolon between them.
         return InterruptedWriteReport(
             "WriteFluidsetBasic", kSecond, kFirst,
             DoneOverAChange({"parameter 181 (FluidTemperature)", "parameter 21 (Capacity)"}, {}));
       },
       {"it now holds AiR with a capacity of 10 ln/min. Every value the question listed is written as you "
        "confirmed it: parameter 181 (FluidTemperature); parameter 21 (Capacity).",
        "The instrument measures with fluidset 1 again."}},
      {"capacities over a change, a value still other",
       [] {
         // One value in each list calls for the other wording: those back are named first, then
         // each one still other on a line beginning with "- ", and last the request to write
         // again. The "25 where the program kept 20" part comes from this input; the report only
         // has to place it.
         return InterruptedWriteReport(
             "WriteFluidsetBasic", kSecond, kFirst,
             DoneOverAChange({"parameter 21 (Capacity)"},
                             {"parameter 181 (FluidTemperature): 25 where the program kept 20"}));
       },
       {"Written as you confirmed it: parameter 21 (Capacity). Still other than the program kept:\r\n- "
        "parameter 181 (FluidTemperature): 25 where the program kept 20\r\nWrite it again to use it as you "
        "confirmed it.",
        "The instrument measures with fluidset 1 again."}},
      {"add into another, not finished",
       [] { return InterruptedWriteReport("WriteFluidsetBasic", kSecond, kFirst, NotFinished("N2")); },
       {"It now holds N2 with a capacity of 10 ln/min, which may be written only in part.",
        "The instrument measures with fluidset 1 again."}},
      {"controller speed of the active, not activated",
       [] { return InterruptedWriteReport("WriteControllerSpeed", kSecond, kSecond, NotActivated("N2")); },
       {"it now holds N2 with a capacity of 10 ln/min.", "Fluidset 2 could not be activated: Timeout.",
        "The instrument may measure with another fluidset; the program tries again"}},
      {"removal of the active, not finished",
       [] { return InterruptedWriteReport("ClearFluidset", kSecond, kSecond, NotFinished("AiR")); },
       {"It still holds AiR with a capacity of 10 ln/min. Remove it again if it is not wanted.",
        "The instrument measures with fluidset 2."}},
      {"removal of another, not finished",
       [] { return InterruptedWriteReport("ClearFluidset", kSecond, kFirst, NotFinished("AiR")); },
       {"It still holds AiR with a capacity of 10 ln/min.",
        "The instrument measures with fluidset 1 again."}},
      {"removal of another, not activated",
       [] { return InterruptedWriteReport("ClearFluidset", kSecond, kFirst, NotActivated("AiR")); },
       {"Fluidset 1 could not be activated again: Timeout.",
        "The instrument may measure with fluidset 2 instead"}},
      {"activation of another",
       [] { return InterruptedWriteReport("ActivateFluidset", kSecond, kFirst, FoundOnAnother()); },
       {"The instrument measures with fluidset 1 again."}},
      {"activation of the active",
       [] { return InterruptedWriteReport("ActivateFluidset", kSecond, kSecond, {}); },
       {"The instrument measures with fluidset 2."}},
      {"read of another",
       [] { return InterruptedWriteReport("ReadFluidset", kSecond, kFirst, FoundOnAnother()); },
       {"The instrument measures with fluidset 1 again."}},
      // Cut short before the instrument took the read's activation: it never stopped measuring with
      // the fluidset active before.
      {"read of another, its activation not taken",
       [] { return InterruptedWriteReport("ReadFluidset", kSecond, kFirst, {}); },
       {"\r\nThe instrument measures with fluidset 1."}},
      {"read before an edit, its activation not taken",
       [] { return InterruptedWriteReport(kReadHeldBefore, kSecond, kFirst, {}, kEditAhead); },
       {"was written.\r\nThe instrument measures with fluidset 1."}},
      {"read of the active",
       [] { return InterruptedWriteReport("ReadDiagnostic", kSecond, kSecond, {}); },
       {"The instrument measures with fluidset 2."}},
      {"read of them all",
       [] { return InterruptedWriteReport("ReadFluidsetsBasic", kSecond, kSecond, FoundOnAnother()); },
       {"The instrument measures with fluidset 2 again."}},
      {"read of them all, cut short before any other was activated",
       [] { return InterruptedWriteReport("ReadFluidsetsBasic", kSecond, kSecond, {}); },
       {"\r\nThe instrument measures with fluidset 2."}},
      {"read of the source as the editor opens on another",
       [] {
         // Three fluidsets take part here: the source being read (9), the one active before (1)
         // and the one the edit is meant for (2). The WriteAhead holds only a number, so the text
         // can name the edit of fluidset 2 but quote no values.
         return InterruptedWriteReport("ReadFluidset", kSource, kFirst, FoundOnAnother(),
                                       WriteAhead{kSecond});
       },
       {std::string("Reading ") + kSourceNamed + " was cut short before the instrument confirmed it.",
        "nothing of the edit of fluidset 2 was written.", "The instrument measures with fluidset 1 again."}},
      {"read before an edit",
       [] { return InterruptedWriteReport(kReadHeldBefore, kSecond, kFirst, FoundOnAnother(), kEditAhead); },
       {"Reading fluidset 2 was cut short before the instrument confirmed it. The program reads what it "
        "holds "
        "before it writes into it: nothing of the edit of fluidset 2 that you confirmed, AiR with a capacity "
        "of 1.2 ln/min, was written.",
        "The instrument measures with fluidset 1 again."}},
      {"read before an edit, of a record without the values",
       [] {
         // Compared with kEditAhead this lacks the third member, the description of the values.
         // The phrase "that you confirmed, AiR with a capacity of 1.2 ln/min," must then drop out
         // and leave a sentence that still reads well.
         return InterruptedWriteReport(kReadHeldBefore, kSecond, kFirst, {},
                                       WriteAhead{kSecond, "WriteControllerSpeed"});
       },
       {"before it writes into it: nothing of the edit of fluidset 2 was written."}},
      {"read before a removal",
       [] {
         // The first argument is kReadHeldBefore for a write and a removal alike; it is the kind
         // inside the WriteAhead that has to turn "before it writes into it" into "before it
         // removes it".
         return InterruptedWriteReport(kReadHeldBefore, kSecond, kFirst, {},
                                       WriteAhead{kSecond, "ClearFluidset"});
       },
       {"The program reads what it holds before it removes it: nothing of fluidset 2 was removed."}},
      {"source left active, not activated",
       [] { return InterruptedWriteReport(kReturnToActiveFluidset, kSource, kFirst, NotActivated("N2")); },
       {std::string("The instrument may measure with ") + kSourceNamed + " instead"}},
      {"return to the active",
       [] { return InterruptedWriteReport(kReturnToActiveFluidset, kSecond, kFirst, {}); },
       {"The instrument measures with fluidset 1 again."}},
      {"return to the active, not activated",
       [] { return InterruptedWriteReport(kReturnToActiveFluidset, kSecond, kFirst, NotActivated("N2")); },
       {"The instrument may measure with fluidset 2 instead"}},
      {"lending of another, given back",
       [] { return GivenBackReport(kSecond, kFirst, true, &KeptAir(), "", ""); },
       {"The program gave it back as it was before: it now holds AiR with a capacity of 10 ln/min.",
        "The instrument measures with fluidset 1 again."}},
      {"lending of an empty fluidset, given back",
       [] { return GivenBackReport(kSecond, kFirst, true, &KeptEmpty(), "", ""); },
       {"The program gave it back as it was before: it is empty now."}},
      {"lending of the active, given back",
       [] { return GivenBackReport(kSecond, kSecond, true, &KeptAir(), "", ""); },
       {"The instrument measures with fluidset 2."}},
      {"lending of the active, not activated",
       [] { return GivenBackReport(kSecond, kSecond, true, &KeptAir(), "", "Timeout."); },
       {"Fluidset 2 could not be activated: Timeout.", "The instrument may measure with another fluidset."}},
      {"lending of another, only the activation owed",
       [] { return GivenBackReport(kSecond, kFirst, false, nullptr, "", ""); },
       {"The instrument measures with fluidset 1 again."}},
      // The warning when the work is cut short.
      {"write of the active cut short",
       [] { return *InterruptedWriteWarning("WriteFluidset", kSecond, kSecond, true); },
       {"The instrument measures with fluidset 2 and may hold it partly written."}},
      {"removal of the active cut short",
       [] { return *InterruptedWriteWarning("ClearFluidset", kSecond, kSecond, true); },
       {"The instrument measures with fluidset 2 and may hold it partly removed."}},
      {"write of another cut short",
       [] { return *InterruptedWriteWarning("WriteFluidset", kSecond, kFirst, true); },
       {"may now measure with it, partly written, instead of fluidset 1."}},
      // What the write's record notes it may have left in "InitReset".
      {"write cut short with 64 noted",
       [] {
         // The noted values come after the optional WriteAhead, so std::nullopt fills that place.
         // With true as the fourth argument the warning has to promise that the program itself
         // sets the value back at the next connection.
         return *InterruptedWriteWarning("WriteFluidsetBasic", kSecond, kFirst, true, std::nullopt, {64});
       },
       {"\"InitReset\" may be left at 64, which the program wrote to hold the instrument for its protected "
        "writes; the program sets it back when the instrument is connected again."}},
      {"write cut short with 64 and 73 noted, not known again",
       [] {
         // With false as the fourth argument the warning can't promise that, so it has to tell the
         // user what to do. Two noted values are joined as "64 or 73", and each gets its own value
         // to go back to: 64 to 0 and 73 to 82.
         return *InterruptedWriteWarning("WriteFluidset", kSecond, kFirst, false, std::nullopt, {64, 73});
       },
       {"\"InitReset\" may be left at 64 or 73,", "set it back yourself (64 to 0, 73 to 82)."}},
      {"read of another cut short",
       [] { return *InterruptedWriteWarning("ReadFluidset", kSecond, kFirst, true); },
       {"may now measure with it instead of fluidset 1."}},
      {"read of the source as the editor opens, cut short",
       [] { return *InterruptedWriteWarning("ReadFluidset", kSource, kFirst, true, WriteAhead{kSecond}); },
       {std::string("Reading ") + kSourceNamed + " was interrupted.",
        "nothing of the edit of fluidset 2 was written.", "may now measure with it instead of fluidset 1."}},
      // The read of what a fluidset held, before the user's write into it began: none of the new
      // values reached it.
      {"read before a write cut short",
       [] { return *InterruptedWriteWarning(kReadHeldBefore, kSecond, kFirst, true, kEditAhead); },
       {"Reading fluidset 2 was interrupted. The program reads what it holds before it writes into it: "
        "nothing "
        "of the edit of fluidset 2 that you confirmed, AiR with a capacity of 1.2 ln/min, was written.",
        "may now measure with it instead of fluidset 1."}},
      {"lending of the active, not given back",
       [] { return LentWarning(kSecond, kSecond, false, false, "SIM00003"); },
       {"may hold the values the calculation wrote into it instead of its own",
        "the instrument measures with fluidset 2."}},
      {"lending of another, not given back",
       [] { return LentWarning(kSecond, kFirst, false, false, "SIM00003"); },
       {"may hold the values the calculation wrote into it instead of its own",
        "the instrument may measure with fluidset 2 instead of fluidset 1."}},
      {"lending of another, given back, not activated",
       [] { return LentWarning(kSecond, kFirst, true, false, "SIM00003"); },
       {"The instrument may measure with fluidset 2 instead of fluidset 1."}},
  };
  for (const TextCase& c : cases) {
    // Made once per row, so all its fragments are checked against the same text, which is also
    // printed whole when one is missing.
    const std::string sText = c.text();
    // EXPECT rather than ASSERT lets the loop go on after a failure, so one run reports every
    // missing fragment of every row.
    for (const std::string& sNamed : c.asNamed)
      EXPECT_NE(sText.find(sNamed), std::string::npos) << c.sWhat << ": " << sNamed << "\n" << sText;
  }
}

// Unlike the table test above, this compares whole lists, so an extra item, a missing one or a
// changed order fails. Lists of two items stand in parentheses because the macro would otherwise
// split its arguments at the comma inside the braces.
TEST(RecoveryTextsTest, TheWorkOwedIsNamedByKind) {
  using Work = std::vector<std::string>;
  // The fluidset removed is also the one active before, so no separate activation is listed.
  EXPECT_EQ(InterruptedWriteOwedWork("ClearFluidset", kSecond, kSecond, false, false),
            Work{"finishing removing fluidset 2"});
  // Work on another fluidset owes two things, in the order they are to be done: first finish the
  // write to fluidset 2, then activate fluidset 1 again.
  EXPECT_EQ(InterruptedWriteOwedWork("WriteFluidset", kSecond, kFirst, false, false),
            (Work{"finishing writing fluidset 2", "activating fluidset 1 again"}));
  // The same write with the fourth argument true: the activation drops out of the list and only
  // the write remains.
  EXPECT_EQ(InterruptedWriteOwedWork("WriteFluidset", kSecond, kFirst, true, false),
            Work{"finishing writing fluidset 2"});
  // A read has nothing to finish in the fluidset, so all it owes is the return to the one active
  // before.
  EXPECT_EQ(InterruptedWriteOwedWork("ReadFluidset", kSecond, kFirst, false, false),
            Work{"activating fluidset 1 again"});
  EXPECT_EQ(InterruptedWriteOwedWork(kReturnToActiveFluidset, kSecond, kFirst, false, false),
            Work{"activating fluidset 1 again"});
  // A lending follows the pattern of a write: the give-back comes first, then the activation.
  EXPECT_EQ(LentOwedWork(kSecond, kFirst, false, false, false),
            (Work{"giving back fluidset 2, lent to a calculation", "activating fluidset 1 again"}));
  // The third argument says that the fluidset was given back already, which leaves only the
  // activation.
  EXPECT_EQ(LentOwedWork(kSecond, kFirst, true, false, false), Work{"activating fluidset 1 again"});
  // Lent while it was itself the active one: the give-back is owed, but no other fluidset has to
  // be activated.
  EXPECT_EQ(LentOwedWork(kSecond, kSecond, false, false, false),
            Work{"giving back fluidset 2, lent to a calculation"});
}

// Left for the next connection, the activation that ends the work waits for the same answer as the
// work: every item says so.
TEST(RecoveryTextsTest, EveryItemOfWorkLeftForTheNextConnectionKeepsItsCondition) {
  using Work = std::vector<std::string>;
  // The suffix names fluidset 2, the one the work is on, even behind "activating fluidset 1
  // again". Every case below therefore has to work on kSecond. It begins with its own comma so
  // that it can be appended directly to an item.
  const std::string sCondition =
      ", if you choose so when it asks you again (fluidset 2 was changed by other means)";
  // Here the work is computed while the array is being filled, not in the loop, so asWork is the
  // result itself and asExpected the list it must equal.
  struct Case {
    const char* sWhat;
    Work asWork;
    Work asExpected;
  };
  // Each call passes true as its last argument, which asks for the condition; the test above
  // passes false and expects none. kFirst as the fluidset active before gives every list its
  // second item, without which the activation's condition would go untested.
  const Case cases[] = {
      {"a write",
       InterruptedWriteOwedWork("WriteFluidset", kSecond, kFirst, false, true),
       {"finishing writing fluidset 2" + sCondition, "activating fluidset 1 again" + sCondition}},
      {"a removal",
       InterruptedWriteOwedWork("ClearFluidset", kSecond, kFirst, false, true),
       {"finishing removing fluidset 2" + sCondition, "activating fluidset 1 again" + sCondition}},
      {"a lending",
       LentOwedWork(kSecond, kFirst, false, false, true),
       {"giving back fluidset 2, lent to a calculation" + sCondition,
        "activating fluidset 1 again" + sCondition}},
  };
  // Comparing the whole lists catches a condition that is missing from just one of the two items,
  // or that stands there twice.
  for (const Case& c : cases) EXPECT_EQ(c.asWork, c.asExpected) << c.sWhat;
}

}  // namespace
}  // namespace KVNFluidConfigDLL
