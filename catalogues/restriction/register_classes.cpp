#include "catalogues/restriction/register_classes.h"

#include "catalogues/restriction/application.h"

namespace KVNRestriction {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>("KVNRestriction.Application");
}

}  // namespace KVNRestriction
