#pragma once
// The thermal model of a KX probe sensor, private to the library: the sensor component makes one
// for each calibration or signal it is asked for. The model reads the probe's geometry and factor
// B from the sensor record and its heat-transfer constants, conversion constants and maximum flows
// from the probe tables. Failures are raised with "clsKX." and the procedure's name in front of
// their source; the procedures below the two calculations are public for the library's own use.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/variant.h"
#include "diagnostics/application.h"
#include "sensor/sensor2/sensor_fluid.h"
#include "sensor/sensor2/sensor_record.h"

namespace KVNSensor2 {

class clsMedium;

class clsKX {
 public:
  clsKX() = default;
  ~clsKX();
  clsKX(const clsKX&) = delete;
  clsKX& operator=(const clsKX&) = delete;

  // Keeps the three and registers as "clsKX" under lParentID; the result is always empty.
  automation::Variant ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug,
                                      std::int32_t lParentID, std::shared_ptr<const SensorRecord> oRecord);

  // The span factor and factor A (m) of the probe from the heater powers at the first and last
  // signals of its look-up table (adLutX; adLutY holds the flows in kg/s, of which only the last
  // counts) for the calibration fluid at dPressPa (Pa absolute) and dTempK (K) with the heater
  // dDeltaTh (K) above it; dRestrictionLength is the flow channel's diameter (m) of probes other than
  // sensor 286. A dDeltaTh of -1 or less leaves both outputs as given; a failure sets both to -1.
  void CalculateSpanAndFactor(const std::vector<double>& adLutX, const std::vector<double>& adLutY,
                              double dDeltaTh, const std::shared_ptr<SensorFluid>& oFluid, double dPressPa,
                              double dTempK, double dRestrictionLength, double& dSpanF, double& dFactorA);
  // The probe's signal at the mass flow dDesiredFlow (kg/s, left as it is) of the fluid; a failure
  // leaves dSignalValue as it was.
  void CalculateSignal(const std::shared_ptr<SensorFluid>& oFluid, double dPressPa, double dTempK,
                       double dDeltaTh, double dSpanF, double dFactorA, double dRestrictionLength,
                       double& dDesiredFlow, double& dSignalValue);

  // The fluid's medium conversion constant for the probe. A probe or fluid the table does not
  // hold, and a fluid whose constant the table leaves empty, raise user error 723.
  double GetMediumConversionConstant(std::int32_t lSensorCode, std::int32_t lSensorRevCode,
                                     std::int32_t lRestrictionCode, const std::string& sFluidName) const;
  // The fluid's maximum flow for the probe, -1 for what the table does not hold; sFlowUnit is
  // "ln/min" on every call. Never fails.
  double GetMaxFlow(std::int32_t lSensorCode, std::int32_t lSensorRevCode, std::int32_t lRestrictionCode,
                    const std::string& sFluidName, std::string& sFlowUnit) const;

  // The heat-transfer constants C, N and K of the probe for the fluid at the Reynolds number: user
  // error 701 for codes no table serves, 702 for a fluid the table does not list or whose band
  // leaves C or N empty. On a failure all three outputs are -1.
  void GetConstant(std::int32_t lSensorCode, std::int32_t lSensorRevCode, std::int32_t lRestrictionCode,
                   const std::string& sFluidName, double dReynolds, double& dResultC, double& dResultN,
                   double& dResultK) const;
  // The over-temperature the heat-transfer formulas use: the record's "dBfactor" at record revision
  // 0, dDeltaTh itself at revision 1, else user error 715.
  double GetFactorB(double dDeltaTh) const;
  // The convective heater power (W) at the velocity dVelocity (at normal density) of the medium,
  // whose properties are calculated, with the heater dDeltaT above the fluid.
  double CalcHeaterPower(const clsMedium& oMedium, double dVelocity, double dDeltaT) const;
  // The total heater power (W) at the mass flow dFlow (kg/s) of the fluid at the film temperature
  // dTempK: the span factor times the convective power, plus the conductive power that factor A
  // sets divided by the fluid's medium conversion constant.
  double CalcPheaterCustomFlow(const std::shared_ptr<SensorFluid>& oFluid, double dPressPa, double dTempK,
                               double dDeltaTh, double dSpanF, double dFactorA, double dRestrictionLength,
                               double dFlow) const;

 private:
  KVNDebugDLL::Application& Debug() const;
  [[noreturn]] void RaiseUserError(std::int32_t lErr, const std::string& sText) const;
  const SensorRecord& Record() const;
  double RecordDouble(const char* sKey) const;
  std::int32_t SensorCode() const;
  std::int32_t SensorRevCode() const;
  std::int32_t RestrictionCode() const;
  // The fluid's properties in the gas phase at dTempK and dPressPa, as the probe's medium.
  void CalcGasProperties(clsMedium& oMedium, const std::shared_ptr<SensorFluid>& oFluid, double dTempK,
                         double dPressPa) const;
  // The flow's cross-section (m²): the sensor tube's inside for sensor 286, else the channel's.
  double FlowArea(std::int32_t lSensorCode, double dRestrictionLength) const;
  // The one sensor whose flow passes inside its tube, with the Graetz-number correlation.
  static constexpr std::int32_t kTubeSensor = 286;

  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lID_ = 0;
  std::shared_ptr<const SensorRecord> oRecord_;
};

}  // namespace KVNSensor2
