#pragma once
// The five kinds of data items of the component database, in the order that numbers them in the
// data query (1 Double to 5 Date): each with its table name part, its item-key prefix and the
// quote that surrounds one of its values in SQL text.

#include <array>
#include <cstdint>
#include <string>

namespace KVNCompDB {

struct DataKind {
  const char* sName;    // Double: comp_tblDouble, comp_tblDoubleType, DoubleValue, ...
  const char* sPrefix;  // the item key's prefix
  const char* sQuote;   // around a value in SQL text
};

inline constexpr std::array<DataKind, 5> kDataKinds{{
    {"Double", "d", ""},
    {"Number", "l", ""},
    {"String", "s", "'"},
    {"Boolean", "b", ""},
    {"Date", "dt", "'"},
}};

// The kind numbers of the data query.
inline constexpr std::int32_t kDouble = 1;
inline constexpr std::int32_t kNumber = 2;
inline constexpr std::int32_t kString = 3;
inline constexpr std::int32_t kBoolean = 4;
inline constexpr std::int32_t kDate = 5;

// The prefix a data key begins with ("dt" is tested before "d"); "" when it has none of the five.
std::string DataKeyPrefix(const std::string& sDataKey);
// The kind's number 1 to 5 of a prefix; 0 for another text.
std::int32_t KindOfPrefix(const std::string& sPrefix);

// Prefix to kind name and SQL quote: "" or "DataTypePrefix not supported".
std::string GetDataTypeFromPrefix(const std::string& sPrefix, std::string& sDataType, std::string& sQuote);
// Kind name to prefix: "" or "DataType not supported".
std::string GetPrefixFromDataType(const std::string& sDataType, std::string& sPrefix);

}  // namespace KVNCompDB
