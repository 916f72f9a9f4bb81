/*
 * Reads bypass constants, unwraps fluids and computes the sensor signal for a total flow.
 * GetSignalV takes fluid and sensor from the Oxal3 restriction, finds the sensor's share with
 * SplitTotalFlow and passes it to the sensor. Both must be set beforehand, otherwise an error text
 * comes back.
 */
#include "fluidobject/oxal2/restriction.h"

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "fluidobject/oxal2/bypass_split.h"
#include "fluidobject/oxal2/fluid.h"
#include "fluidobject/oxal2/inner_of.h"
#include "fluidobject/sensor.h"

namespace Oxal2 {

double RestrictionType::dR1() const { return automation::CDbl(oRestriction_->Item("dR1")); }
double RestrictionType::dR2() const { return automation::CDbl(oRestriction_->Item("dR2")); }
double RestrictionType::dR3() const { return automation::CDbl(oRestriction_->Item("dR3")); }

void Restriction::oFluid(std::shared_ptr<FluidObject::Fluid> oFluid) {
  oRestriction_->oFluid(InnerOf<Fluid>(oFluid.get()));
}

std::string Restriction::GetSignalV(double& dFlowKgs, double& dSignalV) {
  const auto& fluid = oRestriction_->oFluid();
  if (!fluid) return "Restriction: Fluid object is not set!";
  const auto& sensor = oRestriction_->oSensor();
  if (!sensor) return "Restriction: Sensor object is not set!";
  try {
    const double dNxP = oRestriction_->bUseRestrMeas() ? oRestriction_->dRestrMeas() : oRestriction_->lNxP();
    double dSensorFlowKgs = dFlowKgs;
    // With a count of zero there is no split, and the whole flow goes to the sensor.
    if (dNxP != 0) {
      const RestrictionType type(oRestriction_);
      const double dViscosity = fluid->bGasInstrument() ? fluid->dGasViscosity() : fluid->dLiquidViscosity();
      dSensorFlowKgs =
          SplitTotalFlow(dFlowKgs, dNxP, type.dR1(), type.dR2(), type.dR3(), dViscosity).dSensorFlowKgs;
    }
    // The sensor has to hold this fluid before GetSignal; it keeps it afterwards.
    sensor->oFluid(fluid);
    return sensor->GetSignal(dSensorFlowKgs, dSignalV);
  } catch (const automation::RuntimeError& failure) {
    // Runtime errors become the returned text; other exception types still reach the caller.
    return failure.Description();
  }
}

}  // namespace Oxal2
