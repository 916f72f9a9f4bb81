#pragma once
// One instrument parameter as the bus addresses it: where the instrument holds the value
// (process and parameter) and how it travels (type code and fixed string length).

#include <cstdint>

namespace KVNBusComTalnetDLL {

// Parameter type codes; the same codes the driver uses for its value types.
enum ParameterType : std::uint8_t {
  kChar = 0,
  kInt = 1,
  kFloat = 2,
  kLong = 3,
  kString = 4,
};

struct clsComFBParameter {
  std::int32_t lNr = 0;
  std::uint8_t bytProc = 0;
  std::uint8_t bytParm = 0;
  std::uint8_t bytParmType = 0;
  // Fixed length of a string value; 0 means a zero-terminated text (and is 0 for other types).
  std::uint8_t bytStrLen = 0;

  friend bool operator==(const clsComFBParameter&, const clsComFBParameter&) = default;
};

}  // namespace KVNBusComTalnetDLL
