#include "fluidobject/oxal2/bypass_split.h"

#include "automation/checked_arithmetic.h"
#include "automation/finite_number.h"
#include "automation/vb_double.h"

namespace Oxal2 {

namespace {

constexpr const char* kBypassSplitSource = "Oxal2.Restriction";
constexpr automation::CheckedArithmetic kVb(kBypassSplitSource);
using VbDouble = automation::VbDouble<kVb>;

}  // namespace

BypassSplit SplitTotalFlow(double dFlowKgs, double dNxP, double dR1, double dR2, double dR3,
                           double dViscosityPas) {
  automation::RequireFinite(kBypassSplitSource, "The flow", dFlowKgs);
  automation::RequireFinite(kBypassSplitSource, "The element count", dNxP);
  const VbDouble n = dNxP;
  const VbDouble dA = n * n * dR3 + dR2;
  const VbDouble dLinear = n + dR1;
  const VbDouble dD = dLinear * dLinear + VbDouble(4) * dFlowKgs * dR1 * dA / dViscosityPas;
  const VbDouble dElementFlowKgs =
      (VbDouble(kVb.Sqr(dD.value())) - dLinear) / (VbDouble(2) * dA * dR1 / dViscosityPas);
  return {(dFlowKgs - n * dElementFlowKgs).value(), dElementFlowKgs.value()};
}

}  // namespace Oxal2
