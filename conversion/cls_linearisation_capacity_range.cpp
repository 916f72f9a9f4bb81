// The capacity range a converted fluidset can deliver: the sensor's, the calibration curve's and
// the control valve's ranges intersected into one running range, stored in the destination's
// capacity unit and checked against its capacity.
#include <cstdint>
#include <string>

#include "automation/conversions.h"
#include "automation/number_mask.h"
#include "automation/regional_settings.h"
#include "automation/text.h"
#include "conversion/cls_linearisation.h"
#include "conversion/common_numbers.h"
#include "conversion/mod_kvn_functions.h"
#include "conversion/mod_main.h"
#include "conversion/required.h"
#include "datamodel/cal_data.h"
#include "datamodel/data.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "datamodel/measure_point.h"
#include "fluidobject/interfaces/factory.h"
#include "fluidobject/interfaces/unit.h"

namespace KVNMultiFluidDLL {

namespace {

using modKVNFunctions::IsGreater;
using modKVNFunctions::IsLess;

// Bits of lRangeFlags, tested one by one: 3 asks for the curve and the sensor, 2 for the sensor
// alone.
constexpr std::int32_t kCurveRange = 1;
constexpr std::int32_t kSensorRange = 2;
// Used in two ways: as the slot in which a nitrogen source counts as calibrated with air, and as
// the last slot in IsLastFluidset.
constexpr std::int32_t kSourceFluidsetSlot = 8;
constexpr std::int32_t kCoriolisLastSlot = 7;

// With these methods the range comes from the fluidset and not from the sensor model: 1 takes the
// stored dCapMin and dCapMax, 2 takes dCapacity for both ends. The valve then does not narrow it.
bool IsFixedRange(std::int32_t lRangeMethod) { return lRangeMethod == 1 || lRangeMethod == 2; }

std::string RangeNumber(double dValue) { return automation::CStr(automation::Variant(dValue)); }

// "<value>v</value> <unit>u</unit>": a value the warning renderer shows in the user's unit.
std::string Tagged(double dValue, const std::string& sUnit) {
  return "<value>" + RangeNumber(dValue) + "</value> <unit>" + sUnit + "</unit>";
}

}  // namespace

// One call of CalcCapMinMax: its running range, what limited it and the steps in their order.
class CapacityRangeCalculation {
 public:
  // Keeps references to all four arguments, so the object may not outlive the call that made it.
  CapacityRangeCalculation(clsLinearisation& lin, const framework::TextProcedure& procedure,
                           std::string& sWarning, std::string& sIgnorableWarning)
      : lin_(lin), procedure_(procedure), sWarning_(sWarning), sIgnorableWarning_(sIgnorableWarning) {}

