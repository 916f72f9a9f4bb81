#pragma once
// KVNCommonDB2 objects for the tests: created by name, initialised with the environment's
// diagnostics object, logged on when asked.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "automation/class_registry.h"
#include "automation/runtime_error.h"
#include "db/connection/gen2/application.h"
#include "db/connection/gen2/register_classes.h"
#include "tests/db/connection/connection_test_environment.h"

namespace KVNCommonDB2::testing {

inline const automation::LinkedLibrary kCommonDB2Classes(&RegisterClasses);

class CommonDB2Test : public mervane_test::ConnectionTestEnvironment {
 protected:
  CommonDB2Test() { databases.AddDataSource("KVNLookupODBC", sDatabase); }

  std::shared_ptr<Application> NewApplication() const {
    auto application = automation::CreateObject<Application>("KVNCommonDB2.Application");
    application->ClassInitialize(oDebug, 0);
    return application;
  }
  std::shared_ptr<Application> LoggedOn() const {
    auto application = NewApplication();
    application->Logon(kUser, kPassword);
    return application;
  }
};

}  // namespace KVNCommonDB2::testing
