#include "diagnostics/register_classes.h"

#include "diagnostics/application.h"
#include "diagnostics/err_info.h"
#include "diagnostics/error.h"
#include "diagnostics/warning.h"

namespace KVNDebugDLL {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>("KVNDebugDLL.Application");
  registry.Register<Error>("KVNDebugDLL.Error");
  registry.Register<ErrInfo>("KVNDebugDLL.ErrInfo");
  registry.Register<Warning>("KVNDebugDLL.Warning");
}

}  // namespace KVNDebugDLL
