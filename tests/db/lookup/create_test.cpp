// Building components with the arrays of their related components ("ao" and the related type's
// name), chosen by the relation types of the component's type, and the errors of a build.

#include "tests/db/lookup/application_test_support.h"

namespace KVNLookupDB::testing {
namespace {

using automation::Variant;

TEST_F(ApplicationTest, WithoutRelatedTypesAComponentHoldsItsOwnItemsOnlyAndNoRelationTypeIsRead) {
  auto application = NewApplication();
  const auto air = application->Create(100, 5, 1);
  EXPECT_EQ(Keys(*air), (std::vector<std::string>{"lCompTypeCode", "lCompCode", "sName", "lCompRevCode",
                                                  "sRevName", "sDBVersion", "bActive", "dDensity", "sFormula",
                                                  "dMolarMass", "lPhase", "dtReleased", "adTemperature"}));
  for (const auto& line : Log("SQL")) EXPECT_EQ(line.find("comp_tblRelationType"), std::string::npos) << line;
}

TEST_F(ApplicationTest, CreateNameAddsTheRelatedComponentsUnderTheirTypeName) {
  auto application = NewApplication();
  const auto air = application->CreateName(100, "Air", {110});
  EXPECT_EQ(RelatedNames(*air, "aoFluidProperty"), (std::vector<std::string>{"Viscosity", "Conductivity"}));
  EXPECT_EQ(Keys(*air).back(), "aoFluidProperty");
  EXPECT_EQ(air->oData("aoFluidProperty")->vntValue(0).If<automation::ObjectRef>()->As<Component>(),
            Related(*air, "aoFluidProperty").front());
}

TEST_F(ApplicationTest, SecondLevelComponentsHangFromTheFirstLevelComponentTheyBelongTo) {
  auto application = NewApplication();
  const auto valve = application->Create(400, 14, 1, {410, 420});
  const auto orifices = Related(*valve, "aoOrifice");
  ASSERT_EQ(orifices.size(), 2u);
  EXPECT_EQ(RelatedNames(*orifices[0], "aoDeltaPmax"), std::vector<std::string>{"D1"});
  EXPECT_EQ(RelatedNames(*orifices[1], "aoDeltaPmax"), std::vector<std::string>{"D2"});
  EXPECT_EQ(valve->oData("aoDeltaPmax"), nullptr);
  // Without the second-level type only the first level is loaded.
  const auto alone = application->Create(400, 14, 1, {410});
  EXPECT_EQ(Related(*alone, "aoOrifice").size(), 2u);
  EXPECT_EQ(Related(*alone, "aoOrifice")[0]->oData("aoDeltaPmax"), nullptr);
}

TEST_F(ApplicationTest, SecondLevelComponentsFindTheirFirstLevelComponentWhereverItStandsInTheArray) {
  // Valve 16 has the orifices O3 to O7 in this order; O3 and O6 have no maximum pressure
  // difference, the others the one of their own code.
  const std::pair<int, bool> orifices[] = {{3, false}, {4, true}, {5, true}, {6, false}, {7, true}};
  std::string sql =
      "INSERT INTO base_tblComp VALUES (400, 16, 'V16');"
      "INSERT INTO comp_tblCompRev VALUES (400, 16, 1, 'Gaps');"
      "INSERT INTO comp_tblData VALUES (400, 16, 1, 8, 0, '0.4');";
  for (const auto& [lCode, bWithMaximum] : orifices) {
    const std::string code = std::to_string(lCode);
    sql += "INSERT INTO base_tblComp VALUES (410, " + code + ", 'O" + code + "');" +
           "INSERT INTO comp_tblCompRev VALUES (410, " + code + ", 1, 'R');" +
           "INSERT INTO comp_tblData VALUES (410, " + code + ", 1, 8, 0, '0." + code + "');";
    std::string sMaximum = "NULL, NULL, NULL";
    if (bWithMaximum) {
      sql += "INSERT INTO base_tblComp VALUES (420, " + code + ", 'D" + code + "');" +
             "INSERT INTO comp_tblCompRev VALUES (420, " + code + ", 1, 'R');" +
             "INSERT INTO comp_tblData VALUES (420, " + code + ", 1, 8, 0, '" + code + "');";
      sMaximum = "420, " + code + ", 1";
    }
    sql += "INSERT INTO base_tblRelation VALUES (400, 16, 1, 410, " + code + ", 1, " + sMaximum + ");";
  }
  ChangeLookup(sql);
  auto application = NewApplication();
  const auto listed = Related(*application->Create(400, 16, 1, {410, 420}), "aoOrifice");
  ASSERT_EQ(listed.size(), std::size(orifices));
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const auto& [lCode, bWithMaximum] = orifices[i];
    SCOPED_TRACE(lCode);
    EXPECT_EQ(listed[i]->oData("sName")->vntValue(), Variant("O" + std::to_string(lCode)));
    if (!bWithMaximum) {
      EXPECT_EQ(listed[i]->oData("aoDeltaPmax"), nullptr);
      continue;
    }
    EXPECT_EQ(RelatedNames(*listed[i], "aoDeltaPmax"), std::vector<std::string>{"D" + std::to_string(lCode)});
  }
  // The second level alone has no first-level components to hang from.
  const auto failure = Failure([&] { application->Create(400, 16, 1, {420}); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), automation::error::kObjectNotSet);
}

TEST_F(ApplicationTest, Create2BuildsTheComponentThatJoinsTheTwoOrTheFirstWhenTheRowNamesNoThird) {
  auto application = NewApplication();
  for (const auto& joined : {application->Create2(300, 12, 2, 200, 3, 1, {350}),
                             application->Create2(200, 3, 1, 300, 12, 2, {350})}) {
    EXPECT_EQ(joined->oData("sName")->vntValue(), Variant("S12-R3"));
    EXPECT_EQ(RelatedNames(*joined, "aoSensor"), std::vector<std::string>{"S12"});
    EXPECT_EQ(RelatedNames(*joined, "aoRestriction"), std::vector<std::string>{"R3"});
    EXPECT_EQ(RelatedNames(*joined, "aoFormulaType"), std::vector<std::string>{"Gas"});
  }
  const auto air = application->Create2(100, 5, 1, 110, 2, 1);
  EXPECT_EQ(air->oData("sName")->vntValue(), Variant("Air"));
  EXPECT_EQ(RelatedNames(*air, "aoFluidProperty"), (std::vector<std::string>{"Viscosity", "Conductivity"}));
}

TEST_F(ApplicationTest, ABuildFailsWithTheExactTextsOfTheLookUpErrors) {
  auto application = NewApplication();
  struct Case {
    const char* sTrace;
    std::function<void()> build;
    std::int32_t lNumber;
    const char* sDescription;
    const char* sSource;
  };
  const Case cases[] = {
      {"a name the database lacks", [&] { application->CreateName(100, "Xenon", {110}); }, 532,
       "Can not load data for component (CompTypeCode=100 and CompName=Xenon)",
       "KVNLookupDB_Application.CreateName:KVNLookupDB_Application.CreateComponent:"
       "KVNLookupDB_clsDatabase.LoadData:KVNLookupDB"},
      {"required related rows missing",
       [&] {
         application->Create(400, 12, 3, {410, 420});
       },
       532,
       "Can not load data for component (CompTypeCode=410) in column 2 related to component "
       "(CompTypeCode=400, "
       "CompCode=12 and CompRevCode=3) in column 1",
       "KVNLookupDB_Application.Create:KVNLookupDB_Application.CreateComponent:"
       "KVNLookupDB_Application.LoadSingleRelatedData:KVNLookupDB_clsDatabase.LoadSingleRelatedData:"
       "KVNLookupDB"},
      {"a related type no relation type names", [&] { application->Create(400, 12, 3, {430}); }, 543,
       "Relation type not found for component (CompTypeCode=430) and component (CompTypeCode=400, "
       "CompCode=12 and "
       "CompRevCode=3)",
       "KVNLookupDB_Application.Create:KVNLookupDB_Application.CreateComponent:KVNLookupDB"},
      {"two components no row links", [&] { application->Create2(300, 12, 2, 200, 4, 1); }, 542,
       "Common component for component (CompTypeCode=200, CompCode=4 and CompRevCode=1) and component "
       "(CompTypeCode=300, CompCode=12 and CompRevCode=2) is not found.",
       "KVNLookupDB_Application.Create2:KVNLookupDB_clsDatabase.GetCommonComponent:"
       "KVNLookupDB_clsDatabase.GetCommonComponent:KVNLookupDB"},
      {"a type without relation types", [&] { application->Create(350, 4, 1, {100}); }, 545,
       "Relation type not found for component (CompTypeCode=350)",
       "KVNLookupDB_Application.Create:KVNLookupDB_Application.CreateComponent:"
       "KVNLookupDB_clsDatabase.GetArrayRelationType:KVNLookupDB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sTrace);
    const auto failure = Failure(c.build);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), UserError(c.lNumber));
    EXPECT_EQ(failure->Description(), c.sDescription);
    EXPECT_EQ(failure->Source(), c.sSource);
  }
}

