#pragma once
// Reading the valve's look-up record and its related records as the model reads them: an item by
// its key (letter case ignored), the element of a per-phase array at the phase index (0 gas,
// 1 liquid), and the records of an "ao" array. An item the record lacks ends the read with error
// 91, as reading a member of nothing does; an element beyond the array with the record's own error.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/lookup/component.h"

namespace KVNControlValve2 {

using Record = KVNLookupDB::Component;

// 1 when the phase text holds a lower-case "l" ("l", "sl"), else 0 ("g", "Mixed", "#N/A", "").
std::int32_t GetPhaseIndex(std::string_view sPhase);

const KVNLookupDB::ComponentData& ItemOf(const Record& record, std::string_view sKey);
double DoubleOf(const Record& record, std::string_view sKey);
std::int32_t LongOf(const Record& record, std::string_view sKey);
std::string TextOf(const Record& record, std::string_view sKey);

double PhaseDouble(const Record& record, std::string_view sKey, std::int32_t lPhaseIndex);
std::int32_t PhaseLong(const Record& record, std::string_view sKey, std::int32_t lPhaseIndex);

// The records of an "ao" item, in its order; an element that holds no record gives an empty pointer.
std::vector<std::shared_ptr<Record>> RecordsOf(const Record& record, std::string_view sKey);

}  // namespace KVNControlValve2
