#include "db/lookup/register_classes.h"

#include "db/lookup/application.h"

namespace KVNLookupDB {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>("KVNLookupDB.Application");
}

}  // namespace KVNLookupDB
