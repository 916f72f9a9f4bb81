#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/valve/valveassy/valveassy_test_environment.h"

namespace KVNValveAssy {
namespace {

using automation::Variant;
using Doubles = std::vector<double>;

class OrificeTest : public valveassy_test::ValveAssyTest {
 protected:
  // Orifices of 3, 1, 2 and 5 mm in this order, V6 (revision 0) from 1.5 to 3 mm, and maximum
  // pressure drops of V6 with the 3 mm orifice (64 bar) and with the 5 mm one (35 bar) only.
  void UseSmallCatalogue() const {
    ChangeModel(
        "DELETE FROM comp_tblDouble WHERE CompTypeCode = 410;"
        "DELETE FROM base_tblCompHist WHERE CompTypeCode = 410;"
        "DELETE FROM base_tblComponent WHERE CompTypeCode = 410;"
        "INSERT INTO base_tblComponent (CompTypeCode, CompCode, CompName, CompActual) VALUES"
        "  (410, 1, 'OR-3', 1), (410, 2, 'OR-1', 1), (410, 3, 'OR-2', 1), (410, 4, 'OR-5', 1);"
        "INSERT INTO base_tblCompHist (CompTypeCode, CompCode, CompHistIndex, CompHistEditedOn) VALUES"
        "  (410, 1, 0, '2024-01-01'), (410, 2, 0, '2024-01-01'), (410, 3, 0, '2024-01-01'),"
        "  (410, 4, 0, '2024-01-01');"
        "INSERT INTO comp_tblDouble (CompTypeCode, CompCode, CompHistIndex, DoubleTypeCode, DoubleValue,"
        "  DoubleExponent) VALUES (410, 1, 0, 1, 3, -3), (410, 2, 0, 1, 1, -3), (410, 3, 0, 1, 2, -3),"
        "  (410, 4, 0, 1, 5, -3);"
        "UPDATE comp_tblDouble SET DoubleValue = 1.5, DoubleExponent = -3"
        "  WHERE CompTypeCode = 400 AND CompCode = 6 AND CompHistIndex = 0 AND DoubleTypeCode = 1;"
        "UPDATE comp_tblDouble SET DoubleValue = 3, DoubleExponent = -3"
        "  WHERE CompTypeCode = 400 AND CompCode = 6 AND CompHistIndex = 0 AND DoubleTypeCode = 2;");
    ChangeRelations(
        "DELETE FROM base_tblRelation WHERE CompTypeCode IN (410, 420, 450);"
        "INSERT INTO base_tblRelation (RelationCode, RelParentCode, CompTypeCode, CompCode, CompHistIndex) "
        "VALUES"
        "  (1, NULL, 420, 1, 0), (2, 1, 410, 1, 0), (3, 1, 450, 6, 0),"
        "  (4, NULL, 420, 28, 0), (5, 4, 410, 4, 0), (6, 4, 450, 6, 0);");
  }

