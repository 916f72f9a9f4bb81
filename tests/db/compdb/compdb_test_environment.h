#pragma once
// What the component database library's tests run in: the connection libraries' environment (log
// switched on, temporary folders) with a copy of the component test database as the model data
// source, database objects logged on to one of its component types, and the SQL the connection
// object logged.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "db/compdb/cls_database.h"
#include "db/compdb/components.h"
#include "tests/db/connection/connection_test_environment.h"

namespace KVNCompDB::testing {

// Component types of the test database.
inline constexpr std::int32_t kRestriction = 1;    // model DIV
inline constexpr std::int32_t kValveAssembly = 2;  // model DIV
inline constexpr std::int32_t kUnit = 3;           // standards DIV
inline constexpr std::int32_t kModelDIV = 20;

class CompDBTest : public mervane_test::ConnectionTestEnvironment {
 protected:
  CompDBTest() {
    sCompDatabase = databases.CopyDatabase(MERVANE_COMPDB_TEST_DATABASE, "model.sqlite");
    databases.AddDataSource("KVNModelODBC", sCompDatabase);
  }

  std::shared_ptr<clsDatabase> LoggedOn(std::int32_t lCompTypeCode = kRestriction,
                                        std::int32_t lDIV = kModelDIV) {
    auto oDB = std::make_shared<clsDatabase>();
    EXPECT_EQ(oDB->ClassInitialize(oDebug), "");
    EXPECT_EQ(oDB->Logon("KVNModelODBC", false, lDIV, lCompTypeCode), "");
    return oDB;
  }

  std::shared_ptr<Components> NewComponents(const std::shared_ptr<clsDatabase>& oDB) const {
    auto oComponents = std::make_shared<Components>();
    oComponents->ClassInitialize(oDebug);
    oComponents->SetObjects(oDB);
    return oComponents;
  }

  // The keys of the revisions a filter selects, in the order of the collection.
  std::vector<std::string> SelectedKeys(const std::string& sFilter, bool bLoadData = false) {
    auto oDB = LoggedOn();
    auto oComponents = NewComponents(oDB);
    EXPECT_EQ(oDB->SelectComponents(sFilter, bLoadData, *oComponents), "") << sFilter;
    std::vector<std::string> keys;
    for (const auto& entry : *oComponents) keys.push_back(entry.item->sKey());
    return keys;
  }

  // Runs SQL on the copy of the test database behind the library's back.
  void ChangeDatabase(const std::string& sSql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(sCompDatabase.c_str(), &db), SQLITE_OK);
    const int result = sqlite3_exec(db, sSql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(result, SQLITE_OK) << sSql;
  }

  std::string sCompDatabase;
};

}  // namespace KVNCompDB::testing
