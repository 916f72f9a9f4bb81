// The entry class: its life in the object tree, the version check it passes on, the members it
// does not support, the searches with a type code given as text, and the lists of related
// components chosen by the relation types.

#include "automation/regional_settings.h"
#include "framework/version_text.h"
#include "tests/db/lookup/application_test_support.h"

namespace KVNLookupDB::testing {
namespace {

using automation::Variant;

TEST_F(ApplicationTest, RegistersAndMakesItsDatabaseObjectUnderTheCallersParent) {
  const std::int32_t lParent = oDebug->LogClassInit("Client");
  {
    auto application = automation::CreateObject<Application>("KVNLookupDB.Application");
    application->ClassInitialize(oDebug, lParent);
    EXPECT_EQ(application->oDebug(), oDebug);
    EXPECT_EQ(application->sFullVersion(), "2.7.0.33");
  }
  std::vector<std::string> paths;
  for (const auto& line : Log("ObjTree")) paths.push_back(line.substr(line.find(' ') + 1));
  ASSERT_GE(paths.size(), 5u);
  EXPECT_TRUE(paths[1].starts_with("Init Client0001.AppCompDB")) << paths[1];
  EXPECT_TRUE(paths[2].starts_with("Init Client0001.clsDB")) << paths[2];
  EXPECT_TRUE(paths[3].starts_with("Init Client0001.clsDB0003.KVNcdb")) << paths[3];
  EXPECT_TRUE(paths.back().starts_with("Term Client0001.AppCompDB")) << paths.back();
}

TEST_F(ApplicationTest, WithoutADiagnosticsObjectTheInitialisationFailsUnderItsOwnName) {
  auto application = automation::CreateObject<Application>("KVNLookupDB.Application");
  const auto failure = automation::Attempt([&] { application->ClassInitialize(nullptr, 0); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), automation::error::kObjectNotSet);
  EXPECT_TRUE(failure->Source().starts_with("KVNLookupDB_Application.ClassInitialize:")) << failure->Source();
}

TEST_F(ApplicationTest, TheVersionCheckPassesV200OnAndReplacesAnyOtherByTheLibrarysOwn) {
  auto application = NewApplication();
  application->CheckDBVersion("KVNSensor2 2.9.0.44", "V2.00");
  ChangeLookup("UPDATE base_tblInfo SET InfoValue = 'V3.00' WHERE InfoName = 'DBCompatibleVersion'");
  const auto newer = NewApplication();  // reads the information rows anew
  for (const char* sVersion : {"V1.00", "", "V2.00"}) {
    SCOPED_TRACE(sVersion);
    const auto failure = Failure([&] { newer->CheckDBVersion("KVNFluid2 2.113.0.125", sVersion); });
    ASSERT_TRUE(failure);
    const std::string sApplication =
        std::string(sVersion) == "V2.00" ? "KVNFluid2 2.113.0.125" : "KVNLookupDB 2.7.0.33";
    EXPECT_EQ(failure->Description(),
              "Incompatible version of KVNLookup database. " + sApplication +
                  " requires V2.00 compatible database, but current database is V3.00 "
                  "compatible. ");
    EXPECT_EQ(failure->Source(),
              "KVNLookupDB_Application.CheckDBVersion:KVNLookupDB_clsDatabase.CheckDBVersion:KVNLookupDB");
  }
  EXPECT_EQ(newer->GetDBVersion(), "V2.14");
  EXPECT_EQ(newer->GetDBDate(), "2024-04-02");
}

TEST_F(ApplicationTest, TheMembersOfTheOlderInterfaceRaise541AndChangeNothing) {
  auto application = NewApplication();
  std::int32_t lCode = 7;
  std::int32_t lRevision = 8;
  std::string sName = "kept";
  automation::ObjectRef oChild;
  Variant children = 1;
  std::vector<std::int32_t> codes{1};
  std::vector<std::int32_t> revisions{2};
  std::vector<std::string> names{"n"};
  const std::pair<const char*, std::function<void()>> members[] = {
      {"GetParentKey", [&] { application->GetParentKey(100, lCode, lRevision, sName, oChild, children); }},
      {"GetChildKeys", [&] { application->GetChildKeys(100, 110, 5, 1, codes, revisions, names); }},
      {"GetRelations", [&] { application->GetRelations(100, 5, 1, 0); }},
      {"GetParent", [&] { application->GetParent(100, 5, 1); }},
  };
  for (const auto& [sMember, call] : members) {
    const auto failure = Failure(call);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), UserError(541));
    EXPECT_EQ(failure->Description(),
              std::string(sMember) + " is not supported. Please update your software.");
    EXPECT_EQ(failure->Source(), "KVNLookupDB_Application." + std::string(sMember) + ":KVNLookupDB");
  }
  EXPECT_EQ(lCode, 7);
  EXPECT_EQ(lRevision, 8);
  EXPECT_EQ(sName, "kept");
  EXPECT_EQ(children, Variant(1));
  EXPECT_EQ(codes, std::vector<std::int32_t>{1});
  EXPECT_EQ(names, std::vector<std::string>{"n"});
}

