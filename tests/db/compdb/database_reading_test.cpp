#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "automation/conversions.h"
#include "db/compdb/cls_sql.h"
#include "tests/db/compdb/compdb_test_environment.h"

namespace KVNCompDB::testing {
namespace {

using automation::Variant;
using Keys = std::vector<std::string>;

class DatabaseReadingTest : public CompDBTest {};

TEST_F(DatabaseReadingTest, FiltersSelectTheRevisionsThatHoldTheirValues) {
  const std::string sCurrentLast =
      std::string(clsSQL::sSqlCompActualComponents) + clsSQL::sSqlAnd + clsSQL::sSqlCompLastRevision;
  struct {
    std::string sFilter;
    Keys keys;
  } const cases[] = {
      {"", {"1;0", "1;1", "1;2", "2;0", "3;0", "3;1"}},
      {clsSQL::sSqlCompNone, {}},
      // Code 1 of the valve assemblies reaches revision 4; it hides no restriction.
      {sCurrentLast, {"1;2", "2;0"}},
      {sCurrentLast + ";sFBUnit = 'mbar'", {"1;2"}},
      {";sMaterial = 'Sand and gravel'", {"2;0"}},
      {";sMaterial = 'sand AND gravel'", {"2;0"}},
      {";sMaterial = 'Smith's alloy'", {"3;1"}},
      {";sMaterial = 'Smith''s alloy'", {"3;1"}},
      {";sMaterial = 'Brass' OR '1'='1'", {}},
      {";sMaterial LIKE 'S%' And lHoles = 12", {"1;2"}},
      {";dDiameter = 1000", {"2;0"}},
      {";dDiameter = 0.0015", {"1;2"}},
      {";dLength = 1500", {"1;2"}},
      {";dDiameter = 0", {"3;1"}},
      {";lHoles >= 5", {"1;2"}},
      {";bLaminar = True", {"1;2"}},
      {";dtCalibrated = '2024-05-02'", {"1;2"}},
  };
  for (const auto& c : cases) {
    Keys keys = SelectedKeys(c.sFilter);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, c.keys) << c.sFilter;
  }
  // Nothing a value held changed the database.
  EXPECT_EQ(SelectedKeys("").size(), 6u);
}

TEST_F(DatabaseReadingTest, TheQueriesCarryTheFilterFragmentsAsTheyAreLogged) {
  auto oDB = LoggedOn();
  auto oComponents = NewComponents(oDB);
  ASSERT_EQ(oDB->SelectComponents("CompActual = True ;sFBUnit = 'mbar'", true, *oComponents), "");
  const auto sql = Log("SQL");
  ASSERT_GE(sql.size(), 2u);
  const std::string sFrom = ", comp_tblString FD, comp_tblStringType FDT ";
  const std::string sWhere =
      "AND FD.CompTypeCode = C.CompTypeCode AND FD.CompCode = CH.CompCode AND FD.CompHistIndex = "
      "CH.CompHistIndex "
      "AND FD.StringTypeCode = FDT.StringTypeCode AND FDT.StringTypeName = 'FBUnit' AND FD.StringValue  = "
      "'mbar' ";
  const std::string& sComponentQuery = sql[sql.size() - 2];
  EXPECT_NE(
      sComponentQuery.find("SELECT  CH.CompCode, CompName, CompActual, CompDescription, CH.CompHistIndex, "
                           "        CompHistEditedBy, CompHistEditedOn, CompHistDescription "
                           "FROM    base_tblComponent C,         base_tblCompHist CH " +
                           sFrom +
                           "WHERE   C.CompTypeCode  = CH.CompTypeCode   AND   C.CompTypeCode  = 1"
                           "  AND   C.CompCode      = CH.CompCode " +
                           sWhere + "AND CompActual = True "),
      std::string::npos)
      << sComponentQuery;
  const std::string& sDataQuery = sql.back();
  EXPECT_NE(sDataQuery.find(
                "SELECT CH.CompCode, CH.CompHistIndex, 1 AS DataTypeCode, D.DoubleTypeCode AS DataCode, "),
            std::string::npos);
  EXPECT_NE(sDataQuery.find(" UNION SELECT CH.CompCode, CH.CompHistIndex, 5 AS DataTypeCode, "),
            std::string::npos);
  EXPECT_NE(sDataQuery.find("  AND   D.CompHistIndex = CH.CompHistIndex " + sWhere +
                            "AND CompActual = True  UNION "),
            std::string::npos);
  const auto info = Log("Info");
  EXPECT_NE(std::find(info.begin(), info.end(), "After SQL"), info.end());
  EXPECT_NE(std::find(info.begin(), info.end(), "After Data set"), info.end());
}

TEST_F(DatabaseReadingTest, EveryRevisionCarriesTheInformationItems) {
  auto oDB = LoggedOn();
  auto oComponents = NewComponents(oDB);
  ASSERT_EQ(oDB->SelectComponents("", false, *oComponents), "");
  EXPECT_EQ(oComponents->lCompTypeCode(), kRestriction);
  const auto component = oComponents->oComponent(Variant("R-100;1"));
  ASSERT_NE(component, nullptr);
  struct {
    const char* sKey;
    Variant value;
    const char* sDescription;
  } const items[] = {
      {"lCompCode", Variant(std::int32_t{1}), ""},
      {"bCompActual", Variant(true), ""},
      {"sCompName", Variant("R-100"), "Laminar flow element 100"},
      {"lCompHistIndex", Variant(std::int32_t{1}), "Brass body"},
      {"sCompHistEditedBy", Variant("jdoe"), ""},
      {"dtCompHistEditedOn", Variant(automation::Date::FromParts(2023, 6, 21, 14, 30)), ""},
      {"lCompTypeCode", Variant(std::int32_t{1}), "Flow restrictions"},
      {"sCompTypeName", Variant("Restriction"), "Flow restrictions"},
      {"sCompTypeVersion", Variant("2.1"), ""},
      {"sCompTypeDate", Variant("2023-11-02"), ""},
      {"lCompTypeDIV", Variant(std::int32_t{20}), "Model"},
      {"sDBVersion", Variant("V4.12"), ""},
      {"sDBDate", Variant("2024-03-18"), "yyyy-mm-dd"},
  };
  for (const auto& item : items) {
    const auto data = component->oData(Variant(item.sKey));
    ASSERT_NE(data, nullptr) << item.sKey;
    EXPECT_EQ(data->vntValue(), item.value) << item.sKey;
    EXPECT_EQ(data->sDescription(), item.sDescription) << item.sKey;
    EXPECT_TRUE(data->bComp()) << item.sKey;
    EXPECT_FALSE(data->bChanged(0)) << item.sKey;
  }
  EXPECT_EQ(component->oData(Variant("lCompTypeDIV"))->lDataTypeCode(), 2);
  EXPECT_FALSE(component->bDataLoaded());
  // A Null description and a Null history description read as empty texts.
  EXPECT_EQ(oComponents->oComponent(Variant("2;0"))->oData(Variant("sCompName"))->sDescription(), "");
}

TEST_F(DatabaseReadingTest, LoadsAllFiveKindsOfData) {
  auto oDB = LoggedOn();
  auto oComponents = NewComponents(oDB);
  ASSERT_EQ(oDB->SelectComponents("", true, *oComponents), "");
  const auto component = oComponents->oComponent(Variant("1;2"));
  ASSERT_TRUE(component->bDataLoaded());
  struct {
    const char* sKey;
    Variant value;
    const char* sDescription;
    std::int32_t lDataTypeCode;
    std::int32_t lStringLength;
  } const items[] = {
      {"dDiameter", Variant(0.0015), "Inner diameter [m]", 1, 0},
      {"dLength", Variant(1500.0), "Length [m]", 2, 0},
      {"lHoles", Variant(std::int32_t{12}), "Number of holes", 1, 0},
      {"sMaterial", Variant("Stainless steel"), "Body material", 1, 30},
      {"sFBUnit", Variant("mbar"), "Fieldbus unit text", 2, 10},
      {"bLaminar", Variant(true), "Flow is laminar", 1, 0},
      {"dtCalibrated", Variant(automation::Date::FromParts(2024, 5, 2)), "Date of calibration", 1, 0},
  };
  for (const auto& item : items) {
    const auto data = component->oData(Variant(item.sKey));
    ASSERT_NE(data, nullptr) << item.sKey;
    EXPECT_EQ(data->vntValue(), item.value) << item.sKey;
    EXPECT_EQ(data->sDescription(), item.sDescription) << item.sKey;
    EXPECT_EQ(data->lDataTypeCode(), item.lDataTypeCode) << item.sKey;
    EXPECT_EQ(data->lStringLength(), item.lStringLength) << item.sKey;
    EXPECT_FALSE(data->bComp()) << item.sKey;
    EXPECT_FALSE(data->bNew()) << item.sKey;
    EXPECT_FALSE(data->bChanged(0)) << item.sKey;
  }
  // A Null exponent counts as 0; a revision without data rows stays unloaded.
  EXPECT_EQ(oComponents->oComponent(Variant("3;0"))->oData(Variant("dLength"))->vntValue(), Variant(1.5));
  EXPECT_FALSE(oComponents->oComponent(Variant("1;0"))->bDataLoaded());
  // Only the items of its own revision.
  EXPECT_EQ(oComponents->oComponent(Variant("1;1"))->oData(Variant("sMaterial"))->vntValue(),
            Variant("Brass"));
}

TEST_F(DatabaseReadingTest, LoadReadsOneRevisionOnce) {
  auto oDB = LoggedOn();
  auto oComponents = NewComponents(oDB);
  ASSERT_EQ(oDB->SelectComponents("", false, *oComponents), "");
  const auto component = oComponents->oComponent(Variant("1;2"));
  ASSERT_EQ(component->Load(), "");
  EXPECT_TRUE(component->bDataLoaded());
  EXPECT_EQ(component->oData(Variant("dLength"))->vntValue(), Variant(1500.0));
  EXPECT_EQ(oComponents->oComponent(Variant("1;1"))->oData(Variant("dLength")), nullptr);
  const auto sql = Log("SQL");
  EXPECT_NE(sql.back().find(" AND CH.CompCode = 1 AND CH.CompHistIndex = 2 UNION "), std::string::npos);
  const auto info = Log("Info");
  EXPECT_NE(std::find(info.begin(), info.end(), "Properties will be loaded for Restriction.R-100"),
            info.end());

  const std::size_t lines = Log("SQL").size();
  EXPECT_EQ(component->Load(), "");
  EXPECT_EQ(Log("SQL").size(), lines);
  // A revision without data rows: nothing added, no error.
  const auto empty = oComponents->oComponent(Variant("1;0"));
  const std::int32_t lCount = empty->lCount();
  EXPECT_EQ(empty->Load(), "");
  EXPECT_EQ(empty->lCount(), lCount);
}

TEST_F(DatabaseReadingTest, MissingVersionRowsAndATypeOfAnotherDivision) {
  ChangeDatabase("DELETE FROM _Info");
  auto oDB = LoggedOn(kUnit);
  auto oComponents = NewComponents(oDB);
  ASSERT_EQ(oDB->SelectComponents("", false, *oComponents), "");
  ASSERT_EQ(oComponents->lCount(), 1);
  const auto component = oComponents->oComponent(Variant("mbar"));
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->oData(Variant("sDBVersion"))->vntValue(), Variant("Not available"));
  EXPECT_EQ(component->oData(Variant("sDBDate"))->vntValue(), Variant("Not available"));
  EXPECT_EQ(component->oData(Variant("sDBDate"))->sDescription(), "");
  EXPECT_EQ(component->oData(Variant("sCompTypeName"))->vntValue(), Variant(""));
  EXPECT_EQ(component->oData(Variant("lCompTypeDIV"))->vntValue(), Variant(std::int32_t{20}));
  EXPECT_EQ(component->oData(Variant("lCompTypeDIV"))->sDescription(), "");
}

