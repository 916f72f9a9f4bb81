// The behaviour the libraries rely on, shown on the same database through both back-ends.

#include <gtest/gtest.h>

#include "automation/conversions.h"
#include "automation/date.h"
#include "automation/runtime_error.h"
#include "platform/ado/error_numbers.h"
#include "platform/ado/stored_procedures.h"
#include "tests/platform/ado/ado_test_support.h"

namespace ado::testing {
namespace {

using automation::Variant;

class BackendTest : public ::testing::TestWithParam<Backend> {
 protected:
  UnitsDatabase database{GetParam()};
  std::shared_ptr<Connection> connection = database.Open();
};

template <typename Statement>
std::int32_t FailureNumber(Statement&& statement) {
  const auto failure = automation::Attempt(std::forward<Statement>(statement));
  return failure ? failure->Number() : 0;
}

TEST_P(BackendTest, FieldValuesAreLongDoubleStringBooleanDateOrNull) {
  const auto units =
      Query(connection, "SELECT Code, Name, Factor, Big, Active, Since, Note FROM Units WHERE Code <= 2");
  ASSERT_EQ(units->RecordCount(), 2);
  const auto& fields = units->Fields();
  EXPECT_EQ(fields.Count(), 7);
  EXPECT_EQ(fields.Item(0).Value(), Variant(1));
  EXPECT_EQ(fields.Item("name").Value(), Variant("mbar"));
  EXPECT_EQ(fields.Item("Factor").Value(), Variant(0.001));
  // A whole number beyond a Long's range comes as a Double, never as a 64-bit integer.
  EXPECT_EQ(fields.Item("Big").Value(), Variant(3e9));
  EXPECT_EQ(fields.Item("Active").Value(), Variant(true));
  EXPECT_EQ(fields.Item("Since").Value(), Variant(automation::Date::FromParts(2005, 1, 1)));
  EXPECT_EQ(fields.Item("Note").Value(), Variant("milli"));
  units->MoveNext();
  EXPECT_EQ(fields.Item("Big").Value(), Variant(-7));
  EXPECT_EQ(fields.Item("Active").Value(), Variant(false));
  EXPECT_TRUE(fields.Item("Note").Value().IsNull());
  EXPECT_EQ(fields.Item(6).Name(), "Note");
}

TEST_P(BackendTest, RecordCountIsExactAndMaxRecordsLimitsIt) {
  EXPECT_EQ(Query(connection, "SELECT * FROM Units")->RecordCount(), 25);
  const auto ten = Query(connection, "SELECT Code FROM Units ORDER BY Code", {}, 10);
  EXPECT_EQ(ten->RecordCount(), 10);
  int walked = 0;
  for (; !ten->Eof(); ten->MoveNext()) ++walked;
  EXPECT_EQ(walked, 10);
  EXPECT_EQ(FailureNumber([&] { ten->MoveNext(); }), error::kNoCurrentRecord);
  EXPECT_EQ(FailureNumber([&] { ten->Fields().Item(0).Value(); }), error::kNoCurrentRecord);
  ten->MoveFirst();
  EXPECT_EQ(ten->Fields().Item("CODE").Value(), Variant(1));
}

TEST_P(BackendTest, CloneWalksTheSameRowsOnItsOwn) {
  const auto units = Query(connection, "SELECT Code FROM Units WHERE Code IN (1, 2) ORDER BY Code");
  units->MoveNext();
  const auto clone = units->Clone(adLockReadOnly);
  EXPECT_EQ(clone->RecordCount(), 2);
  EXPECT_EQ(clone->Fields().Item(0).Value(), Variant(1));
  EXPECT_EQ(units->Fields().Item(0).Value(), Variant(2));
  EXPECT_EQ(clone->ActiveCommand(), units->ActiveCommand());
  ASSERT_NE(units->ActiveCommand(), nullptr);
  EXPECT_EQ(units->ActiveCommand()->CommandText(),
            "SELECT Code FROM Units WHERE Code IN (1, 2) ORDER BY Code");
  units->Close();
  EXPECT_EQ(clone->State(), adStateOpen);
}

TEST_P(BackendTest, AnEmptyResultIsOpenAndAStatementWithoutResultLeavesTheRecordsetClosed) {
  const auto none = Query(connection, "SELECT Code FROM Units WHERE Code = 99");
  EXPECT_EQ(none->State(), adStateOpen);
  EXPECT_EQ(none->RecordCount(), 0);
  EXPECT_TRUE(none->Eof());

  const auto insert =
      Query(connection, "INSERT INTO Units (Code, Name) VALUES (?, ?)", {Variant(99), Variant("psi")});
  EXPECT_EQ(insert->State(), adStateClosed);
  for (const auto& use : std::vector<std::function<void()>>{
           [&] { insert->RecordCount(); }, [&] { insert->Eof(); }, [&] { insert->Fields().Item(0); },
           [&] { insert->Close(); }, [&] { insert->Clone(); }}) {
    EXPECT_EQ(FailureNumber(use), error::kObjectClosed);
  }
  EXPECT_EQ(Query(connection, "SELECT Name FROM Units WHERE Code = 99")->Fields().Item(0).Value(),
            Variant("psi"));
}

TEST_P(BackendTest, ParametersBindToThePlaceholdersByPositionByTheirValuesTypes) {
  struct Case {
    const char* sql;
    std::vector<Variant> inputs;
    std::int32_t expected;
  };
  const std::vector<Case> cases{
      // Text compares without case; values beyond the placeholders are ignored.
      {"SELECT Code FROM Units WHERE Name = ? AND Code < ?",
       {Variant("MBAR"), Variant(10), Variant("surplus")},
       1},
      {"SELECT Code FROM Units WHERE Active = ?", {Variant(true)}, 13},
      {"SELECT Code FROM Units WHERE Since = ?", {Variant(automation::Date::FromParts(2010, 6, 30))}, 1},
      {"SELECT Code FROM Units WHERE Factor > ?", {Variant(11.75)}, 2},
      {"SELECT Code FROM Units WHERE Code = ?", {Variant(std::int16_t{3})}, 1},
      {"SELECT Code FROM Units WHERE Note IS ?", {Variant::Null()}, 1},
      // A value is data, never SQL.
      {"SELECT Code FROM Units WHERE Name = ?", {Variant("x' OR '1'='1")}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Query(connection, c.sql, c.inputs)->RecordCount(), c.expected) << c.sql;
  }
}

TEST_P(BackendTest, ProviderFailuresCarryTheirNumbersAndStayInTheErrorsCollection) {
  EXPECT_EQ(FailureNumber([&] {
              Query(connection, "SELECT Code FROM Units WHERE Name = ? AND Code = ?", {Variant("x")});
            }),
            error::kParameterMissing);
  // The SQLite ODBC driver reports a syntax error with the general SQLSTATE HY000 only.
  const std::int32_t syntaxError =
      GetParam() == Backend::kSQLite ? error::kErrorsInCommand : error::kProviderFailure;
  EXPECT_EQ(FailureNumber([&] { Query(connection, "SELEKT Code FROM Units"); }), syntaxError);
  ASSERT_EQ(connection->Errors().Count(), 1);
  EXPECT_EQ(connection->Errors().Item(0).Number(), syntaxError);
  EXPECT_NE(connection->Errors().Item(0).Description().find("syntax error"), std::string::npos);
  EXPECT_FALSE(connection->Errors().Item(0).Description().empty());
  EXPECT_EQ(FailureNumber([&] { Query(connection, "SELECT Code FROM NoSuchTable"); }),
            error::kErrorsInCommand);
  Query(connection, "SELECT Code FROM Units");
  EXPECT_EQ(connection->Errors().Count(), 0);
}

TEST_P(BackendTest, OneTransactionAtATimeCommitsOrRollsBack) {
  EXPECT_NE(automation::CLng(connection->Properties().Item("Transaction DDL").Value()), 0);
  const auto countOf = [&](int code) {
    return Query(connection, "SELECT Code FROM Units WHERE Code = ?", {Variant(code)})->RecordCount();
  };
  EXPECT_EQ(connection->BeginTrans(), 1);
  EXPECT_EQ(FailureNumber([&] { connection->BeginTrans(); }), error::kTransactionExists);
  Query(connection, "INSERT INTO Units (Code) VALUES (100)");
  connection->RollbackTrans();
  EXPECT_EQ(countOf(100), 0);
  connection->BeginTrans();
  Query(connection, "INSERT INTO Units (Code) VALUES (101)");
  connection->CommitTrans();
  EXPECT_EQ(countOf(101), 1);
  EXPECT_EQ(FailureNumber([&] { connection->CommitTrans(); }), error::kNoTransaction);
  EXPECT_EQ(FailureNumber([&] { connection->RollbackTrans(); }), error::kNoTransaction);
}

TEST_P(BackendTest, AStoredProcedureRunsThroughItsRegisteredHook) {
  auto command = std::make_shared<Command>();
  command->ActiveConnection(connection);
  command->CommandType(adCmdStoredProc);
  command->CommandText("spFactor");
  command->Parameters().Append(Command::CreateParameter("RETURN_VALUE", adInteger, adParamReturnValue, 0));
  command->Parameters().Append(Command::CreateParameter("", adInteger, adParamInput, 0, Variant(4)));
  command->Parameters().Append(Command::CreateParameter("", adDouble, adParamOutput, 0));
  auto recordset = std::make_shared<Recordset>();
  EXPECT_EQ(FailureNumber([&] { recordset->Open(command); }), error::kErrorsInCommand);
  EXPECT_EQ(connection->Errors().Item(0).Description(), "Could not find stored procedure 'spFactor'.");

  const ScopedStoredProcedure procedure("SPFACTOR", [](const Parameters& parameters) {
    parameters.Item(0)->Value(Variant(7));
    parameters.Item(2)->Value(automation::CDbl(parameters.Item(1)->Value()) * 2);
    return std::optional<RowSet>(RowSet{{"Doubled"}, {{Variant(8.0)}}});
  });
  recordset->Open(command);
  EXPECT_EQ(command->Parameters().Item(0)->Value(), Variant(7));
  EXPECT_EQ(command->Parameters().Item(2)->Value(), Variant(8.0));
  EXPECT_EQ(recordset->RecordCount(), 1);
  EXPECT_EQ(recordset->Fields().Item("doubled").Value(), Variant(8.0));
}

TEST_P(BackendTest, ACommandWithoutAnOpenConnectionCannotRun) {
  auto recordset = std::make_shared<Recordset>();
  EXPECT_EQ(FailureNumber([&] { recordset->Open(TextCommand(nullptr, "SELECT 1")); }),
            error::kInvalidConnection);
  connection->Close();
  EXPECT_EQ(connection->State(), adStateClosed);
  EXPECT_EQ(FailureNumber([&] { Query(connection, "SELECT 1"); }), error::kInvalidConnection);
  EXPECT_EQ(FailureNumber([&] { connection->Close(); }), error::kObjectClosed);
}

INSTANTIATE_TEST_SUITE_P(Backends, BackendTest, ::testing::Values(Backend::kSQLite, Backend::kODBC),
                         [](const auto& info) { return BackendName(info.param); });

}  // namespace
}  // namespace ado::testing
