#include "db/lookup/relation_rules.h"

#include <algorithm>
#include <array>

namespace KVNLookupDB {

namespace {

constexpr std::array kListRules{
    ListRule{102, true, 1, 2},  ListRule{10203, true, 1, 2}, ListRule{203, true, 2, 3},
    ListRule{3012, true, 3, 1}, ListRule{3012, false, 3, 2}, ListRule{30201, true, 3, 2},
};

constexpr std::array kLoadRules{
    LoadRule{102, false, true, 1, 0, 2},   LoadRule{203, false, false, 2, 0, 3},
    LoadRule{3012, false, true, 3, 0, 1},  LoadRule{3012, false, false, 3, 0, 2},
    LoadRule{10203, false, true, 1, 0, 2}, LoadRule{10203, true, true, 1, 2, 3},
    LoadRule{30201, false, true, 3, 0, 2}, LoadRule{30201, true, true, 3, 2, 1},
};

// The consecutive rows of a table whose code is the one given.
template <typename Row, std::size_t N, typename Code>
std::span<const Row> RowsOf(const std::array<Row, N>& table, std::int32_t lCode, Code code) {
  const auto first =
      std::find_if(table.begin(), table.end(), [&](const Row& row) { return code(row) == lCode; });
  const auto last = std::find_if(first, table.end(), [&](const Row& row) { return code(row) != lCode; });
  return {first, last};
}

}  // namespace

std::span<const ListRule> ListRulesOf(std::int32_t lRelationType) {
  return RowsOf(kListRules, lRelationType, [](const ListRule& rule) { return rule.lRelationType; });
}

std::span<const LoadRule> LoadRulesOf(std::int32_t lRelationCode) {
  return RowsOf(kLoadRules, lRelationCode, [](const LoadRule& rule) { return rule.lRelationCode; });
}

}  // namespace KVNLookupDB
