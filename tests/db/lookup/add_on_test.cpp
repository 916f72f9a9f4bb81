// The add-on merge at the first start: which files are merged, the warnings of a missing workgroup
// file and of an add-on of another version, the revision and type rules, rows the look-up database
// holds already, a failing file rolled back whole, and a later start that finds nothing to do.

#include <sqlite3.h>

#include <chrono>
#include <filesystem>

#include "tests/db/lookup/application_test_support.h"
#include "tests/platform/ado/write_lock_holder.h"

namespace KVNLookupDB::testing {
namespace {

// The information rows of an add-on and the rows it adds: the fluid Neon (code 40) with a density,
// an array and a property, and a changed Air (code 5) that must not reach the look-up database.
std::string AddOnRows(std::int32_t lCode, std::int32_t lRevision, const std::string& sCompatible = "V2.00") {
  return "INSERT INTO base_tblInfo VALUES ('DBVersion', 'A1.03'), ('DBCompatibleVersion', '" + sCompatible +
         "'), ('lAddOnCode', '" + std::to_string(lCode) + "'), ('lAddOnRevCode', '" +
         std::to_string(lRevision) +
         "');"
         "INSERT INTO base_tblCompType VALUES (100, 'Fluid', 2), (110, 'FluidProperty', 2);"
         "INSERT INTO base_tblComp VALUES (100, 5, 'Air changed'), (100, 40, 'Neon');"
         "INSERT INTO comp_tblCompRev VALUES (100, 5, 1, 'Changed'), (100, 40, 1, NULL);"
         "INSERT INTO comp_tblData VALUES (100, 5, 1, 1, 0, '9.99'), (100, 40, 1, 1, 0, '0.9'),"
         "  (100, 40, 1, 4, 1, '2'), (100, 40, 1, 4, 0, '1');"
         "INSERT INTO base_tblRelation VALUES (100, 40, 1, 110, 1, 1, NULL, NULL, NULL);";
}

class AddOnTest : public ApplicationTest {
 protected:
  AddOnTest() {
    std::string sCommonData;
    setting->oFolder()->GetCommonData(sCommonData);
    sOdbc = std::filesystem::path(sCommonData) / "ODBC";
    std::filesystem::create_directories(sOdbc / "AddOns");
  }

  void WriteWorkgroupFile() const { std::ofstream(sOdbc / "KVNCommonDB.mdw") << "workgroup"; }

  // An add-on file made from the look-up schema and the SQL, in place of one of that name.
  void WriteAddOn(const std::string& sFile, const std::string& sSql) const {
    std::filesystem::remove(databases.Path("made-" + sFile));
    std::filesystem::create_directories(sOdbc / "AddOns");
    const std::string sMade =
        databases.CreateDatabase("made-" + sFile, "BEGIN;" + Schema() + sSql + "COMMIT;");
    std::filesystem::copy_file(sMade, sOdbc / "AddOns" / sFile,
                               std::filesystem::copy_options::overwrite_existing);
  }

