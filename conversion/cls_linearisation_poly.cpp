/*
 * Fits the destination's polynomial to the source points after converting them to the destination
 * fluid. The first stage converts the points, drops those whose flow is negative or falls, and
 * stores the rest as measure points of the destination's calibration data. It also records which
 * source point each came from, because the second stage pairs the stored customer flows with the
 * source's output values. The second stage runs when the first left neither an error nor a
 * warning, and writes the resulting constants to the destination fluidset.
 */
#include "conversion/cls_linearisation_poly.h"

#include "automation/conversions.h"
#include "conversion/cls_linearisation.h"
#include "conversion/identity_table.h"
#include "conversion/required.h"
#include "fluidobject/flow_conversion.h"
#include "fluidobject/interfaces/polynomial.h"

namespace KVNMultiFluidDLL {

namespace {

// The polynomial object's constants 8 to 15 are the destination's constants 0 to 7.
constexpr int kFirstInstrumentConstant = 8;
constexpr int kInstrumentConstants = 8;
// The last converted point may fall this much short of its share of the capacity.
constexpr double kCapacityMargin = 1.05;

std::string NumberText(double dValue) { return automation::CStr(automation::Variant(dValue)); }

// The line break goes between lines, so the text neither starts nor ends with one.
void AppendLine(std::string& sText, const std::string& sLine) {
  if (!sText.empty()) sText += "\r\n";
  sText += sLine;
}

// The output and set-point ranges the instrument's points are read in: the digital ones on a
// digital instrument, else the analogue ones.
struct Ranges {
  double dOutputLow;
  double dOutputHigh;
  double dSetPointLow;
  double dSetPointHigh;
};

// The braces fill Ranges by position, so the order here must follow the order of its fields.
Ranges RangesOf(const KVNDataClassic::InstrData& instrument) {
  if (instrument.bDigitalInstrument) {
    return {instrument.dOutputLo, instrument.dOutputHi, instrument.dSetpointLo, instrument.dSetpointHi};
  }
  return {instrument.dOutputAnalogZero, instrument.dOutputAnalogFull, instrument.dSetpointAnalogZero,
          instrument.dSetpointAnalogFull};
}

}  // namespace

std::string clsLinearisationPoly::PerformLinearisation(std::string& sWarning,
                                                       std::string& sIgnorableWarning) {
  return Traced("PerformLinearisation", [&](std::string& sText) {
    // A leftover warning from the caller would make ConvertMeasurePoints return at its first
    // check.
    sWarning.clear();
    sIgnorableWarning.clear();
    SourceIndexes alSourceIndex;
    sText = ConvertMeasurePoints(sWarning, alSourceIndex);
    // A warning, such as too few points, also keeps the polynomial from being calculated, and the
    // destination's constants stay as they were.
    if (sText.empty() && sWarning.empty()) sText = CalculatePolynomial(alSourceIndex);
  });
}

std::string clsLinearisationPoly::ConvertMeasurePoints(std::string& sWarning, SourceIndexes& alSourceIndex) {
  return Traced("ConvertMeasurePoints", [&](std::string& sText) {
    auto& parent = Required(oParent());
    auto& calculations = Required(parent.oCalculations());
    sText = calculations.SetOxalObjects(sWarning);
    if (!sText.empty() || !sWarning.empty()) return;

    const auto& data = Required(parent.oData());
    auto& source = Required(parent.oFluidsetSource());
    auto& destination = Required(parent.oFluidsetDestination());
    auto& calDataTo = Required(parent.oCalDataTo());
    destination.sLUTUnit = parent.bIsPressure() ? source.sLUTUnit : "kg/s";
    destination.ClearLUTElements();
    if (!data.bRvAvalidation) calDataTo.ClearMeasurePointElements();
    auto& flowConversion = Required(parent.oFlowConv());
    flowConversion.SetFluids(parent.oFluidFrom(), parent.oFluidTo());
    if (!parent.bIsPressure()) {
      // The check writes its reasons, or a success text, into the result.
      if (flowConversion.FluidProperties3FOK(sText)) sText.clear();
      if (!sText.empty()) return;
    }

    // n is the last index, not the number of points, hence the loop condition i <= n.
    const std::int32_t n = data.bCalibration ? Required(parent.oCalDataFrom()).lMeasurePointElementCount() - 1
                                             : source.lLUTElementCount() - 1;
    double dPrevious = 0;
    for (std::int32_t i = 0; i <= n; ++i) {
      double dOutputPercent = 0;
      double dReferenceFlow = 0;
      double dLutFlowCustFlowCond = 0;
      double dCustFlow = 0;
      double dMassFactor = 0;
      sText = parent.ConvertRef2Lut(parent.oFluidsetSource(), parent.oCalDataFrom(), i, dOutputPercent,
                                    dReferenceFlow, dLutFlowCustFlowCond, dCustFlow, dMassFactor);
      // The first point that cannot be converted ends the method; a later point must not hide it.
      if (!sText.empty()) return;
      // A rejected point is left out and the loop goes on, unlike ConvertLUT, which ends its table
      // there. dPrevious keeps the last accepted flow: of 1.0, 3.0, 2.5 and 4.0 the third is
      // dropped and the fourth is accepted. Equal flows pass.
      if (dLutFlowCustFlowCond < 0 || dLutFlowCustFlowCond < dPrevious) continue;
      const std::int32_t k = data.bRvAvalidation ? i : calDataTo.AddMeasurePointElement();
      auto& point = Required(calDataTo.aoMeasurePoint(k));
      point.dCustFlow = dCustFlow;
      point.dLutFlowCustFlowCond = dLutFlowCustFlowCond;
      point.dMassFactor = dMassFactor;
      point.dOutputPercent = dOutputPercent;
      if (data.bCalibration) {
        const auto& sourcePoint = Required(Required(parent.oCalDataFrom()).aoMeasurePoint(i));
        point.dSetPoint = sourcePoint.dSetPoint;
        point.dNominalPoint = sourcePoint.dNominalPoint;
        point.dTemp = sourcePoint.dTemp;
        point.dSupplyPress = sourcePoint.dSupplyPress;
        point.dReferenceFlow = dReferenceFlow;
      }
      // One entry per stored point, in the same order. If source point 2 was dropped, the list
      // reads 0, 1, 3, and stored point 2 leads back to source point 3.
      alSourceIndex.push_back(i);
      dPrevious = dLutFlowCustFlowCond;
    }

    const std::int32_t lCount = calDataTo.lMeasurePointElementCount();
    // As n is one less than the number of source points, one dropped point is tolerated: 10 source
    // points give n = 9, so 9 stored points pass and 8 raise the warning.
    if (lCount < n) {
      AppendLine(sWarning, "Too few converted measurepoints (must be at least " + std::to_string(n) + ").");
    }
    // No point at all: the last point is missing and the check fails with error 9 or 91.
    const auto& last = Required(calDataTo.aoMeasurePoint(lCount - 1));
    // With a capacity of 100 and a nominal point of 100 %, a last flow of 95 is refused (99.75 <
    // 100), and one of 96 passes (100.8).
    if (kCapacityMargin * last.dCustFlow < destination.dCapacity * last.dNominalPoint / 100) {
      sText = "Maximum converted flow " + NumberText(last.dCustFlow) + " is less than the desired " +
              NumberText(last.dNominalPoint) + "% of capacity " + NumberText(destination.dCapacity) + ".";
      return;
    }
    // Written after the capacity check, so a refused conversion leaves without this table.
    sText = WriteIdentityTable(destination, "*");
    if (!sText.empty()) return;
    std::string sReloadWarning;
    sText = calculations.SetOxalObjects(sReloadWarning);
    if (sWarning.empty()) sWarning = sReloadWarning;
  });
}

// Relies on ConvertMeasurePoints having filled oCalDataTo and, outside validation, alSourceIndex.
// The polynomial gets its point count and ranges before the points themselves.
std::string clsLinearisationPoly::CalculatePolynomial(const SourceIndexes& alSourceIndex) {
  return Traced("CalculatePolynomial", [&](std::string& sText) {
    auto& parent = Required(oParent());
    auto& polynomial = Required(Required(parent.oCalculations()).oPolynomial());
    const auto& data = Required(parent.oData());
    const auto& source = Required(parent.oFluidsetSource());
    auto& destination = Required(parent.oFluidsetDestination());
    const auto& calDataTo = Required(parent.oCalDataTo());
    const std::int32_t lCount = calDataTo.lMeasurePointElementCount();

    polynomial.bUseZeroPoint(source.bUseZeroPoint);
    polynomial.nNrOfPoints(static_cast<std::int16_t>(automation::CInt(automation::Variant(lCount))));
    const Ranges ranges = RangesOf(Required(data.oInstrData()));
    polynomial.SetRanges(ranges.dOutputLow, ranges.dOutputHigh, destination.dCapacity0, destination.dCapacity,
                         ranges.dSetPointLow, ranges.dSetPointHigh);

    for (std::int32_t i = 0; i < lCount; ++i) {
      const auto& point = Required(calDataTo.aoMeasurePoint(i));
      // In validation the points were written at their source index, so i serves for both sides;
      // otherwise the recorded index is needed.
      std::int32_t s = i;
      if (!data.bRvAvalidation) {
        // Guards against more stored points than recorded indexes, which would read past the end
        // of the vector.
        if (static_cast<std::size_t>(i) >= alSourceIndex.size()) {
          throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, kDeliverable);
        }
        s = alSourceIndex[static_cast<std::size_t>(i)];
      }
      double dOutput = 0;
      if (data.bCalibration) {
        dOutput = Required(Required(parent.oCalDataFrom()).aoMeasurePoint(s)).dOutputPercent;
      } else {
        double dY = 0;
        source.GetLUTElement(s, dOutput, dY, sText);
        if (!sText.empty()) return;
      }
      // dOutput is a fraction of the range despite the name dOutputPercent: 0.5 in a range of 4 to
      // 20 gives 4 + 16 * 0.5 = 12.
      polynomial.adX(i, ranges.dOutputLow + (ranges.dOutputHigh - ranges.dOutputLow) * dOutput);
      polynomial.adY(i, point.dCustFlow);
      polynomial.adZ(i, point.dSetPoint);
      polynomial.asNominal(i, NumberText(point.dNominalPoint) + " %");
    }
    sText = polynomial.CalcPolynomial();
    if (sText.empty()) sText = polynomial.CalcFitError();
    // Constants are copied after both the fit and its error calculation succeed, so a failure in
    // either leaves the destination's constants untouched.
    if (!sText.empty()) return;
    for (int i = 0; i < kInstrumentConstants; ++i) {
      destination.SetPolUs(i, polynomial.asPC(i + kFirstInstrumentConstant));
    }
  });
}

}  // namespace KVNMultiFluidDLL
