#pragma once
// What the look-up unit catalogue's tests run in: the look-up library's test environment, its
// database holding also the sample units as data/ makes them, and an initialised
// KVNUnit4.Application.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "catalogues/units4/application.h"
#include "catalogues/units4/register_classes.h"
#include "tests/db/lookup/lookup_test_environment.h"

namespace KVNUnit4::testing {

using KVNLookupDB::testing::UserError;

inline const automation::LinkedLibrary kUnit4Classes(&KVNUnit4::RegisterClasses);

class Unit4Test : public KVNLookupDB::testing::LookupTestEnvironment {
 protected:
  Unit4Test() {
    ChangeLookup("BEGIN;" + Script(MERVANE_UNITS_SCRIPT) + Script(MERVANE_LOOKUP_UNITS_SCRIPT) + "COMMIT;");
    app = NewApplication();
  }

  static std::string Script(const char* sPath) {
    std::ifstream script(sPath);
    std::ostringstream text;
    text << script.rdbuf();
    return text.str();
  }

  std::shared_ptr<Application> NewApplication() const {
    auto created = automation::CreateObject<Application>("KVNUnit4.Application");
    created->ClassInitialize(oDebug, 0);
    return created;
  }

  // Forgets what the look-up database library built, so that only this library's cache remains.
  static void ForgetLookupComponents() { KVNLookupDB::State().cache.Clear(); }

  // The texts of the first column of a query on the look-up database.
  std::vector<std::string> Column(const std::string& sSql) const {
    sqlite3* db = nullptr;
    sqlite3_open(sLookup.c_str(), &db);
    std::vector<std::string> texts;
    sqlite3_exec(
        db, sSql.c_str(),
        [](void* out, int, char** values, char**) {
          static_cast<std::vector<std::string>*>(out)->emplace_back(values[0] != nullptr ? values[0] : "");
          return 0;
        },
        &texts, nullptr);
    sqlite3_close(db);
    return texts;
  }

  std::shared_ptr<Application> app;
};

}  // namespace KVNUnit4::testing
