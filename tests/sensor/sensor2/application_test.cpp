// The factory against the sample look-up database: its place in the object tree, the version
// check, the components of sensor and restriction pairs (old codes, sensor 480 revision 0, the
// stored old code and type), components by combination code, the sensor and restriction of a
// combination, the lists, errors of the look-up database passed on, and the shared general object.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "automation/conversions.h"
#include "framework/cls_general.h"
#include "sensor/sensor2/library.h"
#include "tests/sensor/sensor2/lookup_double.h"
#include "tests/sensor/sensor2/sensor2_test_environment.h"

namespace KVNSensor2::testing {
namespace {

class ApplicationTest : public Sensor2TestEnvironment {
 protected:
  // The combination code and revision of a component's record.
  static std::string Combination(const Component& component) { return component.sKey(); }
};

TEST_F(ApplicationTest, RegistersAsSens2AppAndStartsTheLookUpDatabaseBelowIt) {
  {
    const auto factory = NewFactory();
    EXPECT_EQ(factory->oDebug(), oDebug);
    EXPECT_EQ(factory->sFullVersion(), "2.9.0.44");
  }
  std::vector<std::string> paths;
  for (const auto& line : Log("ObjTree")) paths.push_back(line.substr(line.find(' ') + 1));
  ASSERT_GE(paths.size(), 3u);
  EXPECT_TRUE(paths[1].starts_with("Init Client0001.Sens2App0002")) << paths[1];
  EXPECT_TRUE(paths[2].starts_with("Init Client0001.Sens2App0002.AppCompDB")) << paths[2];
  EXPECT_TRUE(paths.back().starts_with("Term Client0001.Sens2App0002")) << paths.back();
}

TEST_F(ApplicationTest, AnIncompatibleDatabaseFailsTheStartWithTheLookUpDatabasesText) {
  ChangeLookup("UPDATE base_tblInfo SET InfoValue = 'V3.00' WHERE InfoName = 'DBCompatibleVersion'");
  const auto factory = automation::CreateObject<Application>("KVNSensor2.Application");
  const auto failure = Failure([&] { factory->ClassInitialize(oDebug, lClient); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(531));
  EXPECT_EQ(failure->Description(),
            "Incompatible version of KVNLookup database. KVNSensor2 2.9.0.44 requires V2.00 compatible "
            "database, but current database is V3.00 compatible. ");
  EXPECT_TRUE(
      failure->Source().starts_with("KVNSensor2_Application.ClassInitialize:KVNLookupDB_Application."))
      << failure->Source();
}

TEST_F(ApplicationTest, CreateFindsTheCombinationOfTheTranslatedPairAndKeepsTheOldCodeAndType) {
  const auto factory = NewFactory();
  const struct {
    const char* what;
    std::int32_t sensor, sensorRev, restriction, restrictionRev;
    const char* combination;
    std::int32_t oldCode, oldType;
  } cases[] = {
      // The type is set to 17 before each case; a converted old code leaves it so.
      {"480/0 is 481/1", 480, 0, 67, 0, "501;1", 67, 6},
      {"480/1 stays", 480, 1, 14, 0, "509;1", 14, 2},
      {"old combined code", 300, 0, 83, 5, "517;0", 83, 17},
      {"new code with an old one", 300, 0, 63, 1, "517;0", 83, 0},
      {"only the revision changes", 300, 0, 193, 0, "519;0", 193, 16},
      {"a code neither table knows", 1, 0, 14, 0, "551;0", 14, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    factory->Oxal23Convert2OldCode(307, 0, 40, 0);
    ASSERT_EQ(factory->lOxal23OldRestrictionType(), 17);
    const auto component = factory->Create(c.sensor, c.sensorRev, c.restriction, c.restrictionRev);
    ASSERT_TRUE(component);
    EXPECT_EQ(Combination(*component), c.combination);
    EXPECT_EQ(factory->lOxal23OldRestrictionCode(), c.oldCode);
    EXPECT_EQ(factory->lOxal23OldRestrictionType(), c.oldType);
  }
  const auto replaced = factory->Create(480, 0, 67, 0);
  EXPECT_EQ(replaced->lSensorCode(), 481);
  EXPECT_EQ(replaced->lSensorRev(), 1);
  const auto converted = factory->Create(300, 0, 83, 0);
  EXPECT_EQ(converted->lRestrictionCode(), 63);
  EXPECT_EQ(converted->lRestrictionRev(), 1);
}

TEST_F(ApplicationTest, APairWithoutACombinationPassesTheLookUpErrorOnAfterStoringTheOldCode) {
  const auto factory = NewFactory();
  factory->Oxal23Convert2OldCode(465, 0, 5, 0);
  const auto failure = Failure([&] { factory->Create(300, 0, 84, 0); });  // 64/1 is not on sensor 300
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(542));
  EXPECT_EQ(failure->Description(),
            "Common component for component (CompTypeCode=200, CompCode=64 and CompRevCode=1) and component "
            "(CompTypeCode=300, CompCode=300 and CompRevCode=0) is not found.");
  EXPECT_TRUE(failure->Source().starts_with("KVNSensor2_Application.Create:KVNLookupDB_Application.Create2:"))
      << failure->Source();
  EXPECT_EQ(factory->lOxal23OldRestrictionCode(), 84);
  EXPECT_EQ(factory->lOxal23OldRestrictionType(), 13);
  const auto stillNew = Failure([&] { factory->Create(482, 0, 67, 0); });
  ASSERT_TRUE(stillNew);
  EXPECT_EQ(stillNew->Number(), UserError(542));
  EXPECT_EQ(factory->lOxal23OldRestrictionCode(), 67);
  EXPECT_EQ(factory->lOxal23OldRestrictionType(), 6);
}

TEST_F(ApplicationTest, ACombinationCodeGivesItsComponentAndItsSensorAndRestriction) {
  const auto factory = NewFactory();
  const auto component = factory->Create2(501, 1);
  EXPECT_EQ(Combination(*component), "501;1");
  EXPECT_EQ(component->lFormulaType(), 0);
  const struct {
    std::int32_t code, revision, sensor, sensorRev, restriction, restrictionRev;
  } cases[] = {{501, 1, 481, 1, 67, 0}, {543, 0, 554, 0, 15, 0}, {536, 1, 286, 1, 180, 0}};
  for (const auto& c : cases) {
    std::int32_t lCode = -9;
    std::int32_t lRev = -9;
    factory->GetSensorCode(c.code, c.revision, lCode, lRev);
    EXPECT_EQ(std::make_pair(lCode, lRev), std::make_pair(c.sensor, c.sensorRev)) << c.code;
    factory->GetRestrictionCode(c.code, c.revision, lCode, lRev);
    EXPECT_EQ(std::make_pair(lCode, lRev), std::make_pair(c.restriction, c.restrictionRev)) << c.code;
  }
  const auto range = factory->Create2(automation::CLng(component->oData("lSensRestrRange")->vntValue()),
                                      automation::CLng(component->oData("lSensRestrRevRange")->vntValue()));
  EXPECT_EQ(Combination(*range), "504;1");
}

TEST_F(ApplicationTest, AnUnknownCombinationRaisesTheLookUpErrorUnderEachMember) {
  const auto factory = NewFactory();
  std::int32_t lCode = 0;
  std::int32_t lRev = 0;
  const struct {
    const char* member;
    std::function<void()> call;
  } cases[] = {
      {"Create2", [&] { factory->Create2(999, 0); }},
      {"GetSensorCode", [&] { factory->GetSensorCode(999, 0, lCode, lRev); }},
      {"GetRestrictionCode", [&] { factory->GetRestrictionCode(501, 0, lCode, lRev); }},
  };
  for (const auto& c : cases) {
    const auto failure = Failure(c.call);
    ASSERT_TRUE(failure) << c.member;
    EXPECT_EQ(failure->Number(), UserError(532)) << c.member;
    EXPECT_TRUE(failure->Source().starts_with("KVNSensor2_Application." + std::string(c.member) +
                                              ":KVNLookupDB_Application.Create:"))
        << failure->Source();
  }
}

TEST_F(ApplicationTest, TheListsOfSensorsRevisionsAndRestrictions) {
  const auto factory = NewFactory();
  std::vector<std::string> asName;
  std::vector<std::int32_t> alCode;
  factory->GetListSensor(asName, alCode);
  const auto sensors = static_cast<std::size_t>(SampleSensorCount());
  ASSERT_EQ(asName.size(), sensors);
  ASSERT_EQ(alCode.size(), sensors);
  EXPECT_EQ(asName.front(), "Capillary K480");
  EXPECT_EQ(alCode.front(), 480);

  factory->GetListSensorConfig(480, asName, alCode);
  EXPECT_EQ(asName, (std::vector<std::string>{"Original", "Reworked"}));
  EXPECT_EQ(alCode, (std::vector<std::int32_t>{0, 1}));
  factory->GetListRestrictionConfig(63, asName, alCode);
  EXPECT_EQ(asName, (std::vector<std::string>{"Short", "Long", "Coated"}));
  EXPECT_EQ(alCode, (std::vector<std::int32_t>{0, 1, 2}));

  factory->GetListRestriction(481, 1, asName, alCode);
  EXPECT_EQ(asName, (std::vector<std::string>{"LFE 11 tubes", "LFE 12 tubes", "Sensor only",
                                              "Sensor only, high range", "Sensor only, low range"}));
  EXPECT_EQ(alCode, (std::vector<std::int32_t>{11, 12, 67, 68, 66}));
  std::vector<std::string> asName480;
  std::vector<std::int32_t> alCode480;
  factory->GetListRestriction(480, 0, asName480, alCode480);
  EXPECT_EQ(asName480, asName);
  EXPECT_EQ(alCode480, alCode);
  factory->GetListRestriction(480, 1, asName480, alCode480);
  EXPECT_EQ(alCode480, (std::vector<std::int32_t>{14}));
}

TEST_F(ApplicationTest, ALookUpAnsweringNothingGivesNoComponentFromCreateAndOneWithoutRecordFromCreate2) {
  RegisteredLookupDouble lookup;
  const auto factory = NewFactory();
  lookup.answers.bNothing = true;
  EXPECT_EQ(factory->Create(481, 1, 67, 0), nullptr);
  EXPECT_EQ(factory->lOxal23OldRestrictionCode(), 67);
  const auto component = factory->Create2(501, 1);
  ASSERT_TRUE(component);
  EXPECT_EQ(component->oData("lCompCode"), nullptr);
  const auto failure = Failure([&] { component->lSensorCode(); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), automation::error::kObjectNotSet);
  EXPECT_TRUE(failure->Source().starts_with("KVNSensor2_CompSensor.lSensorCode:")) << failure->Source();
}

TEST_F(ApplicationTest, ASecondFactorySharesTheGeneralObjectWhichOutlivesTheFirst) {
  auto first = NewFactory();
  const auto general = ThisLibrary().General();
  ASSERT_TRUE(general);
  {
    const auto second = NewFactory();
    EXPECT_EQ(ThisLibrary().General(), general);
    EXPECT_EQ(ThisLibrary().lInstances(), 2);
  }
  EXPECT_EQ(ThisLibrary().General(), general);
  first.reset();
  EXPECT_EQ(ThisLibrary().General(), nullptr);
}

TEST_F(ApplicationTest, CreateDebugObjectStartsAFactoryWithoutDiagnosticsObject) {
  const auto factory = automation::CreateObject<Application>("KVNSensor2.Application");
  factory->CreateDebugObject("", "");
  ASSERT_TRUE(factory->oDebug());
  EXPECT_NE(factory->oDebug(), oDebug);
  EXPECT_EQ(Combination(*factory->Create2(543, 0)), "543;0");
}

TEST_F(ApplicationTest, TheComponentCannotBeCreatedByName) {
  const auto failure =
      automation::Attempt([] { automation::ClassRegistry::Instance().Create("KVNSensor2.Component"); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), automation::error::kCannotCreateObject);
}

}  // namespace
}  // namespace KVNSensor2::testing
