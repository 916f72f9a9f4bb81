#include "automation/date.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "automation/runtime_error.h"
#include "automation/text.h"

namespace automation {

namespace {

namespace chrono = std::chrono;

constexpr long long kMillisecondsPerDay = 86'400'000;
// The automation epoch, 30 December 1899.
constexpr chrono::sys_days kEpoch = chrono::year{1899} / chrono::December / 30;
constexpr long long kFirstSerialDay = -657'434;  // 1 January 100
constexpr long long kLastSerialDay = 2'958'465;  // 31 December 9999
// The Gregorian calendar repeats every 400 years, which have this many days: a year beyond the
// range of chrono::year is brought into it by whole cycles.
constexpr long long kYearsPerCycle = 400;
constexpr long long kDaysPerCycle = 146'097;

constexpr std::array<const char*, 12> kMonthAbbreviations{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

long long FloorDiv(long long a, long long b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Serial day of a date whose month and day may lie outside their ranges: month 13 is January of
// the next year, day 0 the last day of the month before.
long long SerialDayOf(long long year, long long month, long long day) {
  const long long monthIndex = month - 1;
  year += FloorDiv(monthIndex, 12);
  const long long cycles = FloorDiv(year, kYearsPerCycle);
  const chrono::year_month_day first{
      chrono::year{static_cast<int>(year - cycles * kYearsPerCycle)},
      chrono::month{static_cast<unsigned>(monthIndex - FloorDiv(monthIndex, 12) * 12 + 1)}, chrono::day{1}};
  return (chrono::sys_days{first} - kEpoch).count() + cycles * kDaysPerCycle + (day - 1);
}

// Calendar date of a serial day.
void CivilFromSerialDay(long long serialDay, DateParts& parts) {
  const long long cycles = FloorDiv(serialDay, kDaysPerCycle);
  const chrono::year_month_day date{kEpoch + chrono::days{serialDay - cycles * kDaysPerCycle}};
  parts.year = static_cast<int>(static_cast<int>(date.year()) + cycles * kYearsPerCycle);
  parts.month = static_cast<int>(static_cast<unsigned>(date.month()));
  parts.day = static_cast<int>(static_cast<unsigned>(date.day()));
}

double SerialOf(long long day, long long timeMilliseconds) {
  const double time = static_cast<double>(timeMilliseconds) / kMillisecondsPerDay;
  return day < 0 ? static_cast<double>(day) - time : static_cast<double>(day) + time;
}

bool IsValidDate(int year, int month, int day) {
  if (year < 100 || year > 9999 || month < 1 || day < 1) return false;
  return (chrono::year{year} / chrono::month{static_cast<unsigned>(month)} /
          chrono::day{static_cast<unsigned>(day)})
      .ok();
}

// A small reader over the text of a date.
class DateReader {
 public:
  explicit DateReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return position_ == text_.size(); }
  bool Skip(char c) {
    if (AtEnd() || text_[position_] != c) return false;
    ++position_;
    return true;
  }
  // Reads 1 to maxDigits decimal digits.
  std::optional<int> Number(std::size_t maxDigits) {
    int value = 0;
    const std::size_t start = position_;
    while (!AtEnd() && position_ - start < maxDigits && text_[position_] >= '0' && text_[position_] <= '9') {
      value = value * 10 + (text_[position_++] - '0');
    }
    if (position_ == start) return std::nullopt;
    return value;
  }
  std::optional<int> MonthAbbreviation() {
    if (text_.size() - position_ < 3) return std::nullopt;
    const auto word = text_.substr(position_, 3);
    for (std::size_t i = 0; i < kMonthAbbreviations.size(); ++i) {
      if (EqualsNoCase(word, kMonthAbbreviations[i])) {
        position_ += 3;
        return static_cast<int>(i + 1);
      }
    }
    return std::nullopt;
  }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

std::optional<long long> ReadDay(DateReader& reader, std::string_view text) {
  const auto first = reader.Number(4);
  if (!first || !reader.Skip('-')) return std::nullopt;
  const bool isoOrder = text.size() >= 5 && text[4] == '-';
  int year = 0;
  int month = 0;
  int day = 0;
  if (isoOrder) {
    const auto m = reader.Number(2);
    const auto d = reader.Skip('-') ? reader.Number(2) : std::nullopt;
    if (!m || !d) return std::nullopt;
    year = *first, month = *m, day = *d;
  } else {
    const auto m = reader.MonthAbbreviation();
    const auto y = reader.Skip('-') ? reader.Number(4) : std::nullopt;
    if (!m || !y) return std::nullopt;
    year = *y, month = *m, day = *first;
  }
  if (!IsValidDate(year, month, day)) return std::nullopt;
  return SerialDayOf(year, month, day);
}

std::optional<long long> ReadTime(DateReader& reader) {
  const auto hour = reader.Number(2);
  const auto minute = reader.Skip(':') ? reader.Number(2) : std::nullopt;
  if (!hour || !minute) return std::nullopt;
  int second = 0;
  if (reader.Skip(':')) {
    const auto s = reader.Number(2);
    if (!s) return std::nullopt;
    second = *s;
  }
  if (*hour > 23 || *minute > 59 || second > 59) return std::nullopt;
  return ((*hour * 60LL + *minute) * 60 + second) * 1000;
}

// Calendar fields of a serial, the time rounded to the given resolution in milliseconds.
DateParts PartsOf(double serial, long long resolution) {
  auto day = static_cast<long long>(std::trunc(serial));
  const double fraction =
      std::fabs(serial - static_cast<double>(day)) * kMillisecondsPerDay / static_cast<double>(resolution);
  long long time = std::llround(fraction) * resolution;
  if (time >= kMillisecondsPerDay) {
    // Rounded up to the next midnight, one day further from the epoch.
    day += serial < 0 ? -1 : 1;
    time = 0;
  }
  DateParts parts;
  CivilFromSerialDay(day, parts);
  parts.hour = static_cast<int>(time / 3'600'000);
  parts.minute = static_cast<int>(time / 60'000 % 60);
  parts.second = static_cast<int>(time / 1000 % 60);
  parts.millisecond = static_cast<int>(time % 1000);
  return parts;
}

std::string Padded(int value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", digits, value);
  return text;
}

std::string TwoDigits(int value) { return Padded(value, 2); }
std::string FourDigits(int value) { return Padded(value, 4); }

}  // namespace

Date Date::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  const long long timeMilliseconds = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
  const long long serialDay = SerialDayOf(year, month, day) + FloorDiv(timeMilliseconds, kMillisecondsPerDay);
  if (serialDay < kFirstSerialDay || serialDay > kLastSerialDay) {
    throw RuntimeError(error::kInvalidProcedureCall, "DateSerial");
  }
  return Date(SerialOf(
      serialDay, timeMilliseconds - FloorDiv(timeMilliseconds, kMillisecondsPerDay) * kMillisecondsPerDay));
}

Date Date::Now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto millisecond =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                   local.tm_sec, static_cast<int>(millisecond));
}

DateParts Date::Parts() const { return PartsOf(serial_, 1); }

std::string FormatDate(Date date) {
  const DateParts parts = PartsOf(date.Serial(), 1000);
  const bool hasTime = parts.hour != 0 || parts.minute != 0 || parts.second != 0;
  const bool hasDay = !(parts.year == 1899 && parts.month == 12 && parts.day == 30);
  std::string text;
  if (hasDay || !hasTime) {
    text = FourDigits(parts.year) + "-" + TwoDigits(parts.month) + "-" + TwoDigits(parts.day);
  }
  if (hasTime) {
    if (!text.empty()) text += ' ';
    text += TwoDigits(parts.hour) + ":" + TwoDigits(parts.minute) + ":" + TwoDigits(parts.second);
  }
  return text;
}

std::optional<Date> ParseDate(std::string_view text) {
  text = Trim(text);
  DateReader reader(text);
  const auto colon = text.find(':');
  const bool timeOnly = colon != std::string_view::npos && colon < text.find('-');
  long long day = 0;
  if (!timeOnly) {
    const auto readDay = ReadDay(reader, text);
    if (!readDay) return std::nullopt;
    day = *readDay;
    if (reader.AtEnd()) return Date(SerialOf(day, 0));
    if (!reader.Skip(' ') && !reader.Skip('T')) return std::nullopt;
  }
  const auto time = ReadTime(reader);
  if (!time || !reader.AtEnd()) return std::nullopt;
  return Date(SerialOf(day, *time));
}

}  // namespace automation
