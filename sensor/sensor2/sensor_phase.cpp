#include "sensor/sensor2/sensor_phase.h"

#include "automation/conversions.h"
#include "sensor/sensor2/library.h"

namespace KVNSensor2 {

void CheckSensorPhase(KVNDebugDLL::Application& debug, const SensorRecord& record, const std::string& sPhase,
                      const std::string& sConditions, const std::string& sFluidName,
                      const std::string& sSensorPhase) {
  std::string sLetter = sPhase;
  if (sLetter.find('g') != std::string::npos) sLetter = "g";
  if (sLetter.find('l') != std::string::npos) sLetter = "l";
  if (sSensorPhase.find(sLetter) != std::string::npos) return;
  debug.RaiseUserError(776, kProductName,
                       "Phase of " + sFluidName + " (" + sLetter + ")" +
                           (sConditions.empty() ? std::string() : " at " + sConditions + " conditions") +
                           " does not match with phase of sensor " +
                           automation::CStr(ItemValue(record, "sName")) + " (" + sSensorPhase + ").");
}

}  // namespace KVNSensor2