  // The order matters, because the curve and the valve narrow the range the sensor step leaves.
  // There is no early return: a failure or a warning only skips later steps, so the closing
  // SetRestr(false) is always reached. A warning already present on entry skips the curve, the
  // valve and the closing calculations, but not the sensor step.
  std::string Run(std::int32_t lRangeFlags, bool bBoundariesOnly) {
    Step([&] { sText_ = Calculations().SetRestr(true); });
    lin_.sMinMaxFlowUnit_ = BaseUnit();
    // Cleared first so that a step that is skipped leaves 0 and not the result of an earlier call.
    lin_.dMinFlowFluidKgs_ = lin_.dMinFlowLUTKgs_ = lin_.dMinFlowValveKgs_ = 0;
    lin_.dMaxFlowFluidKgs_ = lin_.dMaxFlowLUTKgs_ = lin_.dMaxFlowValveKgs_ = 0;
    if ((lRangeFlags & kSensorRange) != 0 && sText_.empty()) SensorStep();
    // bSkipCurve_ is decided by SensorStep. If the sensor was not asked for it is still false, and
    // the curve then supplies the whole range.
    if ((lRangeFlags & kCurveRange) != 0 && sWarning_.empty() && !bSkipCurve_ && !bBoundariesOnly &&
        sText_.empty()) {
      Step([&] {
        if (Destination().lLUTElementCount() != 0) CurveStep();
      });
    }
    if ((lRangeFlags & kValveRange) != 0 && sText_.empty() && sWarning_.empty()) Step([&] { ValveStep(); });
    // Storing and checking go on after a warning, but need a range from the sensor or the curve.
    // With lRangeFlags 4 alone the valve's values are kept in the working set, while dCapMin,
    // dCapMax and dCapacity stay untouched.
    if (bRangeSet_) {
      StoreRange();
      CheckCapacity();
    }
    if (!lin_.bIsPressure_ && sText_.empty() && sWarning_.empty()) {
      Step([&] {
        sText_ = Calculations().SetNormalisedMassFlow(lin_.oFluidsetDestination_, lin_.oFluidTo(), sWarning_);
      });
    }
    if (sText_.empty() && sWarning_.empty()) sText_ = lin_.CalculateReferenceDensities(sWarning_);
    // Has a text of its own so that the reset runs after an earlier failure without replacing its
    // message; its own failure is returned only when nothing failed before.
    std::string sRestr;
    framework::Step(
        sRestr, [&] { sRestr = Calculations().SetRestr(false); },
        [&](const automation::RuntimeError& failure) { return procedure_.Error(failure); });
    if (sText_.empty()) sText_ = sRestr;
    return sText_;
  }

 private:
  template <typename Statement>
  void Step(Statement&& statement) {
    // A run-time error in the statement is turned into text by procedure_.Error and kept in
    // sText_, which the following steps test.
    framework::Step(sText_, std::forward<Statement>(statement),
                    [&](const automation::RuntimeError& failure) { return procedure_.Error(failure); });
  }

  clsCalculations& Calculations() const { return lin_.Calculations(); }
  KVNDataClassic::FluidSet& Destination() const { return Required(lin_.oFluidsetDestination_); }
  const KVNDataClassic::CalData& CalFrom() const { return Required(lin_.oCalDataFrom_); }
  // The base unit the six range values are in.
  std::string BaseUnit() const { return lin_.bIsPressure_ ? "bar (a)" : "kg/s"; }

  // A value between the destination's capacity unit and the base unit, while nothing failed.
  void ConvertCapUnit(double& dValue, bool bToBase) {
    // After a failure the value stays in the unit it had, so callers must look at sText_ before
    // using it.
    if (!sText_.empty()) return;
    Step([&] {
      const std::string sCapUnit = Destination().sCapUnit;
      auto& unit = Required(Calculations().oUnit());
      // The flow conversion is given the destination fluid because relating a volume flow to a
      // mass flow takes a density; a pressure conversion needs no fluid.
      sText_ = lin_.bIsPressure_ ? unit.ConvertPressUnit(sCapUnit, dValue, bToBase)
                                 : unit.ConvertFlowUnit(sCapUnit, dValue, bToBase, lin_.oFluidTo());
    });
  }

