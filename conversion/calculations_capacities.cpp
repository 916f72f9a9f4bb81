// The physics layer's capacity ranges: what the sensor and its bypass carry for the source and
// the destination fluid, the range a fluidset's look-up table covers, the range of the control
// valve, and the split of a total flow between the sensor and the elements of its bypass.

#include <string>

#include "automation/finite_number.h"
#include "conversion/calculations.h"
#include "conversion/cls_linearisation.h"
#include "conversion/required.h"
#include "conversion/restriction_constants.h"
#include "datamodel/fluid_set.h"
#include "diagnostics/application.h"
#include "fluid/facade/component.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/restriction.h"
#include "fluidobject/interfaces/sensor.h"
#include "fluidobject/interfaces/unit.h"
#include "fluidobject/oxal2/bypass_split.h"
#include "framework/text_procedure.h"
#include "valve/controlvalve2/component.h"

namespace KVNMultiFluidDLL {
namespace {

// A table's top output is raised by this share, so the top point lies inside the range.
constexpr double kTopMargin = 1.002;

// A range the sensor record states in a pressure unit is the sensor's own: no signal belongs to
// it and no bypass adds to it.
bool IsPressureRange(const std::string& sRangeUnit) {
  // The match is exact, including case and spaces: a range in "bar (a)" is not recognised here and
  // is handled like a flow range.
  return sRangeUnit == "Pa (a)" || sRangeUnit == "Pa (g)";
}

}  // namespace

// Takes the outputs of the first and last table points as the range, converts them through the
// unit object and scales them. A table in unit "*" is scaled by the capacity, another one by the
// top margin. sWarning is not cleared here, and text in it, even from before the call, stops the
// unit conversions.
std::string Calculations::DetermineLUTCapacity(const FluidSetRef& oFluidset, const FluidRef& oFluid,
                                               double& dMinFlow, double& dMaxFlow, std::string& sWarning) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule, "DetermineLUTCapacity");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  // Zeroed first, so a table with fewer than two points and a unit other than "*" ends with the
  // range 0 to 0.
  dMinFlow = 0;
  dMaxFlow = 0;
  bool bRelative = false;
  double dCapacity = 0;
  framework::GuardedStep(
      sText,
      [&] {
        const KVNDataClassic::FluidSet& fluidSet = Required(oFluidset);
        // Checked because the capacity becomes a factor of the range when the table is relative.
        automation::RequireFinite(kModule, "The capacity", fluidSet.dCapacity);
        const std::int32_t lCount = fluidSet.lLUTElementCount();
        if (lCount < 2) {
          sWarning =
              "Insufficient LUT elements (minimum 2) for correct sensor curve description (minimum and "
              "maximum "
              "capacity not determined).";
        } else {
          double dX = 0;
          double dFirst = 0;
          double dLast = 0;
          // Only the outputs matter, so both reads share dX. With 5 elements, points 0 and 4 are
          // read; the last output is taken as the maximum, which relies on a table that rises
          // towards its end.
          fluidSet.GetLUTElement(0, dX, dFirst, sWarning);
          fluidSet.GetLUTElement(lCount - 1, dX, dLast, sWarning);
          automation::RequireFinite(kModule, "The table's first output", dFirst);
          automation::RequireFinite(kModule, "The table's last output", dLast);
          // A table starting above zero output still covers the range from zero.
          dMinFlow = dFirst > 0 ? 0 : dFirst;
          dMaxFlow = dLast;
        }
        // The unit "*" marks outputs that are shares of the capacity. The range then becomes 0 to
        // 1, replacing what was read from the points.
        bRelative = fluidSet.sLUTUnit == "*";
        if (bRelative) {
          dMinFlow = 0;
          dMaxFlow = 1;
        }
        // A copy, since the conversion below changes the value in place and the fluidset must keep
        // its own.
        dCapacity = fluidSet.dCapacity;
      },
      onFailure);
  // Converts one value in place, as a pressure or as a flow depending on the parent. After an
  // error or a warning it does nothing, so the first message is not followed by results of later
  // conversions.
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
    // The capacity is already converted here, so a relative table with a capacity of 0.002 kg/s
    // gives 0 to 0.002. An absolute table gets the margin on its top instead: 0.5 becomes 0.501.
    if (bRelative) {
      dMaxFlow *= dCapacity;
      dMinFlow *= dCapacity;
    } else {
      dMaxFlow *= kTopMargin;
    }
  }
  return sText;
}

