#include "automation/keyed_collection.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "tests/automation/error_number.h"

namespace automation {
namespace {

TEST(KeyedCollection, KeepsInsertionOrderAndFindsKeysWithoutCase) {
  KeyedCollection<int> values;
  values.Add(10, "Air");
  values.Add(20);
  values.Add(30, "N2");
  ASSERT_EQ(values.Count(), 3);
  EXPECT_EQ(values.Item(1), 10);
  EXPECT_EQ(values.Item(3), 30);
  EXPECT_EQ(values.Item("air"), 10);
  EXPECT_TRUE(values.Contains("n2"));
  EXPECT_EQ(values.Key(2), "");

  values.Remove("AIR");
  EXPECT_EQ(values.Item(1), 20);
  EXPECT_FALSE(values.Contains("Air"));
}

TEST(KeyedCollection, RaisesVbErrors) {
  KeyedCollection<int> values;
  values.Add(1, "a");
  EXPECT_EQ(ErrorNumberOf([&] { values.Add(2, "A"); }), error::kDuplicateKey);
  EXPECT_EQ(ErrorNumberOf([&] { values.Item(0); }), error::kSubscriptOutOfRange);
  EXPECT_EQ(ErrorNumberOf([&] { values.Item(2); }), error::kSubscriptOutOfRange);
  EXPECT_EQ(ErrorNumberOf([&] { values.Item("b"); }), error::kInvalidProcedureCall);
  EXPECT_EQ(ErrorNumberOf([&] { values.Remove("b"); }), error::kInvalidProcedureCall);
  EXPECT_EQ(values.Count(), 1);
}

TEST(RuntimeError, CarriesStandardDescriptions) {
  RuntimeError e(error::kTypeMismatch, "Module.Proc");
  EXPECT_EQ(e.Description(), "Type mismatch");
  EXPECT_EQ(e.Source(), "Module.Proc");
  EXPECT_EQ(error::kUserErrorBase, -2147221504);
  EXPECT_EQ(StandardDescription(12345), "Application-defined or object-defined error");
}

TEST(RuntimeError, CaughtExceptionsBecomeRunTimeErrors) {
  EXPECT_EQ(Attempt([] { throw RuntimeError(error::kOverflow, "x"); })->Number(), error::kOverflow);
  EXPECT_EQ(Attempt([] { throw std::bad_alloc(); })->Number(), error::kOutOfMemory);
  const auto internal = Attempt([] { throw std::runtime_error("disk on fire"); });
  EXPECT_EQ(internal->Number(), error::kInternalError);
  EXPECT_EQ(internal->Description(), "disk on fire");
  EXPECT_FALSE(Attempt([] {}).has_value());
}

}  // namespace
}  // namespace automation