  // Sets the starting range from one of three sources: the stored limits, the sensor model or the
  // capacity. The curve is skipped by default, and only a range from the sensor model can let it
  // in, provided that the source is not a real calibration and the instrument is not a Coriolis
  // one.
  void SensorStep() {
    sMinLimitedBy_ = "sensor";
    sMaxLimitedBy_ = "sensor";
    bool bRangeInCapUnit = true;
    bSkipCurve_ = true;
    std::int32_t lRangeMethod = 0;
    std::int32_t lCalibrationMethod = 0;
    Step([&] {
      lRangeMethod = Destination().lRangeMethod;
      lCalibrationMethod = Destination().lCalibrationMethod;
    });
    if (lRangeMethod == 1) {
      Step([&] {
        lin_.dMinFlowFluidKgs_ = Destination().dCapMin;
        lin_.dMaxFlowFluidKgs_ = Destination().dCapMax;
      });
    } else if (lRangeMethod != 2 && lCalibrationMethod == kLookUpTableMethod) {
      // The model's results are already in the base unit, so bRangeInCapUnit is cleared below;
      // converting them again would distort them.
      ComputedSensorRange();
      Step([&] { bSkipCurve_ = CalFrom().bCalibration; });
      bRangeInCapUnit = false;
    } else {
      // The range shrinks to a single point. With a capacity equal to 10 kg/s, a valve range of 0
      // to 8 moves only the upper end, leaving 10 to 8, which Narrow reports as no overlap unless
      // the range method is 2.
      Step([&] { lin_.dMinFlowFluidKgs_ = lin_.dMaxFlowFluidKgs_ = Destination().dCapacity; });
    }
    // Comes after the branches because it must override the value taken from the calibration
    // record.
    if (lin_.bIsCori_) bSkipCurve_ = true;
    if (bRangeInCapUnit) {
      ConvertCapUnit(lin_.dMinFlowFluidKgs_, true);
      ConvertCapUnit(lin_.dMaxFlowFluidKgs_, true);
      // If either conversion fails both ends are cleared, so that one converted and one
      // unconverted value never stand side by side.
      if (!sText_.empty()) lin_.dMinFlowFluidKgs_ = lin_.dMaxFlowFluidKgs_ = 0;
    }
    dRangeMin_ = lin_.dMinFlowFluidKgs_;
    dRangeMax_ = lin_.dMaxFlowFluidKgs_;
    bRangeSet_ = true;
    // The warning keeps the curve and valve steps from running, but the inverted range is still
    // stored and checked against the capacity.
    if (IsGreater(dRangeMin_, dRangeMax_)) {
      const std::string u = BaseUnit();
      sWarning_ = AddLine(sWarning_, "The minimum capacity (" + Tagged(lin_.dMinFlowFluidKgs_, u) +
                                         ") of the sensor exceeds the maximum capacity (" +
                                         Tagged(lin_.dMaxFlowFluidKgs_, u) + ") of the sensor.");
    }
  }

  // The sensor model's range for the destination fluid. A nitrogen fluidset in the source
  // position was calibrated with air, so the range is taken from air at its conditions.
  void ComputedSensorRange() {
    auto& calculations = Calculations();
    clsCalculations::FluidRef oSourceFluid = lin_.oFluidFrom();
    clsCalculations::FactoryRef oOxal;
    clsCalculations::FluidRef oTemporary;
    bool bCalibratedWithAir = false;
    Step([&] {
      const auto& source = Required(lin_.oFluidsetSource_);
      // The fluid name is compared without regard to case, and the slot must match too: "n2" in
      // slot 8 uses air, in slot 7 it keeps the source fluid.
      bCalibratedWithAir =
          automation::ToUpper(source.sFluid) == "N2" && source.lFluidNr == kSourceFluidsetSlot;
    });
    if (bCalibratedWithAir) {
      // The temporary fluid belongs to the factory that made it, so the factory is kept for the
      // matching TerminateFluid at the end.
      Step([&] {
        oOxal = calculations.oOxal();
        oTemporary = Required(oOxal).CreateFluid();
      });
      if (sText_.empty()) {
        auto& source = Required(lin_.oFluidsetSource_);
        const std::string sSavedInfo = source.sInfo;
        // The source is the caller's own record, so sInfo is replaced only for the call below and
        // then put back. Step catches a run-time error, so the old text returns after a failed
        // call as well.
        source.sInfo = "QQQQQQQQ";
        Step([&] {
          sText_ = calculations.SetFluidProperties("AiR", "", lin_.oFluidsetSource_, lin_.oSensor(),
                                                   oTemporary, sWarning_);
        });
        source.sInfo = sSavedInfo;
        oSourceFluid = oTemporary;
      }
    }
    if (sText_.empty()) {
      // Also fills the four sensor signal values of the working set, for the source and the
      // destination fluid, which the running range does not use.
      Step([&] {
        sText_ = calculations.DetermineFluidCapacities(
            oSourceFluid, lin_.oFluidTo(), lin_.dMinFlowFluidKgs_, lin_.dMaxFlowFluidKgs_,
            lin_.dMinSensorFluidFromSignalV_, lin_.dMaxSensorFluidFromSignalV_,
            lin_.dMinSensorFluidToSignalV_, lin_.dMaxSensorFluidToSignalV_);
      });
    }
    // Not tied to sText_, so the temporary fluid is released after a failed calculation too. oOxal
    // is set whenever oTemporary is, as the one creates the other.
    if (oTemporary) Step([&] { oOxal->TerminateFluid(oTemporary); });
  }

