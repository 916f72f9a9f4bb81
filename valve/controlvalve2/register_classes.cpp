#include "valve/controlvalve2/register_classes.h"

#include "valve/controlvalve2/application.h"

namespace KVNControlValve2 {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>("KVNControlValve2.Application");
}

}  // namespace KVNControlValve2
