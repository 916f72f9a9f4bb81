#include "catalogues/records/component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "automation/date.h"

namespace catalogues {
namespace {

using automation::Variant;
using automation::VbVarType;

constexpr RecordBuild kWritable{"CompTest", "oTest", false};
constexpr RecordBuild kProtected{"CompTestType", "oTestType", true};

TEST(CatalogueRecord, TypesItsItemsByTheKeysPrefix) {
  struct Case {
    const char* sKey;
    Variant vntValue;
    const char* sDataType;
    const char* sName;
    Variant vntStored;
  };
  const Case cases[] = {
      {"dtCalibrated", Variant("2024-05-02"), "dt", "Calibrated",
       Variant(automation::Date::FromParts(2024, 5, 2))},
      {"dThickness", Variant("2"), "d", "Thickness", Variant(2.0)},
      {"lHoles", Variant("12"), "l", "Holes", Variant(std::int32_t{12})},
      {"sMaterial", Variant(5.5), "s", "Material", Variant("5.5")},
      {"bLaminar", Variant(std::int32_t{1}), "b", "Laminar", Variant(true)},
      {"CompCode", Variant("7"), "", "CompCode", Variant("7")},
      {"tWidth", Variant(3.0), "", "tWidth", Variant(3.0)},
  };
  Component record(kWritable);
  for (const auto& c : cases) {
    Variant vntValue = c.vntValue;
    ASSERT_EQ(record.WriteData(c.sKey, vntValue), "") << c.sKey;
    const auto item = record.oData(Variant(c.sKey));
    ASSERT_NE(item, nullptr) << c.sKey;
    EXPECT_EQ(item->sDataType(), c.sDataType) << c.sKey;
    EXPECT_EQ(item->sName(), c.sName) << c.sKey;
    EXPECT_EQ(item->vntValue(), c.vntStored) << c.sKey;
    EXPECT_EQ(vntValue, c.vntStored) << c.sKey << ": the caller's variable holds the converted value";
    EXPECT_EQ(item->lStringLength(), 255) << c.sKey;
  }
  // Items keep the order of their first adding, and keys compare without case.
  EXPECT_EQ(record.oData(Variant(std::int16_t{2}))->sKey(), "dThickness");
  EXPECT_EQ(record.oData(Variant("DTHICKNESS"))->sKey(), "dThickness");
  Variant vntRewritten(1.0);
  ASSERT_EQ(record.WriteData("DThickness", vntRewritten), "");
  EXPECT_EQ(record.lCount(), 7);
  EXPECT_EQ(record.oData(Variant(std::int16_t{2}))->sDataType(), "");
  EXPECT_EQ(record.oData(Variant(std::int16_t{2}))->sName(), "DThickness");
}

TEST(CatalogueRecord, AValueOfTheWrongTypeLeavesTheRecordAsItWas) {
  Component record(kWritable);
  Variant vntValue(0.5);
  ASSERT_EQ(record.WriteData("dDiameter", vntValue, 10, "Inner diameter"), "");
  for (const char* sKey : {"dDiameter", "dLength", "cType"}) {
    Variant vntBad("abc");
    EXPECT_NE(record.WriteData(sKey, vntBad), "") << sKey;
    EXPECT_EQ(vntBad, Variant("abc")) << sKey;
  }
  EXPECT_EQ(record.lCount(), 1);
  EXPECT_EQ(record.oData(Variant("dLength")), nullptr);
  const auto item = record.oData(Variant("dDiameter"));
  EXPECT_EQ(item->vntValue(), Variant(0.5));
  EXPECT_EQ(item->lStringLength(), 10);
  EXPECT_EQ(item->sDescription(), "Inner diameter");
  EXPECT_NE(record.Remove(Variant("dLength")), "");
  EXPECT_EQ(record.Remove(Variant("DDIAMETER")), "");
  EXPECT_EQ(record.lCount(), 0);
}

TEST(CatalogueRecord, ProtectsWhatItsBuildMakesReadOnly) {
  struct Case {
    const char* sWhat;
    const RecordBuild* build;
    std::int32_t lDataTypeCode;
    bool bComp;
    bool bWritable;
  };
  const Case cases[] = {
      {"header item", &kWritable, 2, true, false},
      {"loaded value, writable build", &kWritable, 1, false, true},
      {"loaded value, protected build", &kProtected, 1, false, false},
      {"new item, protected build", &kProtected, 0, false, true},
  };
  for (const auto& c : cases) {
    Component record(*c.build);
    Variant vntValue(1.5);
    ASSERT_EQ(record.AddInternal("dValue", vntValue, 0, "", c.lDataTypeCode, c.bComp), "") << c.sWhat;
    const auto item = record.oData(Variant("dValue"));
    item->vntValue(Variant(2.5));
    EXPECT_EQ(item->vntValue(), Variant(c.bWritable ? 2.5 : 1.5)) << c.sWhat;
    EXPECT_EQ(item->bReadOnly(), !c.bWritable) << c.sWhat;
    // Writing the item again keeps its value while read-only, and a header flag never goes away.
    Variant vntAgain(3.5);
    ASSERT_EQ(record.WriteData("dValue", vntAgain, 8, "again"), "") << c.sWhat;
    EXPECT_EQ(item->vntValue(), Variant(c.bWritable ? 3.5 : 1.5)) << c.sWhat;
    EXPECT_EQ(item->sDescription(), "again") << c.sWhat;
    EXPECT_EQ(item->lDataTypeCode(), c.lDataTypeCode) << c.sWhat;
  }
  // A related record is held by reference and cannot be replaced.
  Component record(kWritable);
  auto type = std::make_shared<ComponentType>(kProtected);
  Variant vntType(automation::ObjectRef(type, "ComponentType"));
  ASSERT_EQ(record.WriteData("cType", vntType), "");
  const auto item = record.oData(Variant("cType"));
  EXPECT_TRUE(item->bIsObject());
  item->vntValue(
      Variant(automation::ObjectRef(std::make_shared<ComponentType>(kProtected), "ComponentType")));
  EXPECT_EQ(item->vntValue().If<automation::ObjectRef>()->As<ComponentType>(), type);
}

}  // namespace
}  // namespace catalogues