  // Runs inside a Step of Run, which catches what is raised here. Passing true to Narrow lets the
  // curve establish the range when no sensor step ran.
  void CurveStep() {
    sText_ = Calculations().DetermineLUTCapacity(lin_.oFluidsetDestination_, lin_.oFluidTo(),
                                                 lin_.dMinFlowLUTKgs_, lin_.dMaxFlowLUTKgs_, sWarning_);
    if (!sText_.empty()) return;
    Narrow(lin_.dMinFlowLUTKgs_, lin_.dMaxFlowLUTKgs_, "calibration curve", true,
           ") of the converted LUT has no overlap with the capacity range of the sensor (");
  }

  // The early returns are ordered. A fixed range is settled first, even on a pressure instrument;
  // the remaining pressure cases have no valve range and keep 0; the last fluidset leaves only
  // after its fluid properties have been copied.
  void ValveStep() {
    if (IsFixedRange(Destination().lRangeMethod)) {
      // The valve takes over the running range, so its reported values show no restriction of
      // their own.
      lin_.dMinFlowValveKgs_ = dRangeMin_;
      lin_.dMaxFlowValveKgs_ = dRangeMax_;
      return;
    }
    if (lin_.bIsPressure_) return;
    auto& calculations = Calculations();
    // Done before the last-slot test because the fluid object is needed beyond the valve
    // calculation: Run passes the same oFluidTo() to SetNormalisedMassFlow.
    if (sText_.empty() && sWarning_.empty()) {
      sText_ = calculations.CopyPhysicalFluidPropertiesFluidset2Fluid(lin_.oFluidsetDestination_,
                                                                      lin_.oFluidTo(), sWarning_);
      if (sText_.empty()) {
        sText_ = calculations.CopyPhysicalFluidPropertiesFluidset2KVNFluid(lin_.oFluidsetDestination_,
                                                                           lin_.oKVNFluidTo(), sWarning_);
      }
    }
    if (lin_.IsLastFluidset(lin_.oFluidsetDestination_)) return;
    if (sText_.empty() && sWarning_.empty()) {
      // The note goes to the ignorable warnings, so unlike a text in sWarning_ it does not stop
      // the narrowing or the later steps.
      std::string sValveNote;
      sText_ = calculations.DetermineValveCapacity(
          lin_.oFluidsetDestination_, lin_.oFluidTo(), lin_.oKVNFluidTo(),
          Required(Required(lin_.oData_).oInstrData()).dOrifice, lin_.dMinFlowValveKgs_,
          lin_.dMaxFlowValveKgs_, sWarning_, sValveNote);
      sIgnorableWarning_ = AddLine(sIgnorableWarning_, sValveNote);
    }
    if (!sText_.empty() || !sWarning_.empty()) return;
    // False, because a valve range alone does not count as a range to store.
    Narrow(lin_.dMinFlowValveKgs_, lin_.dMaxFlowValveKgs_, "valve", false,
           ") of the valve has no overlap with the capacity range of the sensor (and justification) (");
  }

