#include "platform/ado/sqlite_session.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "automation/bindings.h"
#include "automation/date.h"
#include "automation/text.h"
#include "platform/ado/constants.h"
#include "platform/ado/error_numbers.h"

namespace ado {

namespace {

constexpr auto kBusyPoll = std::chrono::milliseconds(10);

[[noreturn]] void RaiseSqlite(std::int32_t number, const std::string& description) {
  throw automation::RuntimeError(number, source::kSQLite, description);
}

int OnBusy(void* context, int /*count*/) {
  auto& wait = *static_cast<SqliteSession::BusyWait*>(context);
  const auto waited = wait.clock->Now() - wait.start;
  if (wait.limit.count() > 0 && waited >= wait.limit) return 0;
  auto pause = std::chrono::duration_cast<automation::Clock::Duration>(kBusyPoll);
  if (wait.limit.count() > 0) pause = std::min(pause, wait.limit - waited);
  wait.clock->SleepFor(pause);
  return 1;
}

// How the values of a column are shown, by the type the column was declared with.
enum class SqliteColumnKind { kPlain, kBoolean, kDate };

SqliteColumnKind KindOf(const char* declaredType) {
  if (declaredType == nullptr) return SqliteColumnKind::kPlain;
  const std::string type = automation::ToLower(declaredType);
  for (const char* name : {"bool", "bit", "yesno", "logical"}) {
    if (type.find(name) != std::string::npos) return SqliteColumnKind::kBoolean;
  }
  for (const char* name : {"date", "time"}) {
    if (type.find(name) != std::string::npos) return SqliteColumnKind::kDate;
  }
  return SqliteColumnKind::kPlain;
}

automation::Variant WholeNumber(sqlite3_int64 value) {
  if (value >= std::numeric_limits<std::int32_t>::min() &&
      value <= std::numeric_limits<std::int32_t>::max()) {
    return static_cast<std::int32_t>(value);
  }
  return static_cast<double>(value);
}

automation::Variant ColumnValue(sqlite3_stmt* statement, int column, SqliteColumnKind kind) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
      return automation::Variant::Null();
    case SQLITE_INTEGER: {
      const sqlite3_int64 value = sqlite3_column_int64(statement, column);
      if (kind == SqliteColumnKind::kBoolean) return value != 0;
      return WholeNumber(value);
    }
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement, column);
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      std::string value(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
      if (kind == SqliteColumnKind::kDate) {
        if (const auto date = automation::ParseDate(value)) return *date;
      }
      return value;
    }
  }
}

// Only blanks, line breaks and statement separators may follow the statement.
bool HasMoreStatements(const char* tail) {
  for (; tail != nullptr && *tail != '\0'; ++tail) {
    if (std::string_view(" \t\r\n;").find(*tail) == std::string_view::npos) return true;
  }
  return false;
}

struct Finalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPointer = std::unique_ptr<sqlite3_stmt, Finalizer>;

}  // namespace

SqliteSession::SqliteSession(const std::string& sFile) : sFile_(sFile) {
  wait_.clock = automation::Current<automation::Clock>();
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(sFile, ignored)) {
    RaiseSqlite(error::kProviderFailure, "The database file '" + sFile + "' does not exist.");
  }
  const int rc = sqlite3_open_v2(sFile.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) {
    const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close(db_);
    db_ = nullptr;
    RaiseSqlite(error::kProviderFailure,
                "The database file '" + sFile + "' cannot be opened: " + reason + ".");
  }
  sqlite3_extended_result_codes(db_, 0);
  sqlite3_busy_handler(db_, &OnBusy, &wait_);
  // Reading the schema proves the file is a database that can be read now.
  StartWaiting(kConnectionTimeoutSec);
  const int check = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  if (check != SQLITE_OK) {
    const std::string reason = sqlite3_errmsg(db_);
    const bool busy = check == SQLITE_BUSY || check == SQLITE_LOCKED;
    sqlite3_close(db_);
    db_ = nullptr;
    if (busy)
      RaiseSqlite(error::kTimeout,
                  "Timeout expired: the database file '" + sFile + "' is locked by another user.");
    RaiseSqlite(error::kProviderFailure,
                "The file '" + sFile + "' cannot be opened as a database: " + reason + ".");
  }
}