  // The rows of a query on the look-up database, each as its values joined by "|".
  std::vector<std::string> Lookup(const std::string& sQuery) const {
    sqlite3* db = nullptr;
    sqlite3_open(sLookup.c_str(), &db);
    std::vector<std::string> rows;
    sqlite3_exec(
        db, sQuery.c_str(),
        [](void* context, int count, char** values, char**) {
          std::string row;
          for (int i = 0; i < count; ++i)
            row += (i > 0 ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
          static_cast<std::vector<std::string>*>(context)->push_back(row);
          return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    return rows;
  }

  std::vector<std::string> Recorded() const {
    return Lookup("SELECT AddOnCode, AddOnRevCode FROM base_tblAddOn ORDER BY rowid");
  }

  std::vector<std::string> Warnings() const {
    std::vector<std::int32_t> levels;
    std::vector<std::int32_t> numbers;
    std::vector<std::string> texts;
    oDebug->GetWarnings(levels, numbers, texts);
    std::vector<std::string> warnings;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (numbers[i] == 0) continue;  // the entry of an empty list
      warnings.push_back(std::to_string(levels[i]) + " " + std::to_string(numbers[i]) + " " + texts[i]);
    }
    return warnings;
  }

  // Starts the library as a new process would: the merge runs again.
  std::shared_ptr<Application> Restart() const {
    State().bAddOnsMerged = false;
    return NewApplication();
  }

  std::filesystem::path sOdbc;
};

TEST_F(AddOnTest, AMergedAddOnAddsWhatTheLookUpDatabaseLacksAndIsRecorded) {
  WriteWorkgroupFile();
  WriteAddOn("neon.mdb", AddOnRows(7, 4));
  auto application = NewApplication();
  EXPECT_EQ(Warnings(), std::vector<std::string>{});
  EXPECT_EQ(Recorded(), std::vector<std::string>{"7|4"});
  const auto neon = application->CreateName(100, "Neon", {110});
  EXPECT_EQ(neon->oData("dDensity")->vntValue(), automation::Variant(0.9));
  EXPECT_EQ(neon->oData("adTemperature")->vntValue(),
            automation::Variant(automation::VariantArray{automation::VbVarType::Variant, 0, {1.0, 2.0}}));
  EXPECT_EQ(RelatedNames(*neon, "aoFluidProperty"), std::vector<std::string>{"Viscosity"});
  // Rows the look-up database holds are neither added nor changed; a Null stays a Null.
  EXPECT_EQ(Lookup("SELECT CompName FROM base_tblComp WHERE CompTypeCode = 100 AND CompCode = 5"),
            std::vector<std::string>{"Air"});
  EXPECT_EQ(Lookup("SELECT DataValue FROM comp_tblData WHERE CompCode = 5 AND DataNameCode = 1"),
            std::vector<std::string>{"1.293"});
  EXPECT_EQ(Lookup("SELECT CompRevName, CompTypeCode3 FROM comp_tblCompRev, base_tblRelation "
                   "WHERE CompTypeCode = 100 AND CompCode = 40 AND CompCode1 = 40"),
            std::vector<std::string>{"NULL|NULL"});
}

TEST_F(AddOnTest, AWriteLockAnotherProgramHoldsBrieflyDelaysTheMergeInsteadOfFailingIt) {
  WriteWorkgroupFile();
  WriteAddOn("neon.mdb", AddOnRows(7, 4));
  {
    const mervane_test::WriteLockHolder otherProgram(sLookup, std::chrono::seconds(1));
    NewApplication();
  }
  EXPECT_EQ(Warnings(), std::vector<std::string>{});
  EXPECT_EQ(Recorded(), std::vector<std::string>{"7|4"});
}

TEST_F(AddOnTest, ASecondStartMergesNothingAndRecordsNothing) {
  WriteWorkgroupFile();
  WriteAddOn("neon.mdb", AddOnRows(7, 4));
  NewApplication();
  const auto rows = Lookup("SELECT COUNT(*) FROM comp_tblData");
  const std::size_t statements = Log("SQL").size();
  Restart();
  EXPECT_EQ(Recorded(), std::vector<std::string>{"7|4"});
  EXPECT_EQ(Lookup("SELECT COUNT(*) FROM comp_tblData"), rows);
  const auto log = Log("SQL");
  for (auto line = log.begin() + static_cast<std::ptrdiff_t>(statements); line != log.end(); ++line) {
    EXPECT_FALSE(line->starts_with("INSERT")) << *line;
  }
}

TEST_F(AddOnTest, OnlyVisibleFilesEndingInMdbAreMergedAndTwoValidOnesBoth) {
  WriteWorkgroupFile();
  WriteAddOn("a.mdb", AddOnRows(7, 1));
  WriteAddOn("DATA.MDB", AddOnRows(8, 1));
  for (const char* sOther : {".mdb", ".hidden.mdb", "a.mdbx", "a.txt"}) {
    std::ofstream(sOdbc / "AddOns" / sOther) << "not a database";
  }
  NewApplication();
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"8|1", "7|1"}));
}

TEST_F(AddOnTest, WithoutAnyAddOnTheRunEndsSilentlyAlsoWithoutAWorkgroupFileAndIsNotRepeated) {
  std::filesystem::remove_all(sOdbc / "AddOns");
  auto application = NewApplication();
  EXPECT_EQ(Warnings(), std::vector<std::string>{});
  for (const auto& line : Log("ObjTree")) EXPECT_EQ(line.find("AddOnDB"), std::string::npos) << line;
  WriteWorkgroupFile();
  WriteAddOn("neon.mdb", AddOnRows(7, 4));
  NewApplication();
  EXPECT_EQ(Recorded(), std::vector<std::string>{});
}

TEST_F(AddOnTest, AnAddOnOfAnotherVersionIsLeftWithAWarningAndTheNextFileMerged) {
  WriteWorkgroupFile();
  WriteAddOn("a.mdb", AddOnRows(7, 1, "V2.01"));
  WriteAddOn("b.mdb", AddOnRows(8, 1));
  WriteAddOn("c.mdb", AddOnRows(9, 1, "v2.00"));
  NewApplication();
  EXPECT_EQ(Warnings(),
            (std::vector<std::string>{
                "0 532 Add-on database a.mdb A1.03 is not compatible with KVNLookup.mdb V2.14.",
                "0 532 Add-on database c.mdb A1.03 is not compatible with KVNLookup.mdb V2.14."}));
  EXPECT_EQ(Recorded(), std::vector<std::string>{"8|1"});
}

TEST_F(AddOnTest, ARevisionAtOrBelowTheHighestRecordedIsLeft) {
  WriteWorkgroupFile();
  ChangeLookup("INSERT INTO base_tblAddOn VALUES (7, 5), (7, 2), (8, 3)");
  WriteAddOn("a.mdb", AddOnRows(7, 4));
  WriteAddOn("b.mdb", AddOnRows(8, 3));
  NewApplication();
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"7|5", "7|2", "8|3"}));
  EXPECT_EQ(Lookup("SELECT COUNT(*) FROM base_tblComp WHERE CompCode = 40"), std::vector<std::string>{"0"});
  WriteAddOn("b.mdb", AddOnRows(8, 4));
  Restart();
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"7|5", "7|2", "8|3", "8|4"}));
}

