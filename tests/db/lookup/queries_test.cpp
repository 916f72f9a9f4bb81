// The searches and lists of the database object: by data value, by name or code, revisions,
// related components and the common component of two, with their "no match" results and errors.
// Filters are values bound to the statement, never part of its text.

#include "tests/db/lookup/database_test_support.h"

namespace KVNLookupDB::testing {
namespace {

using automation::Variant;
using automation::VariantArray;
using automation::VbVarType;

Variant Values(std::vector<Variant> elements, VbVarType type = VbVarType::Variant) {
  return VariantArray{type, 0, std::move(elements)};
}

class QueriesTest : public DatabaseTest {
 protected:
  std::unique_ptr<clsDatabase> database = Open();
};

TEST_F(QueriesTest, FindMatchesDataValuesNamesOrCodesAndGivesTypedValues) {
  struct Case {
    const char* sTrace;
    std::int32_t lDataNameCode;
    const char* sFilter;
    bool bExactMatch;
    std::vector<std::int32_t> alCodes;
    Variant avntValues;
  };
  const Case cases[] = {
      {"density like", 1, "1.2%", false, {6, 5}, Values({1.2506, 1.293})},
      {"one value per array element", 4, "", true, {5, 5, 5, 12}, Values({100.0, 200.0, 300.0, 4.2})},
      {"every name of the type", 0, "", true, {5, 7, 12, 6}, Values({"Air", "Argon", "Helium", "Nitrogen"})},
      {"a numeric filter compares the code", 0, "6", true, {6}, Values({"Nitrogen"})},
      {"other text compares the name, without case", 0, "AIR", true, {5}, Values({"Air"})},
      {"like without wildcards is equality", 0, "argon", false, {7}, Values({"Argon"})},
      {"no match", 1, "9.99", true, {-1}, Values({Variant()})},
      {"a quote is only a character of the value", 0, "x' OR '1'='1", false, {-1}, Values({Variant()})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sTrace);
    Variant values;
    std::vector<std::int32_t> codes;
    database->Find(100, c.lDataNameCode, c.sFilter, c.bExactMatch, values, codes);
    EXPECT_EQ(codes, c.alCodes);
    EXPECT_EQ(values, c.avntValues);
  }
}

TEST_F(QueriesTest, FindNameGivesNamesAndValuesAndWithDataNameZeroTheNamesTwice) {
  Variant values;
  std::vector<std::string> names;
  database->FindName(100, 3, "N2%", false, values, names);
  EXPECT_EQ(names, (std::vector<std::string>{"Nitrogen", "Air"}));
  EXPECT_EQ(values, Values({"N2", "N2/O2"}));

  database->FindName(100, 0, "A%", false, values, names);
  EXPECT_EQ(names, (std::vector<std::string>{"Air", "Argon"}));
  EXPECT_EQ(values, Values({"Air", "Argon"}, VbVarType::String));

  database->FindName(100, 3, "Xe", true, values, names);
  EXPECT_EQ(names, std::vector<std::string>{""});
  EXPECT_EQ(values, Values({Variant()}));
  database->FindName(100, 0, "Xe", true, values, names);
  EXPECT_EQ(names, std::vector<std::string>{""});
  EXPECT_EQ(values, Values({""}, VbVarType::String));
}

TEST_F(QueriesTest, ASemicolonInAFilterIsRefusedBeforeAnyStatementRuns) {
  struct Case {
    std::int32_t lDataNameCode;
    bool bFindName;
    std::int32_t lNumber;
    const char* sSource;
  };
  for (const auto& c :
       {Case{1, false, 535, "KVNLookupDB_clsDatabase.Find:KVNLookupDB"},
        Case{0, false, 535, "KVNLookupDB_clsDatabase.Find:KVNLookupDB"},
        Case{1, true, 533, "KVNLookupDB_clsDatabase.FindName:KVNLookupDB"},
        Case{0, true, 535, "KVNLookupDB_clsDatabase.FindName:KVNLookupDB_clsDatabase.Find:KVNLookupDB"}}) {
    for (const bool bExactMatch : {true, false}) {
      Variant values;
      std::vector<std::int32_t> codes;
      std::vector<std::string> names;
      const std::size_t statements = Log("SQL").size();
      const auto failure = Failure([&] {
        if (c.bFindName) {
          database->FindName(100, c.lDataNameCode, "Air; DROP TABLE base_tblComp", bExactMatch, values,
                             names);
        } else {
          database->Find(100, c.lDataNameCode, "Air; DROP TABLE base_tblComp", bExactMatch, values, codes);
        }
      });
      ASSERT_TRUE(failure);
      EXPECT_EQ(failure->Number(), UserError(c.lNumber));
      EXPECT_EQ(failure->Description(), "Character ';' is not allowed in sFilter.");
      EXPECT_EQ(failure->Source(), c.sSource);
      EXPECT_EQ(Log("SQL").size(), statements);
    }
  }
}

TEST_F(QueriesTest, ADataNameThatIsMissingIsNotFoundAndOneDefinedTwiceSaysSo) {
  Variant values;
  std::vector<std::int32_t> codes;
  std::vector<std::string> names;
  const auto missing = Failure([&] { database->Find(100, 99, "", true, values, codes); });
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->Number(), UserError(536));
  EXPECT_EQ(missing->Description(), "DataNameCode 99 is not found in the KVNLookup database.");
  const auto missingName = Failure([&] { database->FindName(100, 99, "", true, values, names); });
  ASSERT_TRUE(missingName);
  EXPECT_EQ(missingName->Number(), UserError(534));

