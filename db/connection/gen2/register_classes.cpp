#include "db/connection/gen2/register_classes.h"

#include "db/connection/gen2/application.h"

namespace KVNCommonDB2 {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>("KVNCommonDB2.Application");
}

}  // namespace KVNCommonDB2
