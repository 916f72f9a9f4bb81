#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sensor/catalogue/sensor_key.h"
#include "tests/sensor/catalogue/sensor_db_test_environment.h"

namespace KVNSensorDB::testing {
namespace {

using automation::Variant;

class ApplicationTest : public SensorDBTestEnvironment {
 protected:
  // The restriction a record was built with (the sample records advise their own).
  static std::int32_t Restriction(Component& oRecord) {
    return automation::CLng(Value(oRecord, "lAdvisedCompCode"));
  }

  // A flow range of 0.00002 to 0.001 kg/s on a pair.
  void SetFlowRange(std::int32_t lPair) const {
    const std::string sWhere = " WHERE CompTypeCode = 250 AND CompCode = " + std::to_string(lPair);
    ChangeLookup("UPDATE comp_tblData SET DataValue = '0.001'" + sWhere + " AND DataNameCode = 2523;" +
                 "UPDATE comp_tblData SET DataValue = '0.00002'" + sWhere + " AND DataNameCode = 2522;");
  }
};

TEST(SensorKeyTest, ALongOrATextOfOneOrTwoNumericPartsNamesTheSensor) {
  const struct {
    Variant key;
    std::int32_t code, revision;
  } cases[] = {
      {Variant(std::int32_t{12}), 12, 0},
      {Variant("12"), 12, 0},
      {Variant("12;3"), 12, 3},
      {Variant("12;x"), 12, 0},
      {Variant("x;3"), -1, 3},
      {Variant("12;3;4"), -1, 0},
      {Variant(std::int16_t{12}), -1, 0},
      {Variant(12.0), -1, 0},
      {Variant(""), -1, 0},
      {Variant("-1"), -1, 0},
  };
  for (const auto& c : cases) {
    const std::string sKey = automation::CStr(c.key);
    SCOPED_TRACE(automation::TypeName(c.key) + " " + sKey);
    std::int32_t lCode = 99;
    std::int32_t lRevision = 99;
    const std::string sText = SplitKey(c.key, lCode, lRevision);
    EXPECT_EQ(lCode, c.code);
    EXPECT_EQ(lRevision, c.revision);
    EXPECT_EQ(sText, c.code == -1 ? "KVNSensorDB can't recognize sensor code in '" + sKey + "'." : "");
  }
}

TEST_F(ApplicationTest, ARefusedKeyGivesItsTextAndNoRecord) {
  for (const Variant& key : {Variant("x;3"), Variant(std::int16_t{481}), Variant("")}) {
    std::shared_ptr<Component> oSensor;
    EXPECT_EQ(catalogue->Create(key, oSensor),
              "KVNSensorDB can't recognize sensor code in '" + automation::CStr(key) + "'.");
    EXPECT_EQ(oSensor, nullptr);
  }
}

TEST_F(ApplicationTest, TheRestrictionIsSensorOnlyElseTheFirstOtherElse68) {
  const struct {
    Variant key;
    std::int32_t restriction;
  } cases[] = {
      {Variant("481;1"), 67},
      {Variant(std::int32_t{482}), 13},  // 66, 68 and 13: the first other one
      {Variant("481"), 11},              // revision 0 knows restriction 11 only
      {Variant("491;0"), 68},            // 66 and 68 only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(automation::CStr(c.key));
    const auto oSensor = Record(c.key);
    ASSERT_TRUE(oSensor);
    EXPECT_EQ(Restriction(*oSensor), c.restriction);
  }
}

TEST_F(ApplicationTest, TheHeaderComesFirstWithItsAttributes) {
  const auto oSensor = Record(Variant("481;1"));
  ASSERT_TRUE(oSensor);
  EXPECT_EQ(oSensor->sKey(), "481;1");
  const struct {
    const char* key;
    Variant value;
    std::int32_t length, type;
    bool comp;
  } header[] = {
      {"CompCode", std::int32_t{481}, 0, 2, true},
      {"CompName", "Capillary K481", 50, 2, true},
      {"sName", "Capillary K481", 50, 2, false},
      {"sConfiguration", "Low flow", 50, 2, false},
      {"CompActual", true, 0, 4, true},
      {"CompHistIndex", std::int32_t{1}, 0, 2, true},
      {"CompHistEditedBy", "#N/A", 50, 3, true},
      {"CompHistEditedOn", std::int32_t{0}, 0, 2, true},
      {"CompHistIndexLast", std::int32_t{0}, 0, 2, true},
      {"lCompTypeCode", std::int32_t{300}, 0, 2, true},
      {"lCompTypeDIV", std::int32_t{60}, 0, 2, true},
      {"sCompTypeName", "Sensor", 50, 3, true},
      {"sCompTypeVersion", "#N/A", 50, 3, true},
      {"sCompTypeDate", "#N/A", 50, 3, true},
      {"sDBDate", "#N/A", 50, 3, true},
  };
  ASSERT_GT(oSensor->lCount(), 15);
  for (std::int32_t i = 0; i < 15; ++i) {
    const auto& expected = header[i];
    SCOPED_TRACE(expected.key);
    const auto item = oSensor->catalogues::Component::oData(Variant(i + 1));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->sKey(), expected.key);
    EXPECT_EQ(automation::TypeName(item->vntValue()), automation::TypeName(expected.value));
    EXPECT_EQ(automation::CStr(item->vntValue()), automation::CStr(expected.value));
    EXPECT_EQ(item->lStringLength(), expected.length);
    EXPECT_EQ(item->sDescription(), "Deprecated");
    EXPECT_EQ(item->lDataTypeCode(), expected.type);
    EXPECT_EQ(item->bComp(), expected.comp);
  }
}

TEST_F(ApplicationTest, CopiedItemsTakeTheirOldNamesAndNameTheSensor) {
  const auto oSensor = Record(Variant("481;1"));
  ASSERT_TRUE(oSensor);
  const struct {
    const char* key;
    const char* value;
  } items[] = {
      {"dDeltaT", "20"},
      {"sInfoDeltaT", "TTN"},
      {"lAdvisedCompCode", "67"},
      {"lAdvisedCompHistIndex", "0"},
      {"lCalculationType", "3"},
      {"dS0", "0"},
      {"dS3", "0"},
      {"dK0", "0.45"},
      {"dRbHeater", "1000"},
      {"lCompCode", "481"},
      {"lCompHistIndex", "1"},
      {"lCompTypeCode", "300"},
      {"sName", "Capillary K481"},
  };
  for (const auto& c : items) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(Holds(*oSensor, c.key));
    EXPECT_EQ(automation::CStr(Value(*oSensor, c.key)), c.value);
  }
  for (const char* sGone :
       {"sRevName", "dSensorDeltaT", "lFormulaSensorMinMax", "dSensorMax", "sMinMaxUnit", "aoSensor"}) {
    EXPECT_FALSE(Holds(*oSensor, sGone)) << sGone;
  }
  const auto copied = oSensor->catalogues::Component::oData(Variant("dK0"));
  EXPECT_EQ(copied->sDescription(), "Depricated");
  EXPECT_EQ(copied->lDataTypeCode(), 1);
  EXPECT_FALSE(copied->bComp());
  EXPECT_EQ(oSensor->catalogues::Component::oData(Variant("sInfoDeltaT"))->lStringLength(), 50);
  EXPECT_TRUE(oSensor->catalogues::Component::oData(Variant("sDBVersion"))->bComp());
}

