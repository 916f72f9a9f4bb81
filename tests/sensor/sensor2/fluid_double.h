#pragma once
// A fluid for the sensor calculations that answers from functions the test sets: each property at
// a temperature and pressure, the method letter and the phase each call gives back, the phase at
// given conditions. It records every call ("density 293.15 300000 F").

#include <functional>
#include <map>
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
  // Ideal air, and transport values that do not change.
  Property density = [](double dTempK, double dPressPa) {
    return dPressPa * 0.0289647 / (8.314462618 * dTempK);
  };
  Property heatCapacity = [](double, double) { return 1006.0; };
  Property viscosity = [](double, double) { return 1.8e-5; };
  Property thermalConductivity = [](double, double) { return 0.0257; };
  std::string densityLetter = "F";
  std::string heatCapacityLetter = "F";
  std::string viscosityLetter = "F";
  std::string thermalConductivityLetter = "F";
  // The phase every value comes with, unless phases names one for the property ("density", ...).
  std::string phase = "g";
  std::map<std::string, std::string> phases;
  // What CalculatePhase answers.
  std::string conditionsPhase = "g";
  std::vector<std::string> calls;

  std::string sName() const override { return name; }
  std::string CalculatePhase(double dTempK, double dPressPa, std::string& sMethod) override {
    Record("phase", dTempK, dPressPa, sMethod);
    sMethod = "F";
    return conditionsPhase;
  }
  double CalculateDensityKgm3(double dTempK, double dPressPa, std::string& sMethod,
                              std::string& sPhase) override {
    return Answer("density", density, densityLetter, dTempK, dPressPa, sMethod, sPhase);
  }
  double CalculateHeatCapJkgK(double dTempK, double dPressPa, std::string& sMethod,
                              std::string& sPhase) override {
    return Answer("heat capacity", heatCapacity, heatCapacityLetter, dTempK, dPressPa, sMethod, sPhase);
  }
  double CalculateViscosityPas(double dTempK, double dPressPa, std::string& sMethod,
                               std::string& sPhase) override {
    return Answer("viscosity", viscosity, viscosityLetter, dTempK, dPressPa, sMethod, sPhase);
  }
  double CalculateThermCondWmK(double dTempK, double dPressPa, std::string& sMethod,
                               std::string& sPhase) override {
    return Answer("conductivity", thermalConductivity, thermalConductivityLetter, dTempK, dPressPa, sMethod,
                  sPhase);
  }

 private:
  void Record(const char* sWhat, double dTempK, double dPressPa, const std::string& sMethod) {
    calls.push_back(std::string(sWhat) + " " + automation::CStr(automation::Variant(dTempK)) + " " +
                    automation::CStr(automation::Variant(dPressPa)) + " " + sMethod);
  }
  double Answer(const char* sWhat, const Property& property, const std::string& sLetter, double dTempK,
                double dPressPa, std::string& sMethod, std::string& sPhase) {
    Record(sWhat, dTempK, dPressPa, sMethod);
    // As the fluid component does: no method letter, no value.
    const std::string sUsed = sMethod.empty() ? std::string("N") : sLetter;
    sMethod = sUsed;
    const auto own = phases.find(sWhat);
    sPhase = own != phases.end() ? own->second : phase;
    return sUsed == "N" ? -1.0 : property(dTempK, dPressPa);
  }
};

}  // namespace KVNSensor2::testing
