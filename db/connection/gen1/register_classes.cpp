#include "db/connection/gen1/register_classes.h"

#include "db/connection/gen1/application.h"

namespace KVNCommonDB {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>("KVNCommonDB.Application");
}

}  // namespace KVNCommonDB
