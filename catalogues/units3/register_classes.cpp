#include "catalogues/units3/register_classes.h"

#include "catalogues/units3/application.h"

namespace KVNUnit3 {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>("KVNUnit3.Application");
}

}  // namespace KVNUnit3
