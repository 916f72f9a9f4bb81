#pragma once
// The calendar that dates records (a calibration date, a file's stamp) are taken from. It stands
// apart from the monotonic Clock, which has no calendar; the program keeps the system's local
// date and time, tests bind a FixedCalendar so that a stamped date is known beforehand.

#include "automation/date.h"

namespace automation {

class Calendar {
 public:
  virtual ~Calendar() = default;
  // The local date and time now.
  virtual Date Now() const = 0;
};

// The system's local date and time, bound unless something else is.
class SystemCalendar final : public Calendar {
 public:
  Date Now() const override { return Date::Now(); }
};

// Always the date and time it was given.
class FixedCalendar final : public Calendar {
 public:
  explicit FixedCalendar(Date now) : now_(now) {}
  Date Now() const override { return now_; }

 private:
  Date now_;
};

}  // namespace automation
