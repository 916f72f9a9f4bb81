#pragma once
// One fluid at one temperature and pressure as one sensor sees it: its normal density, and its
// heat capacity, viscosity and thermal conductivity each at the temperature the sensor's rule
// letters give (letter 1 heat capacity, 2 viscosity, 3 conductivity: "T" adds the sensor's
// over-temperature, "H" takes the mean with a reference temperature). Every value's phase must be
// one the sensor accepts. Made by the library's models for one calculation, calculated once, then
// read; not creatable by name. Registers as "clsMedium" under its caller in the object tree.

#include <cstdint>
#include <memory>
#include <string>

#include "diagnostics/application.h"
#include "sensor/sensor2/sensor_fluid.h"
#include "sensor/sensor2/sensor_record.h"

namespace KVNSensor2 {

class clsMedium {
 public:
  clsMedium() = default;
  ~clsMedium();
  clsMedium(const clsMedium&) = delete;
  clsMedium& operator=(const clsMedium&) = delete;

  double dViscosityPas() const { return dViscosityPas_; }
  double dHeatCapJkgK() const { return dHeatCapJkgK_; }
  double dThermCondWmK() const { return dThermCondWmK_; }
  double dDensityNormalKgm3() const { return dDensityNormalKgm3_; }
  const std::string& sPhaseViscosity() const { return sPhaseViscosity_; }
  const std::string& sPhaseHeatCap() const { return sPhaseHeatCap_; }
  const std::string& sPhaseThermCond() const { return sPhaseThermCond_; }
  const std::string& sPhaseDensity() const { return sPhaseDensity_; }
  const std::string& sName() const { return sName_; }
  const std::string& sCalcInfo() const { return sCalcInfo_; }

  // Keeps the diagnostics object, the sensor record and the fluid; registers under lParentID.
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID,
                       std::shared_ptr<const SensorRecord> oSensRestr, std::shared_ptr<SensorFluid> oFluid);
  // The four properties at dTempK and dPressPa (the normal density at 273.15 K and 101325 Pa) for
  // sPhase, or for the fluid's phase at those conditions when sPhase is empty. Letters 2, 3, 4 and
  // 7 of sCalcInfo choose the methods and come back as the ones used. A value the fluid could not
  // give is kept as -1. A refused phase stops at that property, the values before it kept.
  void CalcFluidProperties(double dTempK, double dPressPa, std::string sPhase, std::string& sCalcInfo);

 private:
  // The temperature of a property by its rule letter.
  double PropertyTemperature(const std::string& sRule, double dTempK) const;

  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
  std::shared_ptr<const SensorRecord> oSensRestr_;
  std::shared_ptr<SensorFluid> oFluid_;

  std::string sName_;
  double dViscosityPas_ = 0.0;
  std::string sPhaseViscosity_;
  double dHeatCapJkgK_ = 0.0;
  std::string sPhaseHeatCap_;
  double dThermCondWmK_ = 0.0;
  std::string sPhaseThermCond_;
  double dDensityNormalKgm3_ = 0.0;
  std::string sPhaseDensity_;
  std::string sCalcInfo_;
};

}  // namespace KVNSensor2
