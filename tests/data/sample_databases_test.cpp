// The databases the build makes, reached through the data source names the program uses, with
// nothing configured but the odbc.ini the build put beside the libraries.

#include <gtest/gtest.h>

#include <set>

#include "automation/conversions.h"
#include "platform/ado/command.h"
#include "platform/ado/connection.h"
#include "platform/ado/data_source.h"
#include "platform/ado/recordset.h"
#include "tests/platform/temp_folder.h"

namespace {

class SampleDatabasesTest : public ::testing::Test {
 protected:
  // Rows of a query as texts, one "a|b|..." per row.
  static std::vector<std::string> Rows(const std::string& sDataSource, const std::string& sQuery) {
    auto connection = std::make_shared<ado::Connection>();
    connection->Open("DSN=" + sDataSource);
    auto command = std::make_shared<ado::Command>();
    command->ActiveConnection(connection);
    command->CommandType(ado::adCmdText);
    command->CommandText(sQuery);
    ado::Recordset recordset;
    recordset.Open(command);
    std::vector<std::string> rows;
    for (; !recordset.Eof(); recordset.MoveNext()) {
      std::string row;
      for (std::int32_t i = 0; i < recordset.Fields().Count(); ++i) {
        const auto& value = recordset.Fields().Item(i).Value();
        row += (i > 0 ? "|" : "") + (value.IsNull() ? std::string("Null") : automation::CStr(value));
      }
      rows.push_back(row);
    }
    return rows;
  }

  static std::set<std::string> Tables(const std::string& sDataSource) {
    const auto rows = Rows(sDataSource, "SELECT name FROM sqlite_master WHERE type = 'table'");
    return {rows.begin(), rows.end()};
  }

  mervane_test::TempFolder home;
  mervane_test::ScopedEnvironment ours{ado::DataSources::kOverrideVariable, ""};
  mervane_test::ScopedEnvironment odbcIni{"ODBCINI", home.Path("none.ini")};
  mervane_test::ScopedEnvironment homeFolder{"HOME", home.Path()};
};

TEST_F(SampleDatabasesTest, TheLookUpDatabaseHasItsTablesAndVersionRows) {
  EXPECT_EQ(Tables("KVNLookupODBC"),
            (std::set<std::string>{"base_tblInfo", "base_tblCompType", "base_tblComp", "comp_tblCompRev",
                                   "base_tblData", "comp_tblData", "comp_tblRelationType", "base_tblRelation",
                                   "base_tblAddOn"}));
  EXPECT_EQ(
      Rows("KVNLookupODBC", "SELECT InfoValue FROM base_tblInfo WHERE InfoName = 'dbcompatibleversion'"),
      std::vector<std::string>{"V2.00"});
  EXPECT_EQ(
      Rows("KVNLookupODBC", "SELECT count(*) FROM base_tblInfo WHERE InfoName IN ('DBVersion', 'DBDate')"),
      std::vector<std::string>{"2"});
}

TEST_F(SampleDatabasesTest, TheComponentAndRelationDatabasesHaveTheirTablesAndVersionRows) {
  const std::set<std::string> component{"_Info",
                                        "base_tblDIV",
                                        "base_tblComponentType",
                                        "base_tblComponent",
                                        "base_tblCompHist",
                                        "comp_tblDoubleType",
                                        "comp_tblDouble",
                                        "comp_tblNumberType",
                                        "comp_tblNumber",
                                        "comp_tblStringType",
                                        "comp_tblString",
                                        "comp_tblBooleanType",
                                        "comp_tblBoolean",
                                        "comp_tblDateType",
                                        "comp_tblDate"};
  EXPECT_EQ(Tables("KVNModelODBC"), component);
  EXPECT_EQ(Tables("KVNStandardsODBC"), component);
  EXPECT_EQ(Tables("KVNRelationsODBC"),
            (std::set<std::string>{"_Info", "base_tblComponentType", "base_tblRelation"}));
  for (const char* source : {"KVNModelODBC", "KVNStandardsODBC", "KVNRelationsODBC"}) {
    SCOPED_TRACE(source);
    const auto rows = Rows(source, "SELECT Field, DateFormat FROM _Info ORDER BY Field");
    EXPECT_EQ(rows, (std::vector<std::string>{"DBDate|yyyy-mm-dd", "DBVersion|Null"}));
  }
}

}  // namespace
