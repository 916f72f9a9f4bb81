#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "automation/conversions.h"
#include "automation/date.h"
#include "db/compdb/cls_database.h"
#include "db/compdb/components.h"
#include "tests/db/compdb/compdb_test_environment.h"

namespace KVNCompDB::testing {
namespace {

using automation::Variant;

class DatabaseWritingTest : public CompDBTest {
 protected:
  // The rows of a query on the database file, each row's columns joined with "|" (Null as "-").
  std::vector<std::string> Rows(const std::string& sSql) const {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(sCompDatabase.c_str(), &db), SQLITE_OK);
    std::vector<std::string> rows;
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sSql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sSql;
    while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const auto* text = sqlite3_column_text(statement, i);
        row +=
            (i > 0 ? "|" : "") + (text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : "-");
      }
      rows.push_back(row);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
  }

  // A new restriction in memory with a known and a new data type, a quote in its texts.
  std::shared_ptr<Component> NewRestriction(Components& oComponents,
                                            const std::string& sKey = "Bob's filter") {
    EXPECT_EQ(oComponents.WriteComp(Variant(sKey), "Sintered 'bronze'", "", "o'neil", true,
                                    automation::Date::FromParts(2024, 6, 1, 13, 45, 10)),
              "");
    auto component = oComponents.oComponent(Variant(std::int16_t{1}));
    EXPECT_EQ(component->WriteData("dDiameter", Variant(0.0025), 0, "Inner diameter [m]"), "");
    EXPECT_EQ(component->WriteData("sFilter", Variant("it's fine"), 20, "Filter grade"), "");
    return component;
  }

  std::int32_t Code(const Component& oComp) const {
    return automation::CLng(oComp.oData(Variant("lCompCode"))->vntValue());
  }
};

TEST_F(DatabaseWritingTest, StoresANewComponentWithItsHistoryRowAndCodes) {
  auto oDB = LoggedOn();
  auto oComponents = NewComponents(oDB);
  auto component = NewRestriction(*oComponents);
  ASSERT_EQ(component->Save(), "");

  EXPECT_EQ(Code(*component), 4);
  EXPECT_EQ(Rows("SELECT CompCode, CompName, CompActual, CompDescription FROM base_tblComponent "
                 "WHERE CompTypeCode = 1 AND CompCode = 4"),
            std::vector<std::string>{"4|Bob's filter|1|Sintered 'bronze'"});
  EXPECT_EQ(Rows("SELECT CompHistIndex, CompHistEditedBy, CompHistEditedOn, CompHistDescription FROM "
                 "base_tblCompHist WHERE CompTypeCode = 1 AND CompCode = 4"),
            std::vector<std::string>{"0|o'neil|2024-06-01 13:45:10|-"});
  // A known data type keeps its code (its description is taken from the item); a new one takes
  // the next code of its kind.
  EXPECT_EQ(
      Rows("SELECT DoubleTypeCode, DoubleValue, DoubleExponent FROM comp_tblDouble WHERE CompTypeCode = 1 "
           "AND CompCode = 4"),
      std::vector<std::string>{"1|0.0025|-"});
  EXPECT_EQ(Rows("SELECT StringTypeCode, StringTypeName, StringTypeDescription FROM comp_tblStringType "
                 "WHERE CompTypeCode = 1 AND StringTypeCode = 3"),
            std::vector<std::string>{"3|Filter|Filter grade"});
  EXPECT_EQ(Rows("SELECT StringValue FROM comp_tblString WHERE CompCode = 4"),
            std::vector<std::string>{"it's fine"});
  EXPECT_EQ(component->oData(Variant("sFilter"))->lDataTypeCode(), 3);
  EXPECT_FALSE(component->oData(Variant("sFilter"))->bNew());

  // The log names what was added, in this order.
  const std::string sLog = WholeLog();
  std::size_t position = 0;
  for (const char* sLine :
       {"< Add component Bob's filter >", "< Add Data dDiameter >", "< Add Data sFilter >"}) {
    position = sLog.find(sLine, position);
    EXPECT_NE(position, std::string::npos) << sLine;
  }

  // The component reads back as it was written.
  auto reread = NewComponents(oDB);
  ASSERT_EQ(oDB->SelectComponents("C.CompCode = 4", true, *reread), "");
  const auto stored = reread->oComponent(Variant("4;0"));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->oData(Variant("dDiameter"))->vntValue(), Variant(0.0025));
  EXPECT_EQ(stored->oData(Variant("sCompName"))->sDescription(), "Sintered 'bronze'");
}

