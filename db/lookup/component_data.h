#pragma once
// One data item of a look-up component (KVNLookupDB.ComponentData): its key and its value, a plain
// value, an object reference or an array of either. A key whose first letter is "a" holds an array
// indexed from 0, one that begins with "o" an object, one that begins with "ao" an array of
// objects. Only the library makes items; their key and value never change.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/variant.h"

namespace KVNLookupDB {

class Component;

class ComponentData {
 public:
  ComponentData(const ComponentData&) = delete;
  ComponentData& operator=(const ComponentData&) = delete;

  const std::string& sDataKey() const { return sDataKey_; }
  // With a negative index (the default) the whole value; else element lIndex of the array. An
  // index on an item that holds no array raises "Type mismatch", one past the upper bound
  // "Subscript out of range".
  automation::Variant vntValue(std::int32_t lIndex = -1) const;
  bool bArray() const { return bArray_; }

 private:
  friend class Component;
  // Initialize: an array item takes the elements 0 to the upper bound of the array it is given.
  ComponentData(std::string sDataKey, const automation::Variant& vntValue);

  std::string sDataKey_;
  automation::Variant value_;
  bool bArray_ = false;
};

}  // namespace KVNLookupDB
