#pragma once
// The database object of the look-up library, opened on the test database.

#include <memory>

#include "db/lookup/cls_database.h"
#include "tests/db/lookup/lookup_test_environment.h"

namespace KVNLookupDB::testing {

class DatabaseTest : public LookupTestEnvironment {
 protected:
  std::unique_ptr<clsDatabase> Open() const {
    auto database = std::make_unique<clsDatabase>();
    database->ClassInitialize(oDebug, 0);
    return database;
  }
};

}  // namespace KVNLookupDB::testing
