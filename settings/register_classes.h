#pragma once
// Registers the public classes of the settings library, "KVNSettings.Folder" and
// "KVNSettings.Setting", so creators can make them by name. A creator keeps this library linked
// with `const automation::LinkedLibrary kSettingsClasses(&KVNSettings::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNSettings {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNSettings
