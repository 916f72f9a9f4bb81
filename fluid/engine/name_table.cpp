#include "fluid/engine/name_table.h"

#include <algorithm>

#include "automation/text.h"

namespace KVNFluid2 {

namespace {

std::vector<std::string> SplitAtPercent(const std::string& sText) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at = sText.find('%'); at != std::string::npos; at = sText.find('%', from)) {
    parts.push_back(sText.substr(from, at - from));
    from = at + 1;
  }
  parts.push_back(sText.substr(from));
  return parts;
}

}  // namespace

void NameTable::Fill(std::vector<NameEntry> entries, const std::vector<NameEntry>& extraLongNames) {
  entries_ = std::move(entries);
  entries_.insert(entries_.end(), extraLongNames.begin(), extraLongNames.end());
  if (entries_.empty()) entries_.resize(1);
}

bool NameTable::FindExact(const std::string& sFilter, bool bLongNames, bool bCaseSensitive,
                          std::vector<std::string>& asFound, std::vector<std::string>& asNames) const {
  asFound.clear();
  asNames.clear();
  const bool bAll = MatchesAll(sFilter);
  const std::string sLowerFilter = automation::ToLower(sFilter);
  const std::string* previous = nullptr;
  for (const auto& entry : entries_) {
    const std::string& sText = bLongNames ? entry.sLongName : entry.sName;
    if (!bAll && !(bCaseSensitive ? sText == sFilter : automation::ToLower(sText) == sLowerFilter)) continue;
    if (previous != nullptr && *previous == sText) continue;
    previous = &sText;
    asFound.push_back(sText);
    if (bLongNames) asNames.push_back(entry.sName);
  }
  return !asFound.empty() && !asFound.front().empty();
}

bool NameTable::FindWildcard(const std::string& sFilter, bool bLongNames, std::vector<std::string>& asNames,
                             std::vector<std::string>& asLongNames) const {
  asNames.clear();
  asLongNames.clear();
  std::string sLower = automation::ToLower(sFilter);
  std::erase_if(sLower, [](char c) { return c == '[' || c == ']'; });
  const std::vector<std::string> parts = SplitAtPercent(sLower);
  const std::string& sHead = parts.front();
  const std::string& sTail = parts.back();
  const bool bHeadRequired = !sLower.starts_with('%');
  const bool bTailRequired = !sLower.ends_with('%');
  for (const auto& entry : entries_) {
    const std::string sText = automation::ToLower(bLongNames ? entry.sLongName : entry.sName);
    if (bHeadRequired && !sText.starts_with(sHead)) continue;
    if (bTailRequired && !sText.ends_with(sTail)) continue;
    if (!std::all_of(parts.begin(), parts.end(),
                     [&](const std::string& part) { return sText.find(part) != std::string::npos; })) {
      continue;
    }
    asNames.push_back(entry.sName);
    asLongNames.push_back(entry.sLongName);
  }
  return !asNames.empty();
}

}  // namespace KVNFluid2
