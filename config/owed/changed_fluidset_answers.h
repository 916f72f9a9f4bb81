#pragma once
// The answers of "Fluidset changed", asked where a fluidset that the program's cut work (a write, a
// removal, a lending's give-back) still owes something holds what that work cannot have left there:
// what each answer does to the work, and which fluidset the instrument measures with afterwards, as
// each answer's line of the question says it and the program then activates it. The return to the
// fluidset active before the work is part of the work: Yes finishes both; No forgets both, and
// Cancel leaves both for the next connection, so that the instrument goes on measuring with the
// fluidset it measured with when the program connected, which the other means may have chosen.

#include <cstdint>
#include <string>
#include <vector>

#include "automation/prompter.h"
#include "config/owed/changed_values.h"

namespace KVNFluidConfigDLL {

// The fluidset asked about, and the fluidsets around the work owed in it.
struct ChangedFluidset {
  std::int32_t lFluidNr = 0;
  // The one the work activates again at its end: the one active before it.
  std::int32_t lActiveBefore = 0;
  // The one the instrument measured with before the program read the fluidset to compare it.
  std::int32_t lMeasuredWithNow = 0;
  // The record of the work was made by an earlier version of the program, which noted less of what
  // its work can leave: the program cannot tell a change by other means from what the work left.
  bool bRecordOfEarlierVersion = false;
};

// The fluidset the instrument is to measure with after the answer.
std::int32_t MeasuresWithAfter(automation::PromptAnswer answer, const ChangedFluidset& changed);

// "Its <the values changed by other means> now hold what <sNotLeft>" ("the calculation cannot have left
// there"); a record of an earlier version of sWork ("writing it") says instead that the program cannot
// tell. Every value of `values` follows, each on a line of its own, so that none runs into the next:
// the very values the answer Yes writes. Each line says whose its value is: changed since by other
// means, or sLeft ("left by the calculation"), so that the user sees which values the other means
// changed and which the program's own work left.
std::string ChangedFluidsetHeldText(const ChangedFluidset& changed, const std::vector<ChangedValue>& values,
                                    const std::string& sNotLeft, const std::string& sWork,
                                    const std::string& sLeft);

// The three lines of answers: sYes and sNo what those answers do to the work, each followed by the
// fluidset the instrument measures with afterwards.
std::string ChangedFluidsetAnswerLines(const ChangedFluidset& changed, const std::string& sYes,
                                       const std::string& sNo);

// The line told after the answer No (bForgotten) or Cancel: the fluidset the instrument measures with
// (lMeasuresWith), activated again after the read of fluidset lFluidNr, or why that activation
// failed (sNotActivated) and what is owed for it; lActiveBefore is the fluidset active before the
// work.
std::string KeptWhatItHoldsMeasuresWithText(std::int32_t lFluidNr, bool bForgotten,
                                            std::int32_t lActiveBefore, std::int32_t lMeasuresWith,
                                            const std::string& sNotActivated);

}  // namespace KVNFluidConfigDLL
