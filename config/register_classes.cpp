#include "config/register_classes.h"

#include "config/application.h"

namespace KVNFluidConfigDLL {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>(Application::kName);
}

}  // namespace KVNFluidConfigDLL
