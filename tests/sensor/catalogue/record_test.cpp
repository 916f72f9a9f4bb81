#include <gtest/gtest.h>

#include <string>

#include "tests/sensor/catalogue/sensor_db_test_environment.h"

namespace KVNSensorDB::testing {
namespace {

using automation::Variant;

class RecordTest : public SensorDBTestEnvironment {};

constexpr const char* kMissing = " does not exist in database!";

TEST_F(RecordTest, AnAbsentKeyGetsADefaultItemOfItsTypeAndOneWarning) {
  const auto oSensor = Record(Variant("481;1"));
  ASSERT_TRUE(oSensor);
  const std::int32_t lItems = oSensor->lCount();
  const struct {
    const char* key;
    const char* type;
  } cases[] = {{"dNoSuchValue", "Double"}, {"lNoSuchCode", "Long"},    {"sNoSuchText", "String"},
               {"dtNoSuchDate", "Date"},   {"bNoSuchFlag", "Boolean"}, {"NoPrefix", "Empty"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const auto warningsBefore = Log("Warning").size();
    const auto item = oSensor->oData(Variant(c.key));
    ASSERT_TRUE(item);
    EXPECT_EQ(automation::TypeName(item->vntValue()), c.type);
    const std::string sType = c.type;
    if (sType == "String") {
      EXPECT_EQ(automation::CStr(item->vntValue()), "");
    } else if (sType != "Empty") {
      EXPECT_EQ(automation::CDbl(item->vntValue()), 0.0);
    }
    EXPECT_EQ(item->sDescription(), "User defined");
    EXPECT_EQ(item->lDataTypeCode(), 0);
    EXPECT_FALSE(item->bComp());
    const auto warnings = Log("Warning");
    ASSERT_EQ(warnings.size(), warningsBefore + 1);
    // The record holds no "sCompName": the line is the ending alone, and asking for the name did
    // not add it.
    EXPECT_EQ(warnings.back(), kMissing);

    EXPECT_EQ(oSensor->oData(Variant(c.key)), item);
    EXPECT_EQ(Log("Warning").size(), warningsBefore + 1);
  }
  EXPECT_EQ(oSensor->lCount(), lItems + 6);
  EXPECT_FALSE(Holds(*oSensor, "sCompName"));
}

TEST_F(RecordTest, TheWarningNamesTheRecordWhenItHasAName) {
  const auto oSensor = Record(Variant("482"));
  ASSERT_TRUE(oSensor);
  Variant vntName("K482 for the test");
  ASSERT_EQ(oSensor->AddInternal("sCompName", vntName, 50, "", 0, false), "");
  ASSERT_TRUE(oSensor->oData(Variant("dNoSuchValue")));
  EXPECT_EQ(Log("Warning").back(),
            "Component '482' (K482 for the test), property 'dNoSuchValue'" + std::string(kMissing));
}

TEST_F(RecordTest, TerminateEmptiesAndReleasesARecord) {
  auto oSensor = Record(Variant("481;1"));
  ASSERT_TRUE(oSensor);
  const auto held = oSensor;
  catalogue->Terminate(oSensor);
  EXPECT_EQ(oSensor, nullptr);
  EXPECT_EQ(held->lCount(), 0);
  catalogue->Terminate(oSensor);  // nothing to end
  EXPECT_EQ(oSensor, nullptr);
}

}  // namespace
}  // namespace KVNSensorDB::testing
