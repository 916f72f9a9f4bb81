#include "valve/controlvalve2/pressure_rule.h"

namespace KVNControlValve2 {

namespace {
constexpr double kShare = 0.2;
}  // namespace

double TwentyPercentRule(double dPress1Pa, bool bWarningsBasedOnGauge) {
  if (bWarningsBasedOnGauge) {
    const double dGauge = kShare * (dPress1Pa - kAtmospherePa);
    if (dGauge >= 0) return dGauge;
  }
  return kShare * dPress1Pa;
}

}  // namespace KVNControlValve2
