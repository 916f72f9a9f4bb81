#pragma once
// What the user is told of a fluidset lent to a calculation in the instrument that was not settled
// at once: which fluidset may hold the calculation's values, which one the instrument may measure
// with, and, at the next connection, what the program gave back and activated, or could not.

#include <cstdint>
#include <string>
#include <vector>

#include "config/owed/changed_fluidset_answers.h"
#include "datamodel/fluid_set.h"

namespace KVNFluidConfigDLL {

// The head of what the user is told of a calculation in fluidset lFluidNr whose instrument he gave
// up while it ran.
std::string CalculationInterruptedText(std::int32_t lFluidNr);
// When the calculation ends: fluidset lFluidNr lent, lActiveFluidNr active before; bGivenBack and
// bReactivated say which part was done. An empty sSerialNr: the instrument reports none, and nothing
// is promised for a later connection.
std::string LentWarning(std::int32_t lFluidNr, std::int32_t lActiveFluidNr, bool bGivenBack,
                        bool bReactivated, const std::string& sSerialNr);
// At the next connection, after the program tried again; bWordsOwed says the fluidset itself was
// owed (else only the activation), oGivenBack what it was given back (what the program kept of it;
// nothing where it kept only raw words), sNotGivenBack and sNotActivated are the failures of each
// part, empty when it was done.
std::string GivenBackReport(std::int32_t lFluidNr, std::int32_t lActiveFluidNr, bool bWordsOwed,
                            const KVNDataClassic::FluidSet* oGivenBack, const std::string& sNotGivenBack,
                            const std::string& sNotActivated);

// At the next connection, where the lent fluidset (ChangedFluidset) holds values that the lending cannot
// have left there (values, each that differs from what the program kept): whether to give back what
// the program kept (sKept, its marks) over them (Yes),
// keep what it holds and forget what was kept (No), or write nothing now (Cancel), each with the
// fluidset the instrument measures with afterwards.
std::string HeldOtherwiseQuestion(const ChangedFluidset& changed, const std::vector<ChangedValue>& values,
                                  const std::string& sKept);
// What became of it: bForgotten, the user kept what it holds; else nothing was written and the
// program asks again at the next connection. lActiveFluidNr is the fluidset to activate again after
// the lending, lMeasuresWith the one activated now (the one the instrument measured with before the
// program read fluidset lFluidNr), sNotActivated the failure of that.
std::string HeldOtherwiseReport(std::int32_t lFluidNr, bool bForgotten, std::int32_t lActiveFluidNr,
                                std::int32_t lMeasuresWith, const std::string& sNotActivated);

// The head of a refusal to calculate in fluidset lFluidNr while what is owed of it waits.
std::string NotCalculatedIn(std::int32_t lFluidNr);
// Why fluidset lFluidNr is lent to no calculation while the user's decision about it waits for the
// next connection.
std::string LeftForTheNextConnectionText(std::int32_t lFluidNr);
// Why fluidset lFluidNr is lent to no calculation while what it holds could not be compared with
// what the program kept of it.
std::string NotComparedText(std::int32_t lFluidNr);

// What the program still owes for that lending until the next connection, each as the close question
// names it ("giving back fluidset 1, lent to a calculation", "activating fluidset 2 again"); the
// give-back with the question it waits for where the user chose to decide at the next connection
// (bAskedAgain).
std::vector<std::string> LentOwedWork(std::int32_t lFluidNr, std::int32_t lActiveFluidNr, bool bGivenBack,
                                      bool bReactivated, bool bAskedAgain);

}  // namespace KVNFluidConfigDLL
