#include "bus/facade/register_classes.h"

#include "bus/facade/application.h"

namespace KVNBusCom {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>("KVNBusCom.Application");
}

}  // namespace KVNBusCom
