// The physics layer's capacity ranges: the range a fluidset's look-up table covers and the split
// of a total flow between the sensor and the elements of its bypass.

#include <string>

#include "automation/conversions.h"
#include "conversion/calculations.h"
#include "conversion/cls_linearisation.h"
#include "conversion/required.h"
#include "datamodel/fluid_set.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/restriction.h"
#include "fluidobject/interfaces/restriction_type.h"
#include "fluidobject/interfaces/unit.h"
#include "fluidobject/oxal2/bypass_split.h"
#include "framework/text_procedure.h"

namespace KVNMultiFluidDLL {
namespace {

// A table's top output is raised by this share, so the top point lies inside the range.
constexpr double kTopMargin = 1.002;

}  // namespace

std::string Calculations::DetermineLUTCapacity(const FluidSetRef& oFluidset, const FluidRef& oFluid,
                                               double& dMinFlow, double& dMaxFlow, std::string& sWarning) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule, "DetermineLUTCapacity");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  dMinFlow = 0;
  dMaxFlow = 0;
  bool bRelative = false;
  double dCapacity = 0;
  framework::GuardedStep(
      sText,
      [&] {
        const KVNDataClassic::FluidSet& fluidSet = Required(oFluidset);
        const std::int32_t lCount = fluidSet.lLUTElementCount();
        if (lCount < 2) {
          sWarning =
              "Insufficient LUT elements (minimum 2) for correct sensor curve description (minimum and "
              "maximum "
              "capacity not determined).";
        } else {
          double dX = 0;
          fluidSet.GetLUTElement(0, dX, dMinFlow, sWarning);
          // A table starting above zero output still covers the range from zero.
          if (dMinFlow > 0) dMinFlow = 0;
          fluidSet.GetLUTElement(lCount - 1, dX, dMaxFlow, sWarning);
        }
        bRelative = fluidSet.sLUTUnit == "*";
        if (bRelative) {
          dMinFlow = 0;
          dMaxFlow = 1;
        }
        dCapacity = fluidSet.dCapacity;
      },
      onFailure);
  const auto toBase = [&](const std::string& sUnit, double& dValue) {
    if (!sText.empty() || !sWarning.empty()) return;
    framework::Step(
        sText,
        [&] {
          FluidObject::Unit& unit = Required(oUnit_);
          sText = Required(oParent_).bIsPressure() ? unit.ConvertPressUnit(sUnit, dValue, true)
                                                   : unit.ConvertFlowUnit(sUnit, dValue, true, oFluid);
        },
        onFailure);
  };
  if (sText.empty()) {
    const KVNDataClassic::FluidSet& fluidSet = Required(oFluidset);
    if (!bRelative) {
      toBase(fluidSet.sLUTUnit, dMaxFlow);
      toBase(fluidSet.sLUTUnit, dMinFlow);
    }
    toBase(fluidSet.sCapUnit, dCapacity);
    if (bRelative) {
      dMaxFlow *= dCapacity;
      dMinFlow *= dCapacity;
    } else {
      dMaxFlow *= kTopMargin;
    }
  }
  return sText;
}

std::string Calculations::CalculateSensorCapacity(const RestrictionRef& oRestriction, const FluidRef& oFluid,
                                                  double& dFlowKgs, double dRestriction,
                                                  double& dSensorFlowKgs, double& dShareKgs) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule, "CalculateSensorCapacity");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        FluidObject::Restriction& restriction = Required(oRestriction);
        double dR1 = 0;
        double dR2 = 0;
        double dR3 = 0;
        if (IsOxal3()) {
          dR1 = automation::CDbl(restriction.Item("dR1"));
          dR2 = automation::CDbl(restriction.Item("dR2"));
          dR3 = automation::CDbl(restriction.Item("dR3"));
        } else {
          const auto type = restriction.oType();
          dR1 = type->dR1();
          dR2 = type->dR2();
          dR3 = type->dR3();
        }
        // The viscosity of the fluid's phase, as the bypass capacity of the restriction takes it.
        FluidObject::Fluid& fluid = Required(oFluid);
        const double dViscosity = fluid.bGasInstrument() ? fluid.dGasViscosity() : fluid.dLiquidViscosity();
        const Oxal2::BypassSplit split =
            Oxal2::SplitTotalFlow(dFlowKgs, dRestriction, dR1, dR2, dR3, dViscosity);
        dSensorFlowKgs = split.dSensorFlowKgs;
        dShareKgs = split.dElementFlowKgs;
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

}  // namespace KVNMultiFluidDLL
