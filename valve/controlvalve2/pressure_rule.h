#pragma once
// The practical rule for the smallest pressure difference a control valve needs to control: 20% of
// its inlet pressure, on the gauge basis 20% of the inlet pressure above the standard atmosphere
// (and of the absolute inlet pressure where that would be negative).

namespace KVNControlValve2 {

inline constexpr double kAtmospherePa = 101325.0;

double TwentyPercentRule(double dPress1Pa, bool bWarningsBasedOnGauge);

// The note of the practical rule's warnings, with its leading blank.
inline constexpr const char* kPracticalRuleNote =
    " This warning can be ignored in case the in- and outlet pressure can be kept constant when the flow "
    "changes.";

}  // namespace KVNControlValve2