SqliteSession::~SqliteSession() { sqlite3_close(db_); }

void SqliteSession::StartWaiting(std::int32_t lTimeoutSec) {
  wait_.start = wait_.clock->Now();
  wait_.limit = std::chrono::seconds(std::max<std::int32_t>(lTimeoutSec, 0));
}

void SqliteSession::RaiseLastError(int rc, std::int32_t lDefaultNumber) const {
  if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
    RaiseSqlite(error::kTimeout, "Query timeout expired: the database is locked by another user.");
  }
  RaiseSqlite(lDefaultNumber, sqlite3_errmsg(db_));
}

std::optional<RowSet> SqliteSession::Execute(const std::string& sText, const std::vector<BoundValue>& values,
                                             std::int32_t lMaxRecords, std::int32_t lTimeoutSec) {
  StartWaiting(lTimeoutSec);
  sqlite3_stmt* prepared = nullptr;
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v2(db_, sText.c_str(), static_cast<int>(sText.size()), &prepared, &tail);
  StatementPointer statement(prepared);
  if (rc != SQLITE_OK) RaiseLastError(rc, error::kErrorsInCommand);
  if (!statement) RaiseSqlite(error::kErrorsInCommand, "The command text holds no statement.");
  if (HasMoreStatements(tail))
    RaiseSqlite(error::kErrorsInCommand, "Characters found after the end of the SQL statement.");

  const int placeholders = sqlite3_bind_parameter_count(statement.get());
  if (static_cast<std::size_t>(placeholders) > values.size()) {
    RaiseSqlite(error::kParameterMissing,
                "No value given for one or more required parameters: the statement has " +
                    std::to_string(placeholders) + ", " + std::to_string(values.size()) + " given.");
  }
  for (int i = 0; i < placeholders; ++i) {
    const BoundValue& value = values[static_cast<std::size_t>(i)];
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      sqlite3_bind_int(statement.get(), i + 1, *number);
    } else if (const auto* real = std::get_if<double>(&value)) {
      sqlite3_bind_double(statement.get(), i + 1, *real);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      sqlite3_bind_text(statement.get(), i + 1, text->data(), static_cast<int>(text->size()),
                        SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_null(statement.get(), i + 1);
    }
  }

  const int columns = sqlite3_column_count(statement.get());
  RowSet result;
  std::vector<SqliteColumnKind> kinds;
  for (int c = 0; c < columns; ++c) {
    result.asNames.emplace_back(sqlite3_column_name(statement.get(), c));
    kinds.push_back(KindOf(sqlite3_column_decltype(statement.get(), c)));
  }
  while (lMaxRecords <= 0 || result.rows.size() < static_cast<std::size_t>(lMaxRecords)) {
    const int step = sqlite3_step(statement.get());
    if (step == SQLITE_DONE) break;
    if (step != SQLITE_ROW) RaiseLastError(step, error::kProviderFailure);
    auto& row = result.rows.emplace_back();
    for (int c = 0; c < columns; ++c)
      row.push_back(ColumnValue(statement.get(), c, kinds[static_cast<std::size_t>(c)]));
  }
  if (columns == 0) return std::nullopt;
  return result;
}

void SqliteSession::RunPlain(const char* sStatement) {
  StartWaiting(kDefaultCommandTimeoutSec);
  const int rc = sqlite3_exec(db_, sStatement, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) RaiseLastError(rc, error::kProviderFailure);
}

// The write lock is taken at the start, where SQLite still waits for another user through the busy
// handler. A deferred transaction would take it only at its first write, after its reads hold the
// database: SQLite then reports the other user's lock at once instead of waiting, to avoid a deadlock.
void SqliteSession::BeginTransaction() { RunPlain("BEGIN IMMEDIATE"); }
void SqliteSession::CommitTransaction() { RunPlain("COMMIT"); }
void SqliteSession::RollbackTransaction() { RunPlain("ROLLBACK"); }

std::string SqliteSession::DefaultDatabase() { return std::filesystem::path(sFile_).stem().string(); }

std::int32_t SqliteSession::TransactionDdl() { return kTransactionsAll; }

}  // namespace ado