TEST_F(AddOnTest, ATypeIsCopiedOnlyWhenTheLookUpDatabaseHoldsItAtTheSameOrANewerRevision) {
  WriteWorkgroupFile();
  // Fluids at revision 3 (the look-up database has 2), properties at 1, a type it lacks.
  WriteAddOn("a.mdb", AddOnRows(7, 1) +
                          "UPDATE base_tblCompType SET CompTypeRevCode = 3 WHERE CompTypeCode = 100;"
                          "UPDATE base_tblCompType SET CompTypeRevCode = 1 WHERE CompTypeCode = 110;"
                          "INSERT INTO base_tblCompType VALUES (990, 'Other', 1);"
                          "INSERT INTO base_tblComp VALUES (110, 9, 'Density model'), (990, 1, 'Other');");
  // None of its types taken: nothing is recorded, so the file is looked at again.
  WriteAddOn("b.mdb", AddOnRows(8, 1) + "UPDATE base_tblCompType SET CompTypeRevCode = 3;");
  NewApplication();
  EXPECT_EQ(
      Lookup(
          "SELECT CompTypeCode, CompCode FROM base_tblComp WHERE CompCode IN (9, 40) OR CompTypeCode = 990"),
      std::vector<std::string>{"110|9"});
  EXPECT_EQ(Recorded(), std::vector<std::string>{"7|1"});
}

TEST_F(AddOnTest, AFailingFileIsRolledBackWholeAndTheNextStartTriesAgain) {
  WriteWorkgroupFile();
  WriteAddOn("a.mdb", AddOnRows(7, 1));
  // A column the look-up table does not have: its name never reaches a statement.
  WriteAddOn("b.mdb", AddOnRows(8, 1) +
                          "ALTER TABLE comp_tblData ADD COLUMN \"Note); DROP TABLE base_tblInfo; --\" TEXT;"
                          "INSERT INTO base_tblComp VALUES (100, 41, 'Krypton');"
                          "INSERT INTO comp_tblCompRev VALUES (100, 41, 1, 'R');"
                          "INSERT INTO comp_tblData VALUES (100, 41, 1, 1, 0, '3.7', 'x');");
  const auto failure = Failure([&] { NewApplication(); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Description(),
            "Column 'Note); DROP TABLE base_tblInfo; --' of comp_tblData in the add-on database is no column "
            "of the "
            "KVNLookup database.");
  EXPECT_EQ(failure->Source(),
            "KVNLookupDB_Application.ClassInitialize:KVNLookupDB_Application.CheckAddOnDBs(b.mdb):"
            "KVNLookupDB_Application.ReadAddOnDB:KVNLookupDB_clsDatabase.AddData:KVNLookupDB");
  EXPECT_EQ(Recorded(), std::vector<std::string>{"7|1"});
  EXPECT_EQ(Lookup("SELECT COUNT(*) FROM base_tblComp WHERE CompCode = 41"), std::vector<std::string>{"0"});
  EXPECT_EQ(Lookup("SELECT COUNT(*) FROM base_tblInfo"), std::vector<std::string>{"3"});

  EXPECT_TRUE(Failure([&] { NewApplication(); }));
  WriteAddOn("b.mdb", AddOnRows(8, 1) + "INSERT INTO base_tblComp VALUES (100, 41, 'Krypton');");
  NewApplication();
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"7|1", "8|1"}));
}

