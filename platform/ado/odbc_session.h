#pragma once
// The second back-end: a database reached through unixODBC and the driver a data source names,
// so a company can keep its databases on a database server. The connection string handed over
// names the driver and every attribute of the data source itself, so the data source may come
// from any file the layer searches.

#include <sql.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ado/session.h"

namespace ado {

class OdbcSession final : public Session {
 public:
  // Connects with a complete driver connection string ("DRIVER={...};..."); raises the driver
  // manager's or the driver's error.
  explicit OdbcSession(const std::string& sDriverConnectionString);
  ~OdbcSession() override;
  OdbcSession(const OdbcSession&) = delete;
  OdbcSession& operator=(const OdbcSession&) = delete;

  std::optional<RowSet> Execute(const std::string& sText, const std::vector<BoundValue>& values,
                                std::int32_t lMaxRecords, std::int32_t lTimeoutSec) override;
  void BeginTransaction() override;
  void CommitTransaction() override;
  void RollbackTransaction() override;
  std::string DefaultDatabase() override;
  std::int32_t TransactionDdl() override;

 private:
  void EndTransaction(SQLSMALLINT completion);

  SQLHENV environment_ = SQL_NULL_HENV;
  SQLHDBC connection_ = SQL_NULL_HDBC;
  bool connected_ = false;
};

}  // namespace ado
