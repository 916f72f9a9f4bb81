#pragma once
// The connection wrapper of one division of a KVNCommonDB object (clsConnection): it owns the
// division's connection, logs the outcome of its first connection attempt from the completion
// event, logs the provider's errors when opening fails, runs the connection's transactions after
// testing the provider's transaction support, and closes the connection when it ends. Its
// operations return "" or an error text.

#include <cstdint>
#include <memory>
#include <string>

#include "diagnostics/application.h"
#include "platform/ado/connection.h"

namespace KVNCommonDB {

class clsConnection {
 public:
  clsConnection() = default;
  ~clsConnection();
  clsConnection(const clsConnection&) = delete;
  clsConnection& operator=(const clsConnection&) = delete;

  // Binds the diagnostics object, registers the wrapper under the parent set just before and
  // makes the connection.
  void InitConn(std::shared_ptr<KVNDebugDLL::Application> oDebug);
  // Opens the connection unless it is open.
  std::string OpenConn();
  // Closes the connection unless it is closed; a failure goes to the caller.
  void CloseConn();

  // The wrapped connection; the members below raise error 91 before InitConn made it.
  const std::shared_ptr<ado::Connection>& Connection() const { return mcnn_; }
  ado::Errors& Errors() { return Mcnn().Errors(); }
  std::int32_t CursorLocation() const { return Mcnn().CursorLocation(); }
  void CursorLocation(std::int32_t lCursorLocation) { Mcnn().CursorLocation(lCursorLocation); }
  const std::string& ConnectionString() const { return Mcnn().ConnectionString(); }
  void ConnectionString(std::string sConnectionString) {
    Mcnn().ConnectionString(std::move(sConnectionString));
  }

  std::string BeginTrans();
  std::string CommitTrans();
  std::string RollBack();

  // The text followed by ":" and CR LF; an empty text stays empty.
  static std::string AddSeparator(const std::string& sText);

 private:
  ado::Connection& Mcnn() const;
  void mcnn_ConnectComplete(const ado::Error* pError, std::int32_t& adStatus, ado::Connection& pConnection);
  // Ends the transaction begun by BeginTrans; the flag is cleared once the provider succeeded.
  std::string EndTransaction(const char* sProcedure, bool bCommit, const char* sWithoutTransaction);

  std::int32_t lClassID_ = 0;
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::shared_ptr<ado::Connection> mcnn_;
  bool bInTransaction_ = false;
};

}  // namespace KVNCommonDB
