#pragma once
// The temperature compensation of a thermal sensor, private to the library: the setting (0 to 255)
// of the digital potentiometer that sets the heater over-temperature (delta-Th) at which the
// sensor's drift best cancels the drift of the fluid's properties, and delta-Th at one setting and
// fluid temperature. Both work from three parallel tables measured on the sensor (temperatures in
// K, heater and sensor resistances), which they first resample in place onto 0 to 50 °C in steps
// of 10 K, and from the bridge constants of the sensor record. Failures are raised with
// "TempCompensationModel." and the procedure's name in front of their source.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "diagnostics/application.h"
#include "sensor/sensor2/data_point.h"
#include "sensor/sensor2/sensor_fluid.h"
#include "sensor/sensor2/sensor_record.h"

namespace KVNSensor2 {

class clsTempCompensationModel {
 public:
  clsTempCompensationModel() = default;
  ~clsTempCompensationModel();
  clsTempCompensationModel(const clsTempCompensationModel&) = delete;
  clsTempCompensationModel& operator=(const clsTempCompensationModel&) = delete;

  // Keeps the two and registers as "TempCompModel" under lParentID.
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID,
                       std::shared_ptr<const SensorRecord> oSensRestr);

  // The potentiometer setting for the fluid at dPress (Pa absolute). Warning 700 when delta-Th
  // turns negative (the scan stops there); user error 700 when no setting qualifies, the best is 0
  // or 255, or the fluid cannot give a property; 770 for a table of fewer than two points.
  double CalculatePotmeterValue(SensorFluid& oFluid, std::vector<double>& adTemp, double dPress,
                                std::vector<double>& adRheater, std::vector<double>& adRsensor);
  // Delta-Th (K) at the setting dDigPotValue (rounded half to even) and the fluid temperature
  // dTemperature (K).
  double CalcDeltaThFromRawSensorData(std::vector<double>& adTemp, std::vector<double>& adRsensor,
                                      std::vector<double>& adRheater, double dDigPotValue,
                                      double dTemperature);

 private:
  KVNDebugDLL::Application& Debug() const;
  double RecordDouble(const char* sKey) const;

  // The settings whose total drift with the fluid's stays below the limit.
  std::vector<clsDataPoint> ScanSettings(const std::vector<double>& adTemp,
                                         const std::vector<double>& adRsensor,
                                         const std::vector<double>& adRheater, double dDriftFluid) const;
  static std::int32_t BestSetting(const std::vector<clsDataPoint>& candidates);
  double CalculateTempDriftFluid(SensorFluid& oFluid, double dTemp1, double dTemp2, double dPress,
                                 double dMfactor) const;
  double LookUpHeaterTemperature(double dRheater, const std::vector<double>& adTemp,
                                 const std::vector<double>& adRheater) const;
  double Interpolate(double x, const std::vector<double>& adX, const std::vector<double>& adY) const;
  void SearchNearestPoints(double x, const std::vector<double>& adX, std::int32_t& lLower,
                           std::int32_t& lUpper) const;
  double CalcDeltaTh(const std::vector<double>& adTemp, const std::vector<double>& adRsensor,
                     const std::vector<double>& adRheater, double dDigPotValue, double dTemperature) const;
  void FitMeasureData2Model(std::vector<double>& adTemp, std::vector<double>& adR1,
                            std::vector<double>& adR2) const;

  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lID_ = 0;
  std::shared_ptr<const SensorRecord> oSensRestr_;
};

}  // namespace KVNSensor2