TEST_F(AddOnTest, AnAddOnThatCannotBeRecordedLeavesNoneOfItsRows) {
  WriteWorkgroupFile();
  WriteAddOn("neon.mdb", AddOnRows(7, 4));
  ChangeLookup(
      "DROP TABLE base_tblAddOn;"
      "CREATE TABLE base_tblAddOn (AddOnCode INTEGER CHECK (AddOnCode > 7), AddOnRevCode INTEGER);");
  const auto failure = Failure([&] { NewApplication(); });
  ASSERT_TRUE(failure);
  EXPECT_TRUE(
      failure->Source().starts_with("KVNLookupDB_Application.ClassInitialize:KVNLookupDB_Application."
                                    "CheckAddOnDBs(neon.mdb):KVNLookupDB_Application.ReadAddOnDB:"
                                    "KVNLookupDB_clsDatabase.AddData:KVNLookupDB_clsDatabase."
                                    "InsertAddOnRecord:"))
      << failure->Source();
  EXPECT_EQ(Lookup("SELECT COUNT(*) FROM base_tblComp WHERE CompCode = 40"), std::vector<std::string>{"0"});
  EXPECT_EQ(Lookup("SELECT COUNT(*) FROM base_tblRelation WHERE CompCode1 = 40"),
            std::vector<std::string>{"0"});
}

TEST_F(AddOnTest, AnAddOnWithoutInformationRowsWarnsAndFailsTheStart) {
  WriteWorkgroupFile();
  WriteAddOn("a.mdb", AddOnRows(7, 1));
  WriteAddOn("b.mdb", "INSERT INTO base_tblCompType VALUES (100, 'Fluid', 2);");
  const auto failure = Failure([&] { NewApplication(); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(Warnings(),
            std::vector<std::string>{"0 532 Can't find records in base_tblInfo in AddOn database."});
  EXPECT_TRUE(
      failure->Source().starts_with("KVNLookupDB_Application.ClassInitialize:KVNLookupDB_Application."
                                    "CheckAddOnDBs(b.mdb):KVNLookupDB_Application.ReadAddOnDB:"
                                    "KVNLookupDB_clsAddOnDB.GetDBCompatibleVersion:"))
      << failure->Source();
  EXPECT_EQ(Recorded(), std::vector<std::string>{"7|1"});
}

TEST_F(AddOnTest, AFileNameThatWouldChangeTheConnectionTextIsRefusedWithAWarning) {
  WriteWorkgroupFile();
  WriteAddOn("x;Dbq=other.mdb", AddOnRows(7, 1));
  WriteAddOn("y.mdb", AddOnRows(8, 1));
  NewApplication();
  EXPECT_EQ(Warnings(),
            std::vector<std::string>{"0 532 Add-on database x;Dbq=other.mdb is left: its path holds a "
                                     "character (; { } = or a blank at an end) that would change the "
                                     "connection text."});
  EXPECT_EQ(Recorded(), std::vector<std::string>{"8|1"});
}

TEST_F(AddOnTest, AnAddOnCannotBeOpenedWithoutTheWorkgroupFile) {
  WriteAddOn("a.mdb", AddOnRows(7, 1));
  const auto failure = Failure([&] { NewApplication(); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(Warnings().front().substr(0, 6), "0 530 ");
  EXPECT_NE(failure->Description().find("KVNCommonDB.mdw"), std::string::npos) << failure->Description();
  EXPECT_EQ(Recorded(), std::vector<std::string>{});
}

}  // namespace
}  // namespace KVNLookupDB::testing
