#pragma once
// Which fluidset parameters (or named groups of them) a read or write of a given mode touches on
// an instrument with a given capability word: one fixed table of rules, as data.

#include <cstdint>
#include <span>
#include <string_view>

namespace KVNMultiFluidWriteFB {

// Modes of a fluidset read.
enum ReadMode : std::int32_t {
  kReadAll = 0,
  kReadBasic = 1,
  kReadCapUnitTypes = 2,
  kReadCertificate = 3,    // named by rows, passed by no member: such rows act in kReadAll only
  kReadCurve = 4,          // likewise
  kReadWithoutCurve = 6,   // asks the rules as kReadAll
  kReadWhateverState = 7,  // kReadAll of a fluidset also when it is disabled
};

// Modes of a fluidset write.
enum WriteMode : std::int32_t {
  kWriteAll = 0,
  kWriteBasic = 1,
  kWriteCapUnitTypes = 2,  // named by rows, passed by no member: such rows act in kWriteAll only
  kWriteCertificate = 3,
  kWriteCurve = 4,
  kWriteClear = 5,
  kWriteAsRead = 8,  // asks the rules as kWriteAll; see FluidsetWriter::WriteFluidset
};

// A row's mode in a direction in which it never includes its parameter.
inline constexpr std::int32_t kNever = -1;

struct ParameterRule {
  std::string_view sName;  // a parameter of the conversation's table, or a group ("groupLUT")
  std::int32_t lNeeds;     // bits of the capability word the row needs, all of them
  std::int32_t lReadMode;
  std::int32_t lWriteMode;
};

class ParameterRules {
 public:
  // Every row, in the order they are tried.
  static std::span<const ParameterRule> Rows();
  // Some row has exactly this name (letter case counts).
  static bool IsParameterKnown(std::string_view sName);
  // Some row of the name includes it: its mode of the direction is the one asked (mode 0: any
  // mode the row has in that direction) and the word has every bit the row needs. A negative
  // mode includes nothing.
  static bool IsParameterIncluded(std::string_view sName, std::int32_t lMode, std::int32_t lInstrProp,
                                  bool bWrite);
};

}  // namespace KVNMultiFluidWriteFB
