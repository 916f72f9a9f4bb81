// The look-up unit catalogue's look-ups and lists over the sample units, its cache of units and
// fieldbus unit texts, and the errors of units it cannot find.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/conversions.h"
#include "automation/variant.h"
#include "catalogues/units4/library.h"
#include "db/lookup/component.h"
#include "tests/catalogues/units4/units4_test_environment.h"

namespace KVNUnit4::testing {
namespace {

TEST_F(Unit4Test, LooksUpAUnitByNameOrByFieldbusUnitText) {
  struct Case {
    const char* sUnit;
    std::int32_t lCode;
    std::int32_t lTypeCode;
    const char* sType;
  };
  const std::vector<Case> cases{
      {"bar (a)", 1, 100, "Pressure"},
      {"mbar(g)", 22, 100, "Pressure"},
      {"Pa (d)", 51, 120, "Pressure difference"},
      {"°C", 102, 200, "Temperature"},
      {"uPa.s", 144, 400, "Viscosity"},
      {"kg/s", 201, 700, "Mass Flow"},
      {"ln/min", 222, 710, "Normal Volume Flow"},
      {"sccm", 247, 720, "Standard Volume Flow"},
      {"l/min", 262, 730, "Volume Flow"},
      {"KG/M3", 321, 1000, "Density"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app->GetUnitCode(c.sUnit), c.lCode) << c.sUnit;
    EXPECT_EQ(app->GetUnitTypeCode(c.sUnit), c.lTypeCode) << c.sUnit;
    EXPECT_EQ(app->GetUnitType(c.sUnit), c.sType) << c.sUnit;
  }
}

TEST_F(Unit4Test, ListsUnitTypesUnitsAndFieldbusTextsByName) {
  using List = std::vector<std::string>;
  EXPECT_EQ(app->GetListUnitType("Pressure"), (List{"Pressure", "Pressure difference"}));
  EXPECT_EQ(app->GetListUnitType("Normal and standard volume flow"),
            (List{"Normal Volume Flow", "Standard Volume Flow"}));
  EXPECT_EQ(app->GetListUnit("Temperature"), (List{"K", "°C", "°F"}));
  EXPECT_EQ(app->GetListFBUnit("Viscosity"), (List{"cP", "mPa.s", "Pa.s", "uPa.s"}));
  EXPECT_EQ(app->GetListUnit("Viscosity"), (List{"cP", "mPa.s", "Pa.s", "µPa.s"}));
  // Every unit the fieldbus list built is kept: asking for one again needs no database.
  ChangeLookup("DELETE FROM comp_tblData; DELETE FROM base_tblComp;");
  ForgetLookupComponents();
  EXPECT_EQ(app->GetUnitTypeCode("cP"), 400);
}

TEST_F(Unit4Test, AnUnknownSensorTypeOrUnitTypeIsAnErrorNotAnEmptyList) {
  for (const auto& list : {+[](Application& a) { a.GetListUnitType("No such sensor"); },
                           +[](Application& a) { a.GetListUnit("No such type"); },
                           +[](Application& a) { a.GetListFBUnit("No such type"); }}) {
    const auto failure = Failure([&] { list(*app); });
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->Source().find("KVNUnit4_Application."), std::string::npos) << failure->Source();
  }
}

TEST_F(Unit4Test, BuildsEachUnitOnceAndRemembersFieldbusTexts) {
  EXPECT_EQ(app->GetUnitTypeCode("psi (g)"), 100);
  EXPECT_EQ(app->GetUnitTypeCode("cmH2O(d)"), 120);
  ChangeLookup("DELETE FROM comp_tblData; DELETE FROM base_tblComp;");
  ForgetLookupComponents();
  EXPECT_EQ(app->GetUnitTypeCode("psi (g)"), 100);
  EXPECT_EQ(app->GetUnitCode("cmH2O(d)"), 45);
  EXPECT_EQ(State().colUnitNameByText.Item("cmh2o(d)"), "cmH2O (d)");
  // A second Application shares them; after the last one ends, a new one starts afresh.
  auto second = NewApplication();
  EXPECT_EQ(second->GetUnitCode("psi (g)"), 23);
  app.reset();
  EXPECT_EQ(State().colUnitCache.Count(), 2);
  second.reset();
  EXPECT_EQ(State().colUnitCache.Count(), 0);
  EXPECT_EQ(State().colUnitNameByText.Count(), 0);
}

TEST_F(Unit4Test, DeprecatedCreateTakesALongAsCodeAndAnythingElseAsText) {
  const auto byName = app->DeprecatedCreate(automation::Variant("K"));
  EXPECT_EQ(app->DeprecatedCreate(automation::Variant("K")), byName);
  EXPECT_EQ(State().colUnitCache.Count(), 1);

  const auto byCode = app->DeprecatedCreate(automation::Variant(std::int32_t{101}));
  ASSERT_TRUE(byCode);
  EXPECT_EQ(automation::CStr(byCode->oData("sName")->vntValue()), "K");
  EXPECT_EQ(State().colUnitCache.Count(), 1);

  // An Integer is no code: its text names no unit and matches no fieldbus text.
  const auto failure = Failure([&] { app->DeprecatedCreate(automation::Variant(std::int16_t{101})); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->Number(), UserError(kErrNoUnitForFilter));
  EXPECT_EQ(failure->Description(), "Could not find unit with filter '101'");
}

TEST_F(Unit4Test, AUnitItCannotFindOrTellApartIsAUserError) {
  ChangeLookup(
      "INSERT INTO base_tblComp VALUES (500, 901, 'bar twin');"
      "INSERT INTO comp_tblCompRev VALUES (500, 901, 0, 'First issue');"
      "INSERT INTO comp_tblData VALUES (500, 901, 0, 28, 0, 'bar(a)');");
  struct Case {
    const char* sUnit;
    std::int32_t lError;
    const char* sDescription;
  };
  const std::vector<Case> cases{
      {"bar(a)", kErrMoreThanOneUnit, "More than one unit found with filter 'bar(a)'"},
      {"furlong", kErrNoUnitForFilter, "Could not find unit with filter 'furlong'"},
      {"x' OR '1'='1", kErrNoUnitForFilter, "Could not find unit with filter 'x' OR '1'='1'"},
  };
  for (const Case& c : cases) {
    const auto failure = Failure([&] { app->GetUnitCode(c.sUnit); });
    ASSERT_TRUE(failure.has_value()) << c.sUnit;
    EXPECT_EQ(failure->Number(), UserError(c.lError)) << c.sUnit;
    EXPECT_EQ(failure->Description(), c.sDescription);
    EXPECT_EQ(failure->Source(),
              "KVNUnit4_Application.GetUnitCode:KVNUnit4_Application.CreateUnitByName:"
              "KVNUnit4_Application.CreateUnitByFind:KVNUnit4")
        << c.sUnit;
  }
}

TEST_F(Unit4Test, RefusesADatabaseOfAnotherVersion) {
  ChangeLookup("UPDATE base_tblInfo SET InfoValue = 'V1.00' WHERE InfoName = 'DBCompatibleVersion';");
  const auto failure = Failure([&] { NewApplication(); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->Number(), UserError(531));
  EXPECT_EQ(failure->Source().rfind("KVNUnit4_Application.ClassInitialize:", 0), 0u) << failure->Source();
}

}  // namespace
}  // namespace KVNUnit4::testing
