#include "fluidobject/condition_value.h"

#include <utility>

namespace Oxal3 {

bool ConditionValue::SetValue(double value) {
  const bool bChanged = value != dLastValue;
  dLastValue = value;
  dValue = value;
  return bChanged;
}

bool ConditionValue::SetUnit(std::string value) {
  const bool bChanged = value != sLastUnit;
  sLastUnit = value;
  sUnit = std::move(value);
  return bChanged;
}

}  // namespace Oxal3
