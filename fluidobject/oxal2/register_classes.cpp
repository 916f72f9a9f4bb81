/*
 * Enters Application in the given registry under the name KVNMath::Oxal2Application::kName.
 */
#include "fluidobject/oxal2/register_classes.h"

#include "fluidobject/oxal2/application.h"

namespace Oxal2 {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>(KVNMath::Oxal2Application::kName);
}

}  // namespace Oxal2
