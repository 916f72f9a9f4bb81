// The mixture editor's rules: used rows, the total, the enabled rows, the volume conditions against
// the instrument's limits, when OK may be pressed and what it writes.
#include "app/core/mixture_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "automation/regional_settings.h"

namespace Mervane {
namespace {

class MixtureRulesTest : public ::testing::Test {
 protected:
  MixtureRulesTest() { automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","}); }
  ~MixtureRulesTest() override { automation::RegionalSettings::OverrideUser(std::nullopt); }
};

// A sealing check that refused no fluid; one that refused the second row's, with and without
// conditions it offers the mixture at.
const SealingCheck kPassed;
const SealingCheck kRefused{1, "CO2", "refused", ""};
const SealingCheck kRefusedWithOffer{1,  "CO2", "refused",
                                     "", "",    SealedChoice{50, 5, 1, "50 °C and 5 bar (a)"}};

MixtureRows Rows(std::initializer_list<std::pair<const char*, const char*>> filled) {
  MixtureRows rows;
  int i = 0;
  for (const auto& [sFraction, sFluid] : filled) rows[i++] = MixtureRow{sFraction, sFluid, std::nullopt};
  return rows;
}

TEST_F(MixtureRulesTest, OkNeedsACompleteTotalOfAtLeastTwoRowsWithoutNegativeFractions) {
  struct Case {
    const char* sName;
    MixtureRows rows;
    bool bAcceptable;
    const char* sTotal;
  };
  for (const Case& c : {
           Case{"50 and 50", Rows({{"50", "N2"}, {"50", "O2"}}), true, "100 %"},
           Case{"100 alone", Rows({{"100", "N2"}}), false, "100 %"},
           Case{"60 and 50", Rows({{"60", "N2"}, {"50", "O2"}}), false, "110 %"},
           Case{"same fluid twice", Rows({{"50", "N2"}, {"50", "N2"}}), false, "100 %"},
           Case{"same fluid in another case", Rows({{"80", "Ar"}, {"20", "AR"}}), false, "100 %"},
           Case{"thirds", Rows({{"33.4", "N2"}, {"33.3", "O2"}, {"33.3", "Ar"}}), true, "100 %"},
           // A refused fraction counts for nothing.
           Case{"150 and -50", Rows({{"150", "N2"}, {"-50", "O2"}}), false, "150 %"},
           Case{"20 and -5", Rows({{"20", "N2"}, {"-5", "O2"}}), false, "20 %"},
           Case{"fraction without fluid", Rows({{"50", "N2"}, {"50", ""}}), false, "50 %"},
           // A fraction box with a word in it is refused, not taken as an empty row.
           Case{"fluid with a word", Rows({{"50", "N2"}, {"half", "O2"}, {"50", "Ar"}}), false, "100 %"},
       }) {
    EXPECT_EQ(IsMixtureAcceptable(c.rows, true, kPassed), c.bAcceptable) << c.sName;
    EXPECT_EQ(TotalFractionText(CalcTotalFraction(c.rows)), c.sTotal) << c.sName;
  }
  const MixtureRows valid = Rows({{"50", "N2"}, {"50", "O2"}});
  EXPECT_FALSE(IsMixtureAcceptable(valid, false, kPassed));
  EXPECT_FALSE(IsMixtureAcceptable(valid, true, kRefused));
  EXPECT_TRUE(IsMixtureAcceptable(valid, true, kRefusedWithOffer));
  EXPECT_TRUE(IsCompleteTotal(100 + 1e-10));
  EXPECT_FALSE(IsCompleteTotal(100 + 1e-8));
}

TEST_F(MixtureRulesTest, EachRowIsEnabledByTheUsedRowBeforeIt) {
  // Rows 0 to 2 filled, then row 0's fraction emptied: only row 1 loses its enabling row.
  const MixtureRows rows = Rows({{"", "N2"}, {"30", "O2"}, {"20", "Ar"}});
  struct Case {
    MixFractionType type;
    bool bConditions;
    std::array<bool, kMixtureRows> abRows;
  };
  for (const Case& c : {Case{MixFractionType::kNone, false, {false, false, true, true, false}},
                        Case{MixFractionType::kVolume, true, {true, false, true, true, false}},
                        Case{MixFractionType::kMass, false, {true, false, true, true, false}},
                        Case{MixFractionType::kMole, false, {true, false, true, true, false}}}) {
    const MixtureControlsState state = ControlsStateFor(c.type, rows);
    EXPECT_EQ(state.bConditionsEnabled, c.bConditions) << static_cast<int>(c.type);
    EXPECT_EQ(state.abRowEnabled, c.abRows) << static_cast<int>(c.type);
  }
  EXPECT_EQ(CalcTotalFraction(rows), 50);
}

