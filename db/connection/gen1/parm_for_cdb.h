#pragma once
// The stored-procedure parameter record of ExecuteSP: 556 bytes carried in one element of its
// String array, code unit k of the record holding bytes 2k (low) and 2k+1 (high), every number
// little-endian. Here an element is the record's bytes in that order; a shorter element is
// padded with blanks (U+0020), bytes after the 556th are ignored.
//
//   offset  size  field     type                       value of type code
//        0     4  lType     32-bit signed              the type code
//        4     4  lDirection 32-bit signed             the direction code
//        8   512  sValue    256 UTF-16 code units      0: text, blank-padded
//      520     2  bValue    16-bit, 0 False, -1 True   1
//      522     2  iValue    16-bit signed              2
//      524     4  lValue    32-bit signed              3; for type 0 the characters to send
//      528     4  sngValue  IEEE 754 single            4
//      532     8  dValue    IEEE 754 double            5
//      540     8  cValue    64-bit, value x 10000      6
//      548     8  dtValue   double, days from 1899-12-30  7

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace KVNCommonDB {

struct ParmForCDB {
  static constexpr std::size_t kBytes = 556;
  static constexpr std::size_t kValueCodeUnits = 256;

  std::int32_t lType = 0;
  std::int32_t lDirection = 0;
  std::u16string sValue = u"";
  std::int16_t bValue = 0;
  std::int16_t iValue = 0;
  std::int32_t lValue = 0;
  float sngValue = 0.0f;
  double dValue = 0.0;
  std::int64_t cValue = 0;
  double dtValue = 0.0;
};

ParmForCDB ReadParmForCDB(std::string_view element);

// The data type of a type code (0 text to 7 date); nothing for any other code.
std::optional<std::int32_t> ConvertPrmDataTypeEnum(std::int32_t lType);
// The direction of a direction code: 0 input, 1 output, 2 input and output, else unknown.
std::int32_t ConvertParmDirectionEnum(std::int32_t lDirection);

// UTF-16 code units as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);

}  // namespace KVNCommonDB
