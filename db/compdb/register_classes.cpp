#include "db/compdb/register_classes.h"

#include "db/compdb/application.h"

namespace KVNCompDB {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>("KVNCompDB.Application");
}

}  // namespace KVNCompDB
