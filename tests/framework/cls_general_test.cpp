#include "framework/cls_general.h"

#include <gtest/gtest.h>

#include "automation/class_registry.h"
#include "framework/library.h"
#include "tests/framework/known_folders_fixture.h"

namespace framework {
namespace {

using GeneralTest = mervane_test::KnownFoldersTest;

TEST_F(GeneralTest, BuildAHandsOutANewFileHandlingObjectOnEveryRead) {
  static const NeverDestroyed<Library> fluid2("KVNFluid2");
  const clsGeneral general(*fluid2);
  EXPECT_EQ(general.sError(), "");
  EXPECT_NE(general.oDebug(), nullptr);
  EXPECT_EQ(general.oFolder()->sProductName(), "KVNFluid2");
  ASSERT_NE(general.oFileHandling(), nullptr);
  EXPECT_NE(general.oFileHandling(), general.oFileHandling());
}

TEST_F(GeneralTest, BuildDOfTheComponentDatabaseHandsOutTheHeldObject) {
  static const NeverDestroyed<Library> compDB("KVNCompDB");
  const clsGeneral general(*compDB);
  ASSERT_NE(general.oFileHandling(), nullptr);
  EXPECT_EQ(general.oFileHandling(), general.oFileHandling());
  EXPECT_EQ(general.oFolder(), nullptr);
  EXPECT_EQ(general.oDebug(), nullptr);
}

TEST_F(GeneralTest, BuildCNamesTheIniFileItCouldNotRead) {
  automation::ScopedRegistration absent("KVNSettings.Setting", nullptr);
  static const NeverDestroyed<Library> commonDB("KVNCommonDB");
  const clsGeneral general(*commonDB);
  EXPECT_EQ(general.sError(),
            "Can't read from 'KVNCommonDB.ini'\r\n  Error: 429\r\n  Description: ActiveX component can't "
            "create object");
  EXPECT_NE(general.oFolder(), nullptr);
  EXPECT_EQ(general.oSetting(), nullptr);
}

TEST_F(GeneralTest, BuildEHoldsOnlyTheVersions) {
  static const NeverDestroyed<Library> math("KVNMath");
  const clsGeneral general(*math);
  EXPECT_EQ(general.sError(), "");
  EXPECT_EQ(general.oFolder(), nullptr);
  EXPECT_EQ(general.oFileHandling(), nullptr);
  EXPECT_EQ(general.sFullVersion(), "1.3.0.17");
}

TEST_F(GeneralTest, TheMainProgramWritesItsVersionWithAPoint) {
  static const NeverDestroyed<Library> program("Mervane");
  const clsGeneral general(*program);
  EXPECT_EQ(general.sVersion(), "V2.15");
  EXPECT_EQ(general.sFullVersion(), "2.15.0.21");
}

}  // namespace
}  // namespace framework
