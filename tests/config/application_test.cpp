// The engine's set-up: the application variant, the components each variant creates under the
// engine in the object tree, the customer word, a failing or missing component, the conversion's
// start, the release and the library's shared general object.
#include "config/application.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "automation/runtime_error.h"
#include "config/library.h"
#include "tests/config/config_classes.h"
#include "tests/config/config_test_environment.h"
#include "tests/db/connection/connection_test_environment.h"

namespace KVNFluidConfigDLL {
namespace {

class EngineTest : public mervane_test::ConnectionTestEnvironment {
 protected:
  std::shared_ptr<Application> NewEngine(std::int32_t lApp, const std::string& sCalCertString = "") {
    auto engine = automation::CreateObject<Application>(Application::kName);
    engine->lApp(lApp);
    engine->sCalCertString(sCalCertString);
    return engine;
  }
  std::vector<std::string> Paths(bool bInit) const { return testing::TreePaths(Log("ObjTree"), bInit); }
  // The paths of the engine's direct components, in the order they entered the tree.
  std::vector<std::string> Components() const {
    std::vector<std::string> components;
    for (const auto& sPath : Paths(true)) {
      if (sPath.starts_with("MervaneDLL.") && sPath.find('.', 11) == std::string::npos)
        components.push_back(sPath);
    }
    return components;
  }

  testing::ConversionDoubles conversion_;
  automation::ScopedRegistration units_ =
      testing::Replaced<KVNUnit3::Application, testing::UnitCatalogueDouble>("KVNUnit3.Application");
};

TEST_F(EngineTest, TheVariantComesFromTheFirstAssignmentOrTheCertificatePrefix) {
  struct Case {
    const char* sName;
    std::vector<std::int32_t> alAssigned;
    const char* sCalCertString;
    std::int32_t lExpected;
  };
  for (const auto& c : std::vector<Case>{{"VZ", {}, "VZ1234", 1},
                                         {"YQ", {}, "YQ1234", 2},
                                         {"jW", {}, "jW1234", -1},
                                         {"lower-case vz", {}, "vz1234", 1},
                                         {"JW in other case", {}, "JW1234", 1},
                                         {"empty", {}, "", 1},
                                         {"one character", {}, "Y", 1},
                                         {"other prefix", {}, "AB", 1},
                                         {"set 2 then 1", {2, 1}, "VZ", 2},
                                         {"set 3", {3}, "YQ", 3},
                                         {"set 7", {7}, "", 7}}) {
    SCOPED_TRACE(c.sName);
    auto engine = NewEngine(0, c.sCalCertString);
    for (const auto lApp : c.alAssigned) engine->lApp(lApp);
    engine->ClassInitialize(oDebug);
    EXPECT_EQ(engine->lApp(), c.lExpected);
    engine->lApp(c.lExpected == 1 ? 2 : 1);
    EXPECT_EQ(engine->lApp(), c.lExpected) << "an assignment after ClassInitialize is ignored";
  }
}

TEST_F(EngineTest, EachVariantCreatesItsComponentsUnderTheEngine) {
  const automation::ScopedRegistration files(
      KVNMultiFluidFile::FileComponent::kName,
      automation::ScopedRegistration::Double<KVNMultiFluidFile::FileComponent>(
          KVNMultiFluidFile::FileComponent::kName,
          [] { return std::make_shared<testing::FileComponentDouble>(""); }));
  struct Case {
    std::int32_t lApp;
    std::vector<std::string> asComponents;
  };
  for (const auto& c : std::vector<Case>{
           {1, {"MervaneDLL.MFDLL", "MervaneDLL.App", "MervaneDLL.AppUnit_", "MervaneDLL.FluidApp"}},
           {2, {"MervaneDLL.KVNDatC", "MervaneDLL.App", "MervaneDLL.FileApp"}},
           {-1, {"MervaneDLL.KVNDatC", "MervaneDLL.App"}},
           {3, {"MervaneDLL.KVNDatC", "MervaneDLL.App"}}}) {
    SCOPED_TRACE(c.lApp);
    const auto before = Components().size();
    auto engine = NewEngine(c.lApp);
    ASSERT_EQ(engine->ClassInitialize(oDebug), "");
    EXPECT_NE(engine->oData(), nullptr);
    const auto all = Components();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
              c.asComponents);
  }
}

}  // namespace
}  // namespace KVNFluidConfigDLL

