#include "automation/finite_number.h"

#include <cmath>
#include <string>

#include "automation/runtime_error.h"

namespace automation {

void RequireFinite(std::string_view sSource, std::string_view sWhat, double dValue) {
  if (std::isfinite(dValue)) return;
  throw RuntimeError(error::kInvalidProcedureCall, std::string(sSource),
                     std::string(sWhat) + " is not a finite number.");
}

}  // namespace automation
