#pragma once
// The fluid-property library's table of fluid names as the engine keeps it: each entry a short
// name and one long name, and the exact and wildcard searches over either.

#include <string>
#include <vector>

namespace KVNFluid2 {

struct NameEntry {
  std::string sName;
  std::string sLongName;
};

class NameTable {
 public:
  // The table starts as one empty entry.
  NameTable() : entries_(1) {}

  std::size_t Count() const { return entries_.size(); }
  const std::vector<NameEntry>& Entries() const { return entries_; }
  // The library's entries, then one more entry per name that had a third text, with that text as
  // its long name.
  void Fill(std::vector<NameEntry> entries, const std::vector<NameEntry>& extraLongNames);

  // Exact search on the names (bLongNames False) or long names; an empty filter or "%" matches
  // all, a text equal to the one taken just before is skipped. asFound gets the texts, asNames the
  // entries' names (for a search on long names). True when the first found text is not empty.
  bool FindExact(const std::string& sFilter, bool bLongNames, bool bCaseSensitive,
                 std::vector<std::string>& asFound, std::vector<std::string>& asNames) const;
  // Wildcard search: the filter's parts between "%" must all occur, its head start and its tail
  // end the text (without case, "[" and "]" ignored). asNames and asLongNames get each matching
  // entry's name and long name.
  bool FindWildcard(const std::string& sFilter, bool bLongNames, std::vector<std::string>& asNames,
                    std::vector<std::string>& asLongNames) const;

  static bool MatchesAll(const std::string& sFilter) { return sFilter.empty() || sFilter == "%"; }

 private:
  std::vector<NameEntry> entries_;
};

}  // namespace KVNFluid2
