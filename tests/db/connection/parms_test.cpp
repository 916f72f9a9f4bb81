// KVNCommonDB2's parameter collection: the data type, size and value each Variant type gives, the
// values it refuses, and the return and output values.

#include "automation/conversions.h"
#include "automation/date.h"
#include "tests/db/connection/common_db2_test_support.h"

namespace KVNCommonDB2::testing {
namespace {

using automation::Variant;
using automation::VariantArray;
using automation::VbVarType;

struct Expected {
  std::int32_t lType;
  std::int32_t lDirection;
  std::int32_t lSize;
  Variant value;
  friend bool operator==(const Expected&, const Expected&) = default;
};

std::vector<Expected> Contents(const Parms& parms) {
  std::vector<Expected> contents;
  for (const auto& parameter : parms) {
    EXPECT_EQ(parameter->Name(), "");
    contents.push_back({parameter->Type(), parameter->Direction(), parameter->Size(), parameter->Value()});
  }
  return contents;
}

Variant ArrayOf(VbVarType elementType, std::vector<Variant> elements) {
  return VariantArray{elementType, 0, std::move(elements)};
}

constexpr std::int32_t kIn = ado::adParamInput;
constexpr std::int32_t kOut = ado::adParamOutput;

TEST_F(CommonDB2Test, EachVariantTypeGivesItsDataType) {
  const auto date = automation::Date::FromParts(2024, 5, 1, 12, 30);
  struct Case {
    Variant value;
    std::vector<Expected> expected;
  };
  const std::vector<Case> cases{
      {Variant(std::int16_t{7}), {{ado::adSmallInt, kIn, 0, Variant(std::int16_t{7})}}},
      {Variant(7), {{ado::adInteger, kIn, 0, Variant(7)}}},
      {Variant(1.5f), {{ado::adSingle, kIn, 0, Variant(1.5f)}}},
      {Variant(2.5), {{ado::adDouble, kIn, 0, Variant(2.5)}}},
      {Variant(automation::Currency{12345}),
       {{ado::adCurrency, kIn, 0, Variant(automation::Currency{12345})}}},
      {Variant(date), {{ado::adDBTimeStamp, kIn, 0, Variant(date)}}},
      {Variant(automation::Date()), {{ado::adDBTimeStamp, kIn, 0, Variant::Null()}}},
      {Variant("abc"), {{ado::adVarChar, kIn, 3, Variant("abc")}}},
      {Variant(""), {{ado::adVarChar, kIn, 1, Variant(" ")}}},
      {Variant("Zürich"), {{ado::adVarChar, kIn, 6, Variant("Zürich")}}},
      {Variant(false), {{ado::adBoolean, kIn, 0, Variant(false)}}},
      {ArrayOf(VbVarType::Integer,
               {Variant(std::int16_t{1}), Variant(std::int16_t{2}), Variant(std::int16_t{3})}),
       {{ado::adSmallInt, kIn, 0, Variant(std::int16_t{1})},
        {ado::adSmallInt, kIn, 0, Variant(std::int16_t{2})},
        {ado::adSmallInt, kIn, 0, Variant(std::int16_t{3})}}},
      {ArrayOf(VbVarType::Variant, {}), {}},
  };
  const auto application = NewApplication();
  for (const auto& c : cases) {
    SCOPED_TRACE(automation::TypeName(c.value));
    const auto parms = application->CreateParms();
    parms->AddInput(c.value);
    EXPECT_EQ(Contents(*parms), c.expected);
  }
}

TEST_F(CommonDB2Test, AValueOfAnotherTypeIsRefusedWithUserError514AndItsTrail) {
  const auto application = NewApplication();
  struct Case {
    Variant value;
    std::string sDescription;
  };
  const std::vector<Case> cases{
      {Variant(), "Could not add parameter with varType 'Empty'"},
      {Variant::Null(), "Could not add parameter with varType 'Null'"},
      {Variant(std::uint8_t{5}), "Could not add parameter with varType 'Byte'"},
      {Variant(automation::ErrorValue{5}), "Could not add parameter with varType 'Error'"},
  };
  for (const auto& c : cases) {
    const auto parms = application->CreateParms({Variant(1)});
    const auto failure = Failure([&] { parms->AddInput(c.value); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), -2147220990);
    EXPECT_EQ(failure->Description(), c.sDescription);
    EXPECT_EQ(failure->Source(), "Parms.AddInput:Parms.AddParameter:KVNCommonDB2");
    // What was added before stays.
    EXPECT_EQ(parms->lCount(), 1);
  }
  const auto throughCreate = Failure([&] { application->CreateParms({Variant(1), Variant::Null()}); });
  ASSERT_TRUE(throughCreate);
  EXPECT_EQ(throughCreate->Source(),
            "Application.CreateParms:Parms.AddInput:Parms.AddParameter:KVNCommonDB2");
  EXPECT_EQ(Log("Error").front(),
            "KVNCommonDB2.Parms.AddParameter(-2147220990): Could not add parameter with varType 'Empty'");
}

TEST_F(CommonDB2Test, CreateParmsTakesArraysApartAndAddInputsTakesThemWhole) {
  const auto application = NewApplication();
  const Variant texts = ArrayOf(VbVarType::String, {Variant("a"), Variant("bc")});
  EXPECT_EQ(Contents(*application->CreateParms({Variant(7), texts})),
            (std::vector<Expected>{{ado::adInteger, kIn, 0, Variant(7)},
                                   {ado::adVarChar, kIn, 1, Variant("a")},
                                   {ado::adVarChar, kIn, 2, Variant("bc")}}));
  const Variant mixed = ArrayOf(VbVarType::Variant, {Variant(4), Variant("x")});
  EXPECT_EQ(
      Contents(*application->CreateParms({mixed})),
      (std::vector<Expected>{{ado::adInteger, kIn, 0, Variant(4)}, {ado::adVarChar, kIn, 1, Variant("x")}}));

  const auto parms = application->CreateParms();
  const auto failure = Failure([&] { parms->AddInputs({mixed}); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Description(), "Could not add parameter with varType 'Long' from array.");
  EXPECT_EQ(failure->Source(), "Parms.AddInputs:Parms.AddParameter:KVNCommonDB2");
  parms->AddInputs({Variant(5), Variant("y")});
  EXPECT_EQ(Contents(*parms), (std::vector<Expected>{{ado::adInteger, kIn, 0, Variant(5)},
                                                     {ado::adVarChar, kIn, 1, Variant("y")}}));
}

TEST_F(CommonDB2Test, OutputParametersAreTypedAndSizedByTheirSamples) {
  const auto application = NewApplication();
  const std::string twenty(20, 'x');
  EXPECT_EQ(Contents(*application->CreateOutputParms({Variant(0), Variant(twenty)})),
            (std::vector<Expected>{{ado::adInteger, kOut, 0, Variant(0)},
                                   {ado::adVarChar, kOut, 20, Variant(twenty)}}));
  const auto parms = application->CreateParms();
  parms->AddOutputs({Variant(9)});
  EXPECT_EQ(Contents(*parms), (std::vector<Expected>{{ado::adInteger, kOut, 0, Variant(9)}}));
}

TEST_F(CommonDB2Test, OutputValuesBeforeAnyCallAreAnEmptyArray) {
  const auto parms = NewApplication()->CreateParms();
  const Variant all = parms->avntOutputValue();
  ASSERT_NE(all.Array(), nullptr);
  EXPECT_TRUE(all.Array()->elements.empty());
  EXPECT_EQ(all.Array()->lowerBound, 0);
  const auto failure = Failure([&] { parms->avntOutputValue(0); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), automation::error::kSubscriptOutOfRange);
  EXPECT_EQ(parms->lReturnValue(), 0);
}

TEST_F(CommonDB2Test, ACollectionLeavesTheObjectTreeWhenReleased) {
  auto application = NewApplication();
  auto parms = application->CreateParms();
  parms.reset();
  const auto lines = Log("ObjTree");
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("Parms"), std::string::npos) << lines.back();
}

}  // namespace
}  // namespace KVNCommonDB2::testing
