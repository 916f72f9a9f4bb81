#include "sensor/sensor2/numbers.h"

#include "automation/conversions.h"

namespace KVNSensor2 {

std::string NumberText(double dValue) { return automation::CStr(automation::Variant(dValue)); }

}  // namespace KVNSensor2
