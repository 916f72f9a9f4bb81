// Opening connections: the connection-string forms, the completion event, clear failures that
// never show the connection string, and waiting for a database another user holds.

#include "platform/ado/connection.h"

#include <gtest/gtest.h>

#include <chrono>

#include "automation/bindings.h"
#include "automation/manual_clock.h"
#include "platform/ado/error_numbers.h"
#include "tests/platform/ado/ado_test_support.h"

namespace ado::testing {
namespace {

using automation::Variant;

class ConnectionTest : public ::testing::Test {
 protected:
  // Opens with the string and records the completion event; gives the failure, if any.
  std::optional<automation::RuntimeError> OpenWith(Connection& connection,
                                                   const std::string& sConnectionString) {
    connection.OnConnectComplete([this](const Error* pError, std::int32_t& adStatus,
                                        Connection& pConnection) {
      events.push_back({adStatus, pError != nullptr ? pError->Number() : 0, pConnection.DefaultDatabase()});
    });
    connection.ConnectionString(sConnectionString);
    return automation::Attempt([&] { connection.Open(); });
  }

  struct Event {
    std::int32_t adStatus;
    std::int32_t lErrorNumber;
    std::string sDatabase;
    friend bool operator==(const Event&, const Event&) = default;
  };

  UnitsDatabase database{Backend::kSQLite};
  std::vector<Event> events;
};

TEST_F(ConnectionTest, TheAccessDriverFormOpensTheFileAsSQLite) {
  database.folder.Write("KVNCommonDB.mdw", "");
  Connection connection;
  const std::string access = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + database.sFile +
                             ";SystemDB=" + database.folder.Path("KVNCommonDB.mdw") + ";uid=x;pwd=y;";
  ASSERT_FALSE(OpenWith(connection, access));
  EXPECT_EQ(connection.State(), adStateOpen);
  EXPECT_EQ(events, (std::vector<Event>{{adStatusOK, 0, "units"}}));
  EXPECT_EQ(connection.DefaultDatabase(), "units");
}

TEST_F(ConnectionTest, BadConnectionStringsFailClearlyAndNeverShowTheString) {
  database.folder.Write("not-a-database.sqlite",
                        "just some text, long enough to be looked at as a header....");
  database.folder.Write(
      "odbc.ini",
      "[NoFile]\nDescription=names no database\n[Gone]\nDatabase=" + database.folder.Path("gone.sqlite") +
          "\n[Text]\nDatabase=" + database.folder.Path("not-a-database.sqlite") + "\n[Missing driver]\n" +
          "Driver=" + database.folder.Path("no-such-driver.so") + "\n");
  struct Case {
    std::string sConnectionString;
    std::int32_t lNumber;
    std::string sDescriptionStart;
  };
  const std::string access = "Driver={Microsoft Access Driver (*.mdb)};";
  const std::vector<Case> cases{
      {"DSN=NoSuchSource;pwd=secret;", error::kProviderFailure, "Data source name 'NoSuchSource' not found"},
      {"DSN=NoFile;pwd=secret;", error::kProviderFailure, "Data source 'NoFile' in "},
      {"DSN=Gone;pwd=secret;", error::kProviderFailure,
       "The database file '" + database.folder.Path("gone.sqlite")},
      {"DSN=Text;pwd=secret;", error::kProviderFailure,
       "The file '" + database.folder.Path("not-a-database.sqlite")},
      {"DSN=Missing driver;pwd=secret;", error::kProviderFailure, ""},
      {access + "pwd=secret;", error::kProviderFailure, "The connection string names no database file"},
      {access + "Dbq=" + database.sFile + ";SystemDB=" + database.folder.Path("none.mdw") + ";pwd=secret;",
       error::kProviderFailure, "The workgroup information file '" + database.folder.Path("none.mdw")},
      {"uid=someone;pwd=secret;", error::kInvalidArgument, "The connection string names neither"},
      {"DSN=UnitsDSN;pwd=se;cret", error::kInvalidArgument, "The connection string is malformed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sConnectionString);
    Connection connection;
    events.clear();
    const auto failure = OpenWith(connection, c.sConnectionString);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), c.lNumber);
    EXPECT_TRUE(failure->Description().starts_with(c.sDescriptionStart)) << failure->Description();
    EXPECT_EQ(failure->Description().find("secret"), std::string::npos);
    EXPECT_EQ(failure->Description().find("cret"), std::string::npos);
    EXPECT_EQ(connection.State(), adStateClosed);
    ASSERT_EQ(connection.Errors().Count(), 1);
    EXPECT_EQ(connection.Errors().Item(0).Number(), c.lNumber);
    EXPECT_EQ(events, (std::vector<Event>{{adStatusErrorsOccurred, c.lNumber, ""}}));
  }
}

TEST_F(ConnectionTest, AHandlerThatAsksForNoMoreEventsGetsNone) {
  Connection connection;
  int calls = 0;
  connection.OnConnectComplete([&](const Error*, std::int32_t& adStatus, Connection&) {
    ++calls;
    adStatus = adStatusUnwantedEvent;
  });
  connection.Open("DSN=UnitsDSN");
  connection.Close();
  connection.Open();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(connection.State(), adStateOpen);
}

TEST_F(ConnectionTest, TheConnectionStringCannotChangeWhileOpen) {
  const auto connection = database.Open();
  const auto failure = automation::Attempt([&] { connection->ConnectionString("DSN=Other"); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), error::kObjectOpen);
  EXPECT_EQ(automation::Attempt([&] { connection->Open(); })->Number(), error::kObjectOpen);
}

// Another user holds the database: a statement waits its time-out on the bound clock, then fails
// with the time-out number; opening waits the connection time-out.
TEST_F(ConnectionTest, ALockedDatabaseTimesOutOnTheBoundClock) {
  const auto clock = std::make_shared<automation::ManualClock>();
  const automation::ScopedBinding<automation::Clock> binding(clock);
  const auto connection = database.Open();

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(database.sFile.c_str(), &other), SQLITE_OK);
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(other, &sqlite3_close);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  auto command = TextCommand(connection, "SELECT Code FROM Units");
  command->CommandTimeout(5);
  const auto start = clock->Now();
  const auto failure = automation::Attempt([&] { std::make_shared<Recordset>()->Open(command); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), error::kTimeout);
  EXPECT_GE(clock->Now() - start, std::chrono::seconds(5));
  EXPECT_LT(clock->Now() - start, std::chrono::seconds(6));

  Connection second;
  const auto openStart = clock->Now();
  const auto openFailure = automation::Attempt([&] { second.Open("DSN=UnitsDSN"); });
  ASSERT_TRUE(openFailure);
  EXPECT_EQ(openFailure->Number(), error::kTimeout);
  EXPECT_GE(clock->Now() - openStart, std::chrono::seconds(kConnectionTimeoutSec));

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  EXPECT_EQ(Query(connection, "SELECT Code FROM Units")->RecordCount(), 25);
}

TEST_F(ConnectionTest, OnlyOneStatementRunsPerCommand) {
  const auto connection = database.Open();
  const auto failure =
      automation::Attempt([&] { Query(connection, "SELECT Code FROM Units; DELETE FROM Units"); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), error::kErrorsInCommand);
  EXPECT_EQ(Query(connection, "SELECT Code FROM Units;")->RecordCount(), 25);
}

}  // namespace
}  // namespace ado::testing
