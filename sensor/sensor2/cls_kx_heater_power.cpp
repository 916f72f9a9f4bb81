// The heat-transfer half of the probe model: factor B, the convective heater power at a flow
// velocity and the total heater power at a mass flow.
#include "automation/conversions.h"
#include "framework/raising_procedure.h"
#include "sensor/sensor2/cls_kx.h"

namespace KVNSensor2 {

double clsKX::GetFactorB(double dDeltaTh) const {
  return framework::RaisingProcedure(oDebug_.get(), "clsKX.GetFactorB", [&] {
    switch (automation::CLng(ItemValue(Record(), "lCompRevCode"))) {
      case 0:
        return automation::CDbl(ItemValue(Record(), "dBfactor"));
      case 1:
        return dDeltaTh;
      default:
        RaiseUserError(715, "Factor B cannot be determined for sensor " +
                                automation::CStr(RelatedItemValue(Record(), "aoSensor", "sName")) +
                                " and restriction " +
                                automation::CStr(RelatedItemValue(Record(), "aoRestriction", "sName")) + ".");
    }
  });
}

}  // namespace KVNSensor2