TEST_F(MixtureRulesTest, VolumeConditionsAreCheckedAgainstTheLimitsOnlyForVolumeFractions) {
  const InstrumentLimits limits{70, -10.5, 10.5, 0.25};
  struct Case {
    MixFractionType type;
    bool bPressure;
    const char* sText;
    double dStored;
    ConditionCheck check;
  };
  for (const Case& c : {
           Case{MixFractionType::kVolume, true, "1.01325", 1.01325, {true, 0, ""}},
           Case{MixFractionType::kVolume, true, "2", 1.01325, {true, 1, ""}},
           Case{MixFractionType::kVolume, true, "10.5", 0, {true, 1, ""}},
           Case{
               MixFractionType::kVolume, true, "11", 0, {false, 2, "Pressure inlet cannot exceed 10 bar(a)"}},
           Case{MixFractionType::kVolume,
                true,
                "0.2",
                0,
                {false, 2, "Pressure inlet must be 0.3 bar(a) or above"}},
           Case{MixFractionType::kVolume, true, "x", 0, {false, 2, "Pressure must be a number"}},
           Case{MixFractionType::kVolume, true, "", 0, {false, 2, "Pressure must be a number"}},
           Case{MixFractionType::kVolume,
                false,
                "1e999",
                0,
                {false, 2, "Temperature 1e999 is a number beyond range"}},
           Case{MixFractionType::kVolume, false, "nan", 0, {false, 2, "Temperature must be a number"}},
           Case{MixFractionType::kMass, true, "99", 0, {true, 0, ""}},
           Case{MixFractionType::kVolume, false, "0", 0, {true, 0, ""}},
           Case{MixFractionType::kVolume, false, "71", 0, {false, 2, "Temperature cannot exceed 70 °C"}},
           Case{MixFractionType::kVolume, false, "-11", 0, {false, 2, "Minimum temperature must be -10 °C"}},
           Case{MixFractionType::kMole, false, "-300", 0, {true, 0, ""}},
       }) {
    const ConditionCheck check = c.bPressure
                                     ? CheckVolumeFractionPressure(c.type, c.sText, c.dStored, limits)
                                     : CheckVolumeFractionTemperature(c.type, c.sText, c.dStored, limits);
    EXPECT_EQ(check.bValid, c.check.bValid) << c.sText;
    EXPECT_EQ(check.iColorState, c.check.iColorState) << c.sText;
    EXPECT_EQ(check.sToolTip, c.check.sToolTip) << c.sText;
  }
}

// Each fraction box at fault is marked with its own reason, and the total says why the rows make no
// mixture, also where their sum reads 100 %.
TEST_F(MixtureRulesTest, AFractionAtFaultIsMarkedAndTheTotalSaysWhyOkIsClosed) {
  const char* sNoNumber = "Fraction must be a number";
  const char* sNegative = "Fraction cannot be below zero";
  const char* sFractions = "Every fraction must be a number of zero or above";
  struct Case {
    const char* sTyped;
    const char* sTip;  // "" for a box that passes
    const char* sRefusal;
  };
  for (const Case& c :
       {Case{"abc", sNoNumber, sFractions},
        Case{"-1e999", "Fraction -1e999 is a number beyond range", sFractions},
        Case{"nan", sNoNumber, sFractions}, Case{"inf", sNoNumber, sFractions},
        Case{"-50", sNegative, sFractions}, Case{"", "", "The fractions must add up to 100 %"},
        Case{"40", "", "The fractions must add up to 100 %"},
        Case{"60", "", "The fractions must add up to 100 %"}, Case{"50", "", ""}}) {
    const MixtureRows rows = Rows({{"50", "N2"}, {c.sTyped, "O2"}});
    const ConditionCheck check = CheckFraction(rows[1]);
    EXPECT_EQ(check.sToolTip, c.sTip) << c.sTyped;
    EXPECT_EQ(check.iColorState, *c.sTip ? 2 : 0) << c.sTyped;
    EXPECT_EQ(MixtureRefusal(rows), c.sRefusal) << c.sTyped;
    EXPECT_EQ(IsMixtureAcceptable(rows, true, kPassed), !*c.sRefusal) << c.sTyped;
  }
  EXPECT_EQ(MixtureRefusal(Rows({{"150", "N2"}, {"-50", "O2"}})), sFractions);
  EXPECT_EQ(MixtureRefusal(Rows({{"100", "N2"}})), "A mixture needs two components or more");
}

