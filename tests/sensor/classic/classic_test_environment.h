#pragma once
// What the classic sensor library's tests run in: the sensor library's environment (temporary
// folders, the log switched on, the sample look-up database) with a classic factory created by
// name and started under a client entry of the object tree, and a fluid whose properties the test
// sets.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/class_registry.h"
#include "sensor/classic/application.h"
#include "sensor/classic/register_classes.h"
#include "tests/sensor/classic/fluid_double.h"
#include "tests/sensor/sensor2/sensor2_test_environment.h"

namespace KVNSensor::testing {

inline const automation::LinkedLibrary kSensorClasses(&RegisterClasses);

class ClassicTestEnvironment : public KVNSensor2::testing::Sensor2TestEnvironment {
 protected:
  std::shared_ptr<Application> NewSensorFactory() const {
    auto created = automation::CreateObject<Application>("KVNSensor.Application");
    oDebug->SetParentClass(lClient);
    EXPECT_EQ(created->ClassInitialize(oDebug), "");
    return created;
  }

  std::shared_ptr<Component> Sensor(const std::string& sKey) const {
    std::shared_ptr<Component> oSensor;
    EXPECT_EQ(factory->Create(automation::Variant(sKey), oSensor), "");
    return oSensor;
  }

  std::shared_ptr<Application> factory = NewSensorFactory();
  FluidDouble fluid;
  std::string sCalcInfo = "QQQQQQQQ";
  std::string sWarning;
  std::string sIgnorable;
};

}  // namespace KVNSensor::testing
