#include "automation/conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/automation/error_number.h"

namespace automation {
namespace {

const NumberSeparators kPoint{".", ","};
const NumberSeparators kComma{",", "."};

struct AnyObject {};
Variant AnObject() { return Variant(ObjectRef(std::make_shared<AnyObject>(), "Application")); }

TEST(CStr, WritesEachTypeAsVbDoes) {
  const struct {
    Variant value;
    const char* point;
    const char* comma;
  } cases[] = {
      {Variant(), "", ""},
      {true, "True", "True"},
      {false, "False", "False"},
      {std::int16_t{-5}, "-5", "-5"},
      {std::uint8_t{255}, "255", "255"},
      {1.5, "1.5", "1,5"},
      {-2.5, "-2.5", "-2,5"},
      {0.1 + 0.2, "0.3", "0,3"},
      {1.0 / 3.0, "0.333333333333333", "0,333333333333333"},
      {123456789012345.0, "123456789012345", "123456789012345"},
      {1e15, "1E+15", "1E+15"},
      {0.0001, "0.0001", "0,0001"},
      {1.5e-7, "1.5E-07", "1,5E-07"},
      {-0.0, "0", "0"},
      {0.1f, "0.1", "0,1"},
      {Currency{12345}, "1.2345", "1,2345"},
      {Currency{-15000}, "-1.5", "-1,5"},
      {Currency{std::numeric_limits<std::int64_t>::min()}, "-922337203685477.5808", "-922337203685477,5808"},
      {Date(0.25), "06:00:00", "06:00:00"},
      {Date(1.0), "1899-12-31", "1899-12-31"},
      {Date::FromParts(2026, 12, 13, 14, 5, 9), "2026-12-13 14:05:09", "2026-12-13 14:05:09"},
      {ErrorValue{5}, "Error 5", "Error 5"},
      {"text", "text", "text"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CStr(c.value, kPoint), c.point) << TypeName(c.value);
    EXPECT_EQ(CStr(c.value, kComma), c.comma) << TypeName(c.value);
  }
}

TEST(Conversions, UseTheUsersRegionalSeparatorsByDefault) {
  automation::RegionalSettings::OverrideUser(kComma);
  EXPECT_EQ(CStr(1.5), "1,5");
  EXPECT_EQ(CDbl("1.234,5"), 1234.5);
  EXPECT_FALSE(IsNumeric("1.5"));
  automation::RegionalSettings::OverrideUser(std::nullopt);
}

TEST(CStr, RefusesNullAndObjects) {
  EXPECT_EQ(ErrorNumberOf([] { CStr(Variant::Null(), kPoint); }), error::kInvalidUseOfNull);
  EXPECT_EQ(ErrorNumberOf([] { CStr(Variant(ObjectRef()), kPoint); }), error::kObjectNotSet);
  EXPECT_EQ(ErrorNumberOf([] { CStr(AnObject(), kPoint); }), error::kMemberNotFound);
  EXPECT_EQ(ErrorNumberOf([] { CStr(Variant(VariantArray{}), kPoint); }), error::kTypeMismatch);
}

TEST(CLng, RoundsHalfToEvenAndChecksTheRange) {
  const struct {
    Variant value;
    std::int32_t expected;
  } cases[] = {
      {0.5, 0},          {1.5, 2},
      {2.5, 2},          {3.5, 4},
      {-2.5, -2},        {-3.5, -4},
      {2.4999, 2},       {"2.5", 2},
      {" 1,234 ", 1234}, {true, -1},
      {Variant(), 0},    {Currency{25000}, 2},
      {Date(1.5), 2},    {-2147483648.0, std::numeric_limits<std::int32_t>::min()},
  };
  for (const auto& c : cases) EXPECT_EQ(CLng(c.value, kPoint), c.expected) << CStr(c.value, kPoint);
  EXPECT_EQ(ErrorNumberOf([] { CLng(2147483647.5, kPoint); }), error::kOverflow);
  EXPECT_EQ(ErrorNumberOf([] { CLng(-2147483648.6, kPoint); }), error::kOverflow);
  EXPECT_EQ(ErrorNumberOf([] { CLng(std::numeric_limits<double>::quiet_NaN(), kPoint); }), error::kOverflow);
  EXPECT_EQ(ErrorNumberOf([] { CLng("abc", kPoint); }), error::kTypeMismatch);
  EXPECT_EQ(ErrorNumberOf([] { CLng(Variant::Null(), kPoint); }), error::kInvalidUseOfNull);
}

TEST(CInt, AndCByteKeepTheirNarrowerRanges) {
  EXPECT_EQ(CInt(-32768.5, kPoint), -32768);
  EXPECT_EQ(CInt(32766.5, kPoint), 32766);
  EXPECT_EQ(ErrorNumberOf([] { CInt(32767.5, kPoint); }), error::kOverflow);
  EXPECT_EQ(CByte(254.5, kPoint), 254);
  EXPECT_EQ(ErrorNumberOf([] { CByte(255.5, kPoint); }), error::kOverflow);
  EXPECT_EQ(ErrorNumberOf([] { CByte(true, kPoint); }), error::kOverflow);
}

TEST(CDbl, ReadsNumericTextInTheGivenSeparators) {
  const struct {
    const char* text;
    const NumberSeparators& separators;
    double expected;
  } cases[] = {
      {"1,5", kComma, 1.5},    {"1.234,5", kComma, 1234.5}, {"1,234,567.25", kPoint, 1234567.25},
      {" -.5 ", kPoint, -0.5}, {"+5.", kPoint, 5.0},        {"1E3", kPoint, 1000.0},
      {"1d-2", kPoint, 0.01},  {"2,5e+2", kComma, 250.0},   {"1e-999", kPoint, 0.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(CDbl(c.text, c.separators), c.expected) << c.text;
  // A thousands separator outside groups of three is no number: "1.5" under a decimal comma is
  // refused rather than read as 15.
  const struct {
    const char* text;
    const NumberSeparators& separators;
  } refused[] = {{"1.5", kComma}, {"1,5", kPoint},  {"12,34", kPoint}, {",123", kPoint},
                 {"", kPoint},    {" ", kPoint},    {"1e", kPoint},    {"1.2.3", kPoint},
                 {"--1", kPoint}, {"0x10", kPoint}, {"1 2", kPoint}};
  for (const auto& c : refused) {
    EXPECT_EQ(ErrorNumberOf([&] { CDbl(c.text, c.separators); }), error::kTypeMismatch) << c.text;
  }
  EXPECT_EQ(ErrorNumberOf([] { CDbl("1e999", kPoint); }), error::kOverflow);
  // Exponents at the edge of 64 bits must neither wrap nor overflow while being judged.
  EXPECT_EQ(ErrorNumberOf([] { CDbl("12E9223372036854775807", kPoint); }), error::kOverflow);
  EXPECT_EQ(CDbl("0.5E-9223372036854775807", kPoint), 0.0);
}

TEST(CBool, AcceptsWordsAndNumbers) {
  EXPECT_TRUE(CBool(" true ", kPoint));
  EXPECT_FALSE(CBool("FALSE", kPoint));
  EXPECT_FALSE(CBool("0", kPoint));
  EXPECT_TRUE(CBool("-1", kPoint));
  EXPECT_TRUE(CBool(0.0001, kPoint));
  EXPECT_FALSE(CBool(Variant(), kPoint));
  EXPECT_EQ(ErrorNumberOf([] { CBool("yes", kPoint); }), error::kTypeMismatch);
}

TEST(CDate, ReadsDateTextAndDayNumbers) {
  EXPECT_EQ(CDate("2026-12-13", kPoint), Date::FromParts(2026, 12, 13));
  EXPECT_EQ(CDate("13-dec-2026 14:05:09", kPoint), Date::FromParts(2026, 12, 13, 14, 5, 9));
  EXPECT_EQ(CDate("45000,5", kComma), Date(45000.5));
  EXPECT_EQ(CDate(true, kPoint), Date(-1.0));
  EXPECT_EQ(ErrorNumberOf([] { CDate(1e10, kPoint); }), error::kOverflow);
  EXPECT_EQ(ErrorNumberOf([] { CDate("someday", kPoint); }), error::kTypeMismatch);
}

TEST(CCur, RoundsToFourDecimalsHalfToEven) {
  EXPECT_EQ(CCur(1.23445, kPoint), Currency{12344});
  EXPECT_EQ(CCur("-0.00005", kPoint), Currency{0});
  EXPECT_EQ(ErrorNumberOf([] { CCur(1e15, kPoint); }), error::kOverflow);
  EXPECT_FLOAT_EQ(CSng(Currency{15000}, kPoint), 1.5f);
  EXPECT_EQ(ErrorNumberOf([] { CSng(1e39, kPoint); }), error::kOverflow);
}

TEST(IsNumeric, FollowsVb) {
  EXPECT_TRUE(IsNumeric(Variant(), kPoint));
  EXPECT_TRUE(IsNumeric(true, kPoint));
  EXPECT_TRUE(IsNumeric(" 12 ", kPoint));
  EXPECT_TRUE(IsNumeric("1,5", kComma));
  EXPECT_FALSE(IsNumeric("1,5", kPoint));
  EXPECT_FALSE(IsNumeric("", kPoint));
  EXPECT_FALSE(IsNumeric("1e999", kPoint));
  EXPECT_FALSE(IsNumeric(Date(1.0), kPoint));
  EXPECT_FALSE(IsNumeric(Variant::Null(), kPoint));
  EXPECT_FALSE(IsNumeric(AnObject(), kPoint));
  EXPECT_FALSE(IsNumeric(ErrorValue{5}, kPoint));
}

TEST(TypeNameAndVarType, NameEveryKind) {
  const struct {
    Variant value;
    const char* name;
    VbVarType type;
  } cases[] = {
      {Variant(), "Empty", VbVarType::Empty},
      {Variant::Null(), "Null", VbVarType::Null},
      {std::int16_t{1}, "Integer", VbVarType::Integer},
      {1, "Long", VbVarType::Long},
      {1.0f, "Single", VbVarType::Single},
      {1.0, "Double", VbVarType::Double},
      {Currency{}, "Currency", VbVarType::Currency},
      {Date(), "Date", VbVarType::Date},
      {"", "String", VbVarType::String},
      {AnObject(), "Application", VbVarType::Object},
      {Variant(ObjectRef()), "Nothing", VbVarType::Object},
      {ErrorValue{}, "Error", VbVarType::Error},
      {false, "Boolean", VbVarType::Boolean},
      {std::uint8_t{1}, "Byte", VbVarType::Byte},
      {VariantArray{VbVarType::Double, 0, {1.0}}, "Double()", VbVarType::Array | VbVarType::Double},
      {VariantArray{}, "Variant()", VbVarType::Array | VbVarType::Variant},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TypeName(c.value), c.name);
    EXPECT_EQ(VarType(c.value), c.type) << c.name;
  }
  EXPECT_EQ(static_cast<int>(VbVarType::Array | VbVarType::Double), 8197);
}

TEST(Variant, ComparesByTypeAndValueAndKeepsArraysAsValues) {
  EXPECT_EQ(Variant(1), Variant(1));
  EXPECT_NE(Variant(1), Variant(std::int16_t{1}));
  EXPECT_NE(Variant(), Variant::Null());
  const Variant array = VariantArray{VbVarType::Long, 1, {1, 2, 3}};
  Variant copy = array;
  EXPECT_EQ(copy, array);
  EXPECT_EQ(copy.Array()->UpperBound(), 3);
  copy = VariantArray{VbVarType::Long, 1, {1}};
  EXPECT_EQ(array.Array()->elements.size(), 3u);
}

}  // namespace
}  // namespace automation