TEST_F(DatabaseReadingTest, FailuresAreReportedAndReadNothing) {
  // A DIV outside the connection layer's range fails the first query; the logon keeps nothing.
  auto oDB = std::make_shared<clsDatabase>();
  ASSERT_EQ(oDB->ClassInitialize(oDebug), "");
  EXPECT_NE(oDB->Logon("KVNModelODBC", false, 95, kRestriction), "");
  EXPECT_EQ(oDB->lDIV(), 0);
  EXPECT_EQ(oDB->oCommonDB(), nullptr);
  auto oComponents = NewComponents(oDB);
  EXPECT_NE(oDB->SelectComponents("", false, *oComponents), "");
  EXPECT_EQ(oComponents->lCount(), 0);

  // A filter that cannot be translated runs no query.
  auto oLoggedOn = LoggedOn();
  const std::size_t lines = Log("SQL").size();
  EXPECT_EQ(oLoggedOn->SelectComponents(";xX = 1", false, *oComponents),
            "Data type is not recognized in data filter.");
  EXPECT_EQ(Log("SQL").size(), lines);
  EXPECT_EQ(oComponents->lCount(), 0);

  // A revision without a date ends the selection with the revisions added before.
  ChangeDatabase(
      "UPDATE base_tblCompHist SET CompHistEditedOn = 'never' WHERE CompTypeCode = 1 AND CompCode = 3");
  auto oAll = NewComponents(oLoggedOn);
  EXPECT_NE(oLoggedOn->SelectComponents("", true, *oAll), "");
  for (const auto& entry : *oAll) EXPECT_FALSE(entry.item->bDataLoaded()) << entry.item->sKey();
}

TEST_F(DatabaseReadingTest, ASecondSelectionReusesTheRevisionsItHolds) {
  auto oDB = LoggedOn();
  auto oComponents = NewComponents(oDB);
  ASSERT_EQ(oDB->SelectComponents(";sFBUnit = 'mbar'", false, *oComponents), "");
  const auto first = oComponents->oComponent(Variant("1;2"));
  ASSERT_EQ(oDB->SelectComponents("", false, *oComponents), "");
  EXPECT_EQ(oComponents->lCount(), 6);
  EXPECT_EQ(oComponents->oComponent(Variant("1;2")), first);
  EXPECT_FALSE(first->oData(Variant("sCompTypeName"))->bChanged(0));
}

}  // namespace
}  // namespace KVNCompDB::testing
