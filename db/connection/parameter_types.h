#pragma once
// The data type a parameter gets from the Variant type of the value it is made from, as both
// connection libraries type their parameters; they differ only in the type of a date.

#include <cstdint>
#include <optional>

#include "automation/variant.h"

namespace db_connection {

// Nothing for a type the libraries do not take (Empty, Null, Byte, objects, errors, arrays, ...).
std::optional<std::int32_t> ParameterTypeOf(automation::VbVarType type, std::int32_t lDateType);

}  // namespace db_connection
