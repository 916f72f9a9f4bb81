#pragma once
// The factory of the classic sensor library (KVNSensor.Application): makes classic sensor
// components from the records of the sensor catalogue (KVNSensorDB.Application, which it owns for
// its whole life) and passes the catalogue's sensor lists through. It registers in the
// application register under "KVNSensor" with no file extension. Every member returns its error
// text, empty on success.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/variant.h"
#include "framework/application_base.h"
#include "sensor/catalogue/application.h"
#include "sensor/classic/component.h"

namespace KVNSensor {

class Application : public framework::TextApplication {
 public:
  Application();
  ~Application() override;

  // A component passed in is released first; oCompNew gets the new one only on success.
  std::string Create(const automation::Variant& vntSensorKey, std::shared_ptr<Component>& oCompNew);
  // Drops the reference; the component keeps its record.
  void Terminate(std::shared_ptr<Component>& oSensor);
  std::string GetListSensor(std::vector<std::string>& asName, std::vector<std::int32_t>& alCode);
  std::string GetListSensorConfig(const automation::Variant& vntKey, std::vector<std::string>& asConfig);

 private:
  std::string CreateDependencies() override;
  KVNSensorDB::Application& Catalogue() const;

  std::shared_ptr<KVNSensorDB::Application> catalogue_;
};

}  // namespace KVNSensor
