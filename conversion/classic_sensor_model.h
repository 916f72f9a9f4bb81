#pragma once
// The KORVEX conversion's sensor model over the classic sensor library: KVNSensor.Application made
// by its registered name, and the component it makes for the sensor; both are handed back when
// this object ends.

#include <memory>
#include <string>

#include "conversion/korvex_sensor_model.h"
#include "sensor/classic/application.h"

namespace KVNMultiFluidDLL {

class ClassicSensorModel : public KorvexSensorModel {
 public:
  ClassicSensorModel() = default;
  ~ClassicSensorModel() override;
  ClassicSensorModel(const ClassicSensorModel&) = delete;
  ClassicSensorModel& operator=(const ClassicSensorModel&) = delete;

  std::string Open(const std::shared_ptr<KVNDebugDLL::Application>& oDebug,
                   const std::string& sSensorKey) override;
  std::string CalculateDeltaTh(std::vector<double>& adTemperature, std::vector<double>& adRsensor,
                               std::vector<double>& adRheater, double dDigPotValue, double dTempK,
                               double& dDeltaTh) override;
  std::string CalculateSpanAndFactor(std::int32_t lRestrictionCode, const std::vector<double>& adLutX,
                                     const std::vector<double>& adLutY, double dDeltaTh,
                                     const clsCalculations::KVNFluidRef& oFluid, double dPressPa,
                                     double dTempK, double dRestrictionLength, double& dSpanF,
                                     double& dFactorA) override;
  std::string CalculateSignal(std::int32_t lRestrictionCode, const clsCalculations::KVNFluidRef& oFluid,
                              double dPressPa, double dTempK, double dDeltaTh, double dSpanF, double dFactorA,
                              double dRestrictionLength, double& dDesiredFlow, double& dSignalValue) override;
  std::string GetMaxFlow(std::int32_t lRestrictionCode, const std::string& sFluidName, double& dMaxFlow,
                         std::string& sFlowUnit) override;

 private:
  // Error 91 before Open made the component.
  KVNSensor::Component& Sensor() const;

  std::shared_ptr<KVNSensor::Application> oFactory_;
  std::shared_ptr<KVNSensor::Component> oSensor_;
};

}  // namespace KVNMultiFluidDLL