// Prepares the valve model, lets it calculate the flow and reads the two limits from it. An error
// text or a warning from the preparation skips the calculation, and the two flow results then keep
// the values the caller passed in.
std::string Calculations::DetermineValveCapacity(const FluidSetRef& oFluidset, const FluidRef& oFluid,
                                                 const KVNFluidRef& oKVNFluid, double dOrificeMm,
                                                 double& dMinFlowKgs, double& dMaxFlowKgs,
                                                 std::string& sWarning, std::string& sIgnorableWarning) {
  std::string sText;
  sWarning.clear();
  // A run-time error goes to the log, which gives the text; an error meant for the user (a limit
  // of the valve) becomes the first warning instead, and the next step runs.
  const auto run = [&](auto&& statement) {
    try {
      statement();
    } catch (const automation::RuntimeError& failure) {
      KVNDebugDLL::Application& debug = Required(oDebug_);
      debug.SetError(failure);
      // The kind of error is asked between SetError and LogError, while the failure just set is
      // the current one.
      const bool bUserError = debug.IsUserError();
      sText = debug.LogError(kModule, sWarning, sIgnorableWarning);
      if (bUserError) {
        // The user's message goes in front of the warnings LogError left: "A" before "B" gives
        // "A", a line break and "B". Clearing sText afterwards makes the method carry on as if no
        // error had occurred.
        sWarning = sWarning.empty() ? failure.Description() : failure.Description() + "\r\n" + sWarning;
        sText.clear();
      }
    }
  };
  std::shared_ptr<KVNControlValve2::Component> oValve;
  double dTempK = 0;
  double dPress1Pa = 0;
  double dPress2Pa = 0;
  std::string sInfo;
  run([&] {
    automation::RequireFinite(kModule, "The orifice", dOrificeMm);
    // Fills the valve, the temperature in K, both pressures in Pa and the property letters that
    // the flow calculation takes next.
    sText = InitializeControlValve(oFluidset, oFluid, oKVNFluid, oValve, dTempK, dPress1Pa, dPress2Pa, sInfo,
                                   sWarning);
  });
  bool bFlowCalculated = false;
  if (sText.empty() && sWarning.empty()) {
    run([&] {
      // Set before the calculation, not after it. When the valve reports a limit as a user error,
      // the flag is already true and sText is empty, so the limits are still read below although
      // there is a warning.
      bFlowCalculated = true;
      // Asked inside the step because GetPhaseString lets its failures through to the caller. The
      // orifice in the call below is divided by 1000, so 1.2 mm is passed as 0.0012.
      std::string sPhase = GetPhaseString(oFluidset);
      (void)Required(oValve).CalculateFlow(dTempK, dPress1Pa, dPress2Pa, dOrificeMm / 1000, sPhase, sInfo,
                                           Required(Required(oKVNFluid).oKVNFluid2()), true, false);
    });
  }
  if (bFlowCalculated && sText.empty()) {
    run([&] {
      // Required checks the pointer once here, which is why the next line can use it directly.
      dMinFlowKgs = Required(oValve).dMinFlowKgs();
      dMaxFlowKgs = oValve->dMaxFlowKgs();
    });
  }
  // Errors the valve or fluid components left pending come back here, with their warnings.
  if (sText.empty() && sWarning.empty()) {
    run([&] { sText = Required(oDebug_).LogError(kModule, sWarning, sIgnorableWarning); });
  }
  return sText;
}

