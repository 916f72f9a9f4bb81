#pragma once
// The values of a medium that the sensor's formulas take. A fluid that could not give a property
// leaves -1 in its medium; a range, NxP or correction factor drawn from it would look like a
// result, so the value is refused before it enters a formula: user error 715 "Normal density of
// <fluid> could not be calculated." or 716 "<Heat capacity|Viscosity|Thermal conductivity> of
// <fluid> could not be calculated.", with the library as source.

#include "diagnostics/application.h"
#include "sensor/sensor2/cls_medium.h"

namespace KVNSensor2 {

enum class MediumProperty { kNormalDensity, kHeatCapacity, kViscosity, kThermalConductivity };

double KnownProperty(KVNDebugDLL::Application& oDebug, const clsMedium& oMedium, MediumProperty property);

}  // namespace KVNSensor2
