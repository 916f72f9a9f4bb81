#include "db/connection/parameter_types.h"

#include "platform/ado/constants.h"

namespace db_connection {

namespace {

using automation::VbVarType;

struct TypeRow {
  VbVarType variantType;
  std::int32_t lDataType;
};

constexpr TypeRow kDataTypes[] = {
    {VbVarType::Integer, ado::adSmallInt},  {VbVarType::Long, ado::adInteger},
    {VbVarType::Single, ado::adSingle},     {VbVarType::Double, ado::adDouble},
    {VbVarType::Currency, ado::adCurrency}, {VbVarType::String, ado::adVarChar},
    {VbVarType::Boolean, ado::adBoolean},
};

}  // namespace

std::optional<std::int32_t> ParameterTypeOf(VbVarType type, std::int32_t lDateType) {
  if (type == VbVarType::Date) return lDateType;
  for (const auto& row : kDataTypes) {
    if (row.variantType == type) return row.lDataType;
  }
  return std::nullopt;
}

}  // namespace db_connection
