// The sensor component around the sample look-up database's records: every record-backed member
// against the item it reads, the items handed out unchanged, the failures raised under the
// member's name, a record shared by two components, and the component's place in the object tree.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "automation/conversions.h"
#include "tests/sensor/sensor2/lookup_double.h"
#include "tests/sensor/sensor2/sensor2_test_environment.h"

namespace KVNSensor2::testing {
namespace {

using automation::Variant;

class ComponentTest : public Sensor2TestEnvironment {
 protected:
  // The value of an item of the component's record, or of element 0 of one of its lists.
  static Variant Item(const Component& component, const std::string& sList, const std::string& sKey) {
    if (sList.empty()) return component.oData(sKey)->vntValue();
    const auto related =
        component.oData(sList)->vntValue(0).If<automation::ObjectRef>()->As<KVNLookupDB::Component>();
    return related->oData(sKey)->vntValue();
  }

  std::shared_ptr<Application> factory = NewFactory();
};

TEST_F(ComponentTest, EachRecordBackedMemberGivesTheItemItReads) {
  const struct {
    const char* member;
    const char* list;
    const char* key;
    std::function<Variant(const Component&)> read;
  } cases[] = {
      {"lSensorCode", "aoSensor", "lCompCode", [](const Component& c) { return Variant(c.lSensorCode()); }},
      {"lSensorRev", "aoSensor", "lCompRevCode", [](const Component& c) { return Variant(c.lSensorRev()); }},
      {"lRestrictionCode", "aoRestriction", "lCompCode",
       [](const Component& c) { return Variant(c.lRestrictionCode()); }},
      {"lRestrictionRev", "aoRestriction", "lCompRevCode",
       [](const Component& c) { return Variant(c.lRestrictionRev()); }},
      {"sSensorName", "aoSensor", "sName", [](const Component& c) { return Variant(c.sSensorName()); }},
      {"sSensorConfiguration", "aoSensor", "sRevName",
       [](const Component& c) { return Variant(c.sSensorConfiguration()); }},
      {"sRestrictionName", "aoRestriction", "sName",
       [](const Component& c) { return Variant(c.sRestrictionName()); }},
      {"sRestrictionConfiguration", "aoRestriction", "sRevName",
       [](const Component& c) { return Variant(c.sRestrictionConfiguration()); }},
      {"lFormulaType", "aoFormulaType", "lCompCode",
       [](const Component& c) { return Variant(c.lFormulaType()); }},
      {"GetSensorGroupName", "", "sSensorGroupName",
       [](const Component& c) { return Variant(c.GetSensorGroupName()); }},
      {"dDifferentiatorUp", "", "dDifferentiatorUp",
       [](const Component& c) { return Variant(c.dDifferentiatorUp()); }},
      {"dDifferentiatorDown", "", "dDifferentiatorDown",
       [](const Component& c) { return Variant(c.dDifferentiatorDown()); }},
      {"dTemperatureCompFactor", "", "dTemperatureCompFactor",
       [](const Component& c) { return Variant(c.dTemperatureCompFactor()); }},
      {"dNominalSensorVoltage", "", "dNominalSensorVoltage",
       [](const Component& c) { return Variant(c.dNominalSensorVoltage()); }},
      {"dSensorVoltageCompFactor", "", "dSensorVoltageCompFactor",
       [](const Component& c) { return Variant(c.dSensorVoltageCompFactor()); }},
      {"dSlots", "", "dR4", [](const Component& c) { return Variant(c.dSlots()); }},
      {"lSensorGain", "", "lSensorGain", [](const Component& c) { return Variant(c.lSensorGain()); }},
      {"bAllowSensorZero", "", "bAllowSensorZero",
       [](const Component& c) { return Variant(c.bAllowSensorZero()); }},
  };
  // Pairs that differ in every item the members read.
  for (const auto& [sensor, sensorRev, restriction, restrictionRev] :
       std::vector<std::array<std::int32_t, 4>>{{481, 1, 12, 0}, {451, 1, 181, 0}, {307, 0, 64, 2}}) {
    const auto component = factory->Create(sensor, sensorRev, restriction, restrictionRev);
    for (const auto& c : cases) {
      const Variant item = Item(*component, c.list, c.key);
      const Variant value = c.read(*component);
      EXPECT_TRUE(value == item) << c.member << " of " << sensor << ": " << automation::CStr(value)
                                 << " is not " << automation::CStr(item);
    }
  }
  const auto probe = factory->Create(451, 1, 181, 0);
  EXPECT_EQ(probe->lSensorCode(), 451);
  EXPECT_EQ(probe->sRestrictionName(), "Probe 12 mm CTA");
  EXPECT_EQ(probe->lFormulaType(), 3);
  EXPECT_EQ(probe->dSlots(), 1.0);
  EXPECT_FALSE(probe->bAllowSensorZero());
}

TEST_F(ComponentTest, TheRecordsItemsAreHandedOutUnchangedAndInItsOrder) {
  const auto component = factory->Create(481, 1, 67, 0);
  EXPECT_EQ(component->sKey(), "501;1");
  EXPECT_EQ(component->dHeavyGasCorrection(), 0.0);
  const auto items = component->NewEnum();
  ASSERT_EQ(static_cast<std::int32_t>(items.size()), component->lCount());
  for (const auto& item : items) EXPECT_EQ(component->oData(item->sDataKey()), item) << item->sDataKey();
  EXPECT_EQ(automation::CLng(component->oData("lCompCode")->vntValue()), 501);
  EXPECT_EQ(automation::CLng(component->oData("LCOMPREVCODE")->vntValue()), 1);
  EXPECT_TRUE(component->oData("aoFormulaType"));
  EXPECT_EQ(component->oData("dNoSuchItem"), nullptr);
  EXPECT_EQ(component->oData(Variant()), nullptr);
  EXPECT_EQ(component->oData(automation::VariantArray{}), nullptr);
  EXPECT_FALSE(oDebug->IsError());
}

TEST_F(ComponentTest, AMemberWhoseItemIsMissingRaisesUnderItsName) {
  ChangeLookup(
      "DELETE FROM comp_tblData WHERE CompTypeCode = 250 AND CompCode = 552 AND DataNameCode = 2501");
  const auto component = factory->Create(220, 0, 11, 0);
  const auto failure = Failure([&] { component->lSensorGain(); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), automation::error::kObjectNotSet);
  EXPECT_TRUE(failure->Source().starts_with("KVNSensor2_CompSensor.lSensorGain:")) << failure->Source();
  EXPECT_EQ(component->dSlots(), 2.0);
}

TEST_F(ComponentTest, AnEmptySensorListFailsTheSensorMembersOnly) {
  RegisteredLookupDouble lookup;
  const auto withDouble = NewFactory();
  lookup.answers.bEmptySensorList = true;
  const auto component = withDouble->Create2(501, 1);
  const struct {
    const char* member;
    std::function<void()> read;
  } sensorMembers[] = {
      {"lSensorCode", [&] { component->lSensorCode(); }},
      {"lSensorRev", [&] { component->lSensorRev(); }},
      {"sSensorName", [&] { component->sSensorName(); }},
      {"sSensorConfiguration", [&] { component->sSensorConfiguration(); }},
  };
  for (const auto& c : sensorMembers) {
    const auto failure = Failure(c.read);
    ASSERT_TRUE(failure) << c.member;
    EXPECT_EQ(failure->Number(), automation::error::kSubscriptOutOfRange) << c.member;
    EXPECT_TRUE(failure->Source().starts_with("KVNSensor2_CompSensor." + std::string(c.member) + ":"))
        << failure->Source();
  }
  EXPECT_EQ(component->lRestrictionCode(), 67);
  EXPECT_EQ(component->lRestrictionRev(), 0);
  EXPECT_EQ(component->sRestrictionName(), "Sensor only");
  EXPECT_EQ(component->sRestrictionConfiguration(), "Standard");
}

TEST_F(ComponentTest, TwoComponentsShareTheCachedRecordAndOneOutlivesTheOther) {
  auto first = factory->Create(554, 0, 15, 0);
  const auto second = factory->Create(554, 0, 15, 0);
  EXPECT_EQ(first->oData("dK0"), second->oData("dK0"));
  first.reset();
  EXPECT_EQ(second->lSensorCode(), 554);
  EXPECT_EQ(*second->oData("dK0")->vntValue().If<double>(), 8.0);
}

TEST_F(ComponentTest, ComponentsRegisterUnderTheFactoryAndLeaveTheTreeWhenReleased) {
  auto component = factory->Create2(501, 1);
  component.reset();
  std::vector<std::string> lifeOfComponents;
  for (const auto& line : Log("ObjTree")) {
    const std::string path = line.substr(line.find(' ') + 1);
    if (path.find(".oSensRestr") != std::string::npos)
      lifeOfComponents.push_back(path.substr(0, path.find(' ')));
  }
  ASSERT_EQ(lifeOfComponents.size(), 2u);
  EXPECT_EQ(lifeOfComponents[0], "Init");
  EXPECT_EQ(lifeOfComponents[1], "Term");
  for (const auto& line : Log("ObjTree")) {
    if (line.find(".oSensRestr") != std::string::npos) {
      EXPECT_NE(line.find("Client0001.Sens2App0002.oSensRestr"), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace KVNSensor2::testing
