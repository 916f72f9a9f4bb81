#include "platform/ado/odbc_session.h"

#include <sqlext.h>

#include <limits>
#include <memory>

#include "automation/date.h"
#include "platform/ado/constants.h"
#include "platform/ado/error_numbers.h"

namespace ado {

namespace {

bool Succeeded(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

// The number a failure carries, by its SQLSTATE; a state that says nothing more specific gives
// the number of the step that failed.
std::int32_t NumberOf(const std::string& state, std::int32_t lStepNumber) {
  if (state.starts_with("42") || state == "37000") return error::kErrorsInCommand;
  if (state == "07001" || state == "07002") return error::kParameterMissing;
  if (state == "HYT00" || state == "HYT01") return error::kTimeout;
  return lStepNumber;
}

// Raises the first diagnostic record of the handle, with the others' messages joined to it.
[[noreturn]] void RaiseDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle, const std::string& sDoing,
                                   std::int32_t lStepNumber) {
  std::string state;
  std::string description;
  for (SQLSMALLINT record = 1;; ++record) {
    SQLCHAR sqlState[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR message[1024] = {};
    SQLSMALLINT length = 0;
    if (!Succeeded(
            SQLGetDiagRec(handleType, handle, record, sqlState, &native, message, sizeof message, &length))) {
      break;
    }
    if (record == 1) state = reinterpret_cast<const char*>(sqlState);
    if (!description.empty()) description += "; ";
    description += reinterpret_cast<const char*>(message);
  }
  if (description.empty()) description = sDoing + " failed without a message from the driver.";
  throw automation::RuntimeError(NumberOf(state, lStepNumber), source::kODBC, description);
}

void Check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, const char* sDoing,
           std::int32_t lStepNumber = error::kProviderFailure) {
  if (!Succeeded(rc)) RaiseDiagnostics(handleType, handle, sDoing, lStepNumber);
}

struct StatementHandle {
  explicit StatementHandle(SQLHDBC connection) {
    Check(SQLAllocHandle(SQL_HANDLE_STMT, connection, &handle), SQL_HANDLE_DBC, connection,
          "Allocating a statement");
  }
  ~StatementHandle() { SQLFreeHandle(SQL_HANDLE_STMT, handle); }
  StatementHandle(const StatementHandle&) = delete;
  StatementHandle& operator=(const StatementHandle&) = delete;
  SQLHSTMT handle = SQL_NULL_HSTMT;
};

// A parameter's value kept where the driver can read it until the statement has run.
struct ParameterBuffer {
  SQLLEN indicator = 0;
  SQLINTEGER whole = 0;
  double real = 0.0;
  std::string text;
};

void Bind(SQLHSTMT statement, SQLUSMALLINT position, const BoundValue& value, ParameterBuffer& buffer) {
  SQLRETURN rc;
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    buffer.whole = *number;
    rc = SQLBindParameter(statement, position, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &buffer.whole,
                          0, &buffer.indicator);
  } else if (const auto* real = std::get_if<double>(&value)) {
    buffer.real = *real;
    rc = SQLBindParameter(statement, position, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &buffer.real,
                          0, &buffer.indicator);
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    buffer.text = *text;
    buffer.indicator = static_cast<SQLLEN>(buffer.text.size());
    rc = SQLBindParameter(statement, position, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                          std::max<SQLULEN>(buffer.text.size(), 1), 0, buffer.text.data(),
                          static_cast<SQLLEN>(buffer.text.size()), &buffer.indicator);
  } else {
    buffer.indicator = SQL_NULL_DATA;
    rc = SQLBindParameter(statement, position, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0,
                          &buffer.indicator);
  }
  Check(rc, SQL_HANDLE_STMT, statement, "Binding a parameter");
}

enum class ColumnKind { kText, kWhole, kReal, kBoolean, kDate };

ColumnKind KindOf(SQLSMALLINT sqlType) {
  switch (sqlType) {
    case SQL_BIT:
      return ColumnKind::kBoolean;
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
      return ColumnKind::kWhole;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_NUMERIC:
    case SQL_DECIMAL:
      return ColumnKind::kReal;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIMESTAMP:
      return ColumnKind::kDate;
    default:
      return ColumnKind::kText;
  }
}

automation::Variant WholeNumber(SQLBIGINT value) {
  if (value >= std::numeric_limits<std::int32_t>::min() &&
      value <= std::numeric_limits<std::int32_t>::max()) {
    return static_cast<std::int32_t>(value);
  }
  return static_cast<double>(value);
}

std::optional<std::string> TextData(SQLHSTMT statement, SQLUSMALLINT column) {
  std::string text;
  char chunk[4096];
  for (;;) {
    SQLLEN indicator = 0;
    const SQLRETURN rc = SQLGetData(statement, column, SQL_C_CHAR, chunk, sizeof chunk, &indicator);
    if (rc == SQL_NO_DATA) break;
    Check(rc, SQL_HANDLE_STMT, statement, "Reading a field");
    if (indicator == SQL_NULL_DATA) return std::nullopt;
    const bool truncated = indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof chunk);
    text.append(chunk, truncated ? sizeof chunk - 1 : static_cast<std::size_t>(indicator));
    if (!truncated) break;
  }
  return text;
}

