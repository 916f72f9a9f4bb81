/*
 * Pins the exact texts, numbers and enabled states behind an editor window: the speed scale and
 * its box, the conditions offered for a refused fluid, fluidset captions, list choices and control
 * states. The speed and sealed-choice tests share one fixture that overrides the static number
 * separators, because their expected texts contain decimal points. The remaining tests run without
 * that override. List choices and control states are tables of parameters, so each row runs as a
 * test of its own.
 */
#include "app/core/editor_texts.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "automation/regional_settings.h"

namespace Mervane {
namespace {

// GoogleTest builds a new fixture object for each test, so the separators are set before the body
// runs and released after it, even when an expectation has failed.
class SpeedTest : public ::testing::Test {
 protected:
  // The first separator is the decimal one: the test that swaps the two gets "1,25" for 1.25.
  SpeedTest() { automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","}); }
  // The override is static state; left in place it would reach tests that run later in the same
  // process.
  ~SpeedTest() override { automation::RegionalSettings::OverrideUser(std::nullopt); }
};

// The scale is logarithmic: speed = 0.2 * 5^position, so 0, 1 and 2 give 0.2, 1 and 5, and normal
// speed sits in the middle.
TEST_F(SpeedTest, ScaleRunsFromOneFifthToFiveOverTwoPositions) {
  EXPECT_DOUBLE_EQ(SpeedFromPosition(0), 0.2);
  EXPECT_DOUBLE_EQ(SpeedFromPosition(1), 1);
  EXPECT_DOUBLE_EQ(SpeedFromPosition(2), 5);
  EXPECT_DOUBLE_EQ(PositionFromSpeed(5), 2);
  EXPECT_DOUBLE_EQ(PositionFromSpeed(0.2), 0);
  // Halfway between 1 and 5 on this scale lies 0.2 * 5^1.5 = 2.23607, which the text cuts to three
  // decimals.
  EXPECT_EQ(SpeedText(SpeedFromPosition(1.5)), "2.236");
  EXPECT_EQ(SpeedText(ClampSpeed(7)), "5.0");
  EXPECT_EQ(SpeedText(ClampSpeed(0.1)), "0.2");
}

TEST_F(SpeedTest, TextUsesTheRegionalDecimalSeparator) {
  // This replaces the fixture's separators for the rest of the body; the destructor still ends the
  // override.
  automation::RegionalSettings::OverrideUser(automation::NumberSeparators{",", "."});
  EXPECT_EQ(SpeedText(1.25), "1,25");
}

// The speed box says what it did with what was typed; a speed taken keeps the digits the box shows.
TEST_F(SpeedTest, LeavingTheSpeedBoxSaysWhatItDidWithWhatWasTyped) {
  // dSpeed, sShown and sMessage are what leaving the box must yield; an empty message means the
  // typed speed was taken.
  struct Case {
    const char* sTyped;
    double dSpeed;
    const char* sShown;
    const char* sMessage;
  };
  // Three outcomes are covered. A speed in range is taken and keeps its typed form, "1" and not
  // "1.0". A number out of range moves to the nearer end, so 7 becomes 5 and shows as "5.0".
  // Anything else falls back to the previous speed: 1.0001 is refused for its fourth decimal
  // instead of being rounded, 1e999 counts as a number but has its own message, and "nan" and
  // "inf" are no numbers.
  for (const Case& c :
       {Case{"1", 1, "1", ""}, Case{"2.5", 2.5, "2.5", ""},
        Case{"1.0001", 1.5, "1.5", "Speed 1.0001 has more digits than the box keeps: at most 3 decimals."},
        Case{"7", 5, "5.0", "Speed 7 was set to the range's end 5."},
        Case{"-5", 0.2, "0.2", "Speed -5 was set to the range's start 0.2."},
        Case{"0.1", 0.2, "0.2", "Speed 0.1 was set to the range's start 0.2."},
        Case{"fast", 1.5, "1.5", "Speed must be a number."}, Case{"", 1.5, "1.5", "Speed must be a number."},
        Case{"1e999", 1.5, "1.5", "Speed 1e999 is a number beyond range."},
        Case{"nan", 1.5, "1.5", "Speed must be a number."},
        Case{"inf", 1.5, "1.5", "Speed must be a number."}}) {
    // The 1.5 is the speed to return to, and no row types it, so a result of 1.5 shows that the
    // input was refused.
    const LeftNumber left = LeaveSpeedBox(c.sTyped, 1.5);
    EXPECT_DOUBLE_EQ(left.dValue, c.dSpeed) << c.sTyped;
    EXPECT_EQ(left.sText, c.sShown) << c.sTyped;
    EXPECT_EQ(left.sMessage, c.sMessage) << c.sTyped;
  }
}

