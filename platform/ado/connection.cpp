#include "platform/ado/connection.h"

#include "platform/ado/error_numbers.h"
#include "platform/ado/open_session.h"

namespace ado {

namespace {

[[noreturn]] void Raise(std::int32_t number, const std::string& description) {
  throw automation::RuntimeError(number, source::kConnection, description);
}

}  // namespace

Connection::~Connection() {
  if (session_ && bInTransaction_) {
    // The database takes back what the transaction did; nothing can be reported from here.
    automation::Attempt([&] { session_->RollbackTransaction(); });
  }
}

void Connection::ConnectionString(std::string sConnectionString) {
  if (session_)
    Raise(error::kObjectOpen, "The connection string cannot be changed while the connection is open.");
  sConnectionString_ = std::move(sConnectionString);
}

void Connection::Open(const std::string& sConnectionString, const std::string& sUser,
                      const std::string& sPassword, std::int32_t /*lOptions*/) {
  if (session_) Raise(error::kObjectOpen, "The connection is already open.");
  if (!sConnectionString.empty()) sConnectionString_ = sConnectionString;
  errors_.Clear();
  try {
    auto session = OpenSession(sConnectionString_, sUser, sPassword);
    properties_.Set({Property("Transaction DDL", session->TransactionDdl())});
    sDefaultDatabase_ = session->DefaultDatabase();
    session_ = std::move(session);
  } catch (const automation::RuntimeError& failure) {
    errors_.Add(failure);
    RaiseConnectComplete(&errors_.Item(errors_.Count() - 1));
    throw;
  }
  RaiseConnectComplete(nullptr);
}

void Connection::RaiseConnectComplete(const Error* pError) {
  if (!onConnectComplete_ || !bWantsConnectComplete_) return;
  std::int32_t adStatus = pError != nullptr ? adStatusErrorsOccurred : adStatusOK;
  onConnectComplete_(pError, adStatus, *this);
  if (adStatus == adStatusUnwantedEvent) bWantsConnectComplete_ = false;
}

void Connection::Close() {
  if (!session_) Raise(error::kObjectClosed, "Operation is not allowed: the connection is closed.");
  if (bInTransaction_) automation::Attempt([&] { session_->RollbackTransaction(); });
  bInTransaction_ = false;
  session_.reset();
  properties_.Set({});
  sDefaultDatabase_.clear();
}

Session& Connection::OpenSessionFor(const char* sSource) {
  if (!session_) {
    throw automation::RuntimeError(error::kInvalidConnection, sSource,
                                   "The connection cannot be used: it is closed.");
  }
  return *session_;
}

std::optional<RowSet> Connection::Execute(const std::string& sText, const std::vector<BoundValue>& values,
                                          std::int32_t lMaxRecords, std::int32_t lTimeoutSec) {
  Session& session = OpenSessionFor(source::kRecordset);
  errors_.Clear();
  return RecordingFailure(errors_, [&] { return session.Execute(sText, values, lMaxRecords, lTimeoutSec); });
}

std::int32_t Connection::BeginTrans() {
  Session& session = OpenSessionFor(source::kConnection);
  errors_.Clear();
  if (bInTransaction_) {
    RecordingFailure(errors_, [] {
      Raise(error::kTransactionExists, "A transaction is already under way on this connection.");
    });
  }
  RecordingFailure(errors_, [&] { session.BeginTransaction(); });
  bInTransaction_ = true;
  return 1;
}

void Connection::EndTransaction(bool bCommit) {
  Session& session = OpenSessionFor(source::kConnection);
  errors_.Clear();
  if (!bInTransaction_) {
    RecordingFailure(errors_,
                     [] { Raise(error::kNoTransaction, "No transaction is under way on this connection."); });
  }
  RecordingFailure(errors_, [&] {
    if (bCommit) {
      session.CommitTransaction();
    } else {
      session.RollbackTransaction();
    }
  });
  bInTransaction_ = false;
}

void Connection::CommitTrans() { EndTransaction(true); }
void Connection::RollbackTrans() { EndTransaction(false); }

}  // namespace ado
