// The capacity editor's window-free rules: the caption, leaving the capacity box, the change check
// before a write, and the report of a write.
#include "app/core/capacity_edit.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <tuple>

#include "automation/prompter.h"
#include "automation/regional_settings.h"

namespace Mervane {
namespace {

class CapacityEditTest : public ::testing::Test {
 protected:
  CapacityEditTest() { automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","}); }
  ~CapacityEditTest() override { automation::RegionalSettings::OverrideUser(std::nullopt); }
};

TEST_F(CapacityEditTest, TheCaptionNamesTheSlotFromOneWithTheRangeUnitAndFluid) {
  EXPECT_EQ(CapacityEditorCaption(0, {0.5, 10.0}, "ln/min", "Air"),
            "Edit fluidset 1 full scale capacity (0.5 - 10 ln/min Air)");
  EXPECT_EQ(CapacityEditorCaption(8, {2.0, 30.0}, "g/h", "Water"),
            "Edit fluidset 9 full scale capacity (2 - 30 g/h Water)");
  // The ends with their digits kept, each to its nearest.
  EXPECT_EQ(CapacityEditorCaption(1, {20.32939, 83.94117}, "ln/h", "N2"),
            "Edit fluidset 2 full scale capacity (20.3294 - 83.9412 ln/h N2)");
}

// A range's end is shown with every digit kept, to its nearest; a number outside sets the box to
// the end itself, which shows so.
TEST_F(CapacityEditTest, ARangesEndIsShownWithItsKeptDigitsAndABoxIsSetToTheEndItself) {
  for (const auto& [dMin, dMax, sMin, sMax] :
       std::initializer_list<std::tuple<double, double, const char*, const char*>>{
           {0.5, 10, "0.5", "10"},
           {20.32939, 83.94117, "20.3294", "83.9412"},
           {0.0262937, 1.44576, "2.62937E-2", "1.44576"},
           {0.3385817, 1.4457649, "3.38582E-1", "1.44576"},
           {1.44575, 1.4457651, "1.44575", "1.44577"}}) {
    const CapacityRange range{dMin, dMax};
    EXPECT_EQ(RangeEndText(dMin), sMin) << dMin;
    EXPECT_EQ(RangeEndText(dMax), sMax) << dMax;
    const LeftNumber end = LeaveCapacityBox("1e6", 0, range, "ln/min");
    const LeftNumber start = LeaveCapacityBox("0", 0, range, "ln/min");
    EXPECT_EQ(end.sText, sMax) << "the end shown is the one the box is set to";
    EXPECT_EQ(start.sText, sMin) << "the start shown is the one the box is set to";
    EXPECT_EQ(end.dValue, dMax);
    EXPECT_EQ(start.dValue, dMin);
  }
}

// The box says what it did with what was typed: the range's nearer end for a number outside it, the
// last capacity back for a text that is no number, each with its message.
TEST_F(CapacityEditTest, LeavingTheBoxClampsIntoTheRangeAndRestoresTheLastValueForText) {
  struct Case {
    const char* sTyped;
    double dCapacity;
    const char* sShown;
    std::string sMessage;
  };
  const auto sEnd = [](const char* sTyped) {
    return "Full scale capacity " + std::string(sTyped) + " ln/min was set to the range's end 10 ln/min.";
  };
  const auto sStart = [](const char* sTyped) {
    return "Full scale capacity " + std::string(sTyped) + " ln/min was set to the range's start 0.5 ln/min.";
  };
  const char* sNoNumber = "Full scale capacity must be a number.";
  const CapacityRange range{0.5, 10.0};
  for (const Case& c :
       {Case{"5", 5.0, "5", ""}, Case{"5.00", 5.0, "5.00", ""}, Case{"10", 10.0, "10", ""},
        Case{"0.5", 0.5, "0.5", ""}, Case{"12", 10.0, "10", sEnd("12")},
        Case{"10.001", 10.0, "10", sEnd("10.001")}, Case{" 5000 ", 10.0, "10", sEnd("5000")},
        Case{"0.1", 0.5, "0.5", sStart("0.1")}, Case{"-3", 0.5, "0.5", sStart("-3")},
        Case{"abc", 4.0, "4", sNoNumber}, Case{"", 4.0, "4", sNoNumber}, Case{"1,5x", 4.0, "4", sNoNumber},
        Case{"1e999", 4.0, "4", "Full scale capacity 1e999 is a number beyond range."},
        Case{"-1e999", 4.0, "4", "Full scale capacity -1e999 is a number beyond range."},
        Case{"nan", 4.0, "4", sNoNumber}, Case{"inf", 4.0, "4", sNoNumber}}) {
    const LeftNumber left = LeaveCapacityBox(c.sTyped, 4.0, range, "ln/min ");
    EXPECT_DOUBLE_EQ(left.dValue, c.dCapacity) << c.sTyped;
    EXPECT_EQ(left.sText, c.sShown) << c.sTyped;
    EXPECT_EQ(left.sMessage, c.sMessage) << c.sTyped;
  }
}

