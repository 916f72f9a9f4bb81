#pragma once
// One open database behind a connection: the seam between the connection's objects and a
// back-end (the SQLite C API by default, unixODBC for a data source that names a real driver).
// Failures are raised as run-time errors with the provider's number, source and description.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/ado/row_set.h"

namespace ado {

// A parameter value as a back-end binds it: NULL, a whole number, a floating-point number or text.
using BoundValue = std::variant<std::monostate, std::int32_t, double, std::string>;

class Session {
 public:
  virtual ~Session() = default;

  // Runs one statement with `values` bound to its "?" placeholders in order (values beyond the
  // placeholders are ignored; too few raise the missing-parameter error). Gives the rows of a
  // statement that yields a result (at most lMaxRecords when above 0), nothing for one that
  // yields none. Waits up to lTimeoutSec seconds for a database another user holds (0: no limit).
  virtual std::optional<RowSet> Execute(const std::string& sText, const std::vector<BoundValue>& values,
                                        std::int32_t lMaxRecords, std::int32_t lTimeoutSec) = 0;

  virtual void BeginTransaction() = 0;
  virtual void CommitTransaction() = 0;
  virtual void RollbackTransaction() = 0;

  // The name of the database the session works on.
  virtual std::string DefaultDatabase() = 0;
  // Which statements a transaction covers (TransactionDdlEnum).
  virtual std::int32_t TransactionDdl() = 0;
};

}  // namespace ado
