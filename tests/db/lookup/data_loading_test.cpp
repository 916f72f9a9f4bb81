// Loading components from their data rows: identifying items, typed values read the same under
// every regional setting, arrays assembled from element rows, components by name, related
// components over one and two relation columns, and the errors of missing and malformed rows.

#include "automation/conversions.h"
#include "automation/regional_settings.h"
#include "tests/db/lookup/database_test_support.h"

namespace KVNLookupDB::testing {
namespace {

using automation::Variant;
using automation::VariantArray;
using automation::VbVarType;

Variant Array(std::vector<Variant> elements) {
  return VariantArray{VbVarType::Variant, 0, std::move(elements)};
}

// Every item of a component as key and value, in order.
std::vector<std::pair<std::string, Variant>> Items(const Component& component) {
  std::vector<std::pair<std::string, Variant>> items;
  for (const auto& item : component.NewEnum()) items.emplace_back(item->sDataKey(), item->vntValue());
  return items;
}

class DataLoadingTest : public DatabaseTest {
 protected:
  void TearDown() override { automation::RegionalSettings::OverrideUser(std::nullopt); }
};

TEST_F(DataLoadingTest, AComponentHoldsItsIdentityThenOneTypedItemPerDataNameUnderEveryRegionalSetting) {
  const std::vector<std::pair<std::string, Variant>> expected{
      {"lCompTypeCode", 100},
      {"lCompCode", 5},
      {"sName", "Air"},
      {"lCompRevCode", 1},
      {"sRevName", "Standard"},
      {"sDBVersion", "V2.14"},
      {"bActive", true},
      {"dDensity", 1.293},
      {"sFormula", "N2/O2"},
      {"dMolarMass", 28.96},
      {"lPhase", 2},  // "1.5" rounds to the even whole number
      {"dtReleased", automation::Date::FromParts(2024, 4, 2)},
      {"adTemperature", Array({100.0, 200.0, 300.0})},
  };
  for (const auto& separators :
       {automation::NumberSeparators{".", ","}, automation::NumberSeparators{",", "."},
        automation::NumberSeparators{",", " "}}) {
    SCOPED_TRACE(separators.sDecimal);
    automation::RegionalSettings::OverrideUser(separators);
    const auto database = Open();
    EXPECT_EQ(Items(*database->LoadData(100, 5, 1, "")), expected);
  }
}

TEST_F(DataLoadingTest, ArraysTakeTheirSizeFromTheHighestIndexAndKeepEmptyPositions) {
  const auto database = Open();
  const auto nitrogen = database->LoadData(100, 6, 1, "");
  EXPECT_EQ(nitrogen->oData("alPoints")->vntValue(), Array({10, 20, 0, 40}));
  // Rows that stop above index 0 still make an array, when the name changes and after the last row.
  const auto helium = database->LoadData(100, 12, 1, "");
  EXPECT_EQ(helium->oData("alPoints")->vntValue(), Array({0, 5, 7}));
  EXPECT_EQ(helium->oData("adTemperature")->vntValue(), Array({0.0, 4.2}));
}

TEST_F(DataLoadingTest, AComponentByNameGathersTheRowsOfAllItsRevisionsIntoOne) {
  const auto database = Open();
  const auto argon = database->LoadData(100, 0, 0, "argon");
  EXPECT_EQ(argon->oData("sName")->vntValue(), Variant("Argon"));
  const std::int32_t lRevision = automation::CLng(argon->oData("lCompRevCode")->vntValue());
  EXPECT_EQ(argon->oData("sRevName")->vntValue(), Variant(lRevision == 1 ? "First" : "Second"));
  EXPECT_NE(argon->oData("dDensity"), nullptr);
  EXPECT_EQ(argon->oData("dMolarMass")->vntValue(), Variant(39.95));
  EXPECT_EQ(argon->oData("sFormula")->vntValue(), Variant("Ar"));
}

TEST_F(DataLoadingTest, AComponentWithoutRowsRaises532NamingIt) {
  const auto database = Open();
  struct Case {
    std::int32_t lType, lCode, lRevision;
    const char* sName;
    const char* sDescription;
  };
  for (const auto& c :
       {Case{300, 12, 3, "",
             "Can not load data for component (CompTypeCode=300, CompCode=12 and CompRevCode=3)"},
        Case{100, 0, 0, "Xenon", "Can not load data for component (CompTypeCode=100 and CompName=Xenon)"},
        Case{100, 5, 2, "",
             "Can not load data for component (CompTypeCode=100, CompCode=5 and CompRevCode=2)"}}) {
    const auto failure = Failure([&] { database->LoadData(c.lType, c.lCode, c.lRevision, c.sName); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), UserError(532));
    EXPECT_EQ(failure->Description(), c.sDescription);
    EXPECT_EQ(failure->Source(), "KVNLookupDB_clsDatabase.LoadData:KVNLookupDB");
  }
}

TEST_F(DataLoadingTest, MalformedArrayRowsRaise537To539AndAValueThatIsNoNumberATypeMismatch) {
  const auto database = Open();
  struct Case {
    std::int32_t lCode;
    std::int32_t lNumber;
    const char* sDescription;
  };
  for (const auto& c :
       {Case{1, UserError(538), "Invalid array definition for property sFormula in database."},
        Case{2, UserError(537), "Invalid array definition for property Broken in database."},
        Case{3, UserError(539), "Invalid array definition for property Zeta in database."},
        Case{4, automation::error::kTypeMismatch, "Type mismatch"}}) {
    SCOPED_TRACE(c.lCode);
    const auto failure = Failure([&] { database->LoadData(900, c.lCode, 1, ""); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), c.lNumber);
    EXPECT_EQ(failure->Description(), c.sDescription);
    EXPECT_TRUE(
        failure->Source().starts_with("KVNLookupDB_clsDatabase.LoadData:KVNLookupDB_clsDatabase.ReadData:"))
        << failure->Source();
  }
}

TEST_F(DataLoadingTest, ARowOfADataTypeWithoutPrefixFailsTheLoad) {
  ChangeLookup("INSERT INTO comp_tblData VALUES (100, 6, 1, 10, 0, 'x')");
  const auto database = Open();
  const auto failure = Failure([&] { database->LoadData(100, 6, 1, ""); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Description(), "DataTypeCode 0 is no data type of the KVNLookup database.");
}

TEST_F(DataLoadingTest, RelatedComponentsOfOneColumnComeInTheOrderOfTheirCodes) {
  const auto database = Open();
  std::vector<std::shared_ptr<Component>> properties;
  ASSERT_TRUE(database->LoadSingleRelatedData({100, 5, 1}, 110, 1, 2, true, properties));
  ASSERT_EQ(properties.size(), 2u);
  EXPECT_EQ(properties[0]->oData("sName")->vntValue(), Variant("Viscosity"));
  EXPECT_EQ(properties[1]->oData("sFormula")->vntValue(), Variant("lambda"));
  EXPECT_EQ(properties[1]->oData("lRelatedCompCode"), nullptr);
}

TEST_F(DataLoadingTest, NoRelatedRowsGiveFalseOrWhenTheyMustExist532) {
  const auto database = Open();
  std::vector<std::shared_ptr<Component>> kept{database->LoadData(100, 5, 1, "")};
  EXPECT_FALSE(database->LoadSingleRelatedData({400, 12, 3}, 410, 1, 2, false, kept));
  EXPECT_EQ(kept.size(), 1u);
  EXPECT_FALSE(database->LoadMultiRelatedData({400, 12, 3}, 410, 420, 1, 2, 3, false, kept));
  EXPECT_EQ(kept.size(), 1u);

  const auto single = Failure([&] { database->LoadSingleRelatedData({400, 12, 3}, 410, 1, 2, true, kept); });
  ASSERT_TRUE(single);
  EXPECT_EQ(single->Number(), UserError(532));
  EXPECT_EQ(single->Description(),
            "Can not load data for component (CompTypeCode=410) in column 2 related to component "
            "(CompTypeCode=400, CompCode=12 and CompRevCode=3) in column 1");
  const auto multi = Failure([&] {
    database->LoadMultiRelatedData({400, 12, 3}, 410, 420, 1, 2, 3, true, kept);
  });
  ASSERT_TRUE(multi);
  EXPECT_EQ(multi->Description(),
            "Can not load data for component (CompTypeCode=420) related to component (CompTypeCode=400, "
            "CompCode=12 "
            "and CompRevCode=3) and component (CompTypeCode=410)");
}

TEST_F(DataLoadingTest, SecondLevelComponentsCarryTheMiddleComponentTheyHangFrom) {
  const auto database = Open();
  std::vector<std::shared_ptr<Component>> limits;
  ASSERT_TRUE(database->LoadMultiRelatedData({400, 14, 1}, 410, 420, 1, 2, 3, true, limits));
  ASSERT_EQ(limits.size(), 2u);
  EXPECT_EQ(Items(*limits[0]).front(), (std::pair<std::string, Variant>{"lRelatedCompCode", 1}));
  EXPECT_EQ(limits[0]->oData("lRelatedCompRevCode")->vntValue(), Variant(1));
  EXPECT_EQ(limits[0]->oData("sName")->vntValue(), Variant("D1"));
  EXPECT_EQ(limits[1]->oData("lRelatedCompCode")->vntValue(), Variant(2));
  EXPECT_EQ(limits[1]->oData("dKv")->vntValue(), Variant(4.0));
}

}  // namespace
}  // namespace KVNLookupDB::testing
