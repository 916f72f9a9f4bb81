// The calendar seam: the system's calendar unless a test binds another for a scope.
#include "automation/calendar.h"

#include <gtest/gtest.h>

#include <memory>

#include "automation/bindings.h"

namespace automation {
namespace {

TEST(CalendarTest, ABoundCalendarGivesItsDateForItsScopeOnly) {
  EXPECT_NE(dynamic_cast<SystemCalendar*>(Current<Calendar>().get()), nullptr);
  const Date fixed = Date::FromParts(2026, 2, 28, 23, 59, 59);
  {
    const ScopedBinding<Calendar> bound(std::make_shared<FixedCalendar>(fixed));
    EXPECT_EQ(Current<Calendar>()->Now(), fixed);
  }
  EXPECT_NE(dynamic_cast<SystemCalendar*>(Current<Calendar>().get()), nullptr);
}

}  // namespace
}  // namespace automation