TEST_F(ApplicationTest, TheRangeIsInGramsPerHourForItsGroupElseInNormalLitresOfAir) {
  SetFlowRange(510);  // sensor 482
  SetFlowRange(501);  // sensor 481, outside both groups
  const struct {
    const char* key;
    double maxFlow;
    std::int32_t unitCode;  // 0: no unit item
  } cases[] = {
      {"482", 3600, 707},   {"250", 3600, 0},     {"481;1", 46.40290468270123, 0},
      {"492", 500000, 112}, {"491", 400000, 111},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const auto oSensor = Record(Variant(c.key));
    ASSERT_TRUE(oSensor);
    EXPECT_DOUBLE_EQ(automation::CDbl(Value(*oSensor, "dMaxFlow")), c.maxFlow);
    EXPECT_DOUBLE_EQ(automation::CDbl(Value(*oSensor, "dMinFlow")), c.maxFlow / 50);
    if (c.unitCode == 0) {
      EXPECT_FALSE(Holds(*oSensor, "lMinMaxFlowUnitCode"));
    } else {
      EXPECT_EQ(automation::CLng(Value(*oSensor, "lMinMaxFlowUnitCode")), c.unitCode);
    }
  }
}

TEST_F(ApplicationTest, AnotherUnitTextIsStoredAsACodeOrFailsTheCreate) {
  ChangeLookup(
      "UPDATE comp_tblData SET DataValue = '709' WHERE CompTypeCode = 250 AND DataNameCode = 2528 AND "
      "CompCode = 563");
  auto oSensor = Record(Variant("250"));
  ASSERT_TRUE(oSensor);
  EXPECT_EQ(automation::CLng(Value(*oSensor, "lMinMaxFlowUnitCode")), 709);
  EXPECT_DOUBLE_EQ(automation::CDbl(Value(*oSensor, "dMaxFlow")), 0.001);
  ChangeLookup(
      "UPDATE comp_tblData SET DataValue = 'l/h' WHERE CompTypeCode = 250 AND DataNameCode = 2528 AND "
      "CompCode = 562");
  std::shared_ptr<Component> oFailed;
  EXPECT_NE(catalogue->Create(Variant("491"), oFailed), "");
  EXPECT_EQ(oFailed, nullptr);
}

