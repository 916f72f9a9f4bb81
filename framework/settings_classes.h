#pragma once
// Registers the public classes of the settings library, "KVNSettings.Folder" and
// "KVNSettings.Setting", for the bootstrap chain, which creates them by name.

#include "framework/automation/class_registry.h"

namespace framework {

void RegisterSettingsClasses(automation::ClassRegistry& registry);

}  // namespace framework
