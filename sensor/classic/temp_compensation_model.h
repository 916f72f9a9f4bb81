#pragma once
// The classic temperature-compensation model: chooses the digital potentiometer setting (0 to 255)
// at which the drift of the sensor's delta-Th best cancels the fluid's drift, and computes delta-Th
// for a setting, from the sensor's temperature/resistance tables (resampled in place onto 273.15 to
// 323.15 K in steps of 10 K) and the bridge constants of its record. Failures come back as text, a
// delta-Th that cannot be computed as -1. A resampling that fails leaves the caller's tables as they
// were.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "diagnostics/application.h"
#include "sensor/catalogue/component.h"
#include "sensor/classic/fluid.h"
#include "sensor/classic/model_object.h"

namespace KVNSensor {

// The scan accepts a delta-Th down to this tolerance below 0.
bool IsUsableDeltaTh(double dDeltaTh);

class TempCompensationModel : public ModelObject {
 public:
  TempCompensationModel() : ModelObject("TempCompModel", "TempCompensationModel") {}

  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug,
                              std::shared_ptr<KVNSensorDB::Component> oRecord);
  // dResult is written only when a setting is chosen.
  std::string CalculatePotmeterValue(Fluid* oFluid, std::vector<double>& adTemp, double dPress,
                                     std::vector<double>& adRheater, std::vector<double>& adRsensor,
                                     double& dResult);
  // -1 when it cannot be computed.
  double CalcDeltaTh(std::vector<double>& adTemp, std::vector<double>& adRsensor,
                     std::vector<double>& adRheater, double dDigPotValue, double dTemperature);

 private:
  // Replaces the three tables by their values on the grid; leaves them, and reports bResampled
  // false, when an interpolation fails.
  std::string FitMeasureData2Model(std::vector<double>& adTemp, std::vector<double>& adR1,
                                   std::vector<double>& adR2, bool& bResampled);
  std::string CalculateTempDriftFluid(Fluid* oFluid, double dTa, double dTb, double dPress, double dM,
                                      double& dDrift);
  double RecordDouble(const char* sKey) const;

  std::shared_ptr<KVNSensorDB::Component> oRecord_;
};

}  // namespace KVNSensor
