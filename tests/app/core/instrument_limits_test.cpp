#include "app/core/instrument_limits.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "app/core/number_texts.h"
#include "automation/regional_settings.h"

namespace Mervane {
namespace {

struct LimitCase {
  const char* model;
  bool bConversion;
  InstrumentLimits expected;
};

void PrintTo(const LimitCase& c, std::ostream* out) {
  *out << '"' << c.model << '"' << (c.bConversion ? " converting" : " not converting");
}

class LimitsForModelTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LimitsForModelTest, ChoosesByModelPrefixOnlyForAConvertingFluidset) {
  const InstrumentLimits limits = LimitsForModel(GetParam().model, GetParam().bConversion);
  EXPECT_EQ(limits.dMaxTemperatureC, GetParam().expected.dMaxTemperatureC);
  EXPECT_EQ(limits.dMinTemperatureC, GetParam().expected.dMinTemperatureC);
  EXPECT_EQ(limits.dMaxPressureBara, GetParam().expected.dMaxPressureBara);
  EXPECT_EQ(limits.dMinPressureBara, GetParam().expected.dMinPressureBara);
}

INSTANTIATE_TEST_SUITE_P(
    Models, LimitsForModelTest,
    ::testing::Values(LimitCase{"ZZ-E6", false, {70, 0, 10, 0.8}},
                      LimitCase{"ZJ-645KE", false, {70, 0, 10, 0.8}}, LimitCase{"", true, {70, 0, 10, 0.8}},
                      LimitCase{"ZZ-E6", true, {50, 0, 17, 0.8}},
                      LimitCase{"ZZ-K4-X", true, {50, 0, 17, 0.8}}, LimitCase{"ZZ-E", true, {70, 0, 10, 0.8}},
                      LimitCase{"zz-E6", true, {70, 0, 10, 0.8}},
                      LimitCase{"ZJ-640", true, {70, -10, RoundSignificant(69.96077), 0.8}},
                      LimitCase{"ZJ-655", true, {70, -10, RoundSignificant(104.4345), 0.8}},
                      LimitCase{"ZJ-645KE", true, {70, -10, RoundSignificant(11.35538), 0.8}},
                      LimitCase{"ZJ-655KEH1", true, {70, -10, RoundSignificant(11.35538), 0.8}},
                      LimitCase{"ZJ-645URH", true, {70, -10, RoundSignificant(11.35538), 0.8}},
                      LimitCase{"ZJ-645KRH", true, {70, -10, RoundSignificant(11.35538), 0.8}},
                      LimitCase{"ZJ-655KE", true, {70, -10, RoundSignificant(104.4345), 0.8}}));

TEST(InstrumentLimitsTest, OnlyTheSetterChangesTheProgramWideLimits) {
  SetInstrumentLimits("ZZ-E6", true);
  EXPECT_EQ(CurrentInstrumentLimits().dMaxPressureBara, 17);
  SetInstrumentLimits("ZZ-E6", false);
  EXPECT_EQ(CurrentInstrumentLimits().dMaxPressureBara, 10);
}

TEST(InstrumentLimitsTest, FamilyPrefixIsZZOrZJWithDash) {
  EXPECT_TRUE(HasFamilyPrefix("ZZ-E6"));
  EXPECT_TRUE(HasFamilyPrefix("ZJ-"));
  EXPECT_FALSE(HasFamilyPrefix("ZJ"));
  EXPECT_FALSE(HasFamilyPrefix("zj-645"));
  EXPECT_FALSE(HasFamilyPrefix("F-201CV"));
}

class CheckConditionLinesTest : public ::testing::Test {
 protected:
  CheckConditionLinesTest() {
    automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","});
    fs.dPup = 3;
    fs.dPdown = 1;
    fs.dFluidTemp = 20;
  }
  ~CheckConditionLinesTest() override { automation::RegionalSettings::OverrideUser(std::nullopt); }

  KVNDataClassic::FluidSet fs;
  const InstrumentLimits limits{70, 0, 10, 0.8};
  std::string sMsg;
};

