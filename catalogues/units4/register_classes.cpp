#include "catalogues/units4/register_classes.h"

#include "catalogues/units4/application.h"

namespace KVNUnit4 {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>("KVNUnit4.Application");
}

}  // namespace KVNUnit4