// Each end typed as shown is inside, also where it lies a hair beyond the end held: the box takes
// the end itself, which it shows as typed. One kept digit further is outside and set to that end,
// and one inward is taken as typed.
TEST_F(CapacityEditTest, AnEndTypedAsShownIsInsideAndTakenAsTheEndItself) {
  const CapacityRange range{20.3149027, 92.65166};
  for (const auto& [sTyped, dCapacity, sShown, sMessage] :
       std::initializer_list<std::tuple<const char*, double, const char*, const char*>>{
           {"20.3149", 20.3149027, "20.3149", ""},
           {"20.315", 20.315, "20.315", ""},
           {"20.3148", 20.3149027, "20.3149",
            "Full scale capacity 20.3148 ln/h was set to the range's start 20.3149 ln/h."},
           {"92.6517", 92.65166, "92.6517", ""},
           {"92.6516", 92.6516, "92.6516", ""},
           {"92.6518", 92.65166, "92.6517",
            "Full scale capacity 92.6518 ln/h was set to the range's end 92.6517 ln/h."}}) {
    const LeftNumber left = LeaveCapacityBox(sTyped, 50, range, "ln/h");
    EXPECT_DOUBLE_EQ(left.dValue, dCapacity) << sTyped;
    EXPECT_EQ(left.sText, sShown) << sTyped;
    EXPECT_EQ(left.sMessage, sMessage) << sTyped;
    EXPECT_FALSE(OutsideRange(left.dValue, range)) << sTyped;
    EXPECT_FALSE(OutsideRange(StrToDbl(left.sText), range)) << sTyped;
  }
}

// A number that is the held capacity to every digit kept is the held capacity, and the box shows it
// as held: what the box shows is what OK writes or leaves alone. A held capacity outside the range is set
// into it as a typed one is: OK writes no capacity outside the range shown.
TEST_F(CapacityEditTest, ANumberThatShowsTheHeldCapacityIsShownAsHeldWithinTheRange) {
  struct Case {
    const char* sTyped;
    std::optional<double> dHeld;
    double dCapacity;
    const char* sShown;
    const char* sMessage;
  };
  const CapacityRange range{20, 8000};
  for (const Case& c :
       {Case{"1950.40", 1950.4, 1950.4, "1950.4", ""}, Case{"1950.00", 1950.0, 1950.0, "1950", ""},
        Case{"1950.4", static_cast<double>(1950.4F), static_cast<double>(1950.4F), "1950.4", ""},
        // What the held capacity looks like with fewer digits is another number: typed, not the held one.
        Case{"1950", 1950.4, 1950.0, "1950", ""},
        Case{"1950", static_cast<double>(1950.4F), 1950.0, "1950", ""},
        Case{"1950.4", 1950.0, 1950.4, "1950.4", ""},
        Case{"1950.0001", 1950.0, 1000, "1000",
             "Full scale capacity 1950.0001 has more digits than the fluidset keeps: at most 6 significant "
             "digits."},
        Case{"1951", 1950.0, 1951.0, "1951", ""}, Case{"1950.4", std::nullopt, 1950.4, "1950.4", ""},
        Case{"9000", 9000.0, 8000.0, "8000",
             "Full scale capacity 9000 ln/h was set to the range's end 8000 ln/h."}}) {
    const LeftNumber left = LeaveHeldCapacityBox(c.sTyped, 1000, c.dHeld, range, "ln/h");
    EXPECT_DOUBLE_EQ(left.dValue, c.dCapacity) << c.sTyped;
    EXPECT_EQ(left.sText, c.sShown) << c.sTyped;
    EXPECT_EQ(left.sMessage, c.sMessage) << c.sTyped;
  }
}