// The dialog's line says every reason in words: each refused box and each fluid the sealing check
// refused by its row, a fluid chosen twice, and the total or the number of components, also before
// any row is used.
TEST_F(MixtureRulesTest, TheReasonsWhyOkIsClosedAreSaidInWords) {
  const ConditionCheck fine;
  const ConditionCheck noTemperature{false, 2, "Temperature must be a number"};
  struct Case {
    const char* sName;
    MixtureRows rows;
    ConditionCheck temperature;
    const char* sLines;
    SealingCheck sealing;
  };
  const SealingCheck incompatible{1, "AsH3", "The current fluid (AsH3) is incompatible.", ""};
  const SealingCheck beyond{1, "CO2", "The current fluid (CO2) is incompatible.", "",
                            "The seals withstand CO2 up to 50 °C: set 50 °C or below."};
  const SealingCheck failed{0, "N2", "", "Err: 5"};
  const SealingCheck none;
  for (const Case& c : {
           Case{"a mixture", Rows({{"50", "N2"}, {"50", "O2"}}), fine, "", none},
           Case{"nothing yet", Rows({}), fine, "The fractions must add up to 100 %.", none},
           Case{"a fluid the seals do not withstand", Rows({{"80", "Ar"}, {"20", "AsH3"}}), fine,
                "Row 2: AsH3 is incompatible with the instrument's sealing materials.", incompatible},
           Case{"a fluid the seals withstand elsewhere", Rows({{"80", "Ar"}, {"20", "CO2"}}), fine,
                "Row 2: CO2 is incompatible with the instrument's sealing materials. The seals withstand CO2 "
                "up to "
                "50 °C: set 50 °C or below.",
                beyond},
           Case{"a sealing check that failed", Rows({{"80", "N2"}, {"-5", "Ar"}}), fine,
                "Row 1: The sealing material check of N2 failed.\r\nRow 2: Fraction cannot be below zero.\r\n"
                "The fractions must add up to 100 %.",
                failed},
           Case{"one row", Rows({{"100", "N2"}}), fine, "A mixture needs two components or more.", none},
           Case{"the same fluid twice", Rows({{"80", "Ar"}, {"20", "Ar"}}), fine,
                "Ar is chosen in rows 1 and 2: each fluid can be one component only.", none},
           Case{"the same fluid in rows 2 and 5",
                Rows({{"20", "N2"}, {"20", "O2"}, {"20", "Ar"}, {"20", "CO2"}, {"20", "o2"}}), fine,
                "o2 is chosen in rows 2 and 5: each fluid can be one component only.", none},
           Case{"a negative fraction", Rows({{"20", "N2"}, {"-5", "O2"}}), fine,
                "Row 2: Fraction cannot be below zero.\r\nThe fractions must add up to 100 %.", none},
           Case{"a word", Rows({{"abc", "N2"}, {"100", "O2"}}), fine,
                "Row 1: Fraction must be a number.\r\nA mixture needs two components or more.", none},
           Case{"a condition", Rows({{"50", "N2"}, {"50", "O2"}}), noTemperature,
                "Temperature must be a number.", none},
       }) {
    EXPECT_EQ(MixtureRefusalLines(c.rows, c.temperature, fine, c.sealing), c.sLines) << c.sName;
  }
}

