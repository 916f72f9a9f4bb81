#include "fluidobject/register_classes.h"

#include "fluidobject/application.h"

namespace Oxal3 {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>(Application::kName);
}

}  // namespace Oxal3
