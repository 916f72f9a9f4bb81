// The diagnostic words as the instrument hands them over (up to four bytes, the first least
// significant) and the lines their bits and error code stand for.
#include "config/diagnostic_words.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace KVNFluidConfigDLL::diagnostic_words {
namespace {

// Appends byte by byte so that zero bytes count towards the length; a string built from a plain
// literal would end at the first one. Values from 128 keep their bit pattern in the cast even
// where char is signed.
std::string Bytes(std::initializer_list<int> aiBytes) {
  std::string sBytes;
  for (const int iByte : aiBytes) sBytes += static_cast<char>(iByte);
  return sBytes;
}

// Shifts an unsigned one, because bit 31 does not fit a positive 32-bit signed value; Bit(31)
// comes out as the lowest negative number.
constexpr std::int32_t Bit(int iBit) { return static_cast<std::int32_t>(std::uint32_t{1} << iBit); }

TEST(DiagnosticWords, FourBytesMakeAThirtyTwoBitPattern) {
  struct Case {
    const char* sWhat;
    std::string abyBytes;
    std::int32_t lValue;
  };
  // Byte n counts 256 to the power n, from n = 0: 0x34, 0x12 give 0x34 + 0x12 * 256 = 0x1234, and
  // 0x10 as the third byte is 16 * 65536, which is bit 20. A missing byte counts as zero, and a
  // fifth or later one must not change the result.
  const Case cases[] = {
      {"empty", "", 0},
      {"one byte", Bytes({1}), 1},
      {"1, 0, 0, 0", Bytes({1, 0, 0, 0}), 1},
      {"first least significant", Bytes({0x34, 0x12}), 0x1234},
      {"three bytes", Bytes({0, 0, 0x10}), Bit(20)},
      {"fourth byte 128 or more", Bytes({0, 0, 0x10, 0x80}), Bit(31) | Bit(20)},
      {"all bits", Bytes({255, 255, 255, 255}), -1},
      {"bytes beyond the fourth", Bytes({2, 0, 0, 0, 7, 7}), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    EXPECT_EQ(BytesToLong(c.abyBytes), c.lValue);
  }
}

TEST(DiagnosticWords, EverySetBitAndTheErrorCodeGiveTheirLinesInOrder) {
  struct Case {
    const char* sWhat;
    std::int32_t lWarningWord;
    std::int32_t lErrorWord;
    std::string sLines;
  };
  // Bits 24 to 28 of the error word are read together as one number, not as flags: 7 << 24 sets
  // three bits yet gives the single line of code 7, and bit 27 alone is code 8. Bits 29 and 31
  // stay out of that number, so alone they must add no line, not even the one for an unknown code.
  // Bits 20 to 23 give their own lines ahead of the code's.
  const Case cases[] = {
      {"bit 0 is not examined", 1, 1, ""},
      {"busy", Bit(20), 0, "Instrument is busy"},
      {"liquid", Bit(21), 0, "The fluid at actual conditions is in liquid state."},
      {"numbered warning bits", Bit(1) | Bit(19) | Bit(23), 0,
       "diagnostic warning bit 1 is set\r\ndiagnostic warning bit 19 is set\r\ndiagnostic warning bit 23 is "
       "set"},
      {"no overlap", Bit(22), 0,
       "The actual conditions cause no overlap in the capacity ranges of the sensor and the valve."},
      {"warning lines before error lines", Bit(3), Bit(2),
       "diagnostic warning bit 3 is set\r\ndiagnostic error bit 2 is set"},
      {"bits 20 and 24 (code 1)", 0, Bit(20) | Bit(24),
       "The fluidset data configured in the instrument is invalid.\r\nUnknown restriction code configured in "
       "instrument."},
      {"bit 27 alone (code 8)", 0, Bit(27), "The instrument diagnostic information contains unknown error."},
      {"code 7", 0, 7 << 24, "Unknown valve code configured in instrument."},
      {"code 16", 0, 16 << 24,
       "The instrument failed to initialize fluid conversion. This error should not occur. Please report "
       "this "
       "error."},
      {"code 21", 0, 21 << 24,
       "The instrument conversion failed due to missing internal data. This error should not occur. Please "
       "report this error."},
      {"code 22", 0, 22 << 24, "The instrument diagnostic information contains unknown error."},
      {"bit 29 alone", 0, Bit(29), ""},
      {"bit 31 with bit 20", 0, Bit(31) | Bit(20),
       "The fluidset data configured in the instrument is invalid."},
      {"bits 21 to 23 of the error word", 0, Bit(21) | Bit(22) | Bit(23),
       "The fluidset data of the source fluidset in the instrument is invalid.\r\nThe instrument cannot "
       "calculate "
       "the fluid properties of the configured fluid. Please configure the fluid properties manually.\r\nThe "
       "instrument cannot calculate the fluid properties of the selected source fluidset fluid. Please "
       "select "
       "another source fluidset or justify the source fluidset on a supported fluid."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    // Compares the whole text, so the order of the lines, the \r\n between them and the absence of
    // one after the last are checked together.
    EXPECT_EQ(DiagnosticLines(c.lWarningWord, c.lErrorWord), c.sLines);
  }
}

}  // namespace
}  // namespace KVNFluidConfigDLL::diagnostic_words
