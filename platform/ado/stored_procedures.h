#pragma once
// Stored procedures by name, for the databases that have none of their own (SQLite): a procedure
// registered here runs in place of the database when a command of type adCmdStoredProc names it.
// It reads its input parameters, sets the values of its output and return-value parameters and
// gives the rows it yields, if any. Names match without case. A name nobody registered fails
// as the database would: the procedure cannot be found.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ado/parameters.h"
#include "platform/ado/row_set.h"

namespace ado {

using StoredProcedure = std::function<std::optional<RowSet>(const Parameters& parameters)>;

class StoredProcedures {
 public:
  // Registers (or replaces) the procedure; an empty one removes the name.
  static void Register(std::string_view sName, StoredProcedure procedure);
  // The procedure of that name; empty when there is none.
  static StoredProcedure Find(std::string_view sName);
};

// Registers a procedure for the lifetime of this object, then what was registered before.
class ScopedStoredProcedure {
 public:
  ScopedStoredProcedure(std::string sName, StoredProcedure procedure);
  ~ScopedStoredProcedure();
  ScopedStoredProcedure(const ScopedStoredProcedure&) = delete;
  ScopedStoredProcedure& operator=(const ScopedStoredProcedure&) = delete;

 private:
  std::string sName_;
  StoredProcedure previous_;
};

}  // namespace ado
