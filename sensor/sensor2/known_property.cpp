#include "sensor/sensor2/known_property.h"

#include <array>
#include <cstddef>
#include <string>

#include "sensor/sensor2/library.h"

namespace KVNSensor2 {

namespace {

struct PropertyRow {
  double (clsMedium::*value)() const;
  std::int32_t lErr;
  const char* sName;
};

// In the order of MediumProperty.
constexpr std::array<PropertyRow, 4> kProperties{{
    {&clsMedium::dDensityNormalKgm3, 715, "Normal density"},
    {&clsMedium::dHeatCapJkgK, 716, "Heat capacity"},
    {&clsMedium::dViscosityPas, 716, "Viscosity"},
    {&clsMedium::dThermCondWmK, 716, "Thermal conductivity"},
}};

}  // namespace

double KnownProperty(KVNDebugDLL::Application& oDebug, const clsMedium& oMedium, MediumProperty property) {
  const PropertyRow& row = kProperties.at(static_cast<std::size_t>(property));
  const double dValue = (oMedium.*row.value)();
  if (dValue < 0.0) {
    oDebug.RaiseUserError(row.lErr, kProductName,
                          std::string(row.sName) + " of " + oMedium.sName() + " could not be calculated.");
  }
  return dValue;
}

}  // namespace KVNSensor2
