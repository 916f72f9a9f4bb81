#pragma once
// What the user is told of a fluidset lent to a calculation in the instrument that was not settled
// at once: which fluidset may hold the calculation's values, which one the instrument may measure
// with, and, at the next connection, what the program gave back and activated, or could not.

#include <cstdint>
#include <string>
#include <vector>

namespace KVNFluidConfigDLL {

// When the calculation ends: fluidset lFluidNr lent, lActiveFluidNr active before; bGivenBack and
// bReactivated say which part was done. An empty sSerialNr: the instrument reports none, and nothing
// is promised for a later connection.
std::string LentWarning(std::int32_t lFluidNr, std::int32_t lActiveFluidNr, bool bGivenBack,
                        bool bReactivated, const std::string& sSerialNr);
// At the next connection, after the program tried again; bWordsOwed says the fluidset itself was
// owed (else only the activation), sNotGivenBack and sNotActivated are the failures of each part,
// empty when it was done.
std::string GivenBackReport(std::int32_t lFluidNr, std::int32_t lActiveFluidNr, bool bWordsOwed,
                            const std::string& sNotGivenBack, const std::string& sNotActivated);

// What the program still owes for that lending until the next connection, each as the close question
// names it ("giving back fluidset 1, lent to a calculation", "activating fluidset 2 again").
std::vector<std::string> LentOwedWork(std::int32_t lFluidNr, std::int32_t lActiveFluidNr, bool bGivenBack,
                                      bool bReactivated);

}  // namespace KVNFluidConfigDLL
