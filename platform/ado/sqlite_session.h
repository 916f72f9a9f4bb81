#pragma once
// The default back-end: one SQLite database file opened through the SQLite C API. Nothing needs
// installing or configuring. The file must exist and be a database; no file is created.
// While another user holds the database, a statement waits on the bound clock (so tests wait on
// virtual time) up to its time-out.

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/clock.h"
#include "platform/ado/session.h"

namespace ado {

class SqliteSession final : public Session {
 public:
  // Opens the file; raises when it is missing, is no database or stays locked.
  explicit SqliteSession(const std::string& sFile);
  ~SqliteSession() override;
  SqliteSession(const SqliteSession&) = delete;
  SqliteSession& operator=(const SqliteSession&) = delete;

  std::optional<RowSet> Execute(const std::string& sText, const std::vector<BoundValue>& values,
                                std::int32_t lMaxRecords, std::int32_t lTimeoutSec) override;
  void BeginTransaction() override;
  void CommitTransaction() override;
  void RollbackTransaction() override;
  std::string DefaultDatabase() override;
  std::int32_t TransactionDdl() override;

  // The wait of the operation under way, read by SQLite's busy handler.
  struct BusyWait {
    std::shared_ptr<automation::Clock> clock;
    automation::Clock::TimePoint start;
    std::chrono::seconds limit{0};
  };

 private:
  void StartWaiting(std::int32_t lTimeoutSec);
  void RunPlain(const char* sStatement);
  [[noreturn]] void RaiseLastError(int rc, std::int32_t lDefaultNumber) const;

  std::string sFile_;
  sqlite3* db_ = nullptr;
  BusyWait wait_;
};

}  // namespace ado
