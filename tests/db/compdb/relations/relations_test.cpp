#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "automation/runtime_error.h"
#include "db/compdb/relations/application.h"
#include "db/compdb/relations/register_classes.h"
#include "tests/db/connection/connection_test_environment.h"

namespace KVNRelations {
namespace {

const automation::LinkedLibrary kRelationsClasses(&RegisterClasses);

// A catalogue record as the relations see it: its key and its type name.
class Child : public RelationChild {
 public:
  Child(std::string sType, std::string sKey) : sType_(std::move(sType)), sKey_(std::move(sKey)) {}
  std::string sKey() const override { return sKey_; }
  std::string sCompTypeName() const override {
    if (sType_.empty()) throw automation::RuntimeError(automation::error::kInvalidProcedureCall, "Child");
    return sType_;
  }

 private:
  std::string sType_;
  std::string sKey_;
};

class RelationsTest : public mervane_test::ConnectionTestEnvironment {
 protected:
  RelationsTest() {
    sRelations = databases.CopyDatabase(MERVANE_RELATIONS_TEST_DATABASE, "relations.sqlite");
    databases.AddDataSource("KVNRelationsODBC", sRelations);
  }

  std::shared_ptr<Application> NewApplication() const {
    auto application = automation::CreateObject<Application>("KVNRelations.Application");
    EXPECT_EQ(application->ClassInitialize(oDebug), "");
    return application;
  }

  // The parent found for the children, "" for none.
  std::string ParentOf(Application& application, const std::string& sParentType,
                       const std::vector<Child>& children, std::string* sError = nullptr) const {
    std::vector<const RelationChild*> further;
    for (std::size_t i = 1; i < children.size(); ++i) further.push_back(&children[i]);
    std::string sParentKey;
    const std::string sText = application.GetParentKey(sParentType, sParentKey, children.front(), further);
    if (sError != nullptr)
      *sError = sText;
    else
      EXPECT_EQ(sText, "");
    return sParentKey;
  }

  std::size_t RelationQueries() const {
    std::size_t count = 0;
    for (const auto& sql : Log("SQL"))
      count += sql.find("base_tblRelation AS P") != std::string::npos ? 1 : 0;
    return count;
  }

  void ChangeDatabase(const std::string& sSql) const { databases.CreateDatabase("relations.sqlite", sSql); }

