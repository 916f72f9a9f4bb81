#pragma once
// One data item of a fluid component (KVNFluid2.ComponentData): a key and a value. A key that
// starts with "a" holds a list indexed from 0, one that starts with "ao" a list of objects.

#include <cstdint>
#include <string>

#include "automation/variant.h"

namespace KVNFluid2 {

class ComponentData {
 public:
  ComponentData() = default;

  // For the fluid component: keeps the key; a list key takes a copy of the elements 0 to the upper
  // bound of the array given (a value that is no array raises "Type mismatch").
  void Initialize(std::string sKey, const automation::Variant& vntValue);

  const std::string& sKey() const { return sKey_; }
  bool bList() const { return bList_; }
  // The whole value for a negative index, else element lIndex of the list ("Subscript out of
  // range" past its end, "Type mismatch" on a single value).
  automation::Variant vntValue(std::int32_t lIndex = -1) const;

 private:
  std::string sKey_;
  automation::Variant value_;
  bool bList_ = false;
};

}  // namespace KVNFluid2
