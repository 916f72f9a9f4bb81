// Whether a lent fluidset can hold what it holds from the program's own work on it: any word of the
// kept fluidset or of a lending's may be left where a write was cut short, the formula type exactly as
// written, or without the instrument's conversion switched on until that switch went in; a mark no
// such write had is a change by other means.
#include "config/owed/fluidset_marks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KVNFluidConfigDLL {
namespace {

const FluidsetMarks kKept{"AiR", 11, "20261201"};
// Two lendings since the keep: N2 with the instrument's own conversion, then Ar without.
const std::vector<FluidsetMarks> kWritten{{"N2", 0x8000 | 3, "20261215"}, {"Ar", 19, "20261216"}};

using Marks = std::vector<std::string_view>;

struct Case {
  const char* sWhat;
  FluidsetMarks held;
  // The marks no such write had, by their names in the record.
  Marks notLeft;
  // The instrument's own conversion showed its work: the switch went in.
  bool bSwitchWentIn = false;
};

TEST(FluidsetMarksTest, OnlyMarksTheKeepOrALendingHadCanBeLeftByTheProgram) {
  const Case cases[] = {
      {"as kept", kKept, {}},
      {"as the first lending wrote it", kWritten[0], {}},
      {"the first lending's formula type before its conversion was switched on", {"N2", 3, "20261215"}, {}},
      {"the first lending's formula type without the switch once it went in",
       {"N2", 3, "20261215"},
       {"lFormulaType"},
       true},
      {"the first lending's formula type with the switch once it went in", kWritten[0], {}, true},
      {"the kept formula type once the switch went in", kKept, {}, true},
      {"the kept formula type with a switch no write had",
       {"AiR", 0x8000 | 11, "20261201"},
       {"lFormulaType"}},
      {"the second lending's formula type with a switch no write had",
       {"Ar", 0x8000 | 19, "20261216"},
       {"lFormulaType"}},
      {"a write cut short after the fluid", {"N2", 11, "20261201"}, {}},
      {"words of both lendings and the keep", {"Ar", 0x8000 | 3, "20261201"}, {}},
      {"a fluid no write had", {"RECAL", 11, "20261201"}, {"sFluid"}},
      {"a formula type no write had", {"AiR", 0, "20261201"}, {"lFormulaType"}},
      {"a calibration date no write had", {"AiR", 11, "20261217"}, {"sCalDate"}},
      {"the fluid's name in other letters", {"AIR", 11, "20261201"}, {"sFluid"}},
      {"all three no write had", {"RECAL", 0, "19991231"}, {"sFluid", "lFormulaType", "sCalDate"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MarksNotLeft(kKept, kWritten, c.held, c.bSwitchWentIn), c.notLeft)
        << c.sWhat << ": " << c.held.Text();
  // A record of an earlier version noted no lending's marks: only the kept ones can be left.
  EXPECT_EQ(MarksNotLeft(kKept, {}, kKept, false), Marks{});
  EXPECT_EQ(MarksNotLeft(kKept, {}, kWritten[0], false), (Marks{"sFluid", "lFormulaType", "sCalDate"}));
}

TEST(FluidsetMarksTest, TheMarksOfAFluidsetAreTakenAsTheInstrumentAnswersThem) {
  KVNDataClassic::FluidSet oFluidSet;
  oFluidSet.sFluid = "AiR   ";
  oFluidSet.lFormulaType = -32768 + 11;
  oFluidSet.sCalDate = "20261201";
  const FluidsetMarks marks = FluidsetMarks::Of(oFluidSet);
  EXPECT_EQ(marks, (FluidsetMarks{"AiR", 0x8000 | 11, "20261201"}));
  EXPECT_EQ(
      marks.Text(),
      "fluid \"AiR\", formula type 11 (sensor beside parallel restriction elements) with the instrument's "
      "own conversion, calibration date 20261201");
  EXPECT_EQ((FluidsetMarks{"N2", 0, ""}).Text(),
            "fluid \"N2\", formula type 0 (heat capacity ratio), calibration date none");
}

// The conversion switch, and every formula type by its meaning, in words; the switch as the bus may
// answer it, as a negative number, too.
TEST(FluidsetMarksTest, AFormulaTypeIsShownByItsMeaning) {
  const std::pair<std::int32_t, const char*> kCases[] = {
      {0, "formula type 0 (heat capacity ratio)"},
      {3, "formula type 3 (sensor beside restriction disks)"},
      {7, "formula type 7 (no flow of the other fluid)"},
      {9, "formula type 9 (a conversion the program does not calculate)"},
      {11, "formula type 11 (sensor beside parallel restriction elements)"},
      {0x8000 | 11,
       "formula type 11 (sensor beside parallel restriction elements) with the instrument's own conversion"},
      {-32768 + 11,
       "formula type 11 (sensor beside parallel restriction elements) with the instrument's own conversion"},
      {16, "formula type 16 (the flow as it is)"},
      {19, "formula type 19 (no look-up table)"},
      {0x8000 | 19, "formula type 19 (no look-up table) with the instrument's own conversion"},
      {20, "formula type 20 (not known to the program)"},
  };
  for (const auto& [lFormulaType, sWords] : kCases)
    EXPECT_EQ(FormulaTypeText(lFormulaType), sWords) << lFormulaType;
  // No formula type the instrument can hold is shown by its number alone.
  for (std::int32_t lFormulaType = 0; lFormulaType < 0x8000; ++lFormulaType)
    ASSERT_TRUE(FormulaTypeText(lFormulaType).ends_with(")")) << FormulaTypeText(lFormulaType);
}

}  // namespace
}  // namespace KVNFluidConfigDLL