// What a row the sealing check refused says beside its fluid, naming the seals as the check's box
// does: one phrase stands as a label does, without a full stop; a text of two sentences ends with its
// full stop as the first does.
TEST_F(MixtureRulesTest, EverySealTextOfARowEndsAsItsSentencesDo) {
  const std::string sIncompatible = "CO2 is incompatible with the instrument's sealing materials";
  struct Case {
    const char* sName;
    SealingCheck sealing;
    std::string sText;
  };
  const Case cases[] = {
      {"incompatible", {1, "CO2", "The current fluid (CO2) is incompatible.", ""}, sIncompatible},
      {"only the plunger seal refuses it, named as the check names it",
       {1, "NH3",
        "The current fluid (NH3) (at actual conditions) is incompatible with the instrument's plunger "
        "sealing "
        "material. This instrument cannot be used for this fluid at these conditions.",
        ""},
       "NH3 is incompatible with the instrument's plunger sealing material"},
      {"withstood elsewhere, the limit with its full stop",
       {1, "CO2", "The current fluid (CO2) is incompatible.", "",
        "The instrument's sealing materials withstand CO2 from -10 to 50 °C at 5 bar (a): set the fluidset's "
        "temperature to 50 °C or below."},
       sIncompatible +
           ". The instrument's sealing materials withstand CO2 from -10 to 50 °C at 5 bar (a): set the "
           "fluidset's temperature to 50 °C or below."},
      {"withstood elsewhere, the limit without one",
       {1, "CO2", "The current fluid (CO2) is incompatible.", "",
        "The instrument's sealing materials withstand CO2 up to 50 °C"},
       sIncompatible + ". The instrument's sealing materials withstand CO2 up to 50 °C."},
      {"a check that failed", {0, "N2", "", "Err: 5"}, "The sealing material check of N2 failed"},
      {"no row refused", {}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SealingRowText(c.sealing), c.sText) << c.sName;
}

TEST_F(MixtureRulesTest, OnlyTheClearedRecordsConditionsAreNotSet) {
  EXPECT_FALSE(AreVolumeConditionsSet(-1, -1));
  EXPECT_TRUE(AreVolumeConditionsSet(-1, 1));
  EXPECT_TRUE(AreVolumeConditionsSet(0, 0));
  EXPECT_TRUE(AreVolumeConditionsSet(20, 1.01325));
}

TEST_F(MixtureRulesTest, AnUntouchedStoredFractionCountsExactly) {
  MixtureRows rows = Rows({{"33.33", "N2"}, {"33.33", "O2"}, {"33.33", "Ar"}});
  EXPECT_FALSE(IsMixtureAcceptable(rows, true, kPassed));
  for (MixtureRow& row : rows) row.dStoredFraction = 1.0 / 3.0;
  EXPECT_TRUE(IsMixtureAcceptable(rows, true, kPassed));
  EXPECT_EQ(MixComponentsToWrite(rows)[1].dMixComponentFraction, 1.0 / 3.0);
}

TEST_F(MixtureRulesTest, OkWritesFiveComponentsInRowOrder) {
  const auto components = MixComponentsToWrite(Rows({{"60", "N2"}, {"40", ""}, {"abc", "O2"}, {"", "Ar"}}));
  struct Expected {
    const char* sName;
    double dFraction;
  };
  const Expected expected[kMixtureRows] = {{"N2", 0.6}, {"", 0}, {"O2", 0}, {"", 0}, {"", 0}};
  for (int i = 0; i < kMixtureRows; ++i) {
    EXPECT_EQ(components[i].lMixComponentIndex, i);
    EXPECT_EQ(components[i].sMixComponentFluidName, expected[i].sName) << i;
    EXPECT_EQ(components[i].dMixComponentFraction, expected[i].dFraction) << i;
  }
}

TEST_F(MixtureRulesTest, SealingMessagesNameTheWarningOrTheError) {
  EXPECT_EQ(SealingMessageText("", ""), "");
  EXPECT_EQ(SealingMessageText("Incompatible.", ""), "Incompatible.");
  EXPECT_EQ(SealingMessageText("", "Err"),
            "An error occured (of course unexpectedly).\r\n\r\nTechnical error message:\r\nErr");
  EXPECT_EQ(SealingMessageText("W", "Err"), "W\r\n\r\nTechnical error message:\r\nErr");
}

}  // namespace
}  // namespace Mervane
