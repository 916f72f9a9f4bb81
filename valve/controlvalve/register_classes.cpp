/*
 * Makes Application creatable by name once RegisterClasses has been called with the registry.
 */
#include "valve/controlvalve/register_classes.h"

#include "valve/controlvalve/application.h"

namespace KVNControlValve {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>("KVNControlValve.Application");
}

}  // namespace KVNControlValve
