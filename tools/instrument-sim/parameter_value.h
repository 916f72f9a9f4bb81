#pragma once
// A parameter value as tests and users give and see it, and its raw form inside a node.

#include <cstdint>
#include <string>
#include <variant>

#include "tools/instrument-sim/frame.h"

namespace instrument_sim {

// Whole numbers for char, int and long parameters, a Double for float, text for string.
using ParameterValue = std::variant<std::int64_t, double, std::string>;

// Raw node form by parameter type code: char 1 byte; int 2 and float or long 4 bytes,
// most significant first; string the text alone. Throws std::invalid_argument for a value
// the type cannot hold (text for a number, a number out of the type's range).
Bytes EncodeParameterValue(std::uint8_t bytParmType, const ParameterValue& value);
ParameterValue DecodeParameterValue(std::uint8_t bytParmType, const Bytes& raw);

}  // namespace instrument_sim
