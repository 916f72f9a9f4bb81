#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "automation/conversions.h"
#include "db/compdb/component.h"
#include "db/compdb/components.h"
#include "tests/db/connection/connection_test_environment.h"

namespace KVNCompDB {
namespace {

using automation::Variant;

class ComponentRecordsTest : public mervane_test::ConnectionTestEnvironment {
 protected:
  ComponentRecordsTest() { oComponents.ClassInitialize(oDebug); }

  // A revision as a selection adds it.
  void AddRevision(std::int32_t lCode, const std::string& sName, std::int32_t lHistIndex) {
    ASSERT_EQ(oComponents.AddInternal(lCode, sName, lHistIndex, true, "description of " + sName, "revision",
                                      "jdoe", automation::Date::FromParts(2024, 1, 15)),
              "");
  }
  std::shared_ptr<Component> Revision(const Variant& key) { return oComponents.oComponent(key); }
  static Variant Value(const Component& component, const char* sKey) {
    const auto item = component.oData(Variant(sKey));
    return item ? item->vntValue() : Variant();
  }

  Components oComponents;
};

TEST_F(ComponentRecordsTest, KeysAddressRevisionsByPositionCodeNameAndRevision) {
  AddRevision(12, "Orifice", 1);
  AddRevision(12, "Orifice", 2);
  AddRevision(7, "Nozzle", 0);
  AddRevision(12, "Orifice", 3);
  ASSERT_EQ(oComponents.lCount(), 4);

  struct {
    Variant key;
    const char* sExpected;  // nullptr: no component
  } const cases[] = {
      {Variant(std::int16_t{1}), "12;1"},  {Variant(std::int16_t{3}), "7;0"},
      {Variant(std::int32_t{12}), "12;3"}, {Variant(std::int32_t{7}), "7;0"},
      {Variant("Orifice"), "12;3"},        {Variant("orifice;2"), "12;2"},
      {Variant("12;1"), "12;1"},           {Variant("Nozzle;"), "7;0"},
      {Variant(std::int32_t{1}), nullptr}, {Variant(std::int16_t{5}), nullptr},
      {Variant("Unknown"), nullptr},       {Variant("12;9"), nullptr},
  };
  for (const auto& c : cases) {
    const auto component = Revision(c.key);
    const std::string sKey = automation::CStr(c.key);
    if (c.sExpected == nullptr) {
      EXPECT_EQ(component, nullptr) << sKey;
      continue;
    }
    ASSERT_NE(component, nullptr) << sKey;
    EXPECT_EQ(component->sKey(), c.sExpected) << sKey;
  }
  EXPECT_FALSE(oComponents.KeyExists(Variant(std::int16_t{1})));
  EXPECT_TRUE(oComponents.KeyExists(Variant("Orifice;2")));
  EXPECT_TRUE(oComponents.KeyExists(Variant(std::int32_t{7})));
  EXPECT_FALSE(oComponents.KeyExists(Variant("12;4")));
}

TEST_F(ComponentRecordsTest, OnlyTheRevisionLastUntilThenLearnsTheNewLastIndex) {
  AddRevision(12, "Orifice", 1);
  AddRevision(12, "Orifice", 2);
  AddRevision(12, "Orifice", 3);
  EXPECT_EQ(Value(*Revision(Variant("12;1")), "lCompHistIndexLast"), Variant(std::int32_t{2}));
  EXPECT_EQ(Value(*Revision(Variant("12;2")), "lCompHistIndexLast"), Variant(std::int32_t{3}));
  EXPECT_EQ(Value(*Revision(Variant("12;3")), "lCompHistIndexLast"), Variant(std::int32_t{3}));

  // An older revision added later is not the last and gets no such item.
  AddRevision(12, "Orifice", 0);
  EXPECT_EQ(Revision(Variant("12;0"))->oData(Variant("lCompHistIndexLast")), nullptr);
  EXPECT_EQ(Revision(Variant(std::int32_t{12}))->sKey(), "12;3");
}

TEST_F(ComponentRecordsTest, ComponentLevelItemsComeInTheirOrderAsStoredValues) {
  AddRevision(12, "Orifice", 1);
  const auto component = Revision(Variant("12;1"));
  const char* const keys[] = {"lCompCode",         "bCompActual",        "sCompName",
                              "lCompHistIndex",    "lCompHistIndexLast", "sCompHistEditedBy",
                              "dtCompHistEditedOn"};
  ASSERT_EQ(component->lCount(), 7);
  int position = 0;
  for (const auto& entry : *component) {
    const ComponentData& item = *entry.item;
    EXPECT_EQ(item.sKey(), keys[position++]);
    EXPECT_TRUE(item.bComp()) << item.sKey();
    EXPECT_FALSE(item.bNew()) << item.sKey();
    EXPECT_FALSE(item.bChanged(0)) << item.sKey();
  }
  const auto name = component->oData(Variant("SCOMPNAME"));
  EXPECT_EQ(name->vntValue(), Variant("Orifice"));
  EXPECT_EQ(name->sDescription(), "description of Orifice");
  EXPECT_EQ(name->lStringLength(), 50);
  EXPECT_EQ(name->sName(), "CompName");
  EXPECT_EQ(name->sDataType(), "s");
  EXPECT_EQ(component->oData(Variant("lCompCode"))->lStringLength(), 0);
  EXPECT_EQ(component->oData(Variant("dtCompHistEditedOn"))->sDataType(), "dt");
  EXPECT_EQ(component->oData(Variant("dtCompHistEditedOn"))->vntValue(),
            Variant(automation::Date::FromParts(2024, 1, 15)));
}

TEST_F(ComponentRecordsTest, ChangeFlagsFollowTheStoredValue) {
  AddRevision(12, "Orifice", 1);
  const auto component = Revision(Variant("12;1"));
  const auto name = component->oData(Variant("sCompName"));
  name->vntValue(Variant("Venturi"));
  EXPECT_TRUE(name->bChanged(0));
  EXPECT_TRUE(name->bChanged(1));
  EXPECT_FALSE(name->bChanged(2));
  name->vntValue(Variant("Orifice"));
  EXPECT_TRUE(name->bChanged(0));
  EXPECT_FALSE(name->bChanged(1));
  name->sDescription("other");
  EXPECT_TRUE(name->bChanged(2));
  name->MarkSaved();
  EXPECT_FALSE(name->bChanged(0));
  EXPECT_FALSE(name->bChanged(2));
  EXPECT_THROW((void)name->bChanged(3), automation::RuntimeError);

  // An item written into a stored revision is new; writing it again sets no flag.
  ASSERT_EQ(component->WriteData("dDiameter", Variant(0.0015)), "");
  const auto diameter = component->oData(Variant("dDiameter"));
  EXPECT_TRUE(diameter->bNew());
  ASSERT_EQ(component->WriteData("dDiameter", Variant(0.002)), "");
  EXPECT_FALSE(diameter->bChanged(0));
  EXPECT_EQ(diameter->vntValue(), Variant(0.002));

  // A revision added again writes its items again: only differing ones are flagged.
  ASSERT_EQ(oComponents.AddInternal(12, "Orifice", 1, false, "description of Orifice", "revision", "jdoe",
                                    automation::Date::FromParts(2024, 1, 15)),
            "");
  EXPECT_EQ(oComponents.lCount(), 1);
  EXPECT_TRUE(component->oData(Variant("bCompActual"))->bChanged(1));
  EXPECT_FALSE(component->oData(Variant("lCompCode"))->bChanged(0));
}

TEST_F(ComponentRecordsTest, WriteDataConvertsByPrefixAndRefusesWhatItCannot) {
  AddRevision(12, "Orifice", 1);
  const auto component = Revision(Variant("12;1"));
  ASSERT_EQ(component->WriteData("lHoles", Variant(2.5)), "");
  EXPECT_EQ(component->oData(Variant("lHoles"))->vntValue(), Variant(std::int32_t{2}));
  ASSERT_EQ(component->WriteData("sMaterial", Variant(std::int32_t{5}), 30, "Body material"), "");
  EXPECT_EQ(component->oData(Variant("sMaterial"))->vntValue(), Variant("5"));
  EXPECT_EQ(component->oData(Variant("sMaterial"))->lStringLength(), 30);
  ASSERT_EQ(component->WriteData("bLaminar", Variant(std::int32_t{1})), "");
  EXPECT_EQ(component->oData(Variant("bLaminar"))->vntValue(), Variant(true));

  const std::int32_t lCount = component->lCount();
  EXPECT_EQ(component->WriteData("xSize", Variant(1.0)), "Data type prefix is not recognized");
  EXPECT_EQ(component->lCount(), lCount);
  // A text that is no date: the item stays with its key only.
  EXPECT_NE(component->WriteData("dtCalibrated", Variant("no date")), "");
  ASSERT_NE(component->oData(Variant("dtCalibrated")), nullptr);
  EXPECT_TRUE(component->oData(Variant("dtCalibrated"))->vntValue().IsEmpty());

  EXPECT_EQ(component->Remove(Variant("lHoles")), "");
  EXPECT_EQ(component->oData(Variant("lHoles")), nullptr);
  EXPECT_NE(component->Remove(Variant("lHoles")), "");
}

TEST_F(ComponentRecordsTest, AMissingItemIsLoggedAsAWarning) {
  AddRevision(12, "Orifice", 1);
  const auto component = Revision(Variant("12;1"));
  const std::int32_t lCount = component->lCount();
  EXPECT_EQ(component->oData(Variant("dMissing")), nullptr);
  EXPECT_EQ(component->lCount(), lCount);
  EXPECT_EQ(Log("Warning"), std::vector<std::string>{"Property 'dMissing' does not exists in .Orifice"});
}

TEST_F(ComponentRecordsTest, AddTakesOverTheComponentLevelItemsOnly) {
  AddRevision(12, "Orifice", 1);
  ASSERT_EQ(Revision(Variant("12;1"))->WriteData("dDiameter", Variant(0.0015)), "");
  Components other;
  other.ClassInitialize(oDebug);
  ASSERT_EQ(other.Add(*Revision(Variant("12;1"))), "");
  ASSERT_EQ(other.lCount(), 1);
  const auto copy = other.oComponent(Variant("Orifice"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->sKey(), "12;1");
  EXPECT_EQ(copy->oData(Variant("sCompName"))->sDescription(), "description of Orifice");
  EXPECT_EQ(copy->oData(Variant("dDiameter")), nullptr);
}

TEST_F(ComponentRecordsTest, CopyAndWriteCompMakeRevisionsInMemory) {
  AddRevision(12, "Orifice", 1);
  ASSERT_EQ(Revision(Variant("12;1"))->WriteData("dDiameter", Variant(0.0015), 0, "Inner diameter"), "");
  EXPECT_EQ(oComponents.Copy("Venturi", "12;2"), "Component Venturi is not found in this collection.");
  EXPECT_EQ(oComponents.lCount(), 1);

  ASSERT_EQ(oComponents.Copy("Orifice;1", "12;2"), "");
  const auto copy = Revision(Variant("12;2"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->oData(Variant("dDiameter"))->vntValue(), Variant(0.0015));
  EXPECT_TRUE(copy->oData(Variant("dDiameter"))->bNew());
  EXPECT_EQ(Value(*Revision(Variant("12;1")), "lCompHistIndexLast"), Variant(std::int32_t{2}));

  ASSERT_EQ(oComponents.WriteComp(Variant(std::int32_t{30}), "", "", "jdoe"), "");
  EXPECT_EQ(Value(*Revision(Variant(std::int32_t{30})), "sCompName"), Variant(""));
}

TEST_F(ComponentRecordsTest, RemoveInternalEmptiesAndDropsTheRevision) {
  AddRevision(12, "Orifice", 1);
  const auto component = Revision(Variant("12;1"));
  ASSERT_EQ(oComponents.RemoveInternal("12;1"), "");
  EXPECT_EQ(component->lCount(), 0);
  EXPECT_EQ(oComponents.lCount(), 0);
}

}  // namespace
}  // namespace KVNCompDB
