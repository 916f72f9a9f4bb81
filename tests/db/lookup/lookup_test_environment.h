#pragma once
// What the look-up library's tests run in: the connection libraries' environment (special folders
// in a temporary folder, the log switched on, folder, setting and diagnostics objects) with a
// look-up database made from the schema of data/ and the test rows, reached under KVNLookupODBC,
// and the library's shared state as a new process has it.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "automation/runtime_error.h"
#include "db/lookup/library_state.h"
#include "tests/db/connection/connection_test_environment.h"
#include "tests/db/lookup/lookup_test_rows.h"

namespace KVNLookupDB::testing {

// The number a user error of the library reaches its caller with.
constexpr std::int32_t UserError(std::int32_t number) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(automation::error::kUserErrorBase) |
                                   static_cast<std::uint32_t>(number));
}

class LookupTestEnvironment : public mervane_test::ConnectionTestEnvironment {
 protected:
  LookupTestEnvironment() {
    // Every test starts as a new process does: nothing cached or read, no add-on merge run yet.
    State().cache.Clear();
    State().relationTypes.reset();
    State().compTypeNames.reset();
    State().bAddOnsMerged = false;
    // One transaction: a statement at a time would wait for the disk after each.
    sLookup = databases.CreateDatabase("KVNLookup.sqlite", "BEGIN;" + Schema() + kLookupRows + "COMMIT;");
    databases.AddDataSource("KVNLookupODBC", sLookup);
  }

  // The tables of the look-up database, as data/ makes them.
  static std::string Schema() {
    std::ifstream schema(MERVANE_LOOKUP_SCHEMA);
    std::ostringstream text;
    text << schema.rdbuf();
    return text.str();
  }

  // Runs more SQL on the look-up database.
  void ChangeLookup(const std::string& sSql) const { databases.CreateDatabase("KVNLookup.sqlite", sSql); }

  std::string sLookup;
};

}  // namespace KVNLookupDB::testing
