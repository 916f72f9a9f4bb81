#include "diagnostics/log_timestamp.h"

#include <array>
#include <ctime>

#include "diagnostics/text_routines.h"

namespace KVNDebugDLL {

namespace {

constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

void AppendDigits(std::string& text, long value, int digits) {
  std::string number = DecimalText(value);
  if (static_cast<int>(number.size()) < digits)
    number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
  text += number;
}

}  // namespace

LogTime SystemLogTime() {
  const auto now = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  return LogTime{now.time_since_epoch() + std::chrono::seconds{local.tm_gmtoff}};
}

std::string LogTimestamp(LogTime now) {
  using namespace std::chrono;
  const local_days day = floor<days>(now);
  const year_month_day date{day};
  const hh_mm_ss time{now - day};
  std::string text;
  AppendDigits(text, static_cast<long>(static_cast<unsigned>(date.day())), 2);
  text += '-';
  text += kMonths[static_cast<unsigned>(date.month()) - 1];
  text += '-';
  AppendDigits(text, static_cast<int>(date.year()), 4);
  text += ' ';
  AppendDigits(text, time.hours().count(), 2);
  text += ':';
  AppendDigits(text, time.minutes().count(), 2);
  text += ':';
  AppendDigits(text, static_cast<long>(time.seconds().count()), 2);
  text += '.';
  // Hundredths are cut, not rounded, so they never run ahead of the seconds they follow.
  AppendDigits(text, static_cast<long>(time.subseconds().count() / 10), 2);
  text += ' ';
  return text;
}

}  // namespace KVNDebugDLL