// What the status line says of a capacity the program put into the box itself.
TEST_F(CapacityEditTest, ACapacityTheProgramSetsIsSaidWithTheRangeItLiesOutside) {
  const CapacityRange range{1.195, 49.7};
  EXPECT_EQ(
      CapacityClampedNotice(60, 49.7, range, "ln/h ", " C2H6 "),
      "Full scale capacity 60 ln/h lies outside the range of C2H6 (1.195 - 49.7 ln/h); set to 49.7 ln/h.");
  EXPECT_EQ(CapacityClampedNotice(0.5, 1.195, range, "ln/h", "C2H6"),
            "Full scale capacity 0.5 ln/h lies outside the range of C2H6 (1.195 - 49.7 ln/h); set to 1.195 "
            "ln/h.");
  EXPECT_EQ(CapacityClampedNotice(49.70001, 49.7, range, "ln/h", "C2H6"), "") << "shows the same";
  EXPECT_EQ(CapacityConvertedNotice(1.5, "ln/min", 90, "ln/h"),
            "Full scale capacity 1.5 ln/min converted to 90 ln/h.");
  EXPECT_EQ(CapacityConvertedNotice(1.5, "ln/min", 1.5, "ln/min "), "");
  EXPECT_EQ(CapacityTakenNotice(3, range, "ln/h", "C2H6"),
            "Full scale capacity set to 3 ln/h, in the range of C2H6 (1.195 - 49.7 ln/h).");
  EXPECT_EQ(
      HeldCapacityOutsideNotice(1950, {20.32939, 83.94117}, "ln/h", "N2", OkOutsideRange::kSetsTheNearerEnd),
      "The fluidset holds 1950 ln/h, outside the range of N2 (20.3294 - 83.9412 ln/h): OK writes a capacity "
      "within it.");
  EXPECT_EQ(HeldCapacityOutsideNotice(1950, {20.32939, 83.94117}, "ln/h", "N2", OkOutsideRange::kClosed),
            "The fluidset holds 1950 ln/h, outside the range of N2 (20.3294 - 83.9412 ln/h): type a capacity "
            "within it.");
  // A step smaller than the range's shown digits is said all the same, with the digits it was made to.
  EXPECT_EQ(
      CapacityClampedNotice(1.446, 1.44576, {0.0262937, 1.44576}, "ln/min", "AiR"),
      "Full scale capacity 1.446 ln/min lies outside the range of AiR (2.62937E-2 - 1.44576 ln/min); set "
      "to 1.44576 ln/min.");
}

TEST_F(CapacityEditTest, OnlyARangeACapacityCanLieInCounts) {
  EXPECT_TRUE(IsCapacityRange({0.5, 10}));
  EXPECT_TRUE(IsCapacityRange({10, 10}));
  EXPECT_FALSE(IsCapacityRange({0, 0}));
  EXPECT_FALSE(IsCapacityRange({10, 5}));
  EXPECT_TRUE(OutsideRange(10.001, {0.5, 10}));
  EXPECT_TRUE(OutsideRange(0.4, {0.5, 10}));
  EXPECT_FALSE(OutsideRange(10, {0.5, 10}));
  // Judged by the digits kept: a capacity that shows an end is at that end, wherever it lies of it.
  EXPECT_FALSE(OutsideRange(20.31492, {20.3149027, 92.65166}));
  EXPECT_FALSE(OutsideRange(20.3149, {20.3149027, 92.65166}));
  EXPECT_FALSE(OutsideRange(92.65174, {20.3149027, 92.65166}));
  EXPECT_TRUE(OutsideRange(20.3148, {20.3149027, 92.65166}));
  EXPECT_TRUE(OutsideRange(92.6518, {20.3149027, 92.65166}));
}

TEST_F(CapacityEditTest, OnlyAChangeTheUserCanSeeCountsAsAChange) {
  struct Case {
    double dCapacity;
    const char* sUnit;
    bool bChanged;
  };
  for (const Case& c :
       {Case{5.0, "ln/min", false}, Case{5.0000001, "ln/min", false}, Case{5.0, "LN/MIN  ", false},
        Case{5.1, "ln/min", true}, Case{5.0, "ml/min", true}, Case{5.0, " ln/min", true}}) {
    EXPECT_EQ(CapacityChanged(c.dCapacity, c.sUnit, 5.0, "ln/min "), c.bChanged)
        << c.dCapacity << " " << c.sUnit;
  }
}

TEST_F(CapacityEditTest, TheReportShowsTheWarningElseAPlainSentenceThenTheErrorWithItsIcon) {
  struct Case {
    const char* sWarning;
    const char* sError;
    bool bFatal;
    const char* sMessage;
    std::int32_t lStyle;
  };
  using automation::msgbox::kCritical;
  using automation::msgbox::kExclamation;
  for (const Case& c :
       {Case{"", "", false, "", 0}, Case{"", "", true, "", 0},
        Case{"Invalid full scale capacity", "", false, "Invalid full scale capacity", kExclamation},
        Case{"Check it", "", true, "Check it", kCritical},
        Case{"", "Bus down", false,
             "An error occured (of course unexpectedly).\r\n\r\nTechnical error message:\r\nBus down",
             kCritical},
        Case{"Limit", "Bus down", false, "Limit\r\n\r\nTechnical error message:\r\nBus down", kCritical}}) {
    const EditorReport report = EditorReportOf(c.sWarning, c.sError, c.bFatal);
    EXPECT_EQ(report.sMessage, c.sMessage) << c.sWarning << " / " << c.sError;
    if (!report.sMessage.empty()) {
      EXPECT_EQ(report.lStyle, c.lStyle) << c.sWarning << " / " << c.sError;
    }
  }
}

}  // namespace
}  // namespace Mervane
