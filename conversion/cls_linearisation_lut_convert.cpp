// ConvertLUT: the source curve converted to the destination fluid point by point. Each point keeps
// its measure value x and its reference output is converted; where the converted flows stop rising
// the destination table ends, at the last good point or (range method 0) with a point at the
// destination's maximum flow, whose x is read from the source's own instrument table.
#include <cstdint>

#include "automation/conversions.h"
#include "automation/vb_double.h"
#include "conversion/cls_linearisation.h"
#include "conversion/cls_linearisation_lut.h"
#include "conversion/common_numbers.h"
#include "conversion/library.h"
#include "conversion/required.h"
#include "datamodel/cal_data.h"
#include "datamodel/data.h"
#include "datamodel/fluid_set.h"
#include "fluidobject/interfaces/flow_conversion.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/unit.h"

namespace KVNMultiFluidDLL {

namespace {

using Vb = automation::VbDouble<kArithmetic>;

// Both values are compared with the destination's lCalibrationMethod. 998 stores y as a share of
// the span between the two capacities; 999 stores the converted value itself and makes ConvertLUT
// set the table's unit.
constexpr std::int32_t kNormalisedTableMethod = 998;
constexpr std::int32_t kAbsoluteTableMethod = 999;
// A pressure table normalised to its range is kept in the base pressure unit × 100000.
constexpr double kNormalisedPressureScale = 100000;

std::string Text(double dValue) { return automation::CStr(automation::Variant(dValue)); }

// Range methods 1 and 2 end the table at the last rising point without a capacity point.
bool EndsWithoutCapacityPoint(std::int32_t lRangeMethod) { return lRangeMethod == 1 || lRangeMethod == 2; }

}  // namespace

// Shared by ConvertLUT and ConvertCalculatedLUT. One call fills x, the reference flow, the
// converted flow, the customer flow and the mass factor of the point; y stays open until
// AddTablePoint derives it.
std::string clsLinearisationLut::ConvertSourcePoint(std::int32_t lIndex, LutPoint& point) const {
  auto& parent = Required(oParent());
  return parent.ConvertRef2Lut(parent.oFluidsetSource(), parent.oCalDataFrom(), lIndex, point.x,
                               point.dReferenceFlow, point.dFlow, point.dCustFlow, point.dMassFactor);
}

void clsLinearisationLut::PrepareDestination(bool bRvAvalidation, std::string& sText) const {
  const auto& parent = Required(oParent());
  Required(parent.oFluidsetDestination()).ClearLUTElements();
  // With bRvAvalidation set the measure points must survive, because WriteMeasurePoint then writes
  // into the existing element at the source index instead of appending one.
  if (!bRvAvalidation) Required(parent.oCalDataTo()).ClearMeasurePointElements();
  auto& flowConversion = Required(parent.oFlowConv());
  flowConversion.SetFluids(parent.oFluidFrom(), parent.oFluidTo());
  if (parent.bIsPressure()) return;
  // The check writes its verdict into the text in any case; only a refusal stays.
  if (flowConversion.FluidProperties3FOK(sText)) sText.clear();
}

// Changes the point as well as the table: under pressure dFlow is rescaled or converted in place,
// and y is set for WriteMeasurePoint, which must therefore run afterwards. The two capacities
// matter for method 998 alone, so a caller with another method may pass zeros.
void clsLinearisationLut::AddTablePoint(LutPoint& point, double dCapacity0, double dCapacity,
                                        std::string& sText) const {
  const auto& parent = Required(oParent());
  auto& target = Required(parent.oFluidsetDestination());
  if (parent.bIsPressure()) {
    if (target.sLUTUnit == "*") {
      // ConvertLUT multiplies the capacities by the same scale, so it cancels in the quotient
      // below: a pressure of 0.5 with capacities 0 and 2 gives 50000 / 200000 = 0.25.
      point.dFlow = (Vb(point.dFlow) * kNormalisedPressureScale).value();
    } else {
      sText = Required(parent.oUnit()).ConvertPressUnit(target.sLUTUnit, point.dFlow, false);
    }
  }
  point.y = target.lCalibrationMethod == kNormalisedTableMethod
                ? ((Vb(point.dFlow) - dCapacity0) / (Vb(dCapacity) - dCapacity0)).value()
                : point.dFlow;
  // A failed unit conversion leaves its text in sText, and the point is then kept out of the
  // table.
  if (sText.empty()) target.AddLUTElement(point.x, point.y, sText);
}

void clsLinearisationLut::WriteMeasurePoint(const LutPoint& point, std::int32_t lIndex, bool bRvAvalidation,
                                            bool bCalibration) const {
  const auto& parent = Required(oParent());
  auto& calTo = Required(parent.oCalDataTo());
  // The index is the source's own in validation, else that of a newly appended element, which
  // falls behind lIndex as soon as a source point has been left out.
  const std::int32_t k = bRvAvalidation ? lIndex : calTo.AddMeasurePointElement();
  auto& written = Required(calTo.aoMeasurePoint(k));
  written.dCustFlow = point.dCustFlow;
  written.dLutFlowCustFlowCond = point.y;
  written.dMassFactor = point.dMassFactor;
  written.dOutputPercent = point.x;
  // Outside calibration lIndex counts elements of the source table, not measure points, so it must
  // not be used to index oCalDataFrom below.
  if (!bCalibration) return;
  // A measure point keeps the conditions of the source point it was converted from.
  const auto& from = Required(Required(parent.oCalDataFrom()).aoMeasurePoint(lIndex));
  written.dSetPoint = from.dSetPoint;
  written.dNominalPoint = from.dNominalPoint;
  written.dTemp = from.dTemp;
  written.dSupplyPress = from.dSupplyPress;
  written.dReferenceFlow = point.dReferenceFlow;
}

// An error text replaces the values in the log, since the point's fields may be only partly filled
// after a failure.
void clsLinearisationLut::LogPoint(const LutPoint& point, const std::string& sSourceUnit,
                                   const std::string& sText) const {
  if (!sText.empty()) {
    LogMsg("Error", sText);
    return;
  }
  const auto& parent = Required(oParent());
  const auto& fluidFrom = Required(parent.oFluidFrom());
  const auto& fluidTo = Required(parent.oFluidTo());
  LogMsg("Info", "TempFrom: " + Text(fluidFrom.dTemp()) + " - PressFrom: " + Text(fluidFrom.dPress()));
  LogMsg("Info", "TempTo: " + Text(fluidTo.dTemp()) + " - PressTo: " + Text(fluidTo.dPress()));
  LogMsg("Info", "FlowFrom: " + Text(point.dReferenceFlow) + " FlowUnitFrom: " + sSourceUnit);
  LogMsg("Info", "ConvMassFlow: " + Text(point.dFlow) + Required(parent.oFluidsetDestination()).sLUTUnit);
}

// The reload reports into a local warning, so a warning from earlier in the conversion is kept and
// the new one is passed on just when there was none.
std::string clsLinearisationLut::ReloadModels(std::string& sWarning) const {
  std::string sReloadWarning;
  const std::string sText = Required(Required(oParent()).oCalculations()).SetOxalObjects(sReloadWarning);
  if (sWarning.empty()) sWarning = sReloadWarning;
  return sText;
}

std::string clsLinearisationLut::ConvertLUT(std::string& sWarning, std::string& /*sIgnorableWarning*/) {
  const auto procedure = Procedure("ConvertLUT");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  const auto guarded = [&](auto&& statement) { framework::GuardedStep(sText, statement, onFailure); };
  const auto parent = [&]() -> clsLinearisation& { return Required(oParent()); };
  const auto calculations = [&]() -> clsCalculations& { return Required(parent().oCalculations()); };
  const auto source = [&]() -> KVNDataClassic::FluidSet& { return Required(parent().oFluidsetSource()); };
  const auto destination = [&]() -> KVNDataClassic::FluidSet& {
    return Required(parent().oFluidsetDestination());
  };
  const auto data = [&]() -> KVNDataClassic::Data& { return Required(parent().oData()); };

  // Both stay 0 unless the method is 998, the one case in which AddTablePoint reads them.
  double dCapacity = 0;
  double dCapacity0 = 0;
  guarded([&] { sText = calculations().SetOxalObjects(sWarning); });
  if (sText.empty() && sWarning.empty()) {
    guarded([&] {
      auto& target = destination();
      switch (target.lCalibrationMethod) {
        case kAbsoluteTableMethod:
          target.sLUTUnit = parent().bIsPressure() ? source().sLUTUnit : std::string("kg/s");
          break;
        // The capacities must be in the same unit as the converted points before the loop starts,
        // otherwise y would not be a plain ratio. For flow the conversion also needs the
        // destination fluid. With capacities 0 and 0.02 kg/s, a point of 0.005 kg/s gets y = 0.25.
        case kNormalisedTableMethod: {
          target.sLUTUnit = "*";
          dCapacity = target.dCapacity;
          dCapacity0 = target.dCapacity0;
          auto& unit = Required(parent().oUnit());
          if (parent().bIsPressure()) {
            sText = unit.ConvertPressUnit(target.sCapUnit, dCapacity, true);
            if (sText.empty()) sText = unit.ConvertPressUnit(target.sCapUnit, dCapacity0, true);
            dCapacity = (Vb(dCapacity) * kNormalisedPressureScale).value();
            dCapacity0 = (Vb(dCapacity0) * kNormalisedPressureScale).value();
          } else {
            sText = unit.ConvertFlowUnit(target.sCapUnit, dCapacity, true, parent().oFluidTo());
            if (sText.empty())
              sText = unit.ConvertFlowUnit(target.sCapUnit, dCapacity0, true, parent().oFluidTo());
          }
          break;
        }
        default:
          break;
      }
    });
  }
  bool bRvAvalidation = false;
  framework::Step(
      sText, [&] { bRvAvalidation = data().bRvAvalidation; }, onFailure);
  guarded([&] { PrepareDestination(bRvAvalidation, sText); });
  // Runs before the first point is converted, and is skipped when source and destination have the
  // same fluid number or the source data is a calibration.
  guarded([&] {
    if (destination().lFluidNr != source().lFluidNr && !Required(parent().oCalDataFrom()).bCalibration) {
      sText = calculations().SetAdaptiveS0R1Constants();
    }
  });
  bool bCalibration = false;
  std::int32_t lCount = 0;
  framework::Step(
      sText,
      [&] {
        // This choice fixes what the loop index means: a measure point of oCalDataFrom in
        // calibration, else an element of the source table.
        bCalibration = data().bCalibration;
        lCount = bCalibration ? Required(parent().oCalDataFrom()).lMeasurePointElementCount()
                              : source().lLUTElementCount();
      },
      onFailure);

  // Starting at 0 makes a negative first flow count as a fall. Later it holds the flow of the last
  // point added.
  double dPreviousFlow = 0;
  bool bStop = false;
  bool bLastPoint = false;
  std::string sSourceUnit;
  for (std::int32_t i = 0; i < lCount; ++i) {
    LutPoint point;
    guarded([&] { sText = ConvertSourcePoint(i, point); });
    guarded([&] {
      // Equal flows pass and a smaller one ends the rise: after 0.010 and 0.018 kg/s, a point of
      // 0.017 gets here. Pressure points are not tested.
      if (parent().bIsPressure() || point.dFlow >= dPreviousFlow) return;
      if (EndsWithoutCapacityPoint(destination().lRangeMethod)) {
        // Stays set for the rest of the loop, so later points are still converted and logged but
        // no longer written, even if their flow rises again.
        bStop = true;
        return;
      }
      // The table ends with a point at the destination's maximum flow in place of this one.
      bLastPoint = true;
      sSourceUnit = source().sLUTUnit;
      double dMinFlowKgs = 0;
      double dMaxFlowKgs = 0;
      double adSignalV[4] = {};
      sText = calculations().DetermineFluidCapacities(parent().oFluidFrom(), parent().oFluidTo(), dMinFlowKgs,
                                                      dMaxFlowKgs, adSignalV[0], adSignalV[1], adSignalV[2],
                                                      adSignalV[3]);
      // The closing point must lie above the last one written. After 0.018 kg/s a maximum of 0.019
      // is used, while 0.018 or less adds nothing.
      bStop = !(dMaxFlowKgs > dPreviousFlow);
      if (bStop || !sText.empty()) return;
      // From here dFlow holds the reference flow that belongs to the maximum, because
      // LookupMeasure searches the source's table by it. ConvertRef2CustFlow then turns it back
      // into the destination's flow and fills the customer flow and mass factor to match the new
      // x.
      sText = calculations().ConvertCust2RefFlow(dMaxFlowKgs, "kg/s", point.dFlow);
      if (sText.empty())
        sText = LookupMeasure(parent().oFluidsetSource(), parent().oFluidFrom(), point.dFlow, point.x);
      // A measure value of 0 or less is not accepted as the closing point, so the table then ends
      // at the last rising point.
      if (point.x > 0 && sText.empty()) {
        sText = calculations().ConvertRef2CustFlow(point.dFlow, "kg/s", point.dFlow, point.dCustFlow,
                                                   point.dMassFactor);
        if (point.dFlow < 0 || !sText.empty()) bStop = true;
      } else {
        bStop = true;
      }
    });
    if (!bStop) {
      guarded([&] {
        AddTablePoint(point, dCapacity0, dCapacity, sText);
        // Taken after AddTablePoint, which leaves dFlow unchanged for flow instruments, so the
        // next comparison is between values in the same unit.
        dPreviousFlow = point.dFlow;
      });
      guarded([&] { WriteMeasurePoint(point, i, bRvAvalidation, bCalibration); });
    }
    framework::Step(
        sText, [&] { LogPoint(point, sSourceUnit, sText); }, onFailure);
    // The closing point stands for the rest of the source curve, so the loop ends here whether or
    // not that point could be written.
    if (bLastPoint) break;
  }

  // The passes set the source fluid to the conditions of measure points; the fluidsets' own data
  // goes back into the fluid objects.
  guarded([&] { sText = ReloadModels(sWarning); });
  return sText;
}

}  // namespace KVNMultiFluidDLL
