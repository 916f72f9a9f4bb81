#include "db/lookup/component_cache.h"

#include "automation/conversions.h"

namespace KVNLookupDB {

std::string ComponentCache::GetCacheKey(const std::vector<std::int32_t>& alRelated,
                                        const std::vector<automation::Variant>& avntParts) {
  std::string sKey;
  for (const std::int32_t lCode : alRelated) sKey += std::to_string(lCode) + ";";
  const char* sSeparator = "";
  for (const auto& part : avntParts) {
    sKey += sSeparator + automation::CStr(part, automation::InvariantSeparators());
    sSeparator = ";";
  }
  return sKey;
}

std::shared_ptr<Component> ComponentCache::Find(const std::string& sKey) const {
  return entries_.Contains(sKey) ? entries_.Item(sKey).oComp : nullptr;
}

void ComponentCache::Add(const std::string& sKey, const std::string& sCompTypeName,
                         std::shared_ptr<Component> oComp) {
  const bool bCounted = countPerType_.Contains(sCompTypeName);
  const std::int32_t lCount = bCounted ? countPerType_.Item(sCompTypeName) : 0;
  entries_.Add(Entry{sKey, sCompTypeName, std::move(oComp)}, sKey);
  if (!bCounted) {
    countPerType_.Add(1, sCompTypeName);
  } else if (lCount >= kLimitPerType) {
    RemoveOldestOfType(sCompTypeName);
  } else {
    countPerType_.Item(sCompTypeName) = lCount + 1;
  }
}

void ComponentCache::RemoveOldestOfType(const std::string& sCompTypeName) {
  for (int position = 1; position <= entries_.Count(); ++position) {
    if (entries_.Item(position).sCompTypeName == sCompTypeName) {
      entries_.Remove(position);
      return;
    }
  }
}

void ComponentCache::Clear() {
  entries_.Clear();
  countPerType_.Clear();
}

}  // namespace KVNLookupDB
