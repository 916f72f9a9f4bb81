#include "db/lookup/data_types.h"

#include <array>

#include "automation/conversions.h"
#include "automation/text.h"
#include "db/lookup/library.h"

namespace KVNLookupDB {

namespace {

struct DataTypeRow {
  std::int32_t lCode;
  const char* sPrefix;
};

constexpr std::array kDataTypes{
    DataTypeRow{kDataDouble, "d"},  DataTypeRow{kDataLong, "l"},  DataTypeRow{kDataString, "s"},
    DataTypeRow{kDataBoolean, "b"}, DataTypeRow{kDataDate, "dt"},
};

const automation::NumberSeparators& Stored() {
  static const automation::NumberSeparators separators = automation::InvariantSeparators();
  return separators;
}

}  // namespace

std::optional<std::string> FindDataTypePrefix(std::int32_t lDataTypeCode) {
  for (const auto& row : kDataTypes) {
    if (row.lCode == lDataTypeCode) return row.sPrefix;
  }
  return std::nullopt;
}

std::string GetDataTypePrefix(std::int32_t lDataTypeCode) {
  if (auto prefix = FindDataTypePrefix(lDataTypeCode)) return *prefix;
  throw automation::RuntimeError(
      automation::error::kInvalidProcedureCall, kProductName,
      "DataTypeCode " + std::to_string(lDataTypeCode) + " is no data type of the KVNLookup database.");
}

double TextToDouble(const std::string& sText) { return automation::CDbl(sText, Stored()); }

std::int32_t TextToLong(const std::string& sText) {
  return automation::IsNumeric(sText, Stored()) ? automation::CLng(sText, Stored()) : 0;
}

bool TextToBoolean(const std::string& sText) {
  if (automation::IsNumeric(sText, Stored()) || automation::EqualsNoCase(sText, "TRUE") ||
      automation::EqualsNoCase(sText, "FALSE")) {
    return automation::CBool(sText, Stored());
  }
  return false;
}

automation::Date TextToDate(const std::string& sText) { return automation::CDate(sText, Stored()); }

std::optional<automation::Variant> TextToValue(std::int32_t lDataTypeCode, const std::string& sText) {
  switch (lDataTypeCode) {
    case kDataDouble:
      return TextToDouble(sText);
    case kDataLong:
      return TextToLong(sText);
    case kDataString:
      return sText;
    case kDataBoolean:
      return TextToBoolean(sText);
    case kDataDate:
      return TextToDate(sText);
    default:
      return std::nullopt;
  }
}

automation::Variant EmptyElement(std::int32_t lDataTypeCode) {
  switch (lDataTypeCode) {
    case kDataDouble:
      return 0.0;
    case kDataLong:
      return std::int32_t{0};
    case kDataString:
      return std::string();
    case kDataBoolean:
      return false;
    case kDataDate:
      return automation::Date();
    default:
      return {};
  }
}

}  // namespace KVNLookupDB