  ChangeLookup(
      "CREATE TABLE twice AS SELECT * FROM base_tblData; DROP TABLE base_tblData;"
      "ALTER TABLE twice RENAME TO base_tblData; INSERT INTO base_tblData VALUES (1, 'Density', 1);");
  const auto twice = Failure([&] { database->Find(100, 1, "", true, values, codes); });
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->Number(), UserError(536));
  EXPECT_EQ(twice->Description(), "DataNameCode 1 is defined 2 times in the KVNLookup database.");
}

TEST_F(QueriesTest, GetListRevisionsListsEveryRevisionOrOnlyTheNoMatchEntry) {
  std::vector<std::int32_t> revisions;
  std::vector<std::string> names;
  database->GetListRevisions(100, 7, revisions, names);
  EXPECT_EQ(revisions, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(names, (std::vector<std::string>{"First", "Second"}));
  database->GetListRevisions(100, 99, revisions, names);
  EXPECT_EQ(revisions, std::vector<std::int32_t>{-1});
  EXPECT_EQ(names, std::vector<std::string>{""});
}

TEST_F(QueriesTest, RelatedArraysByCodeOrByNameAndNone546) {
  std::vector<std::int32_t> codes;
  std::vector<std::string> names;
  database->GetRelatedArrays(100, 5, 1, "", 110, 1, 2, codes, names);
  EXPECT_EQ(codes, (std::vector<std::int32_t>{2, 1}));
  EXPECT_EQ(names, (std::vector<std::string>{"Conductivity", "Viscosity"}));
  database->GetRelatedArrays(250, 0, 0, "s12-r3", 200, 3, 2, codes, names);
  EXPECT_EQ(names, std::vector<std::string>{"R3"});

  const auto none = Failure([&] { database->GetRelatedArrays(100, 6, 1, "", 110, 1, 2, codes, names); });
  ASSERT_TRUE(none);
  EXPECT_EQ(none->Number(), UserError(546));
  EXPECT_EQ(
      none->Description(),
      "Can not load list for component (CompTypeCode=100, CompCode=6 and CompRevCode=1) related to component "
      "(CompTypeCode=110)");
  EXPECT_EQ(names, std::vector<std::string>{"R3"});
}

TEST_F(QueriesTest, TheCommonComponentIsFoundInEitherOrderOr542NamesTheSecondFirst) {
  const CompRevision sensor{300, 12, 2};
  const CompRevision restriction{200, 3, 1};
  for (const auto& [first, second] : {std::pair{sensor, restriction}, std::pair{restriction, sensor}}) {
    const CompRevision common = database->GetCommonComponent(first, second, false);
    EXPECT_EQ(common.lCompTypeCode, 250);
    EXPECT_EQ(common.lCompCode, 1);
    EXPECT_EQ(common.lCompRevCode, 1);
  }
  const auto failure = Failure([&] { database->GetCommonComponent(sensor, {200, 4, 1}, false); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(542));
  EXPECT_EQ(failure->Description(),
            "Common component for component (CompTypeCode=200, CompCode=4 and CompRevCode=1) and component "
            "(CompTypeCode=300, CompCode=12 and CompRevCode=2) is not found.");
}

}  // namespace
}  // namespace KVNLookupDB::testing
