#include "fluidobject/oxal2/bypass_split.h"

#include <cmath>

#include "automation/runtime_error.h"

namespace Oxal2 {

BypassSplit SplitTotalFlow(double dFlowKgs, double dNxP, double dR1, double dR2, double dR3,
                           double dViscosityPas) {
  constexpr const char* kSource = "Oxal2.Restriction";
  const double dA = dNxP * dNxP * dR3 + dR2;
  if (dR1 == 0 || dA == 0 || dViscosityPas == 0) {
    throw automation::RuntimeError(automation::error::kDivisionByZero, kSource);
  }
  const double dLinear = dNxP + dR1;
  const double dD = dLinear * dLinear + 4 * dFlowKgs * dR1 * dA / dViscosityPas;
  if (dD < 0) throw automation::RuntimeError(automation::error::kInvalidProcedureCall, kSource);
  const double dElementFlowKgs = (std::sqrt(dD) - dLinear) / (2 * dA * dR1 / dViscosityPas);
  return {dFlowKgs - dNxP * dElementFlowKgs, dElementFlowKgs};
}

}  // namespace Oxal2
