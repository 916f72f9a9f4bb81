#pragma once
// The two diagnostic words of an instrument that checks its fluidsets itself: the warning word
// ("AlarmReg1") and the error word ("AlarmReg2"), each handed over as up to four bytes, and the
// lines of text their set bits and the error code stand for.

#include <cstdint>
#include <string>
#include <string_view>

namespace KVNFluidConfigDLL::diagnostic_words {

// The warning bit the instrument sets while it is still working on the fluidset.
inline constexpr int kBusyBit = 20;

// The word of the first four bytes, the first least significant, as a 32-bit pattern; fewer bytes
// give the value of those present.
std::int32_t BytesToLong(std::string_view abyBytes);
bool IsBitSet(std::int32_t lValue, int iBit);
// The text with the line added on a line of its own (the line alone when the text is empty).
void AddLine(std::string& sText, std::string_view sLine);
// The lines of the set bits 1 to 23 of the warning word, then of the error word, then of the error
// code (bits 24 to 28 of the error word), joined with CR LF.
std::string DiagnosticLines(std::int32_t lWarningWord, std::int32_t lErrorWord);

}  // namespace KVNFluidConfigDLL::diagnostic_words
