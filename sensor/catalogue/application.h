#pragma once
// The sensor catalogue (KVNSensorDB.Application): serves sensor records in the old form, built on
// every request from the sensor library's component of the sensor with restriction 67 ("sensor
// only"), or, for a sensor without one, with its first restriction other than 66 and 68, else 68.
// The record holds the old header items, then every Double, Long and text item of the component
// under its old name and in the old units. Every member returns its error text, empty on success.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/variant.h"
#include "framework/application_base.h"
#include "sensor/catalogue/component.h"
#include "sensor/sensor2/application.h"

namespace KVNSensorDB {

class Application : public framework::TextApplication {
 public:
  Application();
  ~Application() override;

  // A record passed in is emptied and released first; oSensor gets the new record only on success.
  std::string Create(const automation::Variant& vntKey, std::shared_ptr<Component>& oSensor);
  // Removes every item of the record and releases it.
  void Terminate(std::shared_ptr<Component>& oComp);
  std::string GetListSensor(std::vector<std::string>& asName, std::vector<std::int32_t>& alCode);
  // Asks the sensor library also for a key it does not recognise (code -1).
  std::string GetListSensorConfig(const automation::Variant& vntKey, std::vector<std::string>& asConfig);

 private:
  std::string CreateDependencies() override;
  std::string CreateInternal(const automation::Variant& vntKey, Component& oComp);
  // The sensor library's component of the sensor with the restriction chosen for it.
  std::shared_ptr<KVNSensor2::Component> SensorComponent(std::int32_t lCode, std::int32_t lRevision);
  std::string AddHeader(Component& oComp, std::int32_t lCode, std::int32_t lRevision,
                        const KVNSensor2::Component& oModel);
  std::string AddData(Component& oComp, const KVNLookupDB::ComponentData& oItem,
                      const KVNSensor2::Component& oModel);
  std::string NameSensor(Component& oComp);
  KVNSensor2::Application& Sensor2() const;

  std::shared_ptr<KVNSensor2::Application> sensor2_;
};

}  // namespace KVNSensorDB
