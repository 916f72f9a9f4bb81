#pragma once
// A connection to one database (ADO's Connection): its connection string, cursor location, state,
// the provider errors of its last operation, the completion event of Open and one transaction at
// a time. The connection string is handed to the back-end and never shown in a text.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ado/constants.h"
#include "platform/ado/errors.h"
#include "platform/ado/properties.h"
#include "platform/ado/row_set.h"
#include "platform/ado/session.h"

namespace ado {

class Connection {
 public:
  // The completion event of Open: pError is the failure (nullptr on success), adStatus
  // adStatusOK or adStatusErrorsOccurred; a handler that sets adStatus to adStatusUnwantedEvent
  // is not called again for this connection.
  using ConnectCompleteHandler =
      std::function<void(const Error* pError, std::int32_t& adStatus, Connection& pConnection)>;

  Connection() = default;
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  const std::string& ConnectionString() const { return sConnectionString_; }
  // Raises 3705 while the connection is open.
  void ConnectionString(std::string sConnectionString);
  std::int32_t CursorLocation() const { return lCursorLocation_; }
  void CursorLocation(std::int32_t lCursorLocation) { lCursorLocation_ = lCursorLocation; }
  std::int32_t State() const { return session_ ? adStateOpen : adStateClosed; }
  ado::Errors& Errors() { return errors_; }
  const ado::Errors& Errors() const { return errors_; }
  // The open database's name; empty while closed.
  const std::string& DefaultDatabase() const { return sDefaultDatabase_; }
  // The provider's properties; empty while closed.
  const ado::Properties& Properties() const { return properties_; }

  void OnConnectComplete(ConnectCompleteHandler handler) { onConnectComplete_ = std::move(handler); }

  // Opens with the given string (or, when empty, the ConnectionString property); sUser and
  // sPassword, when not empty, take the place of the string's own. Raises 3705 when open, else
  // the back-end's failure, which also goes into Errors. lOptions is accepted and not used.
  void Open(const std::string& sConnectionString = "", const std::string& sUser = "",
            const std::string& sPassword = "", std::int32_t lOptions = -1);
  // Raises 3704 when closed. An open transaction is rolled back.
  void Close();

  // One transaction at a time: a second BeginTrans raises, as do CommitTrans and RollbackTrans
  // without one. BeginTrans gives the nesting level, always 1.
  std::int32_t BeginTrans();
  void CommitTrans();
  void RollbackTrans();

  // Runs one statement for a command or recordset of this connection; raises 3709 when closed.
  std::optional<RowSet> Execute(const std::string& sText, const std::vector<BoundValue>& values,
                                std::int32_t lMaxRecords, std::int32_t lTimeoutSec);
  // The open session, for an operation that records its failures itself; raises 3709 when closed.
  Session& OpenSessionFor(const char* sSource);

 private:
  void RaiseConnectComplete(const Error* pError);
  void EndTransaction(bool bCommit);

  std::string sConnectionString_;
  std::int32_t lCursorLocation_ = adUseServer;
  std::unique_ptr<Session> session_;
  ado::Errors errors_;
  ado::Properties properties_;
  std::string sDefaultDatabase_;
  ConnectCompleteHandler onConnectComplete_;
  bool bWantsConnectComplete_ = true;
  bool bInTransaction_ = false;
};

}  // namespace ado
