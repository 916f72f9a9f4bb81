#pragma once
// The instrument's address map: every parameter a conversation can reach, by number and,
// for most of them, by a name that callers match without regard to letter case.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "bus/messaging/parameter_descriptor.h"

namespace KVNBusComTalnetDLL {

struct ParameterTableRow {
  std::int32_t lNr;
  std::string_view sName;  // empty for the rows reached by number only
  std::uint8_t bytProc;
  std::uint8_t bytParm;
  std::uint8_t bytParmType;
  std::uint8_t bytStrLen;

  clsComFBParameter Descriptor() const { return {lNr, bytProc, bytParm, bytParmType, bytStrLen}; }
};

class ParameterTable {
 public:
  // Every row, by rising number.
  static std::span<const ParameterTableRow> Rows();

  static std::optional<clsComFBParameter> FindByNumber(std::int32_t lNr);
  // The parameter number of a name, letter case ignored.
  static std::optional<std::int32_t> FindNumberByName(std::string_view sName);
  // The row of a name, letter case ignored; nullptr when the table lacks it.
  static const ParameterTableRow* FindRowByName(std::string_view sName);
  static const ParameterTableRow* FindRowByNumber(std::int32_t lNr);
};

}  // namespace KVNBusComTalnetDLL