TEST_F(DatabaseWritingTest, ARolledBackSaveLeavesTheDatabaseAndTheRecordAsBefore) {
  const auto before = Rows("SELECT COUNT(*) FROM base_tblComponent");
  struct Case {
    const char* sWhat;
    const char* sKey;
    const char* sBreak;  // SQL that makes a later statement fail
    const char* sError;
  };
  const Case cases[] = {
      {"history index", "Other;2", "", "HistoryIndex for Comp 2 must be zero."},
      {"a later item", "Bob's filter", "DROP TABLE comp_tblString;", "comp_tblString"},
  };
  for (const auto& c : cases) {
    auto oDB = LoggedOn();
    auto oComponents = NewComponents(oDB);
    auto component = NewRestriction(*oComponents, c.sKey);
    ChangeDatabase(std::string(c.sBreak));
    const std::string sText = component->Save();
    EXPECT_NE(sText.find(c.sError), std::string::npos) << c.sWhat << ": " << sText;
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM base_tblComponent"), before) << c.sWhat;
    EXPECT_TRUE(Rows("SELECT * FROM comp_tblDouble WHERE CompCode > 3").empty()) << c.sWhat;
    EXPECT_EQ(Code(*component), 0) << c.sWhat;
    EXPECT_TRUE(component->oData(Variant("dDiameter"))->bNew()) << c.sWhat;
    EXPECT_EQ(component->oData(Variant("dDiameter"))->lDataTypeCode(), 0) << c.sWhat;
  }
  // Once the table is back, the same record is saved whole.
  ChangeDatabase(
      "CREATE TABLE comp_tblString (CompTypeCode INTEGER, CompCode INTEGER, CompHistIndex INTEGER, "
      "StringTypeCode INTEGER, StringValue TEXT);");
  auto oDB = LoggedOn();
  auto oComponents = NewComponents(oDB);
  auto component = NewRestriction(*oComponents);
  ASSERT_EQ(component->Save(), "");
  EXPECT_EQ(Rows("SELECT CompCode FROM comp_tblDouble WHERE CompCode > 3"), std::vector<std::string>{"4"});
}

TEST_F(DatabaseWritingTest, UpdatesChangedColumnsValuesAndDescriptions) {
  auto oDB = LoggedOn();
  auto oComponents = NewComponents(oDB);
  ASSERT_EQ(oDB->SelectComponents("C.CompCode = 1 AND CH.CompHistIndex = 2", true, *oComponents), "");
  auto component = oComponents->oComponent(Variant("1;2"));
  ASSERT_NE(component, nullptr);
  // Stored as 1.5 with the exponent -3.
  component->oData(Variant("dDiameter"))->vntValue(Variant(0.002));
  component->oData(Variant("sMaterial"))->sDescription("Body 'material'");
  component->oData(Variant("sCompName"))->sDescription("");
  component->oData(Variant("lCompHistIndex"))->sDescription("Re-drilled");
  component->oData(Variant("sCompName"))->vntValue(Variant("Renamed"));
  ASSERT_EQ(component->Save(), "");

  EXPECT_EQ(
      Rows("SELECT DoubleValue, DoubleExponent FROM comp_tblDouble WHERE CompTypeCode = 1 AND CompCode = 1 "
           "AND CompHistIndex = 2 AND DoubleTypeCode = 1"),
      std::vector<std::string>{"0.002|0"});
  EXPECT_EQ(Rows("SELECT StringTypeDescription FROM comp_tblStringType WHERE CompTypeCode = 1 AND "
                 "StringTypeCode = 1"),
            std::vector<std::string>{"Body 'material'"});
  EXPECT_EQ(
      Rows("SELECT CompName, CompDescription FROM base_tblComponent WHERE CompTypeCode = 1 AND CompCode = 1"),
      std::vector<std::string>{"R-100|"});
  EXPECT_EQ(Rows("SELECT CompHistDescription FROM base_tblCompHist WHERE CompTypeCode = 1 AND CompCode = 1 "
                 "AND CompHistIndex = 2"),
            std::vector<std::string>{"Re-drilled"});
  EXPECT_FALSE(component->oData(Variant("dDiameter"))->bChanged(0));
  // Nothing changed since: a transaction without a statement.
  const std::size_t statements = Log("SQL").size();
  ASSERT_EQ(component->Save(), "");
  EXPECT_EQ(Log("SQL").size(), statements);
}

}  // namespace
}  // namespace KVNCompDB::testing
