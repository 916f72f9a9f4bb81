// Every class any library registers must be creatable by the name it registered.

#include <gtest/gtest.h>

#include "diagnostics/register_classes.h"
#include "framework/automation/class_registry.h"
#include "settings/register_classes.h"

namespace {

const automation::LinkedLibrary kSettingsClasses(&KVNSettings::RegisterClasses);
const automation::LinkedLibrary kDiagnosticsClasses(&KVNDebugDLL::RegisterClasses);

TEST(RegisteredClasses, EveryRegisteredNameCreatesAnObject) {
  const auto& registry = automation::ClassRegistry::Instance();
  const auto names = registry.Names();
  ASSERT_FALSE(names.empty());
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(registry.Create(name).ClassName(), automation::ClassRegistry::ClassNameOf(name));
  }
}

}  // namespace
