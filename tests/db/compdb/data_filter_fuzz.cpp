// Any filter must translate or be refused with a message. What the data conditions add to the SQL
// is quoted so that no value ends its text early: outside the quoted texts stand only names,
// operators, numbers and dates, never a statement separator or a comment.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "db/compdb/data_filter.h"

namespace {

// The SQL with every quoted text taken out; nothing when a quote is left open.
bool UnquotedPart(std::string_view sql, std::string& unquoted) {
  bool bQuoted = false;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    if (sql[i] == '\'') {
      if (bQuoted && i + 1 < sql.size() && sql[i + 1] == '\'') {
        ++i;
        continue;
      }
      bQuoted = !bQuoted;
      continue;
    }
    if (!bQuoted) unquoted += sql[i];
  }
  return !bQuoted;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string filter(reinterpret_cast<const char*>(data), size);
  std::string sCompWhere;
  std::string sDataWhere;
  std::string sDataFrom;
  // A condition refused appends nothing, so the conditions before it are checked as well.
  KVNCompDB::SplitDataFilter(nullptr, filter, sCompWhere, sDataWhere, sDataFrom);
  std::string unquoted;
  if (!UnquotedPart(sDataWhere, unquoted)) std::abort();
  for (const std::string_view forbidden : {";", "--", "/*"}) {
    if (unquoted.find(forbidden) != std::string::npos) std::abort();
  }
  return 0;
}
