/*
 * Enters Application in the registry it is given, under the class's own kName.
 */
#include "config/multifluidfile/register_classes.h"

#include "config/multifluidfile/application.h"

namespace KVNMultiFluidFile {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>(Application::kName);
}

}  // namespace KVNMultiFluidFile
