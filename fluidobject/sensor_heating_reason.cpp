#include "fluidobject/sensor_heating_reason.h"

#include <vector>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "automation/text.h"
#include "automation/variant.h"
#include "diagnostics/tagged_text.h"
#include "fluid/engine/library.h"

namespace Oxal3 {
namespace {

// The tagged numbers of the engine's text, in their order, as written.
std::vector<std::string> TaggedValues(const std::string& sText) {
  std::vector<std::string> values;
  std::size_t position = 1;
  while (const auto sValue = KVNDebugDLL::FindTaggedItem(position, sText, "value"))
    values.emplace_back(automation::Trim(*sValue));
  return values;
}

std::string Kelvin(const std::string& sValue) { return "<value>" + sValue + "</value> <unit>K</unit>"; }

}  // namespace

std::string WithSensorHeating(const std::string& sReason, std::int32_t lErrorNumber, double dDeltaTK) {
  const std::int32_t lUserError = lErrorNumber & 0xFFFF;
  const bool bTooHigh = lUserError == KVNFluid2::kErrTempTooHigh;
  if ((!bTooHigh && lUserError != KVNFluid2::kErrTempTooLow) || dDeltaTK == 0 ||
      !sReason.starts_with("Temperature ("))
    return sReason;
  const std::vector<std::string> values = TaggedValues(sReason);
  if (values.size() != 2) return sReason;
  double dLimitK = 0;
  try {
    dLimitK = automation::CDbl(automation::Variant(values[1]));
  } catch (const automation::RuntimeError&) {
    return sReason;
  }
  const std::string sHeating = automation::CStr(automation::Variant(dDeltaTK));
  const std::string sTyped = automation::CStr(automation::Variant(dLimitK - dDeltaTK));
  return "Temperature at the sensor (" + Kelvin(values[0]) + ") must be " +
         (bTooHigh ? "less than " : "greater than ") + Kelvin(values[1]) +
         " for fluid property calculation. The sensor heats the fluid by " + sHeating +
         " K: type a fluid temperature " + (bTooHigh ? "below " : "above ") + Kelvin(sTyped) + ".";
}

}  // namespace Oxal3
