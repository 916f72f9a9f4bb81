#include "settings/register_classes.h"

#include <gtest/gtest.h>

#include "settings/folder.h"
#include "settings/setting.h"

namespace KVNSettings {
namespace {

const automation::LinkedLibrary kSettingsClasses(&RegisterClasses);

TEST(RegisterClasses, FolderAndSettingAreCreatableByNameInAnyCase) {
  const auto folder = automation::CreateObject<Folder>("kvnsettings.folder");
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(folder->sVersion(), "V1.00");
  EXPECT_NE(automation::CreateObject<Setting>("KVNSETTINGS.SETTING"), nullptr);
}

}  // namespace
}  // namespace KVNSettings
