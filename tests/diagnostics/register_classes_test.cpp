#include "diagnostics/register_classes.h"

#include <gtest/gtest.h>

#include "diagnostics/application.h"
#include "diagnostics/warning.h"

namespace KVNDebugDLL {
namespace {

const automation::LinkedLibrary kDebugClasses(&RegisterClasses);

TEST(RegisterClasses, EveryPublicClassIsCreatableByName) {
  const auto debug = automation::CreateObject<Application>("kvndebugdll.application");
  ASSERT_NE(debug, nullptr);
  EXPECT_EQ(debug->Push("m", "p"), 1);
  EXPECT_NE(automation::CreateObject<Error>("KVNDebugDLL.Error"), nullptr);
  EXPECT_NE(automation::CreateObject<ErrInfo>("KVNDebugDLL.ErrInfo"), nullptr);
  EXPECT_NE(automation::CreateObject<Warning>("KVNDebugDLL.Warning"), nullptr);
  EXPECT_EQ(automation::ClassRegistry::Instance().Create("KVNDebugDLL.Application").ClassName(),
            "Application");
}

}  // namespace
}  // namespace KVNDebugDLL
