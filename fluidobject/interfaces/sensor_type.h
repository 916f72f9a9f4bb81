#pragma once
// The sensor type only the older fluid-object component's sensors have: the loaded sensor
// record's heater temperature rise, its delta-T letters and its sensor constant.

#include <string>

namespace FluidObject {

class SensorType {
 public:
  virtual ~SensorType() = default;

  // The heater's temperature rise (K).
  virtual double dT() const = 0;
  // Three letters for heat capacity, viscosity and thermal conductivity; "T" takes the property
  // at the heater's temperature rise.
  virtual std::string sInfoDeltaT() const = 0;
  // The sensor constant S0; the let changes the loaded record in memory.
  virtual double dS0() const = 0;
  virtual void dS0(double dValue) const = 0;
};

}  // namespace FluidObject