template <typename T>
std::optional<T> FixedData(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT cType) {
  T value{};
  SQLLEN indicator = 0;
  Check(SQLGetData(statement, column, cType, &value, sizeof value, &indicator), SQL_HANDLE_STMT, statement,
        "Reading a field");
  if (indicator == SQL_NULL_DATA) return std::nullopt;
  return value;
}

automation::Variant FieldValue(SQLHSTMT statement, SQLUSMALLINT column, ColumnKind kind) {
  const auto null = automation::Variant::Null();
  switch (kind) {
    case ColumnKind::kWhole: {
      const auto value = FixedData<SQLBIGINT>(statement, column, SQL_C_SBIGINT);
      return value ? WholeNumber(*value) : null;
    }
    case ColumnKind::kBoolean: {
      const auto value = FixedData<SQLCHAR>(statement, column, SQL_C_BIT);
      return value ? automation::Variant(*value != 0) : null;
    }
    case ColumnKind::kReal: {
      const auto value = FixedData<double>(statement, column, SQL_C_DOUBLE);
      return value ? automation::Variant(*value) : null;
    }
    case ColumnKind::kDate: {
      const auto text = TextData(statement, column);
      if (!text) return automation::Variant::Null();
      if (const auto date = automation::ParseDate(*text)) return *date;
      return *text;
    }
    case ColumnKind::kText:
      break;
  }
  const auto text = TextData(statement, column);
  return text ? automation::Variant(*text) : null;
}

}  // namespace

OdbcSession::OdbcSession(const std::string& sDriverConnectionString) {
  if (!Succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment_))) {
    throw automation::RuntimeError(error::kProviderFailure, source::kODBC,
                                   "The ODBC driver manager cannot start.");
  }
  Check(SQLSetEnvAttr(environment_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
        SQL_HANDLE_ENV, environment_, "Choosing the ODBC version");
  Check(SQLAllocHandle(SQL_HANDLE_DBC, environment_, &connection_), SQL_HANDLE_ENV, environment_,
        "Allocating a connection");
  std::string text = sDriverConnectionString;
  SQLSMALLINT length = 0;
  Check(SQLDriverConnect(connection_, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                         static_cast<SQLSMALLINT>(text.size()), nullptr, 0, &length, SQL_DRIVER_NOPROMPT),
        SQL_HANDLE_DBC, connection_, "Connecting");
  connected_ = true;
}

OdbcSession::~OdbcSession() {
  if (connected_) SQLDisconnect(connection_);
  if (connection_ != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, connection_);
  if (environment_ != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, environment_);
}