namespace KVNFluidConfigDLL {
namespace {

TEST_F(EngineTest, AMissingComponentEndsTheChainAtItsCreationAndKeepsWhatWasMade) {
  const automation::ScopedRegistration absent(KVNMultiFluidFile::FileComponent::kName, {});
  auto missing = NewEngine(2);
  const std::string sText = missing->ClassInitialize(oDebug);
  EXPECT_NE(sText.find(automation::StandardDescription(automation::error::kCannotCreateObject)),
            std::string::npos)
      << sText;
  EXPECT_NE(missing->oData(), nullptr);
  EXPECT_EQ(Components(), (std::vector<std::string>{"MervaneDLL.KVNDatC", "MervaneDLL.App"}));
}

TEST_F(EngineTest, AFailingComponentEndsTheChainWithItsText) {
  const automation::ScopedRegistration failingUnits =
      testing::Replaced<KVNUnit3::Application, testing::FailingUnitCatalogueDouble>("KVNUnit3.Application");
  auto failing = NewEngine(1);
  EXPECT_EQ(failing->ClassInitialize(oDebug), testing::FailingUnitCatalogueDouble::kInitText);
  EXPECT_EQ(Components(),
            (std::vector<std::string>{"MervaneDLL.MFDLL", "MervaneDLL.App", "MervaneDLL.AppUnit_"}));
}

TEST_F(EngineTest, TheFileComponentStartsWithTheDiagnosticsObjectAndItsTextIsTheResult) {
  for (const std::string sInitText : {"", "no file format"}) {
    SCOPED_TRACE(sInitText);
    std::shared_ptr<testing::FileComponentDouble> made;
    const automation::ScopedRegistration files(
        KVNMultiFluidFile::FileComponent::kName,
        automation::ScopedRegistration::Double<KVNMultiFluidFile::FileComponent>(
            KVNMultiFluidFile::FileComponent::kName, [&] {
              made = std::make_shared<testing::FileComponentDouble>(sInitText);
              return made;
            }));
    auto engine = NewEngine(2);
    EXPECT_EQ(engine->ClassInitialize(oDebug), sInitText);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->oDebug(), oDebug);
  }
}

TEST_F(EngineTest, TheCustomerWordIsReadOnlyInVariantOneAndKeptAsRead) {
  struct Case {
    std::int32_t lApp;
    const char* sSetting;
    const char* sExpected;
  };
  for (const auto& c : std::vector<Case>{{1, "", "KVN"},
                                         {1, "\"   \"", "KVN"},
                                         {1, "\" zoq \"", " zoq "},
                                         {1, "Zoq", "Zoq"},
                                         {-1, "Zoq", "KVN"},
                                         {3, "Zoq", "KVN"}}) {
    SCOPED_TRACE(std::to_string(c.lApp) + " " + c.sSetting);
    setting->SaveLocalSetting("Program Settings", "Customer", c.sSetting);
    auto engine = NewEngine(c.lApp);
    ASSERT_EQ(engine->ClassInitialize(oDebug), "");
    EXPECT_EQ(engine->sCustomer(), c.sExpected);
  }
}

TEST_F(EngineTest, OnlyTheConversionVariantPreparesAConversionAndHasAFluidObject) {
  for (const std::int32_t lApp : {-1, 3}) {
    SCOPED_TRACE(lApp);
    auto engine = NewEngine(lApp);
    ASSERT_EQ(engine->ClassInitialize(oDebug), "");
    const std::string sText = engine->InitializeConversion("DDDDDDDD");
    EXPECT_NE(sText.find(automation::StandardDescription(automation::error::kMemberNotFound)),
              std::string::npos)
        << sText;
    EXPECT_EQ(engine->sCalcInfo(), "DDDDDDDD");
    EXPECT_EQ(engine->oKVNFluid(), nullptr);
  }
  auto engine = NewEngine(1);
  ASSERT_EQ(engine->ClassInitialize(oDebug), "");
  EXPECT_EQ(engine->sCalcInfo(), "");
  EXPECT_EQ(engine->InitializeConversion("DDDDDDDD"), "");
  EXPECT_EQ(engine->sCalcInfo(), "DDDDDDDD");
  EXPECT_EQ(conversion_.journal->calls.back(), "clsCalc.CreateOxalObjects(DDDDDDDD)");
}

TEST_F(EngineTest, ReleaseEndsTheComponentsInOrderAndTheEngineLastWithTheDataObjectGiven) {
  auto engine = NewEngine(1);
  ASSERT_EQ(engine->ClassInitialize(oDebug), "");
  const std::weak_ptr<KVNDataClassic::Data> created = engine->oData();
  auto replacement = std::make_shared<KVNDataClassic::Data>();
  const std::weak_ptr<KVNDataClassic::Data> given = replacement;
  engine->oData(std::move(replacement));
  EXPECT_TRUE(created.expired());
  EXPECT_EQ(engine->oData(), given.lock());
  engine.reset();
  EXPECT_TRUE(given.expired());
  std::vector<std::string> ended;
  for (const auto& sPath : Paths(false)) {
    if (sPath.find('.', 11) == std::string::npos) ended.push_back(sPath);
  }
  EXPECT_EQ(ended, (std::vector<std::string>{"MervaneDLL.FluidApp", "MervaneDLL.AppUnit_", "MervaneDLL.App",
                                             "MervaneDLL.MFDLL", "MervaneDLL"}));
}

TEST_F(EngineTest, TheSharedGeneralObjectLastsUntilTheLastEngineEnds) {
  auto first = NewEngine(3);
  auto second = NewEngine(3);
  ASSERT_NE(ThisLibrary().General(), nullptr);
  EXPECT_EQ(first->sVersion(), second->sVersion());
  EXPECT_FALSE(first->sFullVersion().empty());
  first.reset();
  EXPECT_NE(ThisLibrary().General(), nullptr);
  second.reset();
  EXPECT_EQ(ThisLibrary().General(), nullptr);
}

TEST_F(EngineTest, CreateDebugObjectMakesNothingWhenTheEngineHasItsDiagnosticsObject) {
  auto engine = NewEngine(3);
  ASSERT_EQ(engine->ClassInitialize(oDebug), "");
  const auto before = Paths(true).size();
  EXPECT_EQ(engine->CreateDebugObject("", ""), "");
  EXPECT_EQ(engine->oDebug(), oDebug);
  EXPECT_EQ(Paths(true).size(), before);

  auto own = NewEngine(3);
  EXPECT_EQ(own->CreateDebugObject("", ""), "");
  EXPECT_NE(own->oDebug(), nullptr);
  EXPECT_NE(own->oDebug(), oDebug);
  EXPECT_NE(own->oData(), nullptr);
}

}  // namespace
}  // namespace KVNFluidConfigDLL
