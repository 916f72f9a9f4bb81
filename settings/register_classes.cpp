#include "settings/register_classes.h"

#include "settings/folder.h"
#include "settings/setting.h"

namespace KVNSettings {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Folder>("KVNSettings.Folder");
  registry.Register<Setting>("KVNSettings.Setting");
}

}  // namespace KVNSettings