  std::string sRelations;
};

TEST_F(RelationsTest, LogsOnWithTheCompanysLogonPair) {
  SetLogonSetting("User", "SiteUser01");
  SetLogonSetting("Password", "s1tePass");
  auto application = NewApplication();
  EXPECT_EQ(application->sDBVersion(), "V1.09");
  EXPECT_EQ(WholeLog().find("s1tePass"), std::string::npos);
}

TEST_F(RelationsTest, FindsTheParentOfAChildCombination) {
  struct Case {
    const char* sWhat;
    const char* sParentType;
    std::vector<Child> children;
    const char* sParentKey;
  };
  const std::vector<Case> cases = {
      {"one child, exactly", "UnitType", {{"Unit3", "2;0"}}, "1;0"},
      {"one child, before a code-less row", "UnitType", {{"Unit3", "5;0"}}, "3;0"},
      {"one child, through a code-less row", "UnitType", {{"Unit3", "99;0"}}, "4;0"},
      {"one child, no revision", "UnitType", {{"Unit3", "42;"}}, "5;0"},
      {"one child, none", "UnitType", {{"Unit3", "99;1"}}, ""},
      {"other letter case", "unittype", {{"UNIT3", "4;0"}}, "2;0"},
      {"two children, exactly", "FormulaType", {{"Sensor", "10;0"}, {"RestrictionType", "20;0"}}, "1;0"},
      {"two children, the first without a code",
       "FormulaType",
       {{"Sensor", "55;0"}, {"RestrictionType", "21;0"}},
       "2;0"},
      // The first child's code is replaced before the second's, so a row naming the first child
      // with a code-less second one is never reached.
      {"two children, the second without a code",
       "FormulaType",
       {{"Sensor", "11;0"}, {"RestrictionType", "77;0"}},
       ""},
      {"two parents, the lower code",
       "FormulaType",
       {{"Sensor", "12;0"}, {"RestrictionType", "22;0"}},
       "4;0"},
      {"three children",
       "FormulaType",
       {{"Sensor", "13;0"}, {"RestrictionType", "23;0"}, {"Restriction", "30;0"}},
       "6;0"},
  };
  const auto application = NewApplication();
  for (const auto& c : cases)
    EXPECT_EQ(ParentOf(*application, c.sParentType, c.children), c.sParentKey) << c.sWhat;
}

TEST_F(RelationsTest, ListsTheChildrenOfAParentInRelationOrder) {
  struct Case {
    const char* sParentKey;
    std::vector<std::string> children;
  };
  // The two revisions of UnitType 1 interleave in the query; each keeps its own children.
  const std::vector<Case> cases = {
      {"1;0", {"1;0", "2;0", "3;0"}},        {"1;1", {"2;1", "10;0"}}, {"2;0", {"4;0"}},
      {"3;0", {"5;0", "6;0", "7;0", "8;0"}}, {"4;0", {"NULL;0"}},      {"5;0", {"NULL;"}},
  };
  const auto application = NewApplication();
  for (const auto& c : cases) {
    std::vector<std::string> asChildKeys{"left over"};
    EXPECT_EQ(application->Get1DimArray("UnitType", "Unit3", c.sParentKey, asChildKeys), "") << c.sParentKey;
    EXPECT_EQ(asChildKeys, c.children) << c.sParentKey;
  }
  // The parent search of one child type uses the same relation set.
  EXPECT_EQ(ParentOf(*application, "UNITTYPE", {{"unit3", "10;0"}}), "1;1");
  EXPECT_EQ(RelationQueries(), 1U);
}

TEST_F(RelationsTest, ReportsWhatItCannotAnswer) {
  const auto application = NewApplication();
  std::vector<std::string> asChildKeys;
  const std::string sNoParent = application->Get1DimArray("UnitType", "Unit3", "9;0", asChildKeys);
  EXPECT_NE(sNoParent.find("no parent '9;0'"), std::string::npos) << sNoParent;

  std::string sError;
  EXPECT_EQ(ParentOf(*application, "Valve", {{"Unit3", "1;0"}}, &sError), "");
  EXPECT_NE(sError.find("The component type 'Valve' is not known."), std::string::npos) << sError;
  EXPECT_EQ(ParentOf(*application, "UnitType", {{"", "1;0"}}, &sError), "");
  EXPECT_NE(sError, "");
  EXPECT_EQ(ParentOf(*application, "UnitType", {{"Unit3", "77"}}, &sError), "");
  EXPECT_NE(sError.find("The child key '77' has no revision part."), std::string::npos) << sError;

  // A pair of types without relations is asked again each time.
  EXPECT_EQ(application->Get1DimArray("FBSensorType", "Unit3", "1;0", asChildKeys).empty(), false);
  EXPECT_EQ(ParentOf(*application, "FBSensorType", {{"Unit3", "1;0"}}), "");
  EXPECT_EQ(RelationQueries(), 3U);
}

TEST_F(RelationsTest, AFailedQueryIsAskedAgain) {
  const auto application = NewApplication();
  ChangeDatabase("ALTER TABLE base_tblRelation RENAME TO hidden;");
  std::string sError;
  EXPECT_EQ(ParentOf(*application, "UnitType", {{"Unit3", "2;0"}}, &sError), "");
  EXPECT_NE(sError, "");
  ChangeDatabase("ALTER TABLE hidden RENAME TO base_tblRelation;");
  EXPECT_EQ(ParentOf(*application, "UnitType", {{"Unit3", "2;0"}}), "1;0");
}

TEST_F(RelationsTest, SharesOneLogonAmongItsApplications) {
  {
    const auto first = NewApplication();
    EXPECT_EQ(first->sDBVersion(), "V1.09");
    EXPECT_EQ(first->sDBDate(), "2024-03-18");
    EXPECT_EQ(ParentOf(*first, "UnitType", {{"Unit3", "2;0"}}), "1;0");
    const auto second = NewApplication();
    EXPECT_EQ(ParentOf(*second, "UnitType", {{"Unit3", "3;0"}}), "1;0");
    EXPECT_EQ(RelationQueries(), 1U);
  }
  // After the last one ended, the next logs on again and reads the relations anew.
  ChangeDatabase("DELETE FROM _Info; UPDATE base_tblRelation SET CompCode = 9 WHERE RelationCode = 1;");
  const auto again = NewApplication();
  EXPECT_EQ(again->sDBVersion(), "#N/A");
  EXPECT_EQ(ParentOf(*again, "UnitType", {{"Unit3", "2;0"}}), "9;0");
}

TEST_F(RelationsTest, ATypeNameListedTwiceFailsTheLogonNamingIt) {
  ChangeDatabase(
      "CREATE TABLE types AS SELECT * FROM base_tblComponentType; DROP TABLE base_tblComponentType; "
      "ALTER TABLE types RENAME TO base_tblComponentType; "
      "INSERT INTO base_tblComponentType VALUES (501, 'UNIT3');");
  auto application = automation::CreateObject<Application>("KVNRelations.Application");
  const std::string sText = application->ClassInitialize(oDebug);
  EXPECT_NE(sText.find("The component type name 'UNIT3' is listed twice."), std::string::npos) << sText;
  std::string sError;
  EXPECT_EQ(ParentOf(*application, "UnitType", {{"Unit3", "2;0"}}, &sError), "");
  EXPECT_NE(sError, "");
}

}  // namespace
}  // namespace KVNRelations
