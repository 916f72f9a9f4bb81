#pragma once
// What a flow formula code (alFormulaFlow) of a valve means: which equation links Kv, pressures and
// mass flow, and whether the valve flow range is open (0 to 1e99).

#include <cstdint>

namespace KVNControlValve2 {

enum class FlowGroup { kNone, kGas, kLiquid, kTwoStage, kUnrestricted };

inline FlowGroup FlowGroupOf(std::int32_t lFormulaFlow) {
  switch (lFormulaFlow) {
    case 1:
    case 3:
    case 5:
      return FlowGroup::kGas;
    case 2:
    case 6:
      return FlowGroup::kLiquid;
    case 4:
      return FlowGroup::kTwoStage;
    case 7:
      return FlowGroup::kUnrestricted;
    default:
      return FlowGroup::kNone;
  }
}

// Codes 5, 6 and 7 do not restrict the valve flow range.
inline bool HasOpenRange(std::int32_t lFormulaFlow) { return lFormulaFlow >= 5 && lFormulaFlow <= 7; }

}  // namespace KVNControlValve2
