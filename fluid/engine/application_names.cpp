// Fluid lists and name searches: over the library's name table, else over the look-up database's
// fluid records.
#include "automation/conversions.h"
#include "db/lookup/application.h"
#include "fluid/engine/application.h"
#include "fluid/engine/library.h"
#include "fluid/engine/text_list.h"

namespace KVNFluid2 {

namespace {

constexpr std::int32_t kDataName = 0;
constexpr std::int32_t kDataLongName = 12;

}  // namespace

std::vector<std::string> Application::FindNamesInTable(const std::string& sFilter, bool bExactMatch) const {
  std::vector<std::string> asNames;
  std::vector<std::string> asOther;
  if (names_.Count() <= 1) return asNames;
  if (!NameTable::MatchesAll(sFilter) && !bExactMatch) {
    names_.FindWildcard(sFilter, false, asNames, asOther);
  } else if (!names_.FindExact(sFilter, false, true, asNames, asOther)) {
    names_.FindExact(sFilter, false, false, asNames, asOther);
  }
  return asNames;
}

std::vector<std::string> Application::FindName(const std::string& sFilter, bool bExactMatch) {
  return Procedure("FindName", [&] {
    std::vector<std::string> asNames = FindNamesInTable(sFilter, bExactMatch);
    if (asNames.empty() || asNames.front().empty()) {
      automation::Variant values;
      std::vector<std::int32_t> alCodes;
      LookupDB().Find(kCompTypeFluid, kDataName, sFilter, bExactMatch, values, alCodes);
      asNames = Texts(values);
    }
    if (bExactMatch && asNames.size() > 1) asNames.assign(1, std::string());
    if (asNames.empty()) asNames.assign(1, std::string());
    return asNames;
  });
}

void Application::FindLongName(const std::string& sFilter, bool bExactMatch,
                               std::vector<std::string>& asLongName, std::vector<std::string>& asName) {
  Procedure("FindLongName", [&] {
    asLongName.clear();
    asName.clear();
    bool bFound = false;
    if (names_.Count() > 1) {
      bFound = !NameTable::MatchesAll(sFilter) && !bExactMatch
                   ? names_.FindWildcard(sFilter, true, asName, asLongName)
                   : names_.FindExact(sFilter, true, false, asLongName, asName);
    }
    if (!bFound) {
      automation::Variant values;
      LookupDB().FindName(kCompTypeFluid, kDataLongName, sFilter, bExactMatch, values, asName);
      asLongName = Texts(values);
    }
  });
}

std::vector<std::string> Application::GetListFluid() {
  return Procedure("GetListFluid", [&] {
    std::vector<std::string> asNames;
    std::vector<std::string> asOther;
    if (names_.Count() > 1 && names_.FindExact("", false, true, asNames, asOther)) return asNames;
    automation::Variant values;
    std::vector<std::int32_t> alCodes;
    LookupDB().Find(kCompTypeFluid, kDataName, "", true, values, alCodes);
    return Texts(values);
  });
}

std::vector<std::string> Application::GetListLongName(const std::string& sName) {
  return Procedure("GetListLongName", [&] {
    std::string sFluid = sName;
    const auto component = CreateName(sFluid, "Mixture");
    return Texts(component->asLongName());
  });
}

}  // namespace KVNFluid2
