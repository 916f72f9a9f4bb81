#include "catalogues/flowconversion/register_classes.h"

#include "catalogues/flowconversion/application.h"

namespace KVNFlowConversion {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>("KVNFlowConversion.Application");
}

}  // namespace KVNFlowConversion
