#include "framework/settings_classes.h"

#include "settings/folder.h"
#include "settings/setting.h"

namespace framework {

void RegisterSettingsClasses(automation::ClassRegistry& registry) {
  registry.Register<KVNSettings::Folder>("KVNSettings.Folder");
  registry.Register<KVNSettings::Setting>("KVNSettings.Setting");
}

}  // namespace framework
