#include "valve/valveassy/register_classes.h"

#include "valve/valveassy/application.h"

namespace KVNValveAssy {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>("KVNValveAssy.Application");
}

}  // namespace KVNValveAssy