std::optional<RowSet> OdbcSession::Execute(const std::string& sText, const std::vector<BoundValue>& values,
                                           std::int32_t lMaxRecords, std::int32_t lTimeoutSec) {
  StatementHandle statement(connection_);
  // A driver that cannot time out statements just runs them.
  // ODBC passes an integer attribute in the place of its pointer argument.
  const auto timeout = static_cast<SQLULEN>(std::max<std::int32_t>(lTimeoutSec, 0));
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  SQLSetStmtAttr(statement.handle, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(timeout), 0);
  std::string text = sText;
  Check(SQLPrepare(statement.handle, reinterpret_cast<SQLCHAR*>(text.data()),
                   static_cast<SQLINTEGER>(text.size())),
        SQL_HANDLE_STMT, statement.handle, "Preparing the statement", error::kErrorsInCommand);
  SQLSMALLINT placeholders = 0;
  Check(SQLNumParams(statement.handle, &placeholders), SQL_HANDLE_STMT, statement.handle,
        "Counting parameters");
  if (static_cast<std::size_t>(placeholders) > values.size()) {
    throw automation::RuntimeError(error::kParameterMissing, source::kODBC,
                                   "No value given for one or more required parameters: the statement has " +
                                       std::to_string(placeholders) + ", " + std::to_string(values.size()) +
                                       " given.");
  }
  std::vector<ParameterBuffer> buffers(static_cast<std::size_t>(placeholders));
  for (SQLSMALLINT i = 0; i < placeholders; ++i) {
    Bind(statement.handle, static_cast<SQLUSMALLINT>(i + 1), values[static_cast<std::size_t>(i)],
         buffers[static_cast<std::size_t>(i)]);
  }
  const SQLRETURN executed = SQLExecute(statement.handle);
  if (executed != SQL_NO_DATA) Check(executed, SQL_HANDLE_STMT, statement.handle, "Running the statement");

  SQLSMALLINT columns = 0;
  Check(SQLNumResultCols(statement.handle, &columns), SQL_HANDLE_STMT, statement.handle, "Counting columns");
  if (columns == 0) return std::nullopt;
  RowSet result;
  std::vector<ColumnKind> kinds;
  for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(columns); ++c) {
    SQLCHAR name[256] = {};
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT sqlType = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = 0;
    Check(SQLDescribeCol(statement.handle, c, name, sizeof name, &nameLength, &sqlType, &size, &digits,
                         &nullable),
          SQL_HANDLE_STMT, statement.handle, "Describing a column");
    result.asNames.emplace_back(reinterpret_cast<const char*>(name));
    kinds.push_back(KindOf(sqlType));
  }
  while (lMaxRecords <= 0 || result.rows.size() < static_cast<std::size_t>(lMaxRecords)) {
    const SQLRETURN fetched = SQLFetch(statement.handle);
    if (fetched == SQL_NO_DATA) break;
    Check(fetched, SQL_HANDLE_STMT, statement.handle, "Fetching a row");
    auto& row = result.rows.emplace_back();
    for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(columns); ++c) {
      row.push_back(FieldValue(statement.handle, c, kinds[c - 1u]));
    }
  }
  return result;
}

void OdbcSession::BeginTransaction() {
  Check(SQLSetConnectAttr(connection_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF),
                          0),
        SQL_HANDLE_DBC, connection_, "Beginning a transaction");
}

void OdbcSession::EndTransaction(SQLSMALLINT completion) {
  Check(SQLEndTran(SQL_HANDLE_DBC, connection_, completion), SQL_HANDLE_DBC, connection_,
        "Ending the transaction");
  Check(
      SQLSetConnectAttr(connection_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0),
      SQL_HANDLE_DBC, connection_, "Ending the transaction");
}

void OdbcSession::CommitTransaction() { EndTransaction(SQL_COMMIT); }
void OdbcSession::RollbackTransaction() { EndTransaction(SQL_ROLLBACK); }

std::string OdbcSession::DefaultDatabase() {
  SQLCHAR name[1024] = {};
  SQLSMALLINT length = 0;
  Check(SQLGetInfo(connection_, SQL_DATABASE_NAME, name, sizeof name, &length), SQL_HANDLE_DBC, connection_,
        "Asking for the database name");
  return reinterpret_cast<const char*>(name);
}

std::int32_t OdbcSession::TransactionDdl() {
  SQLUSMALLINT capable = 0;
  Check(SQLGetInfo(connection_, SQL_TXN_CAPABLE, &capable, sizeof capable, nullptr), SQL_HANDLE_DBC,
        connection_, "Asking for transaction support");
  switch (capable) {
    case SQL_TC_DML:
      return kTransactionsDml;
    case SQL_TC_DDL_COMMIT:
      return kTransactionsDdlCommit;
    case SQL_TC_DDL_IGNORE:
      return kTransactionsDdlIgnore;
    case SQL_TC_ALL:
      return kTransactionsAll;
    default:
      return kTransactionsNone;
  }
}

}  // namespace ado
