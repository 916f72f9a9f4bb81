#pragma once
// The marks of one calibration in a fluidset: its fluid, its formula type and its calibration date.
// A lending writes them with the prepared fluidset and the instrument's own calculation leaves them
// alone, so a lent fluidset that holds marks neither the kept fluidset nor a lending had was changed
// since by other means, and what the program kept of it is no longer what it held before.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bus/messaging/i_conversation.h"
#include "datamodel/fluid_set.h"

namespace KVNFluidConfigDLL {

struct FluidsetMarks {
  std::string sFluid;
  std::int32_t lFormulaType = 0;
  std::string sCalDate;

  static FluidsetMarks Of(const KVNDataClassic::FluidSet& oFluidSet);
  // The marks of the instrument's active fluidset, read by name; the first failure is the error.
  std::string Read(KVNBusComTalnetDLL::IConversation& oCom);
  // "fluid "Air", formula type 11, calibration date 20261201", as the user is shown them, the
  // formula type in FormulaTypeText's words.
  std::string Text() const;
  friend bool operator==(const FluidsetMarks&, const FluidsetMarks&) = default;
};

// A formula type as the user is shown it: its number without the instrument's conversion switch,
// what it converts a flow by, and the switch in words: "formula type 19 (no look-up table) with the
// instrument's own conversion".
std::string FormulaTypeText(std::int32_t lFormulaType);

// The marks of a fluidset holding `held` that the work of the program's own on it cannot have left
// so since `kept` was read, by their names in the record ("sFluid", "lFormulaType", "sCalDate"), in
// that order: every write in between was cut short at any word, so each mark is the kept one or one
// of `written`, the formula type exactly as written, with the instrument's conversion switched on
// where it was written so. A write switches that conversion off first and on again last: before the
// switch went in (bSwitchWentIn false), a written formula type with the switch may stand without it.
std::vector<std::string_view> MarksNotLeft(const FluidsetMarks& kept,
                                           const std::vector<FluidsetMarks>& written,
                                           const FluidsetMarks& held, bool bSwitchWentIn);

// Where the mark of that name in the record comes among the marks (the fluid first); nothing for a
// value that is no mark.
std::optional<std::size_t> MarkPlace(std::string_view sName);

}  // namespace KVNFluidConfigDLL