// One rule gives the lines of the condition boxes, for one box as it is left and for all three
// before a calculation, in the same words and number format.
TEST_F(CheckConditionLinesTest, TheConditionBoxesHaveOneRuleForEachBoxAndForAll) {
  const InstrumentLimits family{50, 0, 17, 2};
  struct Case {
    TypedConditions typed;
    ConditionBoxes boxes;
    const char* sLines;
  };
  const ConditionBoxes all;
  for (const Case& c : {
           Case{{"3", "1", "20"}, all, ""},
           Case{{"1", "1", "20"}, all, "Pressure inlet must be 2 bar (a) or above."},
           Case{{"1", "1", "20"}, {true, false, false}, "Pressure inlet must be 2 bar (a) or above."},
           Case{{"1", "1", "20"}, {false, true, true}, ""},
           Case{
               {"3", "4", "20"}, {false, true, false}, "Pressure inlet must be larger than pressure outlet."},
           Case{{"3", "4", "20"}, {true, false, true}, ""},
           Case{{"", "1", "20"}, all, "Pressure inlet must be a number."},
           Case{{"3.1234567", "1", "20"},
                all,
                "Pressure inlet 3.1234567 has more digits than the fluidset keeps: at most 6 significant "
                "digits."},
           // An inlet without a number blames no other box.
           Case{{"", "4", "20"}, {false, true, false}, ""},
           Case{{"3", "", ""}, all, "Pressure outlet must be a number.\r\nTemperature must be a number."},
           // One line per box, the binding limit: 0 °C, not absolute zero, for -300 °C.
           Case{{"20", "-1", "-300"},
                all,
                "Pressure inlet cannot exceed 17 bar (a).\r\nPressure outlet must be above zero.\r\n"
                "Temperature must be 0 °C or above."},
           Case{{"3", "1", "60"}, {false, false, true}, "Temperature cannot exceed 50 °C."},
       }) {
    EXPECT_EQ(ConditionBoxLines(c.typed, family, c.boxes), c.sLines) << c.sLines;
  }
}

TEST_F(CheckConditionLinesTest, ConditionsOnTheLimitsPass) {
  fs.dPup = 10;
  fs.dPdown = 10;
  fs.dFluidTemp = 0;
  fs.SetCapUnitType("Mass Flow", 1.2, 70, 0);
  EXPECT_FALSE(CheckConditionLines(fs, limits, sMsg, false));
  EXPECT_EQ(sMsg, "");
  fs.dPup = 0.8;
  fs.dFluidTemp = 70;
  EXPECT_FALSE(CheckConditionLines(fs, limits, sMsg, false));
}

TEST_F(CheckConditionLinesTest, ReportsEveryValueOutsideWithoutChangingIt) {
  fs.dPup = 0.5;
  fs.dPdown = 12;
  fs.dFluidTemp = 80;
  fs.SetCapUnitType("Normal Volume Flow", 1.25, -5, 11);
  EXPECT_TRUE(CheckConditionLines(fs, limits, sMsg, false));
  EXPECT_EQ(sMsg,
            "Pressure inlet must be 0.8 bar (a) or above.\r\n"
            "Pressure outlet cannot exceed 10 bar (a).\r\n"
            "Temperature cannot exceed 70 °C.\r\n"
            "Temperature for Normal Volume Flow must be 0 °C or above.\r\n"
            "Pressure for Normal Volume Flow cannot exceed 10 bar (a).");
  EXPECT_EQ(fs.dPup, 0.5);
  EXPECT_EQ(fs.dFluidTemp, 80);
}

// Each capacity unit type keeps its density unless its own conditions were corrected, and a
// correct first entry does not undo the correction of the fluidset's own inlet pressure.
TEST_F(CheckConditionLinesTest, CorrectionTouchesOnlyTheEntriesThatNeedIt) {
  fs.dPup = 14;
  fs.SetCapUnitType("Mass Flow", 1.2, 20, 3);
  fs.SetCapUnitType("Normal Volume Flow", 1.25, -5, 1.01325);
  CheckConditionLines(fs, limits, sMsg, true);
  EXPECT_EQ(fs.dPup, 10);
  double dens = 0;
  double t = 0;
  double p = 0;
  std::string w;
  fs.GetCapUnitType("Mass Flow", dens, t, p, w);
  EXPECT_EQ(dens, 1.2);
  fs.GetCapUnitType("Normal Volume Flow", dens, t, p, w);
  EXPECT_EQ(dens, 0);
  EXPECT_EQ(t, 0);
  EXPECT_EQ(p, 1.01325);
}

TEST_F(CheckConditionLinesTest, ACorrectedFirstEntryBecomesTheFluidsetsConditions) {
  fs.dPdown = 9;
  fs.SetCapUnitType("Mass Flow", 1.2, 90, 12);
  CheckConditionLines(fs, limits, sMsg, true);
  EXPECT_EQ(fs.dFluidTemp, 70);
  EXPECT_EQ(fs.dPup, 10);
  EXPECT_EQ(fs.dPdown, 9);
  fs.SetCapUnitType("Mass Flow", 1.2, 20, 2);
  CheckConditionLines(fs, limits, sMsg, true);
  fs.SetCapUnitType("Mass Flow", 1.2, 20, -1);
  CheckConditionLines(fs, limits, sMsg, true);
  EXPECT_EQ(fs.dPup, 0);
  EXPECT_EQ(fs.dPdown, 0);
}

TEST_F(CheckConditionLinesTest, AFluidsetWithoutCapacityUnitTypesChecksOnlyItsOwnConditions) {
  EXPECT_FALSE(CheckConditionLines(fs, limits, sMsg, true));
  EXPECT_EQ(sMsg, "");
}

TEST(ConditionsChangedSentenceTest, StandsAfterAnEmptyLine) {
  EXPECT_EQ(ConditionsChangedSentence(),
            "\r\nThese conditions will be changed to meet the requirements of Mervane.");
}

}  // namespace
}  // namespace Mervane
