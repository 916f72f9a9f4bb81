#include "platform/pelorix/error_text.h"

#include <charconv>

#include "platform/pelorix/fluid.h"
#include "platform/pelorix/pelorix.h"

namespace pelorix {
namespace {

struct CodeText {
  int32_t code;
  const char* text;
};

constexpr CodeText kTexts[] = {
    {PELORIX_ERROR_INVALID_HANDLE, "Invalid fluid handle."},
    {PELORIX_ERROR_UNKNOWN_FLUID, "Fluid name not found in the fluid data."},
    {PELORIX_ERROR_NO_FREE_HANDLE, "No free fluid handle: dispose of the fluids no longer needed."},
    {PELORIX_ERROR_NO_FLUID_DATA,
     "No fluid data: the fluid data folder is not set or its data file could not be read."},
    {PELORIX_ERROR_UNKNOWN_PROPERTY, "Unknown property code."},
    {PELORIX_ERROR_TEMPERATURE_RANGE, "Temperature outside the range of the fluid data."},
    {PELORIX_ERROR_PRESSURE_RANGE, "Pressure outside the range of the fluid data."},
    {PELORIX_ERROR_ABOVE_CRITICAL,
     "Above the critical point there is no vapour pressure, vapour temperature or enthalpy of vaporisation."},
    {PELORIX_ERROR_MIXTURE_PROPERTY,
     "Vapour pressure, vapour temperature and enthalpy of vaporisation are not available for a mixture."},
    {PELORIX_ERROR_MIXTURE_COUNT, "A mixture must have 1 to 16 components."},
    {PELORIX_ERROR_MIXTURE_MODE, "The mixture mode must be 1 (volume), 3 (mass) or 5 (mole fractions)."},
    {PELORIX_ERROR_MIXTURE_COMPONENT, "Mixture component not found in the fluid data."},
    {PELORIX_ERROR_MIXTURE_FRACTION, "Mixture fractions must be finite and not negative."},
    {PELORIX_ERROR_MIXTURE_SUM, "Mixture fractions must not all be 0."},
    {PELORIX_ERROR_MIXTURE_CONDITIONS,
     "The temperature and pressure of the volume fractions are outside the range of the fluid data."},
    {PELORIX_ERROR_INVALID_ARGUMENT,
     "Invalid argument: a missing buffer or record, or a number that is not finite."},
    {PELORIX_ERROR_NO_SOLUTION, "No solution found at these conditions."},
    {PELORIX_ERROR_DATA_FILE, "The fluid data file could not be read."},
    {PELORIX_ERROR_NAME_INDEX, "Fluid name index outside the name table."},
    {PELORIX_ERROR_INTERNAL, "Internal error of the fluid-property library."},
    {PELORIX_ERROR_BELOW_TRIPLE_POINT,
     "Below its triple point the fluid has no liquid, vapour pressure or enthalpy of vaporisation."},
};

std::string ErrorNumberText(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string ErrorText(int32_t code, const Fluid* fluid, double lowestPressureBar, double highestPressureBar,
                      const std::string& dataError) {
  if (code == 0) return "No error.";
  for (const auto& entry : kTexts) {
    if (entry.code != code) continue;
    std::string text = entry.text;
    if (code == PELORIX_ERROR_TEMPERATURE_RANGE && fluid != nullptr) {
      text.pop_back();
      text += " of " + fluid->Name() + " (" + ErrorNumberText(fluid->LowestK()) + " K to " +
              ErrorNumberText(fluid->HighestK()) + " K).";
    } else if (code == PELORIX_ERROR_BELOW_TRIPLE_POINT && fluid != nullptr && fluid->TripleK() > 0.0) {
      text = "Below its triple point (" + ErrorNumberText(fluid->TripleK()) + " K) " + fluid->Name() +
             " has no liquid, vapour pressure or enthalpy of vaporisation.";
    } else if (code == PELORIX_ERROR_PRESSURE_RANGE && highestPressureBar > 0.0) {
      text.pop_back();
      text += " (" + ErrorNumberText(lowestPressureBar) + " bar to " + ErrorNumberText(highestPressureBar) +
              " bar).";
    } else if (code == PELORIX_ERROR_DATA_FILE && !dataError.empty()) {
      text.pop_back();
      text += ": " + dataError;
    }
    return text;
  }
  return "Unknown error code " + std::to_string(code) + ".";
}

}  // namespace pelorix