// A held speed lies outside the scale as the box shows it: one that shows as the scale's end does
// not.
TEST_F(SpeedTest, AHeldSpeedIsOutsideTheScaleAsShown) {
  // The comparison follows three-decimal rounding: 0.1996 shows as 0.2 and 5.0004 as 5, both
  // inside, while 5.001 keeps its last digit and is outside.
  for (const auto& [dHeld, bOutside] : std::initializer_list<std::pair<double, bool>>{
           {0, true}, {0.1996, false}, {0.2, false}, {1, false}, {5.0004, false}, {5.001, true}, {7, true}}) {
    EXPECT_EQ(SpeedOutsideScale(dHeld), bOutside) << dHeld;
  }
  EXPECT_EQ(
      HeldSpeedOutsideNotice(0),
      "The fluidset holds speed 0, outside the speed's range (0.2 - 5): OK keeps it unless another speed "
      "is given.");
}

using SealedChoiceTest = SpeedTest;

// The conditions a refused fluid is offered at, named as the boxes then show them; the outlet pressure
// is lowered only where it would lie above the inlet pressure offered.
TEST_F(SealedChoiceTest, NamesTheConditionsAndLowersTheOutletOnlyAboveTheInlet) {
  // dPdownOffered is the smaller of the two pressures. An outlet of 12 with an inlet of 11.0132
  // becomes 11.0132 and adds the words about lowering; equal pressures of 5 add none.
  const struct {
    double dTemperatureC, dPupBara, dPdownBara;
    double dPdownOffered;
    const char* sConditions;
  } cases[] = {
      {50, 5, 1, 1, "50 °C and 5 bar (a)"},
      {0, 5, 5, 5, "0 °C and 5 bar (a)"},
      {50, 11.0132, 12, 11.0132, "50 °C and 11.0132 bar (a), the outlet pressure lowered to 11.0132 bar (a)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sConditions);
    const SealedChoice choice = SealedChoiceOf(c.dTemperatureC, c.dPupBara, c.dPdownBara);
    // The numbers are compared exactly, so rounding done for the text must not reach the values.
    EXPECT_EQ(choice.dTemperatureC, c.dTemperatureC);
    EXPECT_EQ(choice.dPupBara, c.dPupBara);
    EXPECT_EQ(choice.dPdownBara, c.dPdownOffered);
    EXPECT_EQ(choice.sConditions, c.sConditions);
  }
}

// Higher bits of the kind must not change the caption or the picture.
TEST(KindOfTest, CaptionsByTheLowThreeBits) {
  EXPECT_EQ(KindOf(3).sCaption, "Factory set fluidset");
  EXPECT_EQ(KindOf(3).iPicture, 104);
  // 5 + 8 is 13, and 13 & 7 is 5, so the added bit leaves the caption of kind 5.
  EXPECT_EQ(KindOf(5 + 8).sCaption, "Actual fluid calibration");
  EXPECT_EQ(KindOf(7).iPicture, 103);
  EXPECT_EQ(KindOf(1).sCaption, "Fluidset set by customer");
  EXPECT_EQ(KindOf(9).iPicture, 0);
}

// Only the word "standard", in whatever case and with trailing blanks, gives way to the maker's
// model. A blank model stays blank, and "standard" with no maker's model gives an empty caption.
TEST(ModelCaptionTest, StandardShowsTheMakersModel) {
  EXPECT_EQ(ModelCaption("standard ", "ZZ-E6 "), "ZZ-E6");
  EXPECT_EQ(ModelCaption("Line 4 MFC", "ZZ-E6"), "Line 4 MFC");
  EXPECT_EQ(ModelCaption("  ", "ZZ-E6"), "");
  EXPECT_EQ(ModelCaption("STANDARD", ""), "");
}

// The first two members are the input, the other three the expected list, index and flag.
struct ChoiceCase {
  std::vector<std::string> items;
  const char* wanted;
  std::vector<std::string> entries;
  int selected;
  // False does not mean that nothing is selected: an appended "CH4" is selected at index 2 with
  // this flag false.
  bool found;
};

// GoogleTest finds this overload through the namespace of ChoiceCase and uses it to describe a
// failing parameter.
void PrintTo(const ChoiceCase& c, std::ostream* out) {
  *out << c.items.size() << " items, wanted \"" << c.wanted << '"';
}

class ChooseEntryTest : public ::testing::TestWithParam<ChoiceCase> {};

// Matching ignores case and trailing blanks, and the list keeps its own spelling of the entry.
TEST_P(ChooseEntryTest, SelectsTheLastMatchOrAppendsTheWanted) {
  const ChoiceList list = ChooseEntry(GetParam().items, GetParam().wanted);
  EXPECT_EQ(list.asEntries, GetParam().entries);
  EXPECT_EQ(list.iSelected, GetParam().selected);
  EXPECT_EQ(list.bFound, GetParam().found);
}

// "Air" matches both index 0 and index 2, and the later one wins. An empty wanted text is never
// appended: it selects the first entry, or -1 when the list is empty.
INSTANTIATE_TEST_SUITE_P(
    Lists, ChooseEntryTest,
    ::testing::Values(ChoiceCase{{"ln/min", "ln/h"}, "LN/H  ", {"ln/min", "ln/h"}, 1, true},
                      ChoiceCase{{"AiR", "N2", "air "}, "Air", {"AiR", "N2", "air "}, 2, true},
                      ChoiceCase{{"AiR", "N2"}, "", {"AiR", "N2"}, 0, false},
                      ChoiceCase{{}, "", {}, -1, false}, ChoiceCase{{}, "Mass Flow", {"Mass Flow"}, 0, false},
                      ChoiceCase{{"AiR", "N2"}, "CH4", {"AiR", "N2", "CH4"}, 2, false}));

// The members after the name stand in the order of ControlStateFor's parameters. The braces of
// expected fill ControlState in its declaration order, so reordering its fields would change what
// each row expects.
struct ControlCase {
  const char* name;
  bool bEnable;
  std::int32_t lFluidSetProp;
  std::int32_t lSensorType;
  bool bMultiFluid;
  bool bFamily;
  bool bConversion;
  ControlState expected;
};

void PrintTo(const ControlCase& c, std::ostream* out) { *out << c.name; }

class ControlStateTest : public ::testing::TestWithParam<ControlCase> {};

TEST_P(ControlStateTest, OpensWhatTheKindSensorAndInstrumentAllow) {
  const ControlCase& c = GetParam();
  const ControlState s =
      ControlStateFor(c.bEnable, c.lFluidSetProp, c.lSensorType, c.bMultiFluid, c.bFamily, c.bConversion);
  EXPECT_EQ(s.bFluid, c.expected.bFluid);
  EXPECT_EQ(s.bUnitType, c.expected.bUnitType);
  EXPECT_EQ(s.bAdvanced, c.expected.bAdvanced);
  EXPECT_EQ(s.bMixture, c.expected.bMixture);
  EXPECT_EQ(s.bValues, c.expected.bValues);
  EXPECT_EQ(s.bOK, c.expected.bOK);
  EXPECT_EQ(s.bCancel, c.expected.bCancel);
}

// Rows differ from "customer flow family" in few inputs, so a failure points at one rule. Both
// failed calculations close the same three flags compared with their successful twins, and the
// last flag stays true in every row. Converting without a family prefix opens one flag more than
// the same row without converting.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlStateTest,
    ::testing::Values(
        ControlCase{"customer flow family",
                    true,
                    1,
                    3,
                    true,
                    true,
                    false,
                    {true, true, true, true, true, true, true}},
        ControlCase{"failed calculation",
                    false,
                    1,
                    3,
                    true,
                    true,
                    false,
                    {true, false, true, true, false, false, true}},
        ControlCase{
            "factory set", true, 3, 3, true, true, false, {false, false, false, false, true, true, true}},
        ControlCase{"actual calibration",
                    true,
                    5,
                    131,
                    true,
                    true,
                    false,
                    {false, false, false, false, true, true, true}},
        ControlCase{
            "empty slot", true, 0, 3, true, true, false, {false, false, false, false, true, true, true}},
        ControlCase{
            "pressure sensor", true, 1, 0, true, true, false, {true, false, false, false, true, true, true}},
        ControlCase{
            "sensor type 4", true, 1, 4, true, true, false, {true, false, false, false, true, true, true}},
        ControlCase{
            "single fluid", true, 1, 3, false, true, false, {false, false, false, false, true, true, true}},
        ControlCase{
            "no family prefix", true, 1, 3, true, false, false, {true, true, false, false, true, true, true}},
        ControlCase{"no family prefix converting",
                    true,
                    1,
                    3,
                    true,
                    false,
                    true,
                    {true, true, false, true, true, true, true}},
        ControlCase{"converting, failed calculation",
                    false,
                    1,
                    3,
                    true,
                    false,
                    true,
                    {true, false, false, true, false, false, true}}));

TEST(CautionTextTest, NamesTheProgramAndWarnsNotToUseIt) {
  const std::string text = CautionText();
  // rfind with position 0 can match only at the start, so this checks how the text begins.
  EXPECT_EQ(text.rfind("Making changes in Mervane will affect", 0), 0u);
  EXPECT_NE(text.find("we recommend you NOT to use Mervane.\r\n\r\n"), std::string::npos);
  EXPECT_NE(text.find("- Valve orifice size.\r\nNeglecting"), std::string::npos);
}

}  // namespace
}  // namespace Mervane
