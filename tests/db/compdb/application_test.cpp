#include "db/compdb/application.h"

#include <gtest/gtest.h>

#include "automation/class_registry.h"
#include "db/compdb/register_classes.h"
#include "tests/db/compdb/compdb_test_environment.h"

namespace KVNCompDB::testing {
namespace {

using automation::Variant;

const automation::LinkedLibrary kCompDBClasses(&RegisterClasses);

class ApplicationTest : public CompDBTest {
 protected:
  std::shared_ptr<Application> NewApplication() const {
    auto application = automation::CreateObject<Application>("KVNCompDB.Application");
    EXPECT_EQ(application->ClassInitialize(oDebug), "");
    return application;
  }
  std::shared_ptr<Application> LoggedOnApplication() const {
    auto application = NewApplication();
    EXPECT_EQ(application->Logon("KVNModelODBC", false, kModelDIV, kRestriction), "");
    return application;
  }
};

TEST_F(ApplicationTest, OffersTheFilterPartsAndTheRevisionCondition) {
  auto application = automation::CreateObject<Application>("KVNCompDB.Application");
  EXPECT_THROW((void)application->sSqlSep(), automation::RuntimeError);
  ASSERT_EQ(application->ClassInitialize(oDebug), "");
  EXPECT_EQ(application->sSqlSep(), ";");
  EXPECT_EQ(application->sSqlAnd(), " AND ");
  EXPECT_EQ(application->sSqlCompActualComponents(), "CompActual = True ");
  EXPECT_EQ(application->sSqlCompNone(), "C.CompCode = 0 ");
  std::string sSQL;
  ASSERT_EQ(application->GetSqlRevision(Variant(std::int32_t{3}), sSQL), "");
  EXPECT_EQ(sSQL,
            "CompActual = True  AND CH.CompHistIndex <= 3 AND CH.CompHistIndex = (SELECT MAX(CompHistIndex) "
            "FROM base_tblCompHist WHERE CompCode = CH.CompCode AND CompTypeCode = CH.CompTypeCode) ");
}

TEST_F(ApplicationTest, ALogonBeforeClassInitializeIsRefusedWithAText) {
  auto application = automation::CreateObject<Application>("KVNCompDB.Application");
  EXPECT_EQ(application->Logon("KVNModelODBC", false, kModelDIV, kRestriction),
            "Application.Logon(Error 91): \r\nObject variable or With block variable not set");
  EXPECT_FALSE(application->bLoggedOn());
}

TEST_F(ApplicationTest, LogsOnWithTheCompanysLogonPair) {
  SetLogonSetting("User", "SiteUser01");
  SetLogonSetting("Password", "s1tePass");
  auto application = NewApplication();
  EXPECT_EQ(application->Logon("KVNModelODBC", false, kModelDIV, kRestriction), "");
  EXPECT_TRUE(application->bLoggedOn());
  EXPECT_EQ(WholeLog().find("s1tePass"), std::string::npos);
}

TEST_F(ApplicationTest, CreatesNothingWithoutALogon) {
  auto application = NewApplication();
  std::shared_ptr<Components> oComponents;
  EXPECT_EQ(application->CreateComponents("", oComponents), "");
  EXPECT_EQ(oComponents, nullptr);
  EXPECT_NE(application->Logon("KVNModelODBC", false, 95, kRestriction), "");
  EXPECT_FALSE(application->bLoggedOn());
  EXPECT_EQ(application->CreateComponents("", oComponents), "");
  EXPECT_EQ(oComponents, nullptr);
}

TEST_F(ApplicationTest, SelectsWithTheirDataAndReleasesTheFormerCollection) {
  auto application = LoggedOnApplication();
  std::shared_ptr<Components> oComponents;
  const std::string sCurrentLast =
      application->sSqlCompActualComponents() + application->sSqlAnd() + application->sSqlCompLastRevision();
  ASSERT_EQ(
      application->CreateComponents(sCurrentLast + application->sSqlSep() + "sFBUnit = 'mbar'", oComponents),
      "");
  ASSERT_EQ(oComponents->lCount(), 1);
  const auto first = oComponents->oComponent(Variant(std::int16_t{1}));
  EXPECT_TRUE(first->bDataLoaded());
  EXPECT_EQ(first->oData(Variant("sFBUnit"))->vntValue(), Variant("mbar"));

  const auto former = oComponents;
  ASSERT_EQ(application->CreateComponents(sCurrentLast, oComponents, false), "");
  EXPECT_NE(oComponents, former);
  EXPECT_EQ(former->lCount(), 0);
  EXPECT_EQ(first->lCount(), 0);
  EXPECT_EQ(oComponents->lCount(), 2);
  EXPECT_FALSE(oComponents->oComponent(Variant("R-100"))->bDataLoaded());

  // The collection keeps its own database object through a later logon.
  ASSERT_EQ(application->Logon("KVNModelODBC", false, kModelDIV, kValveAssembly), "");
  const auto component = oComponents->oComponent(Variant("R-100"));
  ASSERT_EQ(component->Load(), "");
  EXPECT_EQ(component->oData(Variant("sMaterial"))->vntValue(), Variant("Stainless steel"));

  EXPECT_EQ(application->TerminateComponents(oComponents), "");
  EXPECT_EQ(oComponents, nullptr);
  EXPECT_EQ(application->TerminateComponents(oComponents), "");
}

}  // namespace
}  // namespace KVNCompDB::testing
