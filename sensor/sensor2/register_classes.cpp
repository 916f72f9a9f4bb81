#include "sensor/sensor2/register_classes.h"

#include "sensor/sensor2/application.h"

namespace KVNSensor2 {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>("KVNSensor2.Application");
}

}  // namespace KVNSensor2
