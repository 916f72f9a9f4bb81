/*
 * Turns two 32-bit diagnostic words into readable text, with one line for each set bit from 1 to
 * 23 and one for a numeric code packed into the error word. DiagnosticLines drives it: the warning
 * word is scanned first, then the error word, each against its own small text table, and the code
 * comes last. The text grows in one string that is passed by reference down to AddLine.
 */
#include "config/diagnostic_words.h"

#include <array>
#include <utility>

#include "framework/mod_main.h"

namespace KVNFluidConfigDLL::diagnostic_words {

namespace {

// Bit 0 and the bits above 23 get no line from the scan: in the error word bits 24 to 28 hold the
// code instead, and in the warning word they are passed over.
constexpr int kFirstBit = 1;
constexpr int kLastBit = 23;
constexpr int kCodeShift = 24;
constexpr std::uint32_t kCodeMask = 31;

// The bits with a text of their own; every other bit from 1 to 23 is named by its number.
constexpr std::array<std::pair<int, const char*>, 3> kWarningTexts{{
    {20, "Instrument is busy"},
    {21, "The fluid at actual conditions is in liquid state."},
    {22, "The actual conditions cause no overlap in the capacity ranges of the sensor and the valve."},
}};

constexpr std::array<std::pair<int, const char*>, 4> kErrorTexts{{
    {20, "The fluidset data configured in the instrument is invalid."},
    {21, "The fluidset data of the source fluidset in the instrument is invalid."},
    {22,
     "The instrument cannot calculate the fluid properties of the configured fluid. Please configure the "
     "fluid "
     "properties manually."},
    {23,
     "The instrument cannot calculate the fluid properties of the selected source fluidset fluid. Please "
     "select "
     "another source fluidset or justify the source fluidset on a supported fluid."},
}};

// The codes have gaps: 8 to 15 and 22 to 31 fit in the five bits but have no text here, so
// CodeLine answers them with kUnknownCode. DiagnosticLines takes 0 as no code and does not look it
// up.
constexpr std::array<std::pair<std::uint32_t, const char*>, 13> kCodeTexts{{
    {1, "Unknown restriction code configured in instrument."},
    {2, "Invalid number of LFE channels configured in instrument."},
    {3, "Invalid ambient temperature adjust values in instrument."},
    {4, "The instrument failed to calculate a valid sensor tube diameter."},
    {5, "The instrument failed to calculate a valid sensor average temperature constant."},
    {6,
     "The instrument failed to calculate a valid LFE channel depth. Check source fluidset linearization and "
     "sensor data."},
    {7, "Unknown valve code configured in instrument."},
    {16,
     "The instrument failed to initialize fluid conversion. This error should not occur. Please report this "
     "error."},
    {17,
     "The instrument failed to calculate the flow range. This error should not occur. Please report this "
     "error."},
    {18,
     "The instrument failed to init fluid state check. This error should not occur. Please report this "
     "error."},
    {19,
     "The instrument failed to update unit type densities. This error should not occur. Please report this "
     "error."},
    {20, "The instrument failed to build actual LUT. This error should not occur. Please report this error."},
    {21,
     "The instrument conversion failed due to missing internal data. This error should not occur. Please "
     "report "
     "this error."},
}};
constexpr const char* kUnknownCode = "The instrument diagnostic information contains unknown error.";

// A template because the two bit tables differ in length and so in type. A bit without an entry
// falls through to the numbered text: bit 5 of the warning word gives "diagnostic warning bit 5 is
// set".
template <typename Table>
std::string BitLine(const Table& texts, int iBit, const char* sWordName) {
  for (const auto& [iTextBit, sText] : texts) {
    if (iTextBit == iBit) return sText;
  }
  return std::string("diagnostic ") + sWordName + " bit " + std::to_string(iBit) + " is set";
}

template <typename Table>
void AddBitLines(std::string& sText, std::int32_t lWord, const Table& texts, const char* sWordName) {
  for (int iBit = kFirstBit; iBit <= kLastBit; ++iBit) {
    if (IsBitSet(lWord, iBit)) AddLine(sText, BitLine(texts, iBit, sWordName));
  }
}

const char* CodeLine(std::uint32_t uCode) {
  for (const auto& [uTextCode, sText] : kCodeTexts) {
    if (uTextCode == uCode) return sText;
  }
  return kUnknownCode;
}

}  // namespace

std::int32_t BytesToLong(std::string_view abyBytes) {
  std::uint32_t uValue = 0;
  // The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended over the
  // higher bytes. The bytes 00 00 10 00 give 0x00100000, which is bit 20 alone.
  for (std::size_t i = 0; i < abyBytes.size() && i < 4; ++i)
    uValue |= static_cast<std::uint32_t>(static_cast<unsigned char>(abyBytes[i])) << (8 * i);
  return static_cast<std::int32_t>(uValue);
}

// Shifts an unsigned copy, so bit 31 reads like the others. iBit must lie from 0 to 31, as a wider
// shift is undefined.
bool IsBitSet(std::int32_t lValue, int iBit) {
  return ((static_cast<std::uint32_t>(lValue) >> iBit) & 1U) != 0;
}

void AddLine(std::string& sText, std::string_view sLine) { sText = framework::JoinWithNewLine(sText, sLine); }

std::string DiagnosticLines(std::int32_t lWarningWord, std::int32_t lErrorWord) {
  std::string sText;
  AddBitLines(sText, lWarningWord, kWarningTexts, "warning");
  AddBitLines(sText, lErrorWord, kErrorTexts, "error");
  // For an error word of 0x06100000 the scan above has added the text of bit 20; the shift leaves
  // 6 here, so the line about the LFE channel depth follows. The mask drops bits 29 to 31.
  const std::uint32_t uCode = (static_cast<std::uint32_t>(lErrorWord) >> kCodeShift) & kCodeMask;
  if (uCode != 0) AddLine(sText, CodeLine(uCode));
  return sText;
}

}  // namespace KVNFluidConfigDLL::diagnostic_words
