#pragma once
// One condition of a fluid (a temperature or a pressure) in the caller's unit, with the value and
// unit text last set, which tell whether a new one changes it.

#include <string>

namespace Oxal3 {

struct ConditionValue {
  double dValue = 0;
  std::string sUnit;
  double dLastValue = 0;
  std::string sLastUnit;

  // Each returns True when the value (the unit text, compared exactly) differs from the one
  // last set.
  bool SetValue(double value);
  bool SetUnit(std::string value);
};

}  // namespace Oxal3