// Splits a total flow with the constants of the given restriction and the viscosity of the fluid's
// phase. The two results are written after the split has succeeded; if it throws, they keep the
// caller's values.
std::string Calculations::CalculateSensorCapacity(const RestrictionRef& oRestriction, const FluidRef& oFluid,
                                                  double& dFlowKgs, double dRestriction,
                                                  double& dSensorFlowKgs, double& dShareKgs) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule, "CalculateSensorCapacity");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        // The constants depend on which fluid-object component was created, hence the question to
        // IsOxal3.
        const RestrictionConstants constants = RestrictionConstantsOf(Required(oRestriction), IsOxal3());
        // The viscosity of the fluid's phase, as the bypass capacity of the restriction takes it.
        FluidObject::Fluid& fluid = Required(oFluid);
        const double dViscosity = fluid.bGasInstrument() ? fluid.dGasViscosity() : fluid.dLiquidViscosity();
        const Oxal2::BypassSplit split = Oxal2::SplitTotalFlow(dFlowKgs, dRestriction, constants.dR1,
                                                               constants.dR2, constants.dR3, dViscosity);
        dSensorFlowKgs = split.dSensorFlowKgs;
        dShareKgs = split.dElementFlowKgs;
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

// Works on the range sensor and range restriction, not on oSensor_ and oRestriction_. The order
// matters: range, unit, signal cap, signals, bypass, sum, since each step takes the sensor limits
// as the steps before left them.
std::string Calculations::CalculateFluidCapacity(const FluidRef& oFluid, double& dMinFlowKgs,
                                                 double& dMaxFlowKgs, std::string& sRangeUnit,
                                                 double& dMinSignalV, double& dMaxSignalV,
                                                 double dSignalLimitV, double& dLinCrit) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule, "CalculateFluidCapacity");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  const auto guarded = [&](auto&& statement) { framework::GuardedStep(sText, statement, onFailure); };
  double dSensorMin = 0;
  double dSensorMax = 0;
  double dBypassMin = 0;
  double dBypassMax = 0;
  // The fluid takes the range sensor's delta-T settings before it is handed to that sensor, so the
  // range is calculated with them.
  guarded([&] { sText = SetFluidDeltaT(oFluid, oSensorRange_); });
  framework::Step(
      sText, [&] { Required(oSensorRange_).oFluid(oFluid); }, onFailure);
  // dLinCrit goes in as a request and comes back as the criterion used; DetermineFluidCapacities
  // compares the returned values of both fluids.
  guarded([&] { sText = Required(oSensorRange_).GetRange(dSensorMin, dSensorMax, sRangeUnit, dLinCrit); });
  // A range in g/h becomes kg/s at once, so that signals, bypass flows and their sum share one unit.
  guarded([&] {
    // The unit is renamed after both limits are converted, so "kg/s" cannot stand beside a value
    // still in g/h. For example, 3.6 g/h becomes 0.000001 kg/s.
    if (sRangeUnit != "g/h") return;
    FluidObject::Unit& unit = Required(oUnit_);
    sText = unit.ConvertFlowUnit(sRangeUnit, dSensorMin, true, oFluid);
    if (sText.empty()) sText = unit.ConvertFlowUnit(sRangeUnit, dSensorMax, true, oFluid);
    if (sText.empty()) sRangeUnit = "kg/s";
  });
  guarded([&] {
    // A limit of 0 means no cap. Otherwise the flow at that signal replaces the sensor's maximum,
    // and it must do so before the signals and the bypass are calculated from it.
    if (dSignalLimitV > 0) sText = Required(oSensorRange_).GetFlow(dSignalLimitV, dSensorMax);
  });
  // A lambda rather than a stored value, so a failure on the parent happens inside a guarded step
  // and gets this method's frame.
  const auto bIsPressure = [&] { return Required(oParent_).bIsPressure(); };
  guarded([&] {
    // On this return both signals keep the values the caller passed in.
    if (bIsPressure() || IsPressureRange(sRangeUnit)) return;
    sText = Required(oSensorRange_).GetSignal(dSensorMax, dMaxSignalV);
    if (sText.empty()) sText = Required(oSensorRange_).GetSignal(dSensorMin, dMinSignalV);
  });
  guarded([&] {
    FluidObject::Restriction& restriction = Required(oRestrictionRange_);
    // In pressure mode the bypass counts only when lNxP is above 0. When the step returns here,
    // both bypass flows stay 0 and the sum below is the sensor's range alone.
    if ((bIsPressure() && restriction.lNxP() <= 0) || IsPressureRange(sRangeUnit)) return;
    restriction.oFluid(oFluid);
    sText = restriction.GetLFECapacity(dSensorMin, dBypassMin);
    if (sText.empty()) sText = restriction.GetLFECapacity(dSensorMax, dBypassMax);
  });
  guarded([&] {
    // With a sensor maximum of 0.000002 kg/s and a bypass flow of 0.000008 kg/s, the total is
    // 0.00001 kg/s.
    dMinFlowKgs = dSensorMin + dBypassMin;
    dMaxFlowKgs = dSensorMax + dBypassMax;
  });
  // Gives the fluid the settings of oSensor_ again, so it does not leave this method with those of
  // the range sensor.
  guarded([&] { sText = SetFluidDeltaT(oFluid, oSensor_); });
  return sText;
}

