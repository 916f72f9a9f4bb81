#include "framework/mod_main.h"

#include <gtest/gtest.h>

#include <memory>

#include "automation/keyed_collection.h"
#include "automation/product_versions.h"

namespace framework {
namespace {

modMain MainOf(std::string_view sLibrary) {
  return modMain(LibraryProfileOf(sLibrary), std::string(sLibrary));
}

TEST(modMain, ComparesWithTheToleranceOfEachLibrary) {
  const modMain fluid2 = MainOf("KVNFluid2");
  const modMain valve2 = MainOf("KVNControlValve2");
  const modMain sensor2 = MainOf("KVNSensor2");
  EXPECT_TRUE(fluid2.IsDoubleEqual(1, 1 + 1e-16));
  EXPECT_FALSE(fluid2.IsDoubleEqual(1, 1 + 2e-15));
  EXPECT_TRUE(valve2.IsDoubleEqual(1, 1 + 1e-9));
  EXPECT_FALSE(valve2.IsDoubleEqual(1, 1 + 4e-9));
  EXPECT_TRUE(sensor2.IsDoubleGreaterOrEqual(1, 1 + 5e-15));
  // A difference equal to the tolerance is not below it.
  EXPECT_EQ(fluid2.DoubleDifference(0, 1e-15), -1e-15);
  EXPECT_FALSE(fluid2.IsDoubleGreater(1e-16, 0));
  EXPECT_FALSE(fluid2.IsDoubleLess(0, 1e-16));
  EXPECT_TRUE(fluid2.IsDoubleLessOrEqual(1e-16, 0));
  EXPECT_EQ(MainOf("KVNFluid").DoubleDifference(1, 1 + 1e-16), 1 - (1 + 1e-16));
}

TEST(modMain, TheFifteenDigitRuleComparesRoundedOperands) {
  const modMain sensor = MainOf("KVNSensor");
  EXPECT_TRUE(sensor.IsDoubleEqual(0.1 + 0.2, 0.3));
  EXPECT_TRUE(sensor.IsDoubleEqual(1, 1.000000000000001));
  EXPECT_FALSE(sensor.IsDoubleEqual(1, 1.00000000000001));
  EXPECT_TRUE(sensor.IsDoubleLess(1, 1.00000000000001));
  EXPECT_TRUE(IsDoubleEqual14Digits(1, 1.00000000000001));
  EXPECT_FALSE(IsDoubleEqual14Digits(1, 1.0000000000001));
}

TEST(modMain, TenSignificantDigits) {
  EXPECT_EQ(ToTenSignificantDigits(2e100), 1e99);
  EXPECT_EQ(ToTenSignificantDigits(1.23456789012345), 1.23456789);
  EXPECT_EQ(ToTenSignificantDigits(-2e100), -2e100);
  EXPECT_TRUE(IsDoubleEqualTenDigits(0.1 + 0.2, 0.3));
  EXPECT_FALSE(IsDoubleEqualTenDigits(1, 1.000000001));
}

TEST(modMain, FormatErrorInformationInBothLayouts) {
  EXPECT_EQ(
      MainOf("KVNFluid2").FormatErrorInformation(429, "clsGeneral", "Class_Initialize", "KVNDebugDLL.dll"),
      "Error Information:\r\n"
      "Number:\t\t429\r\n"
      "Descr.:\t\tActiveX component can't create object\r\n"
      "Module:\t\tclsGeneral\r\n"
      "Procedure:\tClass_Initialize\r\n"
      "Source:\t\tKVNFluid2\r\n"
      "Library:\t\tKVNDebugDLL.dll");
  EXPECT_EQ(MainOf("KVNCompDB").FormatErrorInformation(5, "modMain", "Run", ""),
            "Error Information:\r\n"
            "Number:\t\t5\r\n"
            "Module:\t\tmodMain\r\n"
            "Procedure:\tRun\r\n"
            "Source:\t\tKVNCompDB");
}

TEST(modMain, CollectionKeyExistsLeavesTheCollectionAsItWas) {
  automation::KeyedCollection<std::shared_ptr<int>> collection;
  collection.Add(std::make_shared<int>(1), "Air");
  EXPECT_TRUE(CollectionKeyExists("AIR", &collection));
  EXPECT_FALSE(CollectionKeyExists("N2", &collection));
  EXPECT_EQ(collection.Count(), 1);
  EXPECT_TRUE(CollectionKeyExists("N2", static_cast<decltype(collection)*>(nullptr)));
}

TEST(modMain, GetUpperBoundAndJoinWithNewLine) {
  EXPECT_EQ(GetUpperBound(automation::Variant(automation::VariantArray{
                automation::VbVarType::Long, 0, std::vector<automation::Variant>(10, 0)})),
            9);
  EXPECT_EQ(GetUpperBound(automation::Variant(automation::VariantArray{})), -1);
  EXPECT_EQ(GetUpperBound(automation::Variant(5)), -1);
  EXPECT_EQ(GetUpperBound(std::vector<double>{}), -1);
  EXPECT_EQ(JoinWithNewLine("", "b"), "b");
  EXPECT_EQ(JoinWithNewLine("a", ""), "a");
  EXPECT_EQ(JoinWithNewLine("a", "b"), "a\r\nb");
}

TEST(LibraryProfiles, EveryLibraryHasAVersionRow) {
  for (const auto& profile : LibraryProfiles()) {
    EXPECT_EQ(automation::ProductVersionOf(profile.sName).sDeliverable, profile.sName);
  }
}

}  // namespace
}  // namespace framework