  // The running range narrowed to dMin to dMax where that is narrower, or taken whole while no
  // range is set; a range left empty is a warning naming both ranges, the running one as it stood.
  void Narrow(double dMin, double dMax, const char* sLimit, bool bSetsRange, const char* sNoOverlap) {
    const std::string u = BaseUnit();
    const std::string sBefore = Tagged(dRangeMin_, u) + " - " + Tagged(dRangeMax_, u);
    // Each end moves on its own, and its limiter's name moves with it. A running range of 2 to 10
    // met by 3 to 8 becomes 3 to 8; met by 12 to 20 it becomes 12 to 10, which is empty and gives
    // the warning below.
    if (IsGreater(dMin, dRangeMin_) || !bRangeSet_) {
      dRangeMin_ = dMin;
      sMinLimitedBy_ = sLimit;
    }
    if (IsLess(dMax, dRangeMax_) || !bRangeSet_) {
      dRangeMax_ = dMax;
      sMaxLimitedBy_ = sLimit;
    }
    // Set only after both ends were handled; set earlier, it would stop the upper end from being
    // taken whole.
    if (bSetsRange) bRangeSet_ = true;
    if (IsGreater(dRangeMin_, dRangeMax_)) {
      sWarning_ = AddLine(sWarning_, "The capacity range (" + Tagged(dMin, u) + " - " + Tagged(dMax, u) +
                                         sNoOverlap + sBefore + ").");
    }
  }

  // The running range into the destination's capacity unit and, outside a real calibration (or
  // in validation), into its dCapMin and dCapMax.
  void StoreRange() {
    // Converts the running range in place, so from here on it is in the capacity unit, while the
    // sensor, curve and valve values in the working set stay in the base unit.
    ConvertCapUnit(dRangeMin_, false);
    ConvertCapUnit(dRangeMax_, false);
    if (!sText_.empty()) return;
    Step([&] {
      auto& destination = Destination();
      const auto& calFrom = CalFrom();
      // In a real calibration the limits already in the destination stand, and CheckCapacity
      // compares with those instead of the computed range. Validation mode stores the computed
      // ones all the same.
      if (!calFrom.bCalibration || Required(lin_.oData_).bRvAvalidation) {
        destination.dCapMin = dRangeMin_;
        destination.dCapMax = dRangeMax_;
      }
      // Both limits at 0 count as no range. The capacity then becomes the upper limit, so it
      // cannot exceed it. With the maximum capacity method dCapMax stays 0, and in a real
      // calibration the limiter's text is extended for the warning in CheckCapacity.
      if (destination.dCapMin == 0 && destination.dCapMax == 0) {
        if (calFrom.lCalibrationMethod != kMaximumCapacityMethod) {
          destination.dCapMax = destination.dCapacity;
        } else if (calFrom.bCalibration) {
          sMaxLimitedBy_ += " (or no jusity certificate present with maximum capacity)";
        }
      }
      auto& debug = Required(lin_.oDebug_);
      debug.LogMsg("Info", "Fluid: " + destination.sFluid + "  dCapMin: " + RangeNumber(destination.dCapMin) +
                               " " + destination.sCapUnit);
      debug.LogMsg("Info", "Fluid: " + destination.sFluid + "  dCapMax: " + RangeNumber(destination.dCapMax) +
                               " " + destination.sCapUnit);
    });
  }