TEST_F(ApplicationTest, CreateEmptiesTheRecordItIsHanded) {
  auto oSensor = Record(Variant("481;1"));
  ASSERT_TRUE(oSensor);
  const auto held = oSensor;
  ASSERT_GT(held->lCount(), 0);
  EXPECT_EQ(catalogue->Create(Variant("482"), oSensor), "");
  EXPECT_EQ(held->lCount(), 0);
  ASSERT_TRUE(oSensor);
  EXPECT_EQ(Restriction(*oSensor), 13);

  const auto refused = oSensor;
  EXPECT_NE(catalogue->Create(Variant("x"), oSensor), "");
  EXPECT_EQ(oSensor, nullptr);
  EXPECT_EQ(refused->lCount(), 0);
}

TEST_F(ApplicationTest, SensorLibraryFailuresComeBackAsText) {
  std::shared_ptr<Component> oSensor;
  // Sensor 300 has no sensor-only record and restriction 63 only at revisions 1 and 2.
  const std::string sFallback = catalogue->Create(Variant("300"), oSensor);
  EXPECT_NE(sFallback.find("is not found."), std::string::npos) << sFallback;
  EXPECT_EQ(oSensor, nullptr);

  ChangeLookup("DROP TABLE comp_tblData;");
  const std::string sBroken = catalogue->Create(Variant("481;1"), oSensor);
  EXPECT_FALSE(sBroken.empty());
  EXPECT_EQ(oSensor, nullptr);
}

TEST_F(ApplicationTest, TheListsComeFromTheSensorLibrary) {
  std::vector<std::string> asName;
  std::vector<std::int32_t> alCode;
  EXPECT_EQ(catalogue->GetListSensor(asName, alCode), "");
  EXPECT_EQ(asName.size(), static_cast<std::size_t>(SampleSensorCount()));
  std::vector<std::string> asConfig;
  EXPECT_EQ(catalogue->GetListSensorConfig(Variant("480;1"), asConfig), "");
  EXPECT_EQ(asConfig, (std::vector<std::string>{"Original", "Reworked"}));

  asConfig = {"stale"};
  EXPECT_EQ(catalogue->GetListSensorConfig(Variant("x;3"), asConfig),
            "KVNSensorDB can't recognize sensor code in 'x;3'.");
  EXPECT_NE(asConfig, (std::vector<std::string>{"stale"}));
}

}  // namespace
}  // namespace KVNSensorDB::testing
