#pragma once
// The probes' constants as the classic sensor library asks them: the heat-transfer constants C, N and K of a
// probe for a fluid and Reynolds number, the factor B of the KX probes, the fluid's medium conversion
// constant and its maximum flow. The heat-transfer, conversion and flow tables are the sensor library's own;
// the factor-B table is this library's. Failures come back as text (outputs untouched) or as -1, never
// raised.

#include <cstdint>
#include <memory>
#include <string>

#include "diagnostics/application.h"
#include "sensor/classic/model_object.h"

namespace KVNSensor {

class clsKX_SensorConstTable : public ModelObject {
 public:
  clsKX_SensorConstTable() : ModelObject("clsKXSensConstTable", "clsKX_SensorConstTable") {}

  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
    return Initialize(std::move(oDebug));
  }
  // K is set after the table's look-up, also when that failed: 0 for the insertion probe, N for the Zelvo
  // probes. A band whose C or N the table leaves empty is a fluid the table lacks.
  std::string GetConstant(std::int32_t lSensorCode, std::int32_t lSensorRevCode,
                          std::int32_t lRestrictionCode, const std::string& sFluidName, double dReynolds,
                          double& dResultC, double& dResultN, double& dResultK) const;
  std::string GetFactorB(std::int32_t lSensorCode, std::int32_t lRestrictionCode, double& dFactorB) const;
  // -1 for every probe, fluid or empty cell the table does not serve.
  double GetMediumConversionConstant(std::int32_t lSensorCode, std::int32_t lSensorRevCode,
                                     std::int32_t lRestrictionCode, const std::string& sFluidName) const;
  // In sFlowUnit ("ln/min"); -1 for what the table does not hold.
  double GetMaxFlow(std::int32_t lSensorCode, std::int32_t lSensorRevCode, std::int32_t lRestrictionCode,
                    const std::string& sFluidName, std::string& sFlowUnit) const;
};

}  // namespace KVNSensor
