// The component cache: a repeated request answered with the very object built before, at most 20
// components per component-type name with the oldest leaving first, one cache for every
// Application of the process, emptied when the last one ends.

#include "tests/db/lookup/application_test_support.h"

namespace KVNLookupDB::testing {
namespace {

class CacheTest : public ApplicationTest {
 protected:
  // 25 fluids with the codes 101 to 125, one data row each.
  CacheTest() {
    ChangeLookup(
        "WITH RECURSIVE n(i) AS (SELECT 101 UNION ALL SELECT i + 1 FROM n WHERE i < 125) "
        "INSERT INTO base_tblComp SELECT 100, i, 'Fluid ' || i FROM n;"
        "INSERT INTO comp_tblCompRev SELECT 100, CompCode, 1, 'R' FROM base_tblComp WHERE CompCode > 100;"
        "INSERT INTO comp_tblData SELECT 100, CompCode, 1, 1, 0, '1.0' FROM base_tblComp WHERE CompCode > "
        "100;");
  }

  std::shared_ptr<Application> application = NewApplication();
};

TEST_F(CacheTest, ARepeatedRequestGetsTheSameObjectWithWhatClientsAddedAndAsksTheDatabaseNothing) {
  auto air = application->CreateName(100, "Air", {110});
  air->AddData("sNote", "added by a client");
  application->Terminate(air);
  EXPECT_EQ(air, nullptr);
  const std::size_t statements = Log("SQL").size();
  const auto again = application->CreateName(100, "AIR", {110});
  EXPECT_EQ(Log("SQL").size(), statements);
  EXPECT_EQ(again->oData("sNote")->vntValue(), automation::Variant("added by a client"));
  // Other requests for the same component are entries of their own.
  EXPECT_NE(application->Create(100, 5, 1, {110}), again);
  EXPECT_NE(application->Create(400, 14, 1, {420, 410}), application->Create(400, 14, 1, {410, 420}));
}

TEST_F(CacheTest, TheTwentyFirstComponentOfATypeEvictsTheOldestEvenOneAskedForOften) {
  const auto first = application->Create(100, 101, 1);
  std::vector<std::shared_ptr<Component>> held{first};
  for (std::int32_t lCode = 102; lCode <= 120; ++lCode) {
    held.push_back(application->Create(100, lCode, 1));
    EXPECT_EQ(application->Create(100, 101, 1), first);
  }
  // Other types never evict fluids.
  application->Create(400, 14, 1);
  application->Create(410, 1, 1);
  EXPECT_EQ(application->Create(100, 101, 1), first);
  held.push_back(application->Create(100, 121, 1));
  EXPECT_NE(application->Create(100, 101, 1), first);    // built anew; 102 leaves for it
  EXPECT_NE(application->Create(100, 102, 1), held[1]);  // built anew; 103 leaves for it
  EXPECT_EQ(application->Create(100, 121, 1), held.back());
  EXPECT_EQ(application->Create(100, 104, 1), held[3]);
}

TEST_F(CacheTest, EveryApplicationSharesTheCacheUntilTheLastEnds) {
  const auto air = application->Create(100, 5, 1);
  auto second = NewApplication();
  EXPECT_EQ(second->Create(100, 5, 1), air);
  second.reset();
  EXPECT_EQ(application->Create(100, 5, 1), air);
  application.reset();
  EXPECT_NE(NewApplication()->Create(100, 5, 1), air);
}

TEST_F(CacheTest, AFailedBuildCachesNothing) {
  const auto failure = Failure([&] { application->CreateName(100, "Fluid 130", {}); });
  ASSERT_TRUE(failure);
  ChangeLookup(
      "INSERT INTO base_tblComp VALUES (100, 130, 'Fluid 130');"
      "INSERT INTO comp_tblCompRev VALUES (100, 130, 1, 'R');"
      "INSERT INTO comp_tblData VALUES (100, 130, 1, 1, 0, '2.5');");
  EXPECT_EQ(application->CreateName(100, "Fluid 130")->oData("dDensity")->vntValue(),
            automation::Variant(2.5));
}

}  // namespace
}  // namespace KVNLookupDB::testing
