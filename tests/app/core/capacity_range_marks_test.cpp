// The capacity range over the fluidset editor's gauges: lines, slider and labels in twips, the
// range's texts, the advice when no range is possible and the accuracy hint.
#include "app/core/capacity_range_marks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "automation/regional_settings.h"

namespace Mervane {
namespace {

// The margins of a gauge and slider that start their scales 15 twips in and lose 45 twips of
// width, with a slider pointer 90 twips in from the slider's edge.
constexpr RangeMarkMargins kClassicMargins{15, 45, 90, 180};
constexpr RangeGauge kGauge{6000, 5415, 0, 12};
constexpr double kLabelWidth = 975;

class RangeMarksTest : public ::testing::Test {
 protected:
  RangeMarksTest() { automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","}); }
  ~RangeMarksTest() override { automation::RegionalSettings::OverrideUser(std::nullopt); }
};

TEST_F(RangeMarksTest, TheLinesAndSliderStandAtTheLimitsScalePositions) {
  const std::optional<RangeMarks> marks = PlaceRangeMarks(0.5, 10, kGauge, kLabelWidth, kClassicMargins);
  ASSERT_TRUE(marks);
  EXPECT_EQ(marks->dLineMinTwips, 6239);
  EXPECT_EQ(marks->dLineMaxTwips - marks->dLineMinTwips, 4251);
  EXPECT_EQ(marks->dLineMaxTwips, 10490);
  EXPECT_EQ(marks->dSliderLeftTwips, 6149);
  EXPECT_EQ(marks->dSliderWidthTwips, 4431);
}

TEST_F(RangeMarksTest, TheLabelsArePushedApartAndKeptOverTheGauge) {
  struct Case {
    const char* sWhat;
    double dCapMin;
    double dCapMax;
    double dLabelMin;
    double dLabelMax;
  };
  for (const Case& c : {Case{"apart, the minimum label held at the left edge", 0.5, 10, 6000, 10002},
                        Case{"at the left edge, the maximum label pushed right", 0, 1, 6000, 6975},
                        Case{"at the right edge, the minimum label pushed left", 11, 12, 9465, 10440},
                        Case{"in the middle, pushed apart evenly", 6, 6, 7724, 8700}}) {
    const std::optional<RangeMarks> marks =
        PlaceRangeMarks(c.dCapMin, c.dCapMax, kGauge, kLabelWidth, kClassicMargins);
    ASSERT_TRUE(marks) << c.sWhat;
    EXPECT_EQ(marks->dLabelMinLeftTwips, c.dLabelMin) << c.sWhat;
    EXPECT_EQ(marks->dLabelMaxLeftTwips, c.dLabelMax) << c.sWhat;
    EXPECT_GE(marks->dLabelMaxLeftTwips, marks->dLabelMinLeftTwips + kLabelWidth)
        << c.sWhat << ": no overlap";
  }
}

TEST_F(RangeMarksTest, AReversedRangeOrAScaleWithoutSpanHasNoMarksButZeroesMarkTheZeroPoint) {
  EXPECT_FALSE(PlaceRangeMarks(10, 0.5, kGauge, kLabelWidth, kClassicMargins));
  EXPECT_FALSE(PlaceRangeMarks(0.5, 10, RangeGauge{6000, 5415, 5, 5}, kLabelWidth, kClassicMargins));
  const std::optional<RangeMarks> zero = PlaceRangeMarks(0, 0, kGauge, kLabelWidth, kClassicMargins);
  ASSERT_TRUE(zero);
  EXPECT_EQ(zero->dLineMinTwips, 6015);
  EXPECT_EQ(zero->dLineMaxTwips, 6015);
}

