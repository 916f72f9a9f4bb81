#pragma once
// The thermal model of a KX probe sensor, private to the library: the sensor component makes one
// for each calibration or signal it is asked for. The model reads the probe's geometry and factor
// B from the sensor record and its heat-transfer constants, conversion constants and maximum flows
// from the probe tables. Failures are raised with "clsKX." and the procedure's name in front of
// their source; the procedures below the two calculations are public for the library's own use.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/variant.h"
#include "diagnostics/application.h"
#include "sensor/sensor2/sensor_record.h"

namespace KVNSensor2 {

class clsKX {
 public:
  clsKX() = default;
  ~clsKX();
  clsKX(const clsKX&) = delete;
  clsKX& operator=(const clsKX&) = delete;

  // Keeps the three and registers as "clsKX" under lParentID; the result is always empty.
  automation::Variant ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug,
                                      std::int32_t lParentID, std::shared_ptr<const SensorRecord> oRecord);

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

 private:
  KVNDebugDLL::Application& Debug() const;
  const SensorRecord& Record() const;
  [[noreturn]] void RaiseUserError(std::int32_t lErr, const std::string& sText) const;

  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lID_ = 0;
  std::shared_ptr<const SensorRecord> oRecord_;
};

}  // namespace KVNSensor2
