#pragma once
// A record that the calculations of this library read and write by member name only, so that any
// record answering the names may stand in for a measurement or for the reference data: this
// library's MeasureData, the data model's RefData, or a caller's own. Names match without case;
// a name the record lacks raises error 438 (Object doesn't support this property or method).

#include <string_view>

#include "automation/variant.h"

namespace KVNMath {

class RecordMembers {
 public:
  virtual ~RecordMembers() = default;

  virtual automation::Variant Get(std::string_view sName) const = 0;
  // The value converts to the member's type as an assignment to it would.
  virtual void Let(std::string_view sName, const automation::Variant& value) = 0;
};

}  // namespace KVNMath
