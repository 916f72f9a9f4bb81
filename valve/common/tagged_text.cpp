#include "valve/common/tagged_text.h"

#include "automation/conversions.h"

namespace valve {

std::string NumberText(double value) { return automation::CStr(automation::Variant(value)); }

std::string ValueTag(double value) { return "<value>" + NumberText(value) + "</value>"; }

std::string ValueWithUnit(double value, std::string_view sUnit) {
  return ValueTag(value) + " <unit>" + std::string(sUnit) + "</unit>";
}

}  // namespace valve
