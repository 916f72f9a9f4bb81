#include "sensor/classic/register_classes.h"

#include "sensor/classic/application.h"

namespace KVNSensor {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>("KVNSensor.Application");
}

}  // namespace KVNSensor
