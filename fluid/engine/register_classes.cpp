#include "fluid/engine/register_classes.h"

#include "fluid/engine/application.h"

namespace KVNFluid2 {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>("KVNFluid2.Application");
}

}  // namespace KVNFluid2