TEST_F(ApplicationTest, ATypeCodeGivenAsTextSearchesLikeTheNumberAndOtherTextIsATypeMismatch) {
  auto application = NewApplication();
  Variant values;
  std::vector<std::int32_t> codes;
  application->Find("100", 0, "Air", true, values, codes);
  EXPECT_EQ(codes, std::vector<std::int32_t>{5});
  std::vector<std::string> names;
  application->FindName(Variant(100), 3, "Ar", true, values, names);
  EXPECT_EQ(names, std::vector<std::string>{"Argon"});

  const auto failure = Failure([&] { application->Find("Fluid", 0, "Air", true, values, codes); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), automation::error::kTypeMismatch);
  EXPECT_TRUE(failure->Source().starts_with("KVNLookupDB_Application.Find:")) << failure->Source();

  std::vector<std::int32_t> revisions;
  application->GetListRevisions(100, 7, names, revisions);
  EXPECT_EQ(names, (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(revisions, (std::vector<std::int32_t>{1, 2}));
}

TEST_F(ApplicationTest, ListsOfRelatedComponentsFollowTheColumnsOfTheRelationType) {
  auto application = NewApplication();
  std::vector<std::int32_t> codes;
  std::vector<std::string> names;
  struct Case {
    std::int32_t lType, lCode, lRevision;
    const char* sName;
    std::int32_t lRelated;
    std::vector<std::string> asExpected;
  };
  const Case cases[] = {
      {100, 5, 1, "", 110, {"Conductivity", "Viscosity"}},  // 102: column 1 to 2
      {100, 0, 0, "AIR", 110, {"Conductivity", "Viscosity"}},
      {250, 1, 1, "", 300, {"S12"}},        // 3012, the first related type: column 3 to 1
      {250, 0, 0, "S12-R3", 200, {"R3"}},   // 3012, the second related type: column 3 to 2
      {400, 14, 1, "", 410, {"O1", "O2"}},  // 10203: column 1 to 2
      {410, 2, 1, "", 420, {"D2"}},         // 203: column 2 to 3
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lType) + " " + std::to_string(c.lRelated));
    if (*c.sName == '\0') {
      application->GetListRelated(c.lType, c.lCode, c.lRevision, c.lRelated, codes, names);
    } else {
      application->GetListNameRelated(c.lType, c.sName, c.lRelated, codes, names);
    }
    EXPECT_EQ(names, c.asExpected);
  }
}

TEST_F(ApplicationTest, AListForATypeNoRelationTypeNamesRaises543AndAnUnknownCodeBeforeAMatch542) {
  auto application = NewApplication();
  std::vector<std::int32_t> codes;
  std::vector<std::string> names;
  const auto notFound = Failure([&] { application->GetListNameRelated(100, "Air", 430, codes, names); });
  ASSERT_TRUE(notFound);
  EXPECT_EQ(notFound->Number(), UserError(543));
  EXPECT_EQ(notFound->Description(),
            "Relation type not found for component (CompTypeCode=430) and component (CompTypeCode=100)");
  EXPECT_EQ(notFound->Source(),
            "KVNLookupDB_Application.GetListNameRelated:KVNLookupDB_Application.GetList:KVNLookupDB");

  ChangeLookup(
      "UPDATE comp_tblRelationType SET RelationTypeIndex = 1 WHERE CompTypeCode1 = 100;"
      "INSERT INTO comp_tblRelationType VALUES (100, 0, 110, NULL, -102)");
  application.reset();  // the relation types are read again once the last Application has ended
  const auto fresh = NewApplication();
  const auto unknown = Failure([&] { fresh->GetListRelated(100, 5, 1, 110, codes, names); });
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->Number(), UserError(542));
  EXPECT_EQ(unknown->Description(),
            "Unknown relation type -102 for component (CompTypeCode=100, CompCode=5 and CompRevCode=1)");
}

TEST_F(ApplicationTest, RelationTypesThatCannotBeReadAreNeverReportedAsMissing) {
  ChangeLookup("DELETE FROM comp_tblRelationType");
  auto application = NewApplication();
  std::vector<std::int32_t> codes;
  std::vector<std::string> names;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const auto failure = Failure([&] { application->GetListRelated(100, 5, 1, 110, codes, names); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), UserError(540));
    EXPECT_EQ(failure->Description(), "No relation types found in KVNLookup database.");
  }
  ChangeLookup("INSERT INTO comp_tblRelationType VALUES (100, 0, 110, NULL, 102)");
  application->GetListRelated(100, 5, 1, 110, codes, names);
  EXPECT_EQ(names.size(), 2u);
  const auto missing = Failure([&] { application->GetListRelated(350, 4, 1, 100, codes, names); });
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->Number(), UserError(545));
  EXPECT_EQ(missing->Description(), "Relation type not found for component (CompTypeCode=350)");
}

TEST_F(ApplicationTest, AGapInTheRelationTypesFailsAsAMissingObject) {
  ChangeLookup("UPDATE comp_tblRelationType SET RelationTypeIndex = 2 WHERE CompTypeCode1 = 100");
  auto application = NewApplication();
  std::vector<std::int32_t> codes;
  std::vector<std::string> names;
  const auto failure = Failure([&] { application->GetListRelated(100, 5, 1, 110, codes, names); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), automation::error::kObjectNotSet);
}

}  // namespace
}  // namespace KVNLookupDB::testing