  static constexpr const char* kTooLarge =
      "Given orifice diameter (<value>0.004</value> <unit>m</unit>) is greater than maximum allowed "
      "(<value>0.003</value> <unit>m</unit>) for this valve assy.";
  static constexpr const char* kNoDeltaPMax =
      "Cannot find maximum pressure drop for this valve assy and orifice.";
};

TEST_F(OrificeTest, ListsAndAdvisesTheOrificesOfAValveAssy) {
  UseSmallCatalogue();
  const auto application = NewApplication();
  const auto oValveAssy = Record(*application, "V6,g,c;0");
  Doubles adOrifices;
  EXPECT_EQ(application->GetListOrifice(adOrifices), "");
  EXPECT_EQ(adOrifices, (Doubles{0.001, 0.002, 0.003, 0.005}));
  EXPECT_EQ(application->GetListOrifice(adOrifices, oValveAssy), "");
  EXPECT_EQ(adOrifices, (Doubles{0.002, 0.003}));

  struct Case {
    double dOrifice;
    double dAdvised;
  };
  const Case cases[] = {{0.0021, 0.003}, {0.002, 0.002}, {0.004, 0.003}, {0.0001, 0.002}};
  for (const auto& c : cases) {
    double dAdvised = 0.0;
    EXPECT_EQ(application->GetAdvisedOrifice(c.dOrifice, oValveAssy, dAdvised), "");
    EXPECT_EQ(dAdvised, c.dAdvised) << c.dOrifice;
  }
  double dAdvised = 0.0;
  EXPECT_EQ(application->GetAdvisedOrifice(0.004, nullptr, dAdvised), "");
  EXPECT_EQ(dAdvised, 0.005);
}

TEST_F(OrificeTest, GivesTheMaximumPressureDropOfTheAdvisedOrifice) {
  UseSmallCatalogue();
  const auto application = NewApplication();
  const auto oValveAssy = Record(*application, "V6,g,c;0");
  struct Case {
    double dOrifice;
    double dDeltaPMax;
    std::string sIgnorableWarning;
  };
  const Case cases[] = {
      {0.0021, 6.4e6, ""},
      // Larger than the valve assy allows: the advice among all orifices.
      {0.004, 3.5e6, kTooLarge},
      // Larger than any orifice: back to the largest of the valve assy.
      {0.01, 6.4e6,
       "Given orifice diameter (<value>0.01</value> <unit>m</unit>) is greater than maximum allowed "
       "(<value>0.003</value> <unit>m</unit>) for this valve assy.\r\nCannot find an advised orifice "
       "diameter "
       "for this valve assy, so maximum allowed orifice diameter (<value>0.003</value> <unit>m</unit>) is "
       "used "
       "for calculating maximum pressure drop."},
  };
  for (const auto& c : cases) {
    double dDeltaPMax = 0.0;
    std::string sWarning;
    std::string sIgnorableWarning;
    EXPECT_EQ(application->GetDeltaPMax(c.dOrifice, oValveAssy, dDeltaPMax, sWarning, sIgnorableWarning), "");
    EXPECT_EQ(dDeltaPMax, c.dDeltaPMax) << c.dOrifice;
    EXPECT_EQ(sWarning, "");
    EXPECT_EQ(sIgnorableWarning, c.sIgnorableWarning);
  }
  // Only the first ignorable warning of a text is logged.
  const auto warnings = Log("Warning");
  const auto logged = [&](const std::string& sStart) {
    return std::count_if(warnings.begin(), warnings.end(),
                         [&](const std::string& s) { return s.starts_with(sStart); });
  };
  EXPECT_EQ(logged("(Ignorable) Given orifice diameter (<value>0.01</value>"), 1);
  EXPECT_EQ(logged("(Ignorable) Cannot find an advised orifice"), 0);
}

TEST_F(OrificeTest, WarnsWhenNoMaximumPressureDropIsStoredAndLeavesTheValue) {
  UseSmallCatalogue();
  const auto application = NewApplication();
  const auto oValveAssy = Record(*application, "V6,g,c;0");
  double dDeltaPMax = 123.0;
  std::string sWarning = "an earlier warning";
  std::string sIgnorableWarning;
  EXPECT_EQ(application->GetDeltaPMax(0.002, oValveAssy, dDeltaPMax, sWarning, sIgnorableWarning), "");
  EXPECT_EQ(dDeltaPMax, 123.0);
  EXPECT_EQ(sWarning, kNoDeltaPMax);
  const auto warnings = Log("Warning");
  EXPECT_NE(std::find(warnings.begin(), warnings.end(), kNoDeltaPMax), warnings.end());

  // While a warning is held, ignorable ones are dropped.
  EXPECT_EQ(application->GetDeltaPMax(0.004, oValveAssy, dDeltaPMax, sWarning, sIgnorableWarning), "");
  EXPECT_EQ(dDeltaPMax, 3.5e6);
  EXPECT_EQ(sWarning, kNoDeltaPMax);
  EXPECT_EQ(sIgnorableWarning, "");
}

TEST_F(OrificeTest, EqualDiametersAreListedOnceWithTheDuplicateKeyError) {
  UseSmallCatalogue();
  ChangeModel("UPDATE comp_tblDouble SET DoubleValue = 2 WHERE CompTypeCode = 410 AND CompCode = 2;");
  const auto application = NewApplication();
  const auto oValveAssy = Record(*application, "V6,g,c;0");
  Doubles adOrifices;
  const std::string sText = application->GetListOrifice(adOrifices);
  EXPECT_NE(sText.find(automation::StandardDescription(automation::error::kDuplicateKey)), std::string::npos)
      << sText;
  EXPECT_EQ(adOrifices, (Doubles{0.002, 0.003, 0.005}));
  double dAdvised = 0.0;
  EXPECT_EQ(application->GetAdvisedOrifice(0.002, oValveAssy, dAdvised), sText);
  EXPECT_EQ(dAdvised, -1.0);
  double dDeltaPMax = 0.0;
  std::string sWarning;
  std::string sIgnorableWarning;
  EXPECT_EQ(application->GetDeltaPMax(0.002, oValveAssy, dDeltaPMax, sWarning, sIgnorableWarning), sText);
  EXPECT_EQ(dDeltaPMax, -1.0);
}

TEST_F(OrificeTest, SampleValveAssiesHaveTheirOrificesAndDrops) {
  const auto application = NewApplication();
  const auto oValveAssy = Record(*application, "V6,g,c;0");
  Doubles adOrifices;
  EXPECT_EQ(application->GetListOrifice(adOrifices), "");
  EXPECT_EQ(adOrifices.size(), 11U);
  EXPECT_TRUE(std::is_sorted(adOrifices.begin(), adOrifices.end()));
  EXPECT_EQ(application->GetListOrifice(adOrifices, oValveAssy), "");
  EXPECT_EQ(adOrifices, (Doubles{5e-5, 7e-5, 1e-4, 1.5e-4, 2e-4, 3e-4, 4e-4, 5e-4, 7e-4}));
  struct Case {
    double dOrifice;
    double dDeltaPMax;
    const char* sWarning;
  };
  const Case cases[] = {{5e-4, 2.6e6, ""}, {5e-5, 6.4e6, ""}, {7e-5, -5.0, kNoDeltaPMax}};
  for (const auto& c : cases) {
    double dDeltaPMax = -5.0;
    std::string sWarning;
    std::string sIgnorableWarning;
    EXPECT_EQ(application->GetDeltaPMax(c.dOrifice, oValveAssy, dDeltaPMax, sWarning, sIgnorableWarning), "");
    EXPECT_EQ(dDeltaPMax, c.dDeltaPMax) << c.dOrifice;
    EXPECT_EQ(sWarning, c.sWarning);
  }
}

TEST_F(OrificeTest, NoFittingOrificeGivesErrorNineAndNoAdvice) {
  ChangeModel(
      "UPDATE comp_tblDouble SET DoubleValue = 2, DoubleExponent = -3"
      "  WHERE CompTypeCode = 400 AND CompCode = 31 AND DoubleTypeCode = 1;");
  const auto application = NewApplication();
  const auto oValveAssy = Record(*application, "V31,g,s;0");
  Doubles adOrifices{1.0};
  const std::string sText = application->GetListOrifice(adOrifices, oValveAssy);
  EXPECT_NE(sText.find("Subscript out of range"), std::string::npos) << sText;
  EXPECT_EQ(adOrifices, Doubles{1.0});
  double dAdvised = 0.0;
  EXPECT_EQ(application->GetAdvisedOrifice(1e-4, oValveAssy, dAdvised), sText);
  EXPECT_EQ(dAdvised, -1.0);
  double dDeltaPMax = 0.0;
  std::string sWarning;
  std::string sIgnorableWarning;
  EXPECT_EQ(application->GetDeltaPMax(1e-4, oValveAssy, dDeltaPMax, sWarning, sIgnorableWarning), sText);
  EXPECT_EQ(dDeltaPMax, -1.0);
}

}  // namespace
}  // namespace KVNValveAssy
