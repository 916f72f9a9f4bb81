#pragma once
// Whether a sensor accepts the phase of a fluid value: the phase is reduced to "g" or "l" and must
// stand in the sensor's phase letters; otherwise user error 776 names the fluid, the phase, the
// conditions of the value and the sensor.

#include <string>

#include "diagnostics/application.h"
#include "sensor/sensor2/sensor_record.h"

namespace KVNSensor2 {

// sSensorPhase is the record's "sPhase"; the sensor's name is read from the record's "sName" for
// the message. An empty sConditions leaves the conditions out of the message.
void CheckSensorPhase(KVNDebugDLL::Application& debug, const SensorRecord& record, const std::string& sPhase,
                      const std::string& sConditions, const std::string& sFluidName,
                      const std::string& sSensorPhase);

}  // namespace KVNSensor2
