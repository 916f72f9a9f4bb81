#include "datamodel/register_classes.h"

#include "datamodel/application.h"

namespace KVNDataClassic {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>("KVNDataClassic.Application");
}

}  // namespace KVNDataClassic
