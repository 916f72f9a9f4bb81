#pragma once
// One data item of a look-up component (KVNLookupDB.ComponentData): its key and its value, a plain
// value, an object reference or an array of either. A key whose first letter is "a" holds an array
// indexed from 0, one that begins with "o" an object, one that begins with "ao" an array of
// objects. Only the library makes items; their key and value never change.
//
// An item refers to a component without keeping it alive where that component is the item's own or
// holds it: owning references among components never close a cycle, so components that refer to
// each other are released with their last client. Such a back reference reads as Nothing once its
// component is gone.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
  // Where a back reference stands: the whole value, or an element of the array by its position.
  static constexpr std::size_t kWholeValue = static_cast<std::size_t>(-1);
  using BackReference = std::pair<std::size_t, std::weak_ptr<Component>>;

  // Initialize: an array item takes the elements 0 to the upper bound of the array it is given.
  // holdsOwner tells whether a referenced component is the item's component or holds it.
  ComponentData(std::string sDataKey, const automation::Variant& vntValue,
                const std::function<bool(const Component&)>& holdsOwner);

  // The components the item keeps alive: the value's or its array elements'.
  std::vector<std::shared_ptr<Component>> HeldComponents() const;

  // The value with each back reference taken out (Nothing in its place) and noted.
  automation::Variant WithoutBackReferences(const automation::Variant& value,
                                            const std::function<bool(const Component&)>& holdsOwner);
  // The value as stored, each back reference put back.
  automation::Variant WithBackReferences() const;
  // The component of the back reference at a position; nothing where none stands.
  std::optional<automation::Variant> BackReferenceAt(std::size_t position) const;

  std::string sDataKey_;
  automation::Variant value_;
  std::vector<BackReference> backReferences_;
  bool bArray_ = false;
};

}  // namespace KVNLookupDB
