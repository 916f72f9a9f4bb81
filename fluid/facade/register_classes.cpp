#include "fluid/facade/register_classes.h"

#include "fluid/facade/application.h"

namespace KVNFluid {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>("KVNFluid.Application");
}

}  // namespace KVNFluid
