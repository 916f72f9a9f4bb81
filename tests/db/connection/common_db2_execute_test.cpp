// KVNCommonDB2: parameterised statements, their row counts and SQL log, stored procedures through
// the provider's procedure hook, transactions, and failures with their source chain.

#include <sqlite3.h>

#include <filesystem>

#include "automation/bindings.h"
#include "automation/conversions.h"
#include "automation/manual_clock.h"
#include "platform/ado/error_numbers.h"
#include "platform/ado/stored_procedures.h"
#include "tests/db/connection/common_db2_test_support.h"

namespace KVNCommonDB2::testing {
namespace {

using automation::Variant;

TEST_F(CommonDB2Test, AParameterisedQueryLogsItsInputTextAndRecordCount) {
  auto application = LoggedOn();
  const auto parms = application->CreateParms({"FIRST", true});
  const auto recordset =
      application->ExecuteSQL(90, "SELECT Code, Name FROM tblSample WHERE Name = ? AND Active = ?", parms);
  EXPECT_EQ(application->lRowCount(), 1);
  ASSERT_EQ(recordset->State(), ado::adStateOpen);
  EXPECT_EQ(recordset->Fields().Item("name").Value(), Variant("first"));
  EXPECT_EQ(parms->lCount(), 0);
  EXPECT_EQ(Log("SQL"),
            (std::vector<std::string>{"Input: FIRST, True",
                                      "SELECT Code, Name FROM tblSample WHERE Name = ? AND Active = ?",
                                      "Records found: 1"}));
}

TEST_F(CommonDB2Test, AQueryWithoutRecordsAndAStatementWithoutResultGiveAClosedRecordset) {
  auto application = LoggedOn();
  const auto none =
      application->ExecuteSQL(90, "SELECT Code FROM tblSample WHERE Code = ?", application->CreateParms({0}));
  EXPECT_EQ(none->State(), ado::adStateClosed);
  EXPECT_EQ(application->lRowCount(), 0);
  const auto insert = application->ExecuteSQL(90, "INSERT INTO tblSample (Code, Name) VALUES (200, 'new')",
                                              application->CreateParms());
  EXPECT_EQ(insert->State(), ado::adStateClosed);
  EXPECT_EQ(application->lRowCount(), 0);
  EXPECT_EQ(Log("SQL"), (std::vector<std::string>{
                            "Input: 0", "SELECT Code FROM tblSample WHERE Code = ?", "Records found: 0",
                            "INSERT INTO tblSample (Code, Name) VALUES (200, 'new')", "Records found: 0"}));
}

TEST_F(CommonDB2Test, ANullValueIsLoggedAsAnEmptyText) {
  auto application = LoggedOn();
  auto parms = application->CreateParms({5});
  parms->AddInput(automation::Date());  // the date 0 is sent as Null
  application->ExecuteSQL(90, "SELECT Code FROM tblSample WHERE Code = ? OR Since IS ?", parms);
  EXPECT_EQ(application->lRowCount(), 1);
  EXPECT_EQ(Log("SQL").front(), "Input: 5, ");
}

TEST_F(CommonDB2Test, MaxRowsLimitsTheRecordsAndAParmsObjectServesOneStatement) {
  auto application = LoggedOn();
  application->lMaxRows(10);
  EXPECT_EQ(application->ExecuteSQL(90, "SELECT Code FROM tblSample")->RecordCount(), 10);
  EXPECT_EQ(application->lRowCount(), 10);
  application->lMaxRows(0);

  const auto parms = application->CreateParms({3});
  application->ExecuteSQL(90, "SELECT Code FROM tblSample WHERE Code < ?", parms);
  EXPECT_EQ(application->lRowCount(), 2);
  // The same collection a second time holds no parameter any more.
  const auto failure =
      Failure([&] { application->ExecuteSQL(90, "SELECT Code FROM tblSample WHERE Code < ?", parms); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), ado::error::kParameterMissing);
  EXPECT_EQ(application->lRowCount(), 0);
}

TEST_F(CommonDB2Test, ASyntaxErrorIsRaisedWithTheProvidersNumberBehindTheProcedureChain) {
  auto application = LoggedOn();
  const auto failure = Failure([&] { application->ExecuteSQL(90, "SELEKT Code FROM tblSample"); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), ado::error::kErrorsInCommand);
  EXPECT_EQ(failure->Source(), "Application.ExecuteSQL:Application.OpenConnection:ado.SQLite");
  ASSERT_EQ(Log("Error").size(), 1u);
  EXPECT_TRUE(Log("Error")[0].starts_with("ado.SQLite.Application.OpenConnection(-2147217900): "))
      << Log("Error")[0];
  // Nothing changed: the next statement runs on the same connection.
  EXPECT_EQ(application->ExecuteSQL(90, "SELECT Code FROM tblSample")->RecordCount(), 120);
}

// Another user holds the database: the statement waits lCommandTimeOutSec on the bound clock and
// fails with the time-out number; once the database is free the same object goes on.
TEST_F(CommonDB2Test, ALockedDatabaseTimesOutAfterTheCommandTimeOut) {
  const auto clock = std::make_shared<automation::ManualClock>();
  const automation::ScopedBinding<automation::Clock> binding(clock);
  auto application = LoggedOn();
  application->lCommandTimeOutSec(3);
  application->ExecuteSQL(90, "SELECT Code FROM tblSample WHERE Code = 1");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(sDatabase.c_str(), &other), SQLITE_OK);
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(other, &sqlite3_close);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  const auto start = clock->Now();
  const auto failure = Failure([&] { application->ExecuteSQL(90, "SELECT Code FROM tblSample"); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), ado::error::kTimeout);
  EXPECT_EQ(failure->Source(), "Application.ExecuteSQL:Application.OpenConnection:ado.SQLite");
  EXPECT_GE(clock->Now() - start, std::chrono::seconds(3));

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  EXPECT_EQ(application->ExecuteSQL(90, "SELECT Code FROM tblSample")->RecordCount(), 120);
}

TEST_F(CommonDB2Test, AMissingDatabaseFileFailsClearly) {
  std::filesystem::remove(sDatabase);
  auto application = LoggedOn();
  const auto failure = Failure([&] { application->ExecuteSQL(90, "SELECT Code FROM tblSample"); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), ado::error::kProviderFailure);
  EXPECT_EQ(failure->Description(), "The database file '" + sDatabase + "' does not exist.");
  EXPECT_FALSE(std::filesystem::exists(sDatabase));
}

TEST_F(CommonDB2Test, TransactionsCommitOrRollBackOnTheDivisionsConnection) {
  auto application = LoggedOn();
  const auto count = [&] {
    application->ExecuteSQL(90, "SELECT Code FROM tblSample WHERE Code >= 300");
    return application->lRowCount();
  };
  application->BeginTrans(90);
  application->CommitTrans(90);
  application->BeginTrans(90);
  application->ExecuteSQL(90, "INSERT INTO tblSample (Code, Name) VALUES (?, ?)",
                          application->CreateParms({300, "x"}));
  application->RollBack(90);
  EXPECT_EQ(count(), 0);
  application->BeginTrans(90);
  application->ExecuteSQL(90, "INSERT INTO tblSample (Code, Name) VALUES (?, ?)",
                          application->CreateParms({301, "y"}));
  application->CommitTrans(90);
  EXPECT_EQ(count(), 1);
}

TEST_F(CommonDB2Test, BeginTransMakesAndOpensADivisionCommitAndRollBackNeedOne) {
  databases.AddDataSource("Mervane", sDatabase);
  auto application = LoggedOn();
  for (const auto& call : std::vector<std::function<void()>>{[&] { application->CommitTrans(20); },
                                                             [&] { application->RollBack(20); }}) {
    const auto failure = Failure(call);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), automation::error::kObjectNotSet);
    EXPECT_EQ(failure->Source().find("Application."), std::string::npos);
  }
  application->BeginTrans(20);
  EXPECT_EQ(Log("Info"), std::vector<std::string>{"Connection created for 20"});
  application->CommitTrans(20);
  // Without a transaction the provider refuses; RollBack passes that on unchanged.
  const auto rollBack = Failure([&] { application->RollBack(20); });
  ASSERT_TRUE(rollBack);
  EXPECT_EQ(rollBack->Number(), ado::error::kNoTransaction);
  EXPECT_EQ(rollBack->Source(), "ado.Connection");
  const auto commit = Failure([&] { application->CommitTrans(20); });
  ASSERT_TRUE(commit);
  EXPECT_EQ(commit->Source(), "Application.CommitTrans:ado.Connection");
}

