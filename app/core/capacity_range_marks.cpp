#include "app/core/capacity_range_marks.h"

#include <cmath>

#include "app/core/capacity_edit.h"
#include "app/core/number_texts.h"
#include "automation/text.h"

namespace Mervane {

namespace {

using automation::kCrLf;
constexpr const char* kNoOverlap =
    "The actual conditions cause no overlap in the capacity ranges of the sensor and the valve.";

// The nearest whole twip, a half going to the even neighbour.
double Nearest(double dTwips) { return std::nearbyint(dTwips); }

std::string ReplaceAll(std::string sText, const std::string& sFind, const std::string& sReplacement) {
  for (std::size_t at = sText.find(sFind); at != std::string::npos;
       at = sText.find(sFind, at + sReplacement.size()))
    sText.replace(at, sFind.size(), sReplacement);
  return sText;
}

}  // namespace

std::optional<RangeMarks> PlaceRangeMarks(double dCapMin, double dCapMax, const RangeGauge& gauge,
                                          double dLabelWidthTwips, const RangeMarkMargins& margins) {
  const double dScaleSpan = gauge.dScaleMax - gauge.dScaleMin;
  if (dCapMax - dCapMin < 0 || !(dScaleSpan > 0)) return std::nullopt;
  const double dTwipsPerUnit = (gauge.dWidthTwips - margins.dScaleShrinkTwips) / dScaleSpan;
  const double x =
      Nearest((dCapMin - gauge.dScaleMin) * dTwipsPerUnit + gauge.dLeftTwips + margins.dScaleInsetTwips);
  const double span = Nearest(dTwipsPerUnit * (dCapMax - dCapMin));
  RangeMarks marks;
  marks.dLineMinTwips = x;
  marks.dLineMaxTwips = x + span;
  marks.dSliderLeftTwips = x - margins.dSliderInsetTwips;
  marks.dSliderWidthTwips = span + margins.dSliderGrowTwips;

  // The labels centred under their lines, then pushed apart, then kept over the gauge.
  const double w = dLabelWidthTwips;
  double a = Nearest(x - w / 2);
  double b = Nearest(x + span - w / 2);
  if (a + w > b) {
    const double overlap = Nearest(a + w - b);
    a = Nearest(a - overlap / 2);
    b = Nearest(b + overlap / 2);
  }
  const double left = gauge.dLeftTwips;
  const double right = gauge.dLeftTwips + gauge.dWidthTwips;
  if (left > a) {
    a = Nearest(left);
    if (a + w > b) b = Nearest(a + w);
  }
  if (right < b + w) {
    b = Nearest(right - w);
    if (a + w > b) a = Nearest(b - w);
  }
  marks.dLabelMinLeftTwips = a;
  marks.dLabelMaxLeftTwips = b;
  return marks;
}

RangeLimitTexts RangeLimitsText(double dCapacity, double dCapMin, double dCapMax) {
  const bool bAnyValue = dCapMax != 0 || dCapMin != 0 || dCapacity != 0;
  if (!bAnyValue || !(dCapMax >= dCapMin)) return {"-", "-", false};
  return {RangeEndText(dCapMin), RangeEndText(dCapMax), true};
}

std::string RangeCaption(const RangeLimitTexts& limits, const std::string& sCapUnit,
                         const std::string& sFluid) {
  return "Full scale capacity range: " + limits.sMin + " - " + limits.sMax + " " +
         std::string(automation::TrimEnd(sCapUnit)) + " " + std::string(automation::Trim(sFluid));
}

std::string CapacityToolTip(const RangeLimitTexts& limits, const std::string& sCapUnit) {
  return "The full scale capacity of the fluidset (" + limits.sMin + " - " + limits.sMax + " " +
         std::string(automation::TrimEnd(sCapUnit)) + ")";
}

std::string NoRangeAdvice(std::string sDiagnostic, bool bController, const CapacityRanges& ranges) {
  // Where the engine's text does not say it, the reason is added in words: without it the user
  // saw no range and nothing to tell him why.
  const auto withAdvice = [&](const char* sAdvice) {
    const std::string sReason = std::string(kNoOverlap) + kCrLf + sAdvice;
    if (sDiagnostic.find(sReason) != std::string::npos) return sDiagnostic;
    if (sDiagnostic.find(kNoOverlap) == std::string::npos)
      return sDiagnostic.empty() ? sReason : sDiagnostic + kCrLf + sReason;
    return ReplaceAll(std::move(sDiagnostic), kNoOverlap, sReason);
  };
  if (bController && ranges.dSensorMax < ranges.dValveMin)
    return withAdvice("Please decrease the pressure difference to resolve this situation.");
  if (bController && ranges.dSensorMin > ranges.dValveMax)
    return withAdvice("Please increase the pressure difference to resolve this situation.");
  if (sDiagnostic.empty())
    return std::string("For the current actual conditions there is no valid capacity range possible.") +
           kCrLf + "Please change the actual conditions to resolve this situation.";
  return sDiagnostic;
}

std::string AccuracyHint(const std::string& sKVNModel, bool bInstrumentConversion, double dCapacity,
                         double dSensorMin, double dSensorMax) {
  if (!sKVNModel.starts_with("ZJ-") && !bInstrumentConversion) return "";
  if (dSensorMin + (dSensorMax - dSensorMin) / 2 > dCapacity)
    return "A full scale capacity low in the sensor range results in a lower accuracy.";
  return "";
}

}  // namespace Mervane
