#pragma once
// The components the library built, keyed by the request that built them (keys compared without
// regard to letter case), at most 20 per component-type name: a new one of a type that has 20
// evicts the oldest of that type. A hit returns the very object stored and changes nothing, so a
// component asked for often still leaves once 20 newer ones of its type came after it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/keyed_collection.h"
#include "automation/variant.h"
#include "db/lookup/component.h"

namespace KVNLookupDB {

class ComponentCache {
 public:
  static constexpr std::int32_t kLimitPerType = 20;

  // Each related type code followed by ";", then the parts joined by ";": "410;420;Create;400;12;3".
  static std::string GetCacheKey(const std::vector<std::int32_t>& alRelated,
                                 const std::vector<automation::Variant>& avntParts);

  // The component stored under the key; nothing when there is none.
  std::shared_ptr<Component> Find(const std::string& sKey) const;
  // Stores a newly built component of the named type under a key the cache does not hold.
  void Add(const std::string& sKey, const std::string& sCompTypeName, std::shared_ptr<Component> oComp);
  // Releases every entry.
  void Clear();

 private:
  struct Entry {
    std::string sKey;
    std::string sCompTypeName;
    std::shared_ptr<Component> oComp;
  };
  void RemoveOldestOfType(const std::string& sCompTypeName);

  automation::KeyedCollection<Entry> entries_;
  automation::KeyedCollection<std::int32_t> countPerType_;
};

}  // namespace KVNLookupDB