// Calculates both fluids with a free criterion, repeats one side if the criteria differ, and
// repeats the destination again if it needs too high a signal. The range returned is the
// destination's.
std::string Calculations::DetermineFluidCapacities(const FluidRef& oFluidFrom, const FluidRef& oFluidTo,
                                                   double& dMinFlow, double& dMaxFlow,
                                                   double& dMinSignalFromV, double& dMaxSignalFromV,
                                                   double& dMinSignalToV, double& dMaxSignalToV) {
  // The frame name is shorter than the method's name, so look for "DetermineFluidCaps" in the log.
  const framework::TextProcedure procedure(oDebug_.get(), kModule, "DetermineFluidCaps");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  std::string sRangeUnit;
  double dLinCritFrom = 0;
  double dLinCritTo = 0;
  // The source's flow range is not wanted, only its signals and its criterion.
  const auto source = [&] {
    double dMinFromKgs = 0;
    double dMaxFromKgs = 0;
    if (sText.empty()) {
      sText = CalculateFluidCapacity(oFluidFrom, dMinFromKgs, dMaxFromKgs, sRangeUnit, dMinSignalFromV,
                                     dMaxSignalFromV, 0, dLinCritFrom);
    }
  };
  const auto destination = [&](double dSignalLimitV) {
    if (sText.empty()) {
      sText = CalculateFluidCapacity(oFluidTo, dMinFlow, dMaxFlow, sRangeUnit, dMinSignalToV, dMaxSignalToV,
                                     dSignalLimitV, dLinCritTo);
    }
  };
  source();
  destination(0);
  // Both sides at the smaller linearity criterion.
  if (sText.empty() && dLinCritFrom > dLinCritTo) {
    // The side with the smaller criterion already ran at it, so one repeat is enough. With 0.02
    // for the source and 0.01 for the destination, the source runs again at 0.01.
    dLinCritFrom = dLinCritTo;
    source();
  } else if (sText.empty() && dLinCritFrom < dLinCritTo) {
    dLinCritTo = dLinCritFrom;
    destination(0);
  }
  // The destination's maximum may not need a higher signal than the source's.
  if (sText.empty() && dMaxSignalToV > dMaxSignalFromV) {
    // Back to 0, so the sensor chooses the criterion afresh for the capped run. If the destination
    // needs 4.2 V and the source reaches 3.8 V, the destination's maximum becomes its flow at 3.8
    // V.
    dLinCritTo = 0;
    destination(dMaxSignalFromV);
  }
  framework::GuardedStep(
      sText,
      [&] {
        FluidObject::Unit& unit = Required(oUnit_);
        // The flow conversion is given the destination fluid because the range is that fluid's;
        // the pressure conversion takes no fluid. The maximum is converted only when the minimum
        // succeeded, so the first error text is the one returned.
        if (Required(oParent_).bIsPressure()) {
          sText = unit.ConvertUnit(sRangeUnit, dMinFlow, true, Oxal3::untPressure);
          if (sText.empty()) sText = unit.ConvertUnit(sRangeUnit, dMaxFlow, true, Oxal3::untPressure);
        } else {
          sText = unit.ConvertFlowUnit(sRangeUnit, dMinFlow, true, oFluidTo);
          if (sText.empty()) sText = unit.ConvertFlowUnit(sRangeUnit, dMaxFlow, true, oFluidTo);
        }
      },
      onFailure);
  return sText;
}

}  // namespace KVNMultiFluidDLL
