#include "sensor/catalogue/register_classes.h"

#include "sensor/catalogue/application.h"

namespace KVNSensorDB {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>("KVNSensorDB.Application");
}

}  // namespace KVNSensorDB
