#include "fluidobject/sensor_heating_reason.h"

#include <vector>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "automation/text.h"
#include "automation/variant.h"
#include "fluid/engine/library.h"

namespace Oxal3 {
namespace {

constexpr const char* kValueOpen = "<value>";
constexpr const char* kValueClose = "</value>";

// The tagged numbers of the engine's text, in their order, as written.
std::vector<std::string> TaggedValues(const std::string& sText) {
  std::vector<std::string> values;
  for (std::size_t at = sText.find(kValueOpen); at != std::string::npos; at = sText.find(kValueOpen, at)) {
    at += std::string(kValueOpen).size();
    const std::size_t end = sText.find(kValueClose, at);
    if (end == std::string::npos) break;
    values.emplace_back(automation::Trim(sText.substr(at, end - at)));
    at = end;
  }
  return values;
}

std::string Kelvin(const std::string& sValue) {
  return kValueOpen + sValue + kValueClose + " <unit>K</unit>";
}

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
