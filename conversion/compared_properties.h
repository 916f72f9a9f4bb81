#pragma once
// The pieces of the validation report that look at one property at a time: which properties of a
// record are compared, in which order, their values read by name, whether two objects are of one
// type and whether two values count as equal. Records reach them as objects (automation::ObjectRef)
// carrying their run-time type name; nothing here traces, failures are raised.

#include <memory>
#include <string>
#include <vector>

#include "automation/object_ref.h"
#include "automation/variant.h"

namespace KVNMultiFluidDLL {

// A data-model record as an object with the class name a run-time type query reports; an empty
// reference is Nothing.
template <typename Record>
automation::ObjectRef ObjectOf(const std::shared_ptr<Record>& oRecord) {
  return automation::ObjectRef(oRecord, Record::kTypeName);
}

// The properties compared for the object's type (fluidset, calibration record, measure point), in
// comparison order; none for any other type.
std::vector<std::string> GetPropertyNames(const automation::ObjectRef& oObject);
// The named properties' values, read by name in the same order. A failed read is raised again with
// its number and source and the property's name, a blank and its description.
std::vector<automation::Variant> GetPropertyValues(const automation::ObjectRef& oObject,
                                                   const std::vector<std::string>& colNames);
// The two objects' type names are equal.
bool IsSameType(const automation::ObjectRef& oA, const automation::ObjectRef& oB);
// By the type of A: Booleans and texts (exact case) equal when the same, Longs when their
// difference is 0, Doubles at 14 significant digits; a value of any other type is never equal. A
// value B that does not convert raises.
bool ComparePropertyValue(const automation::Variant& vntA, const automation::Variant& vntB);

}  // namespace KVNMultiFluidDLL
