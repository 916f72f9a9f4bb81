#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "catalogues/flowconversion/application.h"
#include "catalogues/flowconversion/register_classes.h"
#include "catalogues/restriction/application.h"
#include "catalogues/restriction/register_classes.h"
#include "tests/catalogues/records/catalogue_test_environment.h"

namespace KVNFlowConversion {
namespace {

using automation::Variant;
using catalogues::Component;

const automation::LinkedLibrary kFlowConversionClasses(&RegisterClasses);
const automation::LinkedLibrary kRestrictionClasses(&KVNRestriction::RegisterClasses);

class FlowConversionTest : public catalogues_test::CatalogueTest {
 protected:
  FlowConversionTest() {
    EXPECT_EQ(flowConversion->ClassInitialize(oDebug), "");
    EXPECT_EQ(restrictions->ClassInitialize(oDebug), "");
  }

  std::shared_ptr<Component> Restriction(const Variant& vntKey) const {
    std::shared_ptr<Component> oRestriction;
    EXPECT_EQ(restrictions->Create(vntKey, oRestriction), "");
    return oRestriction;
  }

  std::shared_ptr<Application> flowConversion =
      automation::CreateObject<Application>("KVNFlowConversion.Application");
  std::shared_ptr<KVNRestriction::Application> restrictions =
      automation::CreateObject<KVNRestriction::Application>("KVNRestriction.Application");
};

TEST_F(FlowConversionTest, FindsTheFormulaTypeOfASensorWithARestrictionsType) {
  struct Case {
    const char* sSensor;
    Variant vntRestriction;
    const char* sFormulaType;
    std::int32_t lCompCode;
  };
  const Case cases[] = {
      {"7;0", Variant(std::int32_t{1}), "1;0", 1},
      {"7;0", Variant(std::int32_t{2}), "1;0", 1},  // the same type gives the same formula type
      {"220;0", Variant(std::int32_t{4}), "2;1", 2},
      {"5;0", Variant(std::int32_t{4}), "1;0", 1},
      {"5;0", Variant(std::int32_t{3}), "3;0", 3},
  };
  for (const auto& c : cases) {
    std::shared_ptr<Component> oFormulaType;
    const auto oRestriction = Restriction(c.vntRestriction);
    ASSERT_EQ(flowConversion->GetFormulaType(catalogues_test::Sensor(c.sSensor), *oRestriction, oFormulaType),
              "")
        << c.sSensor;
    EXPECT_EQ(oFormulaType->sKey(), c.sFormulaType) << c.sSensor;
    EXPECT_EQ(oFormulaType->oData(Variant("lCompCode"))->vntValue(), Variant(c.lCompCode)) << c.sSensor;
  }
}

TEST_F(FlowConversionTest, KeepsTheFormerRecordWhenItFindsNone) {
  std::shared_ptr<Component> oFormulaType;
  ASSERT_EQ(flowConversion->Create("2;1", oFormulaType), "");
  // Loaded values of a formula type are read-only.
  oFormulaType->oData(Variant("dInertia"))->vntValue(Variant(1.0));
  EXPECT_EQ(oFormulaType->oData(Variant("dInertia"))->vntValue(), Variant(0.15));
  const auto before = oFormulaType;
  // A restriction without a type, and a revision that is not the latest.
  const std::string sText = flowConversion->GetFormulaType(catalogues_test::Sensor("7;0"),
                                                           *Restriction(Variant("4;0")), oFormulaType);
  EXPECT_NE(sText.find("has no restriction type"), std::string::npos) << sText;
  EXPECT_NE(flowConversion->Create("2;0", oFormulaType), "");
  EXPECT_EQ(oFormulaType, before);
  EXPECT_EQ(oFormulaType->lCount(), before->lCount());
}

}  // namespace
}  // namespace KVNFlowConversion
