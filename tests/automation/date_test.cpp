#include "automation/date.h"

#include <gtest/gtest.h>

#include "tests/automation/error_number.h"

namespace automation {
namespace {

TEST(Date, CountsDaysFromThe30thOfDecember1899) {
  EXPECT_EQ(Date::FromParts(1899, 12, 30).Serial(), 0.0);
  EXPECT_EQ(Date::FromParts(1900, 1, 1).Serial(), 2.0);
  EXPECT_EQ(Date::FromParts(2000, 1, 1).Serial(), 36526.0);
  EXPECT_EQ(Date::FromParts(2000, 1, 1, 18).Serial(), 36526.75);
  // Before the epoch the time still counts forward into the day.
  EXPECT_EQ(Date::FromParts(1899, 12, 29, 6).Serial(), -1.25);
  const DateParts parts = Date(-1.25).Parts();
  EXPECT_EQ(parts.year, 1899);
  EXPECT_EQ(parts.day, 29);
  EXPECT_EQ(parts.hour, 6);
}

TEST(Date, CarriesFieldsOutsideTheirRangeAsDateSerialDoes) {
  EXPECT_EQ(Date::FromParts(2020, 13, 1), Date::FromParts(2021, 1, 1));
  EXPECT_EQ(Date::FromParts(2021, 3, 0), Date::FromParts(2021, 2, 28));
  EXPECT_EQ(Date::FromParts(2024, 0, 1), Date::FromParts(2023, 12, 1));
  EXPECT_EQ(Date::FromParts(2024, 1, 1, 25), Date::FromParts(2024, 1, 2, 1));
  EXPECT_EQ(ErrorNumberOf([] { Date::FromParts(10000, 1, 1); }), error::kInvalidProcedureCall);
  EXPECT_EQ(ErrorNumberOf([] { Date::FromParts(99, 12, 31); }), error::kInvalidProcedureCall);
}

TEST(Date, SplitsIntoPartsRoundedToTheMillisecond) {
  const DateParts parts = Date::FromParts(2026, 12, 13, 23, 59, 59, 990).Parts();
  EXPECT_EQ(parts.year, 2026);
  EXPECT_EQ(parts.month, 12);
  EXPECT_EQ(parts.day, 13);
  EXPECT_EQ(parts.second, 59);
  EXPECT_EQ(parts.millisecond, 990);
  const DateParts leap = Date::FromParts(2024, 2, 29, 12).Parts();
  EXPECT_EQ(leap.month, 2);
  EXPECT_EQ(leap.day, 29);
}

TEST(Date, WritesAndReadsItsText) {
  EXPECT_EQ(FormatDate(Date::FromParts(2026, 12, 13)), "2026-12-13");
  EXPECT_EQ(FormatDate(Date::FromParts(2026, 12, 13, 23, 59, 59, 600)), "2026-12-14");
  EXPECT_EQ(FormatDate(Date(0.0)), "1899-12-30");
  EXPECT_EQ(FormatDate(Date::FromParts(647, 1, 8)), "0647-01-08");
  EXPECT_EQ(ParseDate("2026-12-13T14:05:09"), Date::FromParts(2026, 12, 13, 14, 5, 9));
  EXPECT_EQ(ParseDate(" 9:30 "), Date::FromParts(1899, 12, 30, 9, 30));
  EXPECT_EQ(ParseDate("01-JAN-2000"), Date(36526.0));
  for (const char* text : {"2021-02-29", "24:00", "12:60", "13-Foo-2020", "2020-1", "2020-01-01 x", ""}) {
    EXPECT_FALSE(ParseDate(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace automation