TEST_F(ApplicationTest, AnOptionalRelationIsLoadedOnEveryBuildThatAsksForAnyAndMissingOnlyFailsWhenAskedFor) {
  ChangeLookup(
      "INSERT INTO comp_tblRelationType VALUES (100, 1, 510, NULL, -102);"
      "INSERT INTO base_tblComp VALUES (510, 1, 'Gas state');"
      "INSERT INTO comp_tblCompRev VALUES (510, 1, 1, 'R');"
      "INSERT INTO comp_tblData VALUES (510, 1, 1, 3, 0, 'g');"
      "INSERT INTO base_tblRelation VALUES (100, 5, 1, 510, 1, 1, NULL, NULL, NULL);"
      "INSERT INTO base_tblRelation VALUES (100, 12, 1, 110, 1, 1, NULL, NULL, NULL);");
  auto application = NewApplication();
  EXPECT_EQ(RelatedNames(*application->Create(100, 5, 1, {110}), "aoUnitType"),
            std::vector<std::string>{"Gas state"});
  EXPECT_EQ(application->Create(100, 5, 1)->oData("aoUnitType"), nullptr);
  const auto helium = application->Create(100, 12, 1, {110});
  EXPECT_EQ(helium->oData("aoUnitType"), nullptr);
  EXPECT_EQ(RelatedNames(*helium, "aoFluidProperty"), std::vector<std::string>{"Viscosity"});
  const auto failure = Failure([&] { application->Create(100, 12, 1, {110, 510}); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(543));
  EXPECT_EQ(
      failure->Description(),
      "Relation type not found for component (CompTypeCode=510) and component (CompTypeCode=100, CompCode=12 "
      "and CompRevCode=1)");
}

TEST_F(ApplicationTest, AnUnknownRelationCodeFailsEveryBuildThatAsksForARelatedType) {
  ChangeLookup("INSERT INTO comp_tblRelationType VALUES (100, 1, 110, NULL, 999)");
  auto application = NewApplication();
  application->Create(100, 5, 1);
  const auto failure = Failure([&] { application->Create(100, 5, 1, {110}); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(542));
  EXPECT_EQ(failure->Description(),
            "Unknown relation type 999 for component (CompTypeCode=100, CompCode=5 and CompRevCode=1)");
}

TEST_F(ApplicationTest, ARelatedTypeGivenTwiceOrAsTextThatIsNoNumberIsRefused) {
  auto application = NewApplication();
  const auto twice = Failure([&] { application->Create(100, 5, 1, {110, 110}); });
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->Number(), automation::error::kDuplicateKey);
  const auto text = Failure([&] { application->Create(100, 5, 1, {"FluidProperty"}); });
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Number(), automation::error::kTypeMismatch);
  EXPECT_TRUE(
      text->Source().starts_with("KVNLookupDB_Application.Create:KVNLookupDB_Application."
                                 "ConvertParamArrayToLongArray:"))
      << text->Source();
  EXPECT_EQ(RelatedNames(*application->Create(100, 5, 1, {"110"}), "aoFluidProperty").size(), 2u);
}

}  // namespace
}  // namespace KVNLookupDB::testing