  // Relies on StoreRange having run first, since it compares dCapacity with the stored limits in
  // the same unit. A capacity of 0 is not checked.
  void CheckCapacity() {
    if (!sText_.empty()) return;
    Step([&] {
      auto& destination = Destination();
      if (destination.dCapacity == 0) return;
      const auto separators = automation::RegionalSettings::User();
      const auto twoDecimals = [&](double dValue) {
        return automation::FormatWithMask(dValue, "0.00", separators);
      };
      const std::string& sCapUnit = destination.sCapUnit;
      if (IsGreater(destination.dCapacity, destination.dCapMax)) {
        // The last fluidset is adjusted where others get a warning: with a dCapMax of 10, a
        // capacity of 12 becomes 10 in slot 8, but in slot 3 it stays 12 and is reported.
        if (lin_.IsLastFluidset(lin_.oFluidsetDestination_)) {
          destination.dCapacity = destination.dCapMax;
        } else {
          sWarning_ =
              AddLine(sWarning_, "The new capacity exceeds maximum capacity of the fluidset.\r\nCapacity " +
                                     RangeNumber(destination.dCapacity) + " " + sCapUnit + " > CapMax " +
                                     twoDecimals(destination.dCapMax) + " " + sCapUnit +
                                     ".\r\nRange is limited by the " + sMaxLimitedBy_ + ".");
        }
      }
      // Tests the capacity as it stands after a possible lowering above. Both warnings can occur
      // together: limits of 12 to 8 with a capacity of 10 fail at each end.
      if (IsGreater(destination.dCapMin, destination.dCapacity)) {
        if (!sWarning_.empty()) sWarning_ += "\r\n";
        sWarning_ =
            AddLine(sWarning_, "The new capacity exceeds minimum capacity of the fluidset.\r\nCapMin " +
                                   twoDecimals(destination.dCapMin) + " " + sCapUnit + " > Capacity " +
                                   RangeNumber(destination.dCapacity) + " " + sCapUnit +
                                   ".\r\nRange is limited by the " + sMinLimitedBy_ + ".");
      }
    });
  }

  clsLinearisation& lin_;
  const framework::TextProcedure& procedure_;
  std::string& sWarning_;
  std::string& sIgnorableWarning_;
  std::string sText_;
  // In the base unit until StoreRange converts them, then in the destination's capacity unit.
  double dRangeMin_ = 0;
  double dRangeMax_ = 0;
  // Set by the sensor step and by the curve, not by the valve; it decides whether Run stores and
  // checks a range.
  bool bRangeSet_ = false;
  bool bSkipCurve_ = false;
  // Name what set each end of the range last, for the texts of CheckCapacity.
  std::string sMinLimitedBy_;
  std::string sMaxLimitedBy_;
};

std::string clsLinearisation::CalcCapMinMax(std::string& sWarning, std::int32_t lRangeFlags,
                                            std::string& sIgnorableWarning,
                                            bool bCalculateFluidSetBoundariesOnly) {
  // Must live until Run returns, because the calculation holds a reference to it for its error
  // reports.
  const auto procedure = Procedure("CalcCapMinMax");
  return CapacityRangeCalculation(*this, procedure, sWarning, sIgnorableWarning)
      .Run(lRangeFlags, bCalculateFluidSetBoundariesOnly);
}

bool clsLinearisation::IsLastFluidset(const std::shared_ptr<KVNDataClassic::FluidSet>& oFluidset) const {
  // A null fluidset is an error here, not a plain false. The Coriolis flag comes from SetData, and
  // on such an instrument both slot 7 and slot 8 count as last.
  const std::int32_t lFluidNr = Required(oFluidset).lFluidNr;
  return lFluidNr == kSourceFluidsetSlot || (bIsCori_ && lFluidNr == kCoriolisLastSlot);
}

// Its errors are reported under a frame of its own.
std::string clsLinearisation::CalculateFullscaleDeviations(std::string& sWarning) {
  // Warnings gathered earlier in the same string are dropped here, so a caller that still needs
  // them must keep them first.
  sWarning.clear();
  return Traced("CalculateFullscaleDeviations", [&](std::string& sText) {
    auto& calTo = Required(oCalDataTo_);
    for (std::int32_t i = 0; i < calTo.lMeasurePointElementCount() && sText.empty(); ++i) {
      // Inside the loop, so a record without measure points keeps its method 0. The method is
      // filled in before the calculation, which is handed the same record.
      if (calTo.lCalibrationMethod == 0)
        calTo.lCalibrationMethod = Required(oCalDataFrom_).lCalibrationMethod;
      sText = Calculations().CalculateFullscaleDeviation(Required(oData_).oInstrData(), oFluidsetDestination_,
                                                         oCalDataTo_, calTo.aoMeasurePoint(i));
    }
  });
}

}  // namespace KVNMultiFluidDLL
