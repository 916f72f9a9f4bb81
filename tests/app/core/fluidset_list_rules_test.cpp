// The fluidset list's window-free rules: kinds, running numbers with mixtures, the instrument line
// and the start line of the log.
#include "app/core/fluidset_list_rules.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "app/core/start_line.h"

namespace Mervane {
namespace {

TEST(FluidsetListRulesTest, TheKindFollowsTheFactoryAndCalibrationBits) {
  struct Case {
    std::int32_t lProp;
    int iPicture;
    std::string sCaption;
  };
  for (const Case& c :
       {Case{0, 0, ""}, Case{1, 0, ""}, Case{3, 104, "Factory set"}, Case{5, 105, "Actual fluid calibration"},
        Case{7, 103, "Factory actual fluid calibration"}, Case{6, 103, "Factory actual fluid calibration"},
        Case{9, 0, ""}}) {
    const FluidsetKind kind = FluidsetKindOf(c.lProp);
    EXPECT_EQ(kind.iPicture, c.iPicture) << c.lProp;
    EXPECT_EQ(kind.sCaption, c.sCaption) << c.lProp;
  }
}

TEST(FluidsetListRulesTest, AMixtureTakesOneNumberPerComponent) {
  struct Row {
    const char* sFluid;
    bool bShowsValues;
    const char* sNumber;
  };
  const std::vector<Row> rows{{"Air", true, "1"},    {"N2/O2/Ar", true, "2..4"}, {"CO2", true, "5"},
                              {"He/Ne", false, "6"}, {"Ar/CO2", true, "7..8"},   {"", true, "9"}};
  std::int32_t n = 0;
  for (const Row& row : rows)
    EXPECT_EQ(RunningNumberText(row.sFluid, row.bShowsValues, n), row.sNumber) << row.sFluid;
}

TEST(FluidsetListRulesTest, TheInstrumentLineNamesSerialNumberTypeModelAndFieldbus) {
  struct Case {
    InstrumentLine line;
    std::string sText;
  };
  for (const Case& c : {
           Case{{"M1234  ", "", "", "", "", 0}, "SNM1234"},
           Case{{"", "", "", "", "", 0}, ""},
           Case{{"  ", "DMFC", "STANDARD", "K-1", "Modbus", 3}, ""},
           Case{{"SN99", "", "", "", "", 0}, "SN99"},
           Case{{"sn99", "", "", "", "", 0}, "SNsn99"},
           Case{{"M1", "F-201CV  ", "STANDARD", "F-201CV-500", "", 0}, "SNM1 (F-201CV), F-201CV-500"},
           Case{{"M1", "", "Standard ", "K-1", "", 0}, "SNM1, K-1"},
           Case{{"M1", "", "Acme 5", "K-1", "", 0}, "SNM1, Acme 5"},
           Case{{"M1", "", "Acme 5", "", "", 0}, "SNM1"},
           Case{{"M1", "", "", "K-1", "", 0}, "SNM1"},
           Case{{"M1", "", "", "", "TALNET ", 3}, "SNM1, TALNET address 3"},
           Case{{"M1", "", "", "", "nobus", 3}, "SNM1, nobus"},
           Case{{"M1", "", "", "", "NOBUS  ", 3}, "SNM1, NOBUS"},
       }) {
    EXPECT_EQ(InstrumentInfoText(c.line), c.sText) << c.sText;
  }
}

TEST(FluidsetListRulesTest, TheCautionTextNamesTheProgramAndKeepsItsWording) {
  const std::string sText = CautionText("Mervane");
  EXPECT_TRUE(
      sText.starts_with("Making changes in Mervane will affect the current settings of the instrument.\r\n"));
  EXPECT_NE(sText.find("we recommend you do NOT use Mervane.\r\n\r\n"), std::string::npos);
  EXPECT_NE(sText.find("outside the specificied limits."), std::string::npos);
  EXPECT_TRUE(sText.ends_with("personal injury.\r\n\r\nAre you sure you want to continue?"));
  EXPECT_EQ(DisabledFluidsetText(4), "Fluidset 4 is disabled and cannot be activated.");
}

TEST(StartLineTest, TheDateHasAnEnglishMonthAndTwoDigitFields) {
  std::tm now{};
  now.tm_year = 2024 - 1900;
  now.tm_mon = 11;
  now.tm_mday = 2;
  now.tm_hour = 9;
  now.tm_min = 6;
  now.tm_sec = 3;
  EXPECT_EQ(StartLine("Mervane", "V2.15", now), "Mervane V2.15 02-Dec-2024 09:06:03");
  now.tm_mon = 0;
  now.tm_hour = 23;
  EXPECT_EQ(StartLine("Mervane", "V2.15", now), "Mervane V2.15 02-Jan-2024 23:06:03");
}

}  // namespace
}  // namespace Mervane
