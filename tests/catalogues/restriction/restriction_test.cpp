#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "catalogues/restriction/application.h"
#include "catalogues/restriction/register_classes.h"
#include "tests/catalogues/records/catalogue_test_environment.h"

namespace KVNRestriction {
namespace {

using automation::Variant;
using catalogues::Component;

const automation::LinkedLibrary kRestrictionClasses(&RegisterClasses);

class RestrictionTest : public catalogues_test::CatalogueTest {
 protected:
  std::shared_ptr<Application> NewApplication(std::string* sError = nullptr) const {
    auto application = automation::CreateObject<Application>("KVNRestriction.Application");
    const std::string sText = application->ClassInitialize(oDebug);
    if (sError != nullptr)
      *sError = sText;
    else
      EXPECT_EQ(sText, "");
    return application;
  }

  static std::string TypeName(const Component& oRestriction) {
    const auto item = oRestriction.oData(Variant("cRestrictionType"));
    if (!item) return "";
    return automation::CStr(
        item->vntValue().If<automation::ObjectRef>()->As<Component>()->oData(Variant("sName"))->vntValue());
  }
};

TEST_F(RestrictionTest, MakesRestrictionRecordsWithTheirType) {
  struct Case {
    Variant vntKey;
    const char* sKey;
    double dR1;
    const char* sType;
  };
  const Case cases[] = {
      {Variant(std::int32_t{1}), "1;0", 0.0125, "Disk stack"},
      {Variant(std::int32_t{4}), "4;1", 0.0075, "Sintered filter"},
      // Every revision is in the catalogue; only the current one of SF-40 has a type.
      {Variant("4;0"), "4;0", 0.008, ""},
      {Variant("3;0"), "3;0", 0.05, "Capillary"},
  };
  const auto application = NewApplication();
  std::shared_ptr<Component> oRestriction;
  for (const auto& c : cases) {
    ASSERT_EQ(application->Create(c.vntKey, oRestriction), "") << c.sKey;
    EXPECT_EQ(oRestriction->sKey(), c.sKey);
    EXPECT_DOUBLE_EQ(automation::CDbl(oRestriction->oData(Variant("dR1"))->vntValue()), c.dR1) << c.sKey;
    EXPECT_EQ(TypeName(*oRestriction), c.sType) << c.sKey;
  }
  // Loaded restriction values stay writable; header items and the type's values do not.
  ASSERT_EQ(application->Create(Variant(std::int32_t{1}), oRestriction), "");
  oRestriction->oData(Variant("dR1"))->vntValue(Variant(0.02));
  oRestriction->oData(Variant("lCompCode"))->vntValue(Variant(std::int32_t{9}));
  EXPECT_EQ(oRestriction->oData(Variant("dR1"))->vntValue(), Variant(0.02));
  EXPECT_EQ(oRestriction->oData(Variant("lCompCode"))->vntValue(), Variant(std::int32_t{1}));
  const auto type = oRestriction->oData(Variant("cRestrictionType"))->vntValue().If<automation::ObjectRef>();
  EXPECT_EQ(type->ClassName(), "ComponentType");
  const auto typeName = type->As<Component>()->oData(Variant("sName"));
  typeName->vntValue(Variant("other"));
  EXPECT_EQ(typeName->vntValue(), Variant("Disk stack"));
}

TEST_F(RestrictionTest, AFailedCreateKeepsTheCallersRecord) {
  const auto application = NewApplication();
  std::shared_ptr<Component> oRestriction;
  ASSERT_EQ(application->Create(Variant(std::int32_t{2}), oRestriction), "");
  const auto before = oRestriction;
  for (const Variant& vntKey : {Variant(std::int32_t{5}), Variant("2;7"), Variant("nothing")}) {
    EXPECT_NE(application->Create(vntKey, oRestriction), "");
    EXPECT_EQ(oRestriction, before);
  }
  EXPECT_EQ(oRestriction->lCount(), before->lCount());
  application->Terminate(oRestriction);
  EXPECT_EQ(oRestriction, nullptr);
  EXPECT_EQ(before->lCount(), 0);
  application->Terminate(oRestriction);
}

TEST_F(RestrictionTest, ListsTheRestrictionsOfATypeInRelationOrder) {
  const auto application = NewApplication();
  std::vector<std::string> asRestrictions{"unchanged"};
  ASSERT_EQ(application->GetListRestriction("DISK STACK", asRestrictions), "");
  EXPECT_EQ(asRestrictions, (std::vector<std::string>{"DS-10 disk stack", "DS-40 disk stack"}));
  ASSERT_EQ(application->GetListRestriction("Sintered filter", asRestrictions), "");
  EXPECT_EQ(asRestrictions, std::vector<std::string>{"SF-40 filter"});
  asRestrictions = {"unchanged"};
  const std::string sText = application->GetListRestriction("Orifice", asRestrictions);
  EXPECT_NE(sText.find("'Orifice' is no restriction type."), std::string::npos) << sText;
  EXPECT_EQ(asRestrictions, std::vector<std::string>{"unchanged"});
}

TEST_F(RestrictionTest, ADuplicateTypeNameFailsTheLoadNamingItAndTheNextApplicationTriesAgain) {
  ChangeModel(
      "UPDATE comp_tblString SET StringValue = 'DISK STACK' WHERE CompTypeCode = 310 AND CompCode = 2;");
  std::string sError;
  const auto first = NewApplication(&sError);
  EXPECT_NE(sError.find("The restriction type name 'DISK STACK' is listed twice."), std::string::npos)
      << sError;
  std::shared_ptr<Component> oRestriction;
  EXPECT_NE(first->Create(Variant(std::int32_t{1}), oRestriction), "");

  ChangeModel(
      "UPDATE comp_tblString SET StringValue = 'Capillary' WHERE CompTypeCode = 310 AND CompCode = 2;");
  const auto second = NewApplication();
  EXPECT_EQ(second->Create(Variant(std::int32_t{1}), oRestriction), "");
}

}  // namespace
}  // namespace KVNRestriction
