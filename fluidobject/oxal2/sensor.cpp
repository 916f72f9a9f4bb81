/*
 * Reads and changes fields of the loaded sensor record by key, and unwraps a fluid before the
 * Oxal3 sensor gets it.
 */
#include "fluidobject/oxal2/sensor.h"

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "catalogues/records/component_data.h"
#include "fluidobject/oxal2/fluid.h"
#include "fluidobject/oxal2/inner_of.h"

namespace Oxal2 {

double SensorType::dT() const { return automation::CDbl(oSensor_->Item("dDeltaT")); }

std::string SensorType::sInfoDeltaT() const { return automation::CStr(oSensor_->Item("sInfoDeltaT")); }

double SensorType::dS0() const { return automation::CDbl(oSensor_->Item("dS0")); }

// Const because only the record behind the pointer changes, not this object. Other holders of the
// same Oxal3 sensor share that record.
void SensorType::dS0(double dValue) const {
  const auto item = oSensor_->oData(automation::Variant(std::string("dS0")));
  if (!item) {
    throw automation::RuntimeError(automation::error::kObjectNotSet, "Oxal2.Sensor",
                                   "No sensor record is loaded.");
  }
  item->vntValue(automation::Variant(dValue));
}

void Sensor::oFluid(std::shared_ptr<FluidObject::Fluid> oFluid) {
  oSensor_->oFluid(InnerOf<Fluid>(oFluid.get()));
}

}  // namespace Oxal2
