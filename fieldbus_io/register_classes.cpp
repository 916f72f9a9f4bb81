#include "fieldbus_io/register_classes.h"

#include "fieldbus_io/application.h"

namespace KVNMultiFluidWriteFB {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>("KVNMultiFluidWriteFB.Application");
}

}  // namespace KVNMultiFluidWriteFB
