#pragma once
// KVNCommonDB objects for the tests: created by name, initialised with the environment's
// diagnostics object, logged on when asked; the model and relations data sources lead to the
// copy of the test database.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "automation/class_registry.h"
#include "db/connection/gen1/application.h"
#include "db/connection/gen1/register_classes.h"
#include "tests/db/connection/connection_test_environment.h"

namespace KVNCommonDB::testing {

inline const automation::LinkedLibrary kCommonDBClasses(&RegisterClasses);

class CommonDBTest : public mervane_test::ConnectionTestEnvironment {
 protected:
  CommonDBTest() {
    databases.AddDataSource("KVNModelODBC", sDatabase);
    databases.AddDataSource("KVNRelationsODBC", sDatabase);
  }

  std::shared_ptr<Application> NewApplication() const {
    auto application = automation::CreateObject<Application>("KVNCommonDB.Application");
    EXPECT_EQ(application->ClassInitialize(oDebug), "");
    return application;
  }
  // Logged on to the model database, as the component database library does.
  std::shared_ptr<Application> LoggedOn() const {
    auto application = NewApplication();
    EXPECT_EQ(application->LogonDB("KVNModelODBC", kUser, kPassword), "");
    return application;
  }

  std::shared_ptr<ado::Recordset> rsResult;
};

}  // namespace KVNCommonDB::testing
