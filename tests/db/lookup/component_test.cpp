// The component objects clients read: items by key without regard to case, the first value of a
// key kept, counting and enumeration, arrays handed out as copies and arrays of components as the
// very objects, and the errors of indexing.

#include "tests/db/lookup/database_test_support.h"

namespace KVNLookupDB::testing {
namespace {

using automation::Variant;
using automation::VariantArray;
using automation::VbVarType;

class ComponentTest : public DatabaseTest {
 protected:
  std::unique_ptr<clsDatabase> database = Open();
  std::shared_ptr<Component> air = database->LoadData(100, 5, 1, "");
};

TEST_F(ComponentTest, AKeyHeldAlreadyKeepsItsFirstValueWhateverItsLetterCase) {
  const std::int32_t lCount = air->lCount();
  air->AddData("sNote", "first");
  air->AddData("SNOTE", "second");
  EXPECT_EQ(air->lCount(), lCount + 1);
  EXPECT_EQ(air->oData("snote")->vntValue(), Variant("first"));
  EXPECT_EQ(air->oData("snote")->sDataKey(), "sNote");
  EXPECT_EQ(air->NewEnum().back()->sDataKey(), "sNote");
  EXPECT_EQ(air->oData("sMissing"), nullptr);
  EXPECT_EQ(air->GetAndClearDataError(), "");
  EXPECT_EQ(air->GetAndClearDataError(), "");
}

TEST_F(ComponentTest, AnArrayOfComponentsHandsOutTheComponentsThemselves) {
  const auto nitrogen = database->LoadData(100, 6, 1, "");
  air->AddData(
      "aoFluid",
      VariantArray{VbVarType::Variant, 0, {Component::AsObject(nitrogen), Component::AsObject(air)}});
  const auto item = air->oData("aoFluid");
  EXPECT_TRUE(item->bArray());
  EXPECT_EQ(item->vntValue(0).If<automation::ObjectRef>()->As<Component>(), nitrogen);
  EXPECT_EQ(item->vntValue().Array()->elements.size(), 2u);
  EXPECT_FALSE(air->oData("dDensity")->bArray());
}

TEST_F(ComponentTest, AComponentThatHoldsItselfIsReleasedWithItsLastClient) {
  const std::weak_ptr<Component> watched = air;
  air->AddData("aoFluid", VariantArray{VbVarType::Variant, 0, {Component::AsObject(air)}});
  air->AddData("oFluid", Component::AsObject(air));
  EXPECT_EQ(air->oData("aoFluid")->vntValue(0).If<automation::ObjectRef>()->As<Component>(), air);
  EXPECT_EQ(
      air->oData("aoFluid")->vntValue().Array()->elements.at(0).If<automation::ObjectRef>()->As<Component>(),
      air);
  EXPECT_EQ(air->oData("oFluid")->vntValue().If<automation::ObjectRef>()->As<Component>(), air);
  air.reset();
  EXPECT_TRUE(watched.expired());
}

TEST_F(ComponentTest, ComponentsThatHoldEachOtherAreReleasedWithTheLastClientOfThem) {
  auto nitrogen = database->LoadData(100, 6, 1, "");
  const std::weak_ptr<Component> watchedAir = air;
  const std::weak_ptr<Component> watchedNitrogen = nitrogen;
  air->AddData("aoFluid", VariantArray{VbVarType::Variant, 0, {Component::AsObject(nitrogen)}});
  nitrogen->AddData("aoFluid", VariantArray{VbVarType::Variant, 0, {Component::AsObject(air)}});
  // Air keeps nitrogen alive; nitrogen refers back to air without keeping it.
  nitrogen.reset();
  ASSERT_FALSE(watchedNitrogen.expired());
  nitrogen = air->oData("aoFluid")->vntValue(0).If<automation::ObjectRef>()->As<Component>();
  EXPECT_EQ(nitrogen->oData("aoFluid")->vntValue(0).If<automation::ObjectRef>()->As<Component>(), air);
  // Without a client of air the back reference reads as Nothing.
  air.reset();
  EXPECT_TRUE(watchedAir.expired());
  EXPECT_TRUE(nitrogen->oData("aoFluid")->vntValue(0).If<automation::ObjectRef>()->IsNothing());
  nitrogen.reset();
  EXPECT_TRUE(watchedNitrogen.expired());
}

TEST_F(ComponentTest, AnElementOfAValueArrayIsACopy) {
  const auto temperatures = air->oData("adTemperature");
  Variant element = temperatures->vntValue(1);
  EXPECT_EQ(element, Variant(200.0));
  element = Variant(0.0);
  EXPECT_EQ(temperatures->vntValue(1), Variant(200.0));
}

TEST_F(ComponentTest, IndexingAPlainValueOrPastTheEndFails) {
  const auto notAnArray = automation::Attempt([&] { air->oData("dDensity")->vntValue(0); });
  ASSERT_TRUE(notAnArray);
  EXPECT_EQ(notAnArray->Number(), automation::error::kTypeMismatch);
  const auto pastTheEnd = automation::Attempt([&] { air->oData("adTemperature")->vntValue(3); });
  ASSERT_TRUE(pastTheEnd);
  EXPECT_EQ(pastTheEnd->Number(), automation::error::kSubscriptOutOfRange);
}

TEST_F(ComponentTest, AnArrayKeyWithoutAnArrayCannotBeAdded) {
  const auto failure = Failure([&] { air->AddData("adWrong", 1.5); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), automation::error::kTypeMismatch);
  EXPECT_EQ(failure->Description(), "Can't add property 'adWrong': Type mismatch");
  EXPECT_TRUE(failure->Source().starts_with("KVNLookupDB_Component.AddData:")) << failure->Source();
  EXPECT_EQ(air->oData("adWrong"), nullptr);
}

TEST_F(ComponentTest, AComponentRegistersUnderTheDatabaseObjectAndLeavesTheTreeWhenReleased) {
  air.reset();
  // "<count> Init <path>" and "<count> Term <path>", the path below the database object's.
  std::vector<std::string> lifeOfComponents;
  for (const auto& line : Log("ObjTree")) {
    const auto at = line.find(".CompDB");
    if (at != std::string::npos) lifeOfComponents.push_back(line.substr(line.find(' ') + 1, 10));
  }
  EXPECT_EQ(lifeOfComponents, (std::vector<std::string>{"Init clsDB", "Term clsDB"}));
}

}  // namespace
}  // namespace KVNLookupDB::testing
