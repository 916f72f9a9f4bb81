#pragma once
// What the sensor catalogue's tests run in: the sensor library's environment (temporary folders,
// the log switched on, the sample look-up database) with a catalogue created by name and started
// under a client entry of the object tree.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "sensor/catalogue/application.h"
#include "sensor/catalogue/register_classes.h"
#include "tests/sensor/sensor2/sensor2_test_environment.h"

namespace KVNSensorDB::testing {

inline const automation::LinkedLibrary kSensorDBClasses(&RegisterClasses);

class SensorDBTestEnvironment : public KVNSensor2::testing::Sensor2TestEnvironment {
 protected:
  std::shared_ptr<Application> NewCatalogue() const {
    auto catalogue = automation::CreateObject<Application>("KVNSensorDB.Application");
    oDebug->SetParentClass(lClient);
    EXPECT_EQ(catalogue->ClassInitialize(oDebug), "");
    return catalogue;
  }

  // The record of a key, failing the test when the catalogue gives an error text.
  std::shared_ptr<Component> Record(const automation::Variant& vntKey) const {
    std::shared_ptr<Component> oSensor;
    EXPECT_EQ(catalogue->Create(vntKey, oSensor), "");
    return oSensor;
  }

  static automation::Variant Value(Component& oRecord, const char* sKey) {
    const auto item = oRecord.oData(automation::Variant(sKey));
    return item ? item->vntValue() : automation::Variant::Null();
  }

  static bool Holds(const Component& oRecord, const char* sKey) {
    return oRecord.catalogues::Component::oData(automation::Variant(sKey)) != nullptr;
  }

  std::shared_ptr<Application> catalogue = NewCatalogue();
};

}  // namespace KVNSensorDB::testing
