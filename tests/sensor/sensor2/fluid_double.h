#pragma once
// A fluid for the sensor component's calculations that answers from functions the test sets: its
// density and viscosity at a temperature and pressure, the method letter and the phase each call
// gives back. It records every call ("density 293.15 300000 F").

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "automation/conversions.h"
#include "sensor/sensor2/sensor_fluid.h"

namespace KVNSensor2::testing {

class FluidDouble : public SensorFluid {
 public:
  using Property = std::function<double(double dTempK, double dPressPa)>;

  std::string name = "Air";
  // Ideal air, and a viscosity that does not change.
  Property density = [](double dTempK, double dPressPa) {
    return dPressPa * 0.0289647 / (8.314462618 * dTempK);
  };
  Property viscosity = [](double, double) { return 1.8e-5; };
  std::string densityLetter = "F";
  std::string viscosityLetter = "F";
  std::string phase = "g";
  std::vector<std::string> calls;

  std::string sName() const override { return name; }
  double CalculateDensityKgm3(double dTempK, double dPressPa, std::string& sMethod,
                              std::string& sPhase) override {
    return Answer("density", density, densityLetter, dTempK, dPressPa, sMethod, sPhase);
  }
  double CalculateViscosityPas(double dTempK, double dPressPa, std::string& sMethod,
                               std::string& sPhase) override {
    return Answer("viscosity", viscosity, viscosityLetter, dTempK, dPressPa, sMethod, sPhase);
  }

 private:
  double Answer(const char* sWhat, const Property& property, const std::string& sLetter, double dTempK,
                double dPressPa, std::string& sMethod, std::string& sPhase) {
    calls.push_back(std::string(sWhat) + " " + automation::CStr(automation::Variant(dTempK)) + " " +
                    automation::CStr(automation::Variant(dPressPa)) + " " + sMethod);
    sMethod = sLetter;
    sPhase = phase;
    return sLetter == "N" ? -1.0 : property(dTempK, dPressPa);
  }
};

}  // namespace KVNSensor2::testing
