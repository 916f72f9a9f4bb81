#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sensor/catalogue/library.h"
#include "sensor/classic/library.h"
#include "tests/sensor/classic/classic_test_environment.h"

namespace KVNSensor::testing {
namespace {

class FactoryTest : public ClassicTestEnvironment {};

TEST_F(FactoryTest, AComponentAnswersFromItsCatalogueRecord) {
  const auto sensor = Sensor("481;1");
  ASSERT_TRUE(sensor);
  EXPECT_EQ(sensor->sKey(), "481;1");
  EXPECT_EQ(automation::CStr(sensor->oData(automation::Variant("sName"))->vntValue()), "Capillary K481");
  EXPECT_EQ(automation::CLng(sensor->oData(automation::Variant("lCompHistIndex"))->vntValue()), 1);
  EXPECT_GT(sensor->lCount(), 15);
}

TEST_F(FactoryTest, ARefusedKeyReturnsTheCatalogueTextAndLeavesNoComponent) {
  std::shared_ptr<Component> oSensor = Sensor("482");
  ASSERT_TRUE(oSensor);
  EXPECT_EQ(factory->Create(automation::Variant("x;3"), oSensor),
            "KVNSensorDB can't recognize sensor code in 'x;3'.");
  EXPECT_EQ(oSensor, nullptr);
  factory->Terminate(oSensor);
  EXPECT_EQ(oSensor, nullptr);
}

TEST_F(FactoryTest, TheListsAreTheCatalogues) {
  std::vector<std::string> asName;
  std::vector<std::int32_t> alCode;
  EXPECT_EQ(factory->GetListSensor(asName, alCode), "");
  EXPECT_EQ(asName.size(), static_cast<std::size_t>(SampleSensorCount()));
  std::vector<std::string> asConfig;
  EXPECT_EQ(factory->GetListSensorConfig(automation::Variant("485"), asConfig), "");
  EXPECT_EQ(asConfig, (std::vector<std::string>{"Standard", "Low flow"}));
  EXPECT_EQ(factory->GetListSensorConfig(automation::Variant(""), asConfig),
            "KVNSensorDB can't recognize sensor code in ''.");
}

TEST_F(FactoryTest, TwoFactoriesHaveACatalogueEachAndShareTheGeneralObject) {
  const auto general = ThisLibrary().General();
  ASSERT_TRUE(general);
  const auto second = NewSensorFactory();
  EXPECT_EQ(ThisLibrary().General(), general);
  EXPECT_EQ(ThisLibrary().lInstances(), 2);
  EXPECT_EQ(KVNSensorDB::ThisLibrary().lInstances(), 2);
  EXPECT_EQ(second->sFullVersion(), factory->sFullVersion());
  EXPECT_FALSE(factory->sVersion().empty());
}

TEST_F(FactoryTest, ClassInitializeTracesUnderTheFactorysModule) {
  auto unbound = automation::CreateObject<Application>("KVNSensor.Application");
  const std::string sText = unbound->ClassInitialize(nullptr);
  EXPECT_TRUE(sText.starts_with("Application.ClassInitialize(Error 91): \r\n")) << sText;
  auto catalogue = automation::CreateObject<KVNSensorDB::Application>("KVNSensorDB.Application");
  const std::string sCatalogueText = catalogue->ClassInitialize(nullptr);
  EXPECT_TRUE(sCatalogueText.starts_with("KVNSensorDB_Application.ClassInitialize(Error 91): \r\n"))
      << sCatalogueText;
}

}  // namespace
}  // namespace KVNSensor::testing
