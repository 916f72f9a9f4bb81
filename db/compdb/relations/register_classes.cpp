#include "db/compdb/relations/register_classes.h"

#include "db/compdb/relations/application.h"

namespace KVNRelations {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>("KVNRelations.Application");
}

}  // namespace KVNRelations
