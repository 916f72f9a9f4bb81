#pragma once
// Where the fluidset editor draws the capacity range over its gauges, in twips: the two limit
// lines, the capacity slider between them and the two limit labels under the lines, pushed apart
// when they would overlap and kept over the gauge. Also the range's texts and the advice shown
// when no capacity is possible. Free of the window toolkit; the form converts twips to pixels.

#include <optional>
#include <string>

namespace Mervane {

// The gauge's margins as the gauge and slider widgets draw them: the scale starts dScaleInsetTwips
// right of the gauge's left edge and is dScaleShrinkTwips shorter than the gauge; the slider's
// pointer stands dSliderInsetTwips right of the slider's left edge at its minimum, and the slider
// is dSliderGrowTwips wider than the span it covers.
struct RangeMarkMargins {
  double dScaleInsetTwips = 0;
  double dScaleShrinkTwips = 0;
  double dSliderInsetTwips = 0;
  double dSliderGrowTwips = 0;
};

struct RangeGauge {
  double dLeftTwips = 0;
  double dWidthTwips = 0;
  double dScaleMin = 0;
  double dScaleMax = 0;
};

struct RangeMarks {
  double dLineMinTwips = 0;
  double dLineMaxTwips = 0;
  double dSliderLeftTwips = 0;
  double dSliderWidthTwips = 0;
  double dLabelMinLeftTwips = 0;
  double dLabelMaxLeftTwips = 0;
};

// The marks of the range dCapMin to dCapMax, each label dLabelWidthTwips wide; nothing when there
// is no range to mark (dCapMax below dCapMin, or a gauge scale without a positive span).
std::optional<RangeMarks> PlaceRangeMarks(double dCapMin, double dCapMax, const RangeGauge& gauge,
                                          double dLabelWidthTwips, const RangeMarkMargins& margins);

// The two limits as the labels show them, with every digit kept of each (RangeEndText): "-" for
// both when the limits are all 0 or reversed.
struct RangeLimitTexts {
  std::string sMin;
  std::string sMax;
  bool bValid = false;
};
RangeLimitTexts RangeLimitsText(double dCapacity, double dCapMin, double dCapMax);

// "Full scale capacity range: <min> - <max> <unit> <fluid>", the unit without trailing and the
// fluid without surrounding blanks.
std::string RangeCaption(const RangeLimitTexts& limits, const std::string& sCapUnit,
                         const std::string& sFluid);
// "The full scale capacity of the fluidset (<min> - <max> <unit>)".
std::string CapacityToolTip(const RangeLimitTexts& limits, const std::string& sCapUnit);

// The advice added to a diagnostic text when no capacity range is possible. A controller whose
// sensor and valve ranges do not overlap gets the way to change the pressure difference after the
// engine's sentence, which is added where the text lacks it; an empty text gets the general
// advice. Other texts are returned unchanged (the caller renders their tagged values). A text that
// holds the advice already is returned as it is.
struct CapacityRanges {
  double dSensorMin = 0;
  double dSensorMax = 0;
  double dValveMin = 0;
  double dValveMax = 0;
};
std::string NoRangeAdvice(std::string sDiagnostic, bool bController, const CapacityRanges& ranges);

// The hint that a full-scale capacity in the lower half of the sensor range measures less
// accurately; only for sensors whose accuracy depends on it ("ZJ-" models, or fluidsets the
// instrument converts itself). "" otherwise.
std::string AccuracyHint(const std::string& sKVNModel, bool bInstrumentConversion, double dCapacity,
                         double dSensorMin, double dSensorMax);

}  // namespace Mervane