TEST_F(CommonDB2Test, AStoredProcedureGivesItsReturnAndOutputValuesBack) {
  const ado::ScopedStoredProcedure procedure("spDouble", [](const ado::Parameters& parameters) {
    parameters.Item(0)->Value(Variant(42));
    if (parameters.Count() == 3) parameters.Item(1)->Value(automation::CLng(parameters.Item(2)->Value()) * 2);
    return std::optional<ado::RowSet>(ado::RowSet{{"Result"}, {{Variant("done")}}});
  });
  auto application = LoggedOn();
  auto parms = application->CreateOutputParms({0});
  parms->AddInput(21);
  const auto recordset = application->ExecuteSP(90, "spDouble", parms);
  EXPECT_EQ(recordset->Fields().Item("Result").Value(), Variant("done"));
  EXPECT_EQ(parms->lReturnValue(), 42);
  EXPECT_EQ(parms->lOutputValues(), 1);
  EXPECT_EQ(parms->avntOutputValue(0), Variant(42));
  EXPECT_EQ(Log("SQL"),
            (std::vector<std::string>{"Input: 0, 21", "spDouble", "Records found: 1", "Output: 42, "}));

  // Without a collection the caller's variable receives a new one with the return value.
  std::shared_ptr<Parms> none;
  application->ExecuteSP(90, "spDouble", none);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->lReturnValue(), 42);
  EXPECT_EQ(none->lOutputValues(), 0);
}

TEST_F(CommonDB2Test, AStoredProcedureTheProviderDoesNotKnowIsRaised) {
  auto application = LoggedOn();
  const auto failure = Failure([&] { application->ExecuteSP(90, "spMissing"); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), ado::error::kErrorsInCommand);
  EXPECT_EQ(failure->Source(), "Application.ExecuteSP:Application.OpenConnection:ado.Recordset");
  EXPECT_EQ(failure->Description(), "Could not find stored procedure 'spMissing'.");
}

TEST_F(CommonDB2Test, AReturnValueThatIsNoNumberFailsInSetResultParms) {
  const ado::ScopedStoredProcedure procedure("spNull", [](const ado::Parameters& parameters) {
    parameters.Item(0)->Value(Variant::Null());
    return std::optional<ado::RowSet>();
  });
  auto application = LoggedOn();
  const auto failure = Failure([&] { application->ExecuteSP(90, "spNull"); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), automation::error::kInvalidUseOfNull);
  EXPECT_TRUE(failure->Source().starts_with("Application.ExecuteSP:Application.SetResultParms:"))
      << failure->Source();
}

}  // namespace
}  // namespace KVNCommonDB2::testing
