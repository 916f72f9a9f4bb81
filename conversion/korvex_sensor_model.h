#pragma once
// The classic sensor model as the KORVEX conversion model uses it: one KVNSensor.Application with
// the component of one sensor, opened for one step and released with this object, whatever the
// step's outcome. Temperatures in K, pressures in Pa, flows in kg/s, signals in V; fluids are the
// fluid facade's components. Members return "" or the error text.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "conversion/cls_calculations.h"
#include "conversion/internal_creators.h"

namespace KVNMultiFluidDLL {

class KorvexSensorModel {
 public:
  virtual ~KorvexSensorModel() = default;

  // Makes the factory, starts it and makes the component of the sensor key ("code;revision").
  virtual std::string Open(const std::shared_ptr<KVNDebugDLL::Application>& oDebug,
                           const std::string& sSensorKey) = 0;
  virtual std::string CalculateDeltaTh(std::vector<double>& adTemperature, std::vector<double>& adRsensor,
                                       std::vector<double>& adRheater, double dDigPotValue, double dTempK,
                                       double& dDeltaTh) = 0;
  virtual std::string CalculateSpanAndFactor(std::int32_t lRestrictionCode, const std::vector<double>& adLutX,
                                             const std::vector<double>& adLutY, double dDeltaTh,
                                             const clsCalculations::KVNFluidRef& oFluid, double dPressPa,
                                             double dTempK, double dRestrictionLength, double& dSpanF,
                                             double& dFactorA) = 0;
  virtual std::string CalculateSignal(std::int32_t lRestrictionCode,
                                      const clsCalculations::KVNFluidRef& oFluid, double dPressPa,
                                      double dTempK, double dDeltaTh, double dSpanF, double dFactorA,
                                      double dRestrictionLength, double& dDesiredFlow,
                                      double& dSignalValue) = 0;
  virtual std::string GetMaxFlow(std::int32_t lRestrictionCode, const std::string& sFluidName,
                                 double& dMaxFlow, std::string& sFlowUnit) = 0;
};

// The maker of the model the KORVEX conversion opens (the classic sensor library's, unless a test
// fills it with another).
InternalCreator<KorvexSensorModel>& KorvexSensorModelCreator();

}  // namespace KVNMultiFluidDLL
