#pragma once
// The instrument parameters a fluidset's values are read from, named as a user or a service engineer
// finds them in the instrument's parameter list: by number, and by name (the list's, or for a word of
// the fluidset the list leaves nameless, what it holds).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace KVNMultiFluidWriteFB {

// "parameter 25 (FluidName)", "parameter 343 (RangeMethod)", or "parameter 313" where the parameter
// has no name and holds no value of a fluidset.
std::string ParameterName(std::int32_t lNr);

// The parameters the fluidset's read takes the record's value sValue from (a member of the record,
// or one of its tables: "look-up table", "polynomial", "capacity unit types", "mixture"), named as
// ParameterName does and joined with ", "; sValue itself for a value no parameter holds.
std::string ParametersOfValue(std::string_view sValue);

// Whether a parameter of the instrument holds the record's value sValue: a write can write it there.
bool IsHeldByTheInstrument(std::string_view sValue);

// How many characters of the text sValue the instrument keeps: the length of the parameter it is
// written to, or 0 where the parameter keeps the whole text (and for a value no parameter holds).
std::size_t KeptTextLength(std::string_view sValue);

}  // namespace KVNMultiFluidWriteFB
