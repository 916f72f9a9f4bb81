#pragma once
// What the sensor library's tests run in: the look-up library's test environment (temporary
// folders, the log switched on, the diagnostics object, the look-up library's shared state as a
// new process has it) with the sample look-up database the build makes in place of the look-up
// tests' own rows. Factories are created by name and started under a client entry of the object
// tree.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "automation/class_registry.h"
#include "sensor/sensor2/application.h"
#include "sensor/sensor2/register_classes.h"
#include "tests/db/lookup/lookup_test_environment.h"

namespace KVNSensor2::testing {

inline const automation::LinkedLibrary kSensor2Classes(&RegisterClasses);

using KVNLookupDB::testing::UserError;

class Sensor2TestEnvironment : public KVNLookupDB::testing::LookupTestEnvironment {
 protected:
  Sensor2TestEnvironment() { databases.CopyDatabase(MERVANE_LOOKUP_DATABASE, "KVNLookup.sqlite"); }

  // The sensors of the sample look-up database, as its rows count them.
  std::int64_t SampleSensorCount() const {
    return databases.QueryNumber("KVNLookup.sqlite",
                                 "SELECT COUNT(*) FROM base_tblComp WHERE CompTypeCode = 300");
  }

  std::shared_ptr<Application> NewFactory() const {
    auto factory = automation::CreateObject<Application>("KVNSensor2.Application");
    factory->ClassInitialize(oDebug, lClient);
    return factory;
  }

  std::int32_t lClient = oDebug->LogClassInit("Client");
};

}  // namespace KVNSensor2::testing
