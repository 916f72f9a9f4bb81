#include "conversion/register_classes.h"

#include "conversion/application.h"

namespace KVNMultiFluidDLL {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>(Application::kName);
}

}  // namespace KVNMultiFluidDLL
