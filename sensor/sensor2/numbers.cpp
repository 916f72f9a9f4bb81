#include "sensor/sensor2/numbers.h"

#include "automation/conversions.h"

namespace KVNSensor2 {

std::string NumberText(double dValue) { return automation::CStr(automation::Variant(dValue)); }

double SecantStep(double x0, double y0, double x1, double y1, double dTarget) {
  return kVb.Divide(kVb.Subtract(kVb.Add(kVb.Multiply(kVb.Subtract(x1, x0), dTarget), kVb.Multiply(x0, y1)),
                                 kVb.Multiply(x1, y0)),
                    kVb.Subtract(y1, y0));
}

}  // namespace KVNSensor2
