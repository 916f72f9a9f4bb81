#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/valve/valveassy/valveassy_test_environment.h"
#include "valve/valveassy/library.h"

namespace KVNValveAssy {
namespace {

using automation::Variant;
using Strings = std::vector<std::string>;

// Other components can read a valve-assembly record but not write it.
template <typename Record>
concept Writable = requires(Record& oRecord, Variant& vntValue) {
  oRecord.WriteData("dD1Min", vntValue);
};
static_assert(!Writable<Component>);
static_assert(Writable<catalogues::Component>);

class CatalogueTest : public valveassy_test::ValveAssyTest {
 protected:
  std::size_t SqlLines() const { return Log("SQL").size(); }
};

TEST_F(CatalogueTest, RecordsHoldTheComponentsItemsReadOnlyAndFoundWithoutCase) {
  const auto application = NewApplication();
  const auto oValveAssy = Record(*application, "V6,g,c;0");
  ASSERT_NE(oValveAssy, nullptr);
  EXPECT_EQ(oValveAssy->sKey(), "6;0");
  const auto item = oValveAssy->oData(Variant("dD1min"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->sKey(), "dD1Min");
  EXPECT_EQ(item->vntValue(), Variant(5e-5));
  item->vntValue(Variant(1.0));
  EXPECT_EQ(item->vntValue(), Variant(5e-5));
  EXPECT_TRUE(item->bReadOnly());
  EXPECT_EQ(oValveAssy->oData(Variant("dNoSuchItem")), nullptr);
  EXPECT_EQ(Value(*oValveAssy, "sCompTypeName"), Variant("ValveAssy"));
  EXPECT_EQ(Value(*oValveAssy, "sConfiguration"), Variant("Standard seat"));
  EXPECT_EQ(Value(*Record(*application, "V6,g,c;1"), "sConfiguration"), Variant("Soft seat"));
  // By position as well.
  EXPECT_EQ(oValveAssy->oData(Variant(std::int32_t{1})), oValveAssy->begin()->item);

  auto oHeld = oValveAssy;
  const auto before = oHeld;
  application->Terminate(oHeld);
  EXPECT_EQ(oHeld, nullptr);
  EXPECT_EQ(before->lCount(), 0);
  application->Terminate(oHeld);
}

TEST_F(CatalogueTest, CreateWithAnUnknownKeyKeepsTheCallersRecordAndLogsTheError) {
  const auto application = NewApplication();
  auto oValveAssy = Record(*application, "V7,g,c;0");
  const auto before = oValveAssy;
  const std::size_t lCount = before->lCount();
  EXPECT_EQ(application->Create(Variant("V9,g,c;0"), oValveAssy), "Valve Assy 'V9,g,c;0' does not exist.");
  EXPECT_EQ(oValveAssy, before);
  EXPECT_EQ(before->lCount(), lCount);
  const auto errors = Log("Error");
  EXPECT_NE(std::find(errors.begin(), errors.end(),
                      "KVNValveAssy.Application.CreateInternal: Valve Assy 'V9,g,c;0' does not exist."),
            errors.end());
  // A successful Create empties the record it replaces.
  ASSERT_EQ(application->Create(Variant("V6,g,c;0"), oValveAssy), "");
  EXPECT_EQ(before->lCount(), 0);
}

TEST_F(CatalogueTest, ListsTheFirstRevisionsOfAPhaseAndFunctionBySortOrder) {
  const auto application = NewApplication();
  struct Case {
    const char* sPhase;
    const char* sFunction;
    Strings asExpected;
  };
  // Gas control valves come 30, 10, 20 in the database: V6, V7, V30; V6 has two revisions.
  const Case cases[] = {
      {"g", "c", {"V7", "V30", "V6"}},
      {"l", "c", {"V21", "V20"}},
      {"g", "s", {"V31"}},
  };
  for (const auto& c : cases) {
    Strings asValveAssies{"old"};
    EXPECT_EQ(application->GetListValveAssy(c.sPhase, c.sFunction, asValveAssies), "");
    EXPECT_EQ(asValveAssies, c.asExpected) << c.sPhase << "," << c.sFunction;
  }
  for (const auto& [sPhase, sFunction] : {std::pair{"", "c"}, std::pair{"g", ""}, std::pair{"l", "s"}}) {
    Strings asValveAssies{"old"};
    const std::string sText = application->GetListValveAssy(sPhase, sFunction, asValveAssies);
    EXPECT_NE(sText.find("Subscript out of range"), std::string::npos) << sText;
    EXPECT_EQ(asValveAssies, Strings{"old"});
  }
}

TEST_F(CatalogueTest, TheSearchTextIsCaseSensitiveAndMustStandInTheName) {
  ChangeModel(
      "UPDATE base_tblComponent SET CompName = 'A1,c,g' WHERE CompTypeCode = 400 AND CompCode = 7;"
      "UPDATE base_tblComponent SET CompName = 'A1,G,C' WHERE CompTypeCode = 400 AND CompCode = 30;"
      "UPDATE base_tblComponent SET CompName = 'A1,g,c' WHERE CompTypeCode = 400 AND CompCode = 6;");
  const auto application = NewApplication();
  Strings asValveAssies;
  EXPECT_EQ(application->GetListValveAssy("g", "c", asValveAssies), "");
  EXPECT_EQ(asValveAssies, Strings{"V6"});
}

TEST_F(CatalogueTest, EqualSortOrdersAreAllListedInCollectionOrder) {
  ChangeModel("UPDATE comp_tblNumber SET NumberValue = 10 WHERE CompTypeCode = 400 AND NumberTypeCode = 1;");
  const auto application = NewApplication();
  Strings asValveAssies;
  EXPECT_EQ(application->GetListValveAssy("g", "c", asValveAssies), "");
  EXPECT_EQ(asValveAssies, (Strings{"V6", "V7", "V30"}));
}

TEST_F(CatalogueTest, AValveAssyThatFailsToLoadIsLeftOutAndItsErrorIsTheResult) {
  // V7 comes between V6 and V30; both of them load.
  ChangeModel(
      "UPDATE comp_tblDouble SET DoubleValue = 'not a number' "
      "WHERE CompTypeCode = 400 AND CompCode = 7 AND CompHistIndex = 0 AND DoubleTypeCode = 1;");
  const auto application = NewApplication();
  Strings asValveAssies;
  const std::string sText = application->GetListValveAssy("g", "c", asValveAssies);
  EXPECT_NE(sText, "");
  EXPECT_EQ(asValveAssies, (Strings{"V30", "V6"}));
  std::shared_ptr<Component> oValveAssy;
  EXPECT_NE(application->Create(Variant("V7,g,c;0"), oValveAssy), "");
  EXPECT_EQ(oValveAssy, nullptr);
}

TEST_F(CatalogueTest, ListsTheConfigurationsUpToTheFirstMissingRevision) {
  const auto application = NewApplication();
  Strings asConfig{"old"};
  EXPECT_EQ(application->GetListValveAssyConfig(Variant("V30,g,c;0"), asConfig), "");
  EXPECT_EQ(asConfig, (Strings{"Standard", "High pressure", "Oxygen service"}));
  // Any key of the valve assembly names all its configurations.
  EXPECT_EQ(application->GetListValveAssyConfig(Variant("30;2"), asConfig), "");
  EXPECT_EQ(asConfig.size(), 3U);
  EXPECT_EQ(application->GetListValveAssyConfig(Variant("V31,g,s;0"), asConfig), "");
  EXPECT_EQ(asConfig, Strings{"Standard"});

  asConfig = {"old"};
  EXPECT_EQ(application->GetListValveAssyConfig(Variant("V99,g,c;0"), asConfig),
            "GetListValveAssyConfig: Unknown valve assy key.");
  EXPECT_EQ(asConfig, Strings{"old"});
  const auto errors = Log("Error");
  EXPECT_NE(std::find(errors.begin(), errors.end(), "GetListValveAssyConfig: Unknown valve assy key."),
            errors.end());
}

TEST_F(CatalogueTest, ARevisionGapEndsTheConfigurationList) {
  ChangeModel(
      "UPDATE base_tblCompHist SET CompHistIndex = 3 "
      "WHERE CompTypeCode = 400 AND CompCode = 30 AND CompHistIndex = 2;");
  const auto application = NewApplication();
  Strings asConfig;
  EXPECT_EQ(application->GetListValveAssyConfig(Variant("V30,g,c;0"), asConfig), "");
  EXPECT_EQ(asConfig, (Strings{"Standard", "High pressure"}));
}

TEST_F(CatalogueTest, AnOlderModelDatabaseRefusesOnlyTheConfigurationList) {
  ChangeModel("UPDATE _Info SET Text = 'V1.12' WHERE Field = 'DBVersion';");
  const auto first = NewApplication();
  const std::string sRefused =
      "GetListValveAssyConfig: Valve assy lists are not supported in KVNModel.mdb V1.12. Required version is "
      "V1.13 or higher.";
  Strings asValveAssies;
  EXPECT_EQ(first->GetListValveAssy("g", "c", asValveAssies), "");
  EXPECT_EQ(asValveAssies.size(), 3U);
  Strings asConfig{"old"};
  EXPECT_EQ(first->GetListValveAssyConfig(Variant("V30,g,c;0"), asConfig), sRefused);
  EXPECT_EQ(asConfig, Strings{"old"});
  const auto errors = Log("Error");
  EXPECT_NE(std::find(errors.begin(), errors.end(), sRefused), errors.end());

  // A second Application shares what the first read, the version check with it.
  const std::size_t lSqlLines = SqlLines();
  const auto second = NewApplication();
  EXPECT_EQ(SqlLines(), lSqlLines);
  EXPECT_EQ(second->GetListValveAssyConfig(Variant("V30,g,c;0"), asConfig), sRefused);
  const auto oValveAssy = Record(*second, "V6,g,c;0");
  EXPECT_EQ(Value(*oValveAssy, "sDBVersion"), Variant("V1.12"));
}

TEST_F(CatalogueTest, VersionsAreComparedByCharacterCodes) {
  struct Case {
    const char* sVersion;
    bool bSupported;
  };
  const Case cases[] = {{"V1.13", true},  {"V1.2", true},   {"V2.00", true},
                        {"V1.10", false}, {"V1.12", false}, {"v1.13", true}};
  for (const auto& c : cases) EXPECT_EQ(ConfigListSupported(c.sVersion), c.bSupported) << c.sVersion;
}

TEST_F(CatalogueTest, AFailedFirstLoadIsTriedAgainByTheNextApplication) {
  // Without valve assemblies there is no database version to read.
  ChangeModel(
      "UPDATE base_tblComponent SET CompTypeCode = 499 WHERE CompTypeCode = 400;"
      "UPDATE base_tblCompHist SET CompTypeCode = 499 WHERE CompTypeCode = 400;");
  std::string sError;
  const auto first = NewApplication(&sError);
  EXPECT_NE(sError.find("The model database holds no valve assembly."), std::string::npos) << sError;
  std::shared_ptr<Component> oValveAssy;
  EXPECT_NE(first->Create(Variant("V6,g,c;0"), oValveAssy), "");
  Strings asValveAssies{"old"};
  EXPECT_NE(first->GetListValveAssy("g", "c", asValveAssies), "");
  EXPECT_EQ(asValveAssies, Strings{"old"});

  ChangeModel(
      "UPDATE base_tblComponent SET CompTypeCode = 400 WHERE CompTypeCode = 499;"
      "UPDATE base_tblCompHist SET CompTypeCode = 400 WHERE CompTypeCode = 499;");
  const auto second = NewApplication();
  EXPECT_EQ(second->Create(Variant("V6,g,c;0"), oValveAssy), "");
  EXPECT_EQ(first->GetListValveAssy("g", "c", asValveAssies), "");
}

}  // namespace
}  // namespace KVNValveAssy
