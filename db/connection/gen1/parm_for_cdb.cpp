#include "db/connection/gen1/parm_for_cdb.h"

#include <array>
#include <bit>
#include <cstring>

#include "platform/ado/constants.h"

namespace KVNCommonDB {

namespace {

// The record's bytes, padded with blanks (0x20 0x00) to its full size.
std::array<unsigned char, ParmForCDB::kBytes> RecordBytes(std::string_view element) {
  std::array<unsigned char, ParmForCDB::kBytes> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i < element.size()) {
      bytes[i] = static_cast<unsigned char>(element[i]);
    } else {
      // A code unit the element started keeps its low byte; the rest are blanks.
      bytes[i] = i % 2 == 0 ? 0x20 : 0x00;
    }
  }
  return bytes;
}

template <typename Unsigned>
Unsigned LittleEndian(const unsigned char* bytes) {
  Unsigned value = 0;
  for (std::size_t i = sizeof(Unsigned); i-- > 0;) value = static_cast<Unsigned>((value << 8) | bytes[i]);
  return value;
}

}  // namespace

ParmForCDB ReadParmForCDB(std::string_view element) {
  const auto bytes = RecordBytes(element);
  const unsigned char* at = bytes.data();
  ParmForCDB record;
  record.lType = static_cast<std::int32_t>(LittleEndian<std::uint32_t>(at + 0));
  record.lDirection = static_cast<std::int32_t>(LittleEndian<std::uint32_t>(at + 4));
  for (std::size_t k = 0; k < ParmForCDB::kValueCodeUnits; ++k) {
    record.sValue += static_cast<char16_t>(LittleEndian<std::uint16_t>(at + 8 + 2 * k));
  }
  record.bValue = static_cast<std::int16_t>(LittleEndian<std::uint16_t>(at + 520));
  record.iValue = static_cast<std::int16_t>(LittleEndian<std::uint16_t>(at + 522));
  record.lValue = static_cast<std::int32_t>(LittleEndian<std::uint32_t>(at + 524));
  record.sngValue = std::bit_cast<float>(LittleEndian<std::uint32_t>(at + 528));
  record.dValue = std::bit_cast<double>(LittleEndian<std::uint64_t>(at + 532));
  record.cValue = static_cast<std::int64_t>(LittleEndian<std::uint64_t>(at + 540));
  record.dtValue = std::bit_cast<double>(LittleEndian<std::uint64_t>(at + 548));
  return record;
}

std::optional<std::int32_t> ConvertPrmDataTypeEnum(std::int32_t lType) {
  constexpr std::array<std::int32_t, 8> kTypes{ado::adVarChar,  ado::adBoolean, ado::adSmallInt,
                                               ado::adInteger,  ado::adSingle,  ado::adDouble,
                                               ado::adCurrency, ado::adDate};
  if (lType < 0 || lType >= static_cast<std::int32_t>(kTypes.size())) return std::nullopt;
  return kTypes[static_cast<std::size_t>(lType)];
}

std::int32_t ConvertParmDirectionEnum(std::int32_t lDirection) {
  constexpr std::array<std::int32_t, 3> kDirections{ado::adParamInput, ado::adParamOutput,
                                                    ado::adParamInputOutput};
  if (lDirection < 0 || lDirection >= static_cast<std::int32_t>(kDirections.size()))
    return ado::adParamUnknown;
  return kDirections[static_cast<std::size_t>(lDirection)];
}

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string utf8;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      utf8 += static_cast<char>(0xE0 | (c >> 12));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | (c >> 18));
      utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

}  // namespace KVNCommonDB
