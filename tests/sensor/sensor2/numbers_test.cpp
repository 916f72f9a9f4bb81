// Numbers in the library's texts: as CStr writes a Double, at most 15 significant digits with the
// user's decimal separator.

#include "sensor/sensor2/numbers.h"

#include <gtest/gtest.h>

#include <optional>

#include "automation/regional_settings.h"

namespace KVNSensor2 {
namespace {

TEST(NumberText, FifteenSignificantDigitsWithTheUsersSeparator) {
  EXPECT_EQ(NumberText(393.15), "393.15");
  EXPECT_EQ(NumberText(0.1 + 0.2), "0.3");
  EXPECT_EQ(NumberText(1.0 / 3.0), "0.333333333333333");
  EXPECT_EQ(NumberText(20101325), "20101325");
  automation::RegionalSettings::OverrideUser(automation::NumberSeparators{",", "."});
  EXPECT_EQ(NumberText(343.15), "343,15");
  automation::RegionalSettings::OverrideUser(std::nullopt);
}

TEST(CheckedArithmetic, TheLibrarysSumsRaiseWithTheLibraryAsSource) {
  const auto failure = automation::Attempt([] { kVb.Sqr(-1.0); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), automation::error::kInvalidProcedureCall);
  EXPECT_EQ(failure->Source(), "KVNSensor2");
}

}  // namespace
}  // namespace KVNSensor2
