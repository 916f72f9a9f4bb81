#pragma once
// Automation dates: days since 30 December 1899 as a Double, the time of day in the fraction.
// Before that day the whole part counts back while the fraction still counts forward into the
// day: -1.25 is 29 December 1899, 06:00.

#include <optional>
#include <string>
#include <string_view>

namespace automation {

struct DateParts {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

class Date {
 public:
  constexpr Date() = default;
  constexpr explicit Date(double serial) : serial_(serial) {}

  // As VB's DateSerial + TimeSerial: a month or day outside its range carries into the next
  // larger field (month 13 is January of the next year, day 0 the last day of the month before).
  // Raises error 5 outside 1 January 100 to 31 December 9999.
  static Date FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0);
  // The local date and time of the system clock.
  static Date Now();

  constexpr double Serial() const { return serial_; }
  // Calendar fields, rounded to the millisecond.
  DateParts Parts() const;

  friend constexpr bool operator==(Date, Date) = default;

 private:
  double serial_ = 0.0;
};

// VB's general date text with a fixed, unambiguous layout: "yyyy-mm-dd" alone when there is no
// time, "hh:mm:ss" alone on 30 December 1899, else both separated by one blank.
std::string FormatDate(Date date);

// Reads "yyyy-mm-dd", "dd-mmm-yyyy" (English month abbreviation, any case) and "hh:mm[:ss]",
// a date optionally followed by a blank or "T" and a time; nothing when the text is no date.
std::optional<Date> ParseDate(std::string_view text);

}  // namespace automation