TEST_F(RangeMarksTest, TheRangeTextsShowDashesWithoutAValidRange) {
  struct Case {
    double dCapacity;
    double dCapMin;
    double dCapMax;
    const char* sCaption;
    const char* sToolTip;
  };
  for (const Case& c :
       {Case{5, 0.1, 10, "Full scale capacity range: 0.1 - 10 ln/min N2",
             "The full scale capacity of the fluidset (0.1 - 10 ln/min)"},
        Case{5, 10, 0.1, "Full scale capacity range: - - - ln/min N2",
             "The full scale capacity of the fluidset (- - - ln/min)"},
        Case{0, 0, 0, "Full scale capacity range: - - - ln/min N2",
             "The full scale capacity of the fluidset (- - - ln/min)"},
        Case{3, 0, 0, "Full scale capacity range: 0 - 0 ln/min N2",
             "The full scale capacity of the fluidset (0 - 0 ln/min)"},
        // The ends with every digit kept, each to its nearest, a capacity typed as shown at either
        // being inside.
        Case{50, 20.32939, 83.94117, "Full scale capacity range: 20.3294 - 83.9412 ln/min N2",
             "The full scale capacity of the fluidset (20.3294 - 83.9412 ln/min)"},
        Case{1, 0.3385817, 1.4457651, "Full scale capacity range: 3.38582E-1 - 1.44577 ln/min N2",
             "The full scale capacity of the fluidset (3.38582E-1 - 1.44577 ln/min)"}}) {
    const RangeLimitTexts limits = RangeLimitsText(c.dCapacity, c.dCapMin, c.dCapMax);
    EXPECT_EQ(RangeCaption(limits, "ln/min  ", " N2 "), c.sCaption);
    EXPECT_EQ(CapacityToolTip(limits, "ln/min  "), c.sToolTip);
  }
}

TEST_F(RangeMarksTest, TheNoRangeAdviceSaysWhichWayToChangeTheConditions) {
  const std::string sNoOverlap =
      "The actual conditions cause no overlap in the capacity ranges of the sensor and the valve.";
  struct Case {
    const char* sWhat;
    std::string sDiagnostic;
    bool bController;
    CapacityRanges ranges;
    std::string sAdvice;
  };
  const CapacityRanges sensorBelowValve{1, 5, 8, 20};
  const CapacityRanges sensorAboveValve{30, 50, 8, 20};
  const CapacityRanges overlapping{1, 50, 8, 20};
  for (const Case& c :
       {Case{"sensor below valve", "A\r\n" + sNoOverlap, true, sensorBelowValve,
             "A\r\n" + sNoOverlap + "\r\nPlease decrease the pressure difference to resolve this situation."},
        Case{"sensor above valve", sNoOverlap, true, sensorAboveValve,
             sNoOverlap + "\r\nPlease increase the pressure difference to resolve this situation."},
        Case{"another text of a controller", "Too cold", true, sensorBelowValve,
             "Too cold\r\n" + sNoOverlap +
                 "\r\nPlease decrease the pressure difference to resolve this situation."},
        Case{"a controller without text", "", true, sensorAboveValve,
             sNoOverlap + "\r\nPlease increase the pressure difference to resolve this situation."},
        Case{"the advice given already",
             sNoOverlap + "\r\nPlease increase the pressure difference to resolve this situation.", true,
             sensorAboveValve,
             sNoOverlap + "\r\nPlease increase the pressure difference to resolve this situation."},
        Case{"another text without a controller's overlap", "Too cold", true, overlapping, "Too cold"},
        Case{"a meter without text", "", false, sensorBelowValve,
             "For the current actual conditions there is no valid capacity range possible.\r\nPlease change "
             "the "
             "actual conditions to resolve this situation."},
        Case{"a meter with text", sNoOverlap, false, sensorBelowValve, sNoOverlap},
        Case{"overlapping ranges without text", "", true, overlapping,
             "For the current actual conditions there is no valid capacity range possible.\r\nPlease change "
             "the "
             "actual conditions to resolve this situation."}}) {
    EXPECT_EQ(NoRangeAdvice(c.sDiagnostic, c.bController, c.ranges), c.sAdvice) << c.sWhat;
  }
}

TEST_F(RangeMarksTest, TheAccuracyHintShowsJustBelowTheMiddleOfTheSensorRange) {
  const std::string sHint = "A full scale capacity low in the sensor range results in a lower accuracy.";
  struct Case {
    const char* sModel;
    bool bInstrumentConversion;
    double dCapacity;
    std::string sShown;
  };
  for (const Case& c :
       {Case{"ZJ-110", false, 15.999, sHint}, Case{"ZJ-110", false, 16, ""},
        Case{"F-201", true, 15.999, sHint}, Case{"F-201", false, 15.999, ""}, Case{"zj-110", false, 2, ""}}) {
    EXPECT_EQ(AccuracyHint(c.sModel, c.bInstrumentConversion, c.dCapacity, 2, 30), c.sShown)
        << c.sModel << " " << c.dCapacity;
  }
}

}  // namespace
}  // namespace Mervane
