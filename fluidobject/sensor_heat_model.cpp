// The heat the sensor's heated tube gives off at a mass flow of a fluid, for the sensor the flow
// conversion names: the tube's geometry and heater rise come from the sensor record ("dS0" inner
// and "dS1" outer diameter, "dS3" heated length, "dDeltaT").
#include <string>

#include "automation/checked_arithmetic.h"
#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "fluidobject/conversion_error.h"
#include "fluidobject/flow_conversion.h"
#include "fluidobject/property_code.h"
#include "fluidobject/sensor.h"
#include "fluidobject/vb_double.h"
#include "sensor/sensor2/tube_heat_model.h"

namespace Oxal3 {

std::string FlowConversion::CalcSensorModelFlow(double dHeatCap, double dVisco, double dThermCond,
                                                double dMassFlow, bool bGasProperties, std::int16_t& iError,
                                                double& dModelHeat) {
  // The model works in J/(kg K) for gases and liquids alike.
  const double cp = HeatCapacityJkgK(dHeatCap, bGasProperties);
  iError = 0;
  dModelHeat = 0;
  std::string sText;
  const auto report = [&](const automation::RuntimeError& failure) {
    sText = Debug() ? Debug()->Error(0, failure) : failure.Description();
  };
  const Sensor* oSensor = nullptr;
  if (const auto failure = automation::Attempt([&] { oSensor = &OwnSensor(); })) {
    report(*failure);
  } else if (!oSensor->oSensorData()) {
    return sText;
  }
  // Each constant that is not above 0, or cannot be read, names itself; a later one replaces an
  // earlier one.
  double dS0 = 0;
  double dS1 = 0;
  double dS3 = 0;
  const auto positive = [&](const char* sKey, double& dValue, std::int16_t iMissing) {
    if (const auto failure = automation::Attempt([&] {
          if (!oSensor) throw automation::RuntimeError(automation::error::kObjectNotSet, "FlowConversion");
          dValue = automation::CDbl(oSensor->Item(sKey));
        })) {
      report(*failure);
      iError = iMissing;
    } else if (!(dValue > 0)) {
      iError = iMissing;
    }
  };
  positive("dS0", dS0, conversion_error::kSensorS0);
  positive("dS1", dS1, conversion_error::kSensorS1);
  positive("dS3", dS3, conversion_error::kSensorS3);
  if (!(dMassFlow > 0)) iError = conversion_error::kNoPositiveFlow;
  if (iError != 0) return sText;
  if (const auto failure = automation::Attempt([&] {
        const KVNSensor2::SensorTube tube{dS0, dS1, dS3, automation::CDbl(oSensor->Item("dDeltaT"))};
        dModelHeat = KVNSensor2::TubeHeatW(tube, cp, dVisco, dThermCond, dMassFlow, kOxal3Arithmetic);
      })) {
    report(*failure);
  }
  return sText;
}

}  // namespace Oxal3
