#pragma once
// The timestamp that starts every log line: "05-Mar-2019 14:07:09.42 ".

#include <chrono>
#include <functional>
#include <string>

namespace KVNDebugDLL {

using LogTime = std::chrono::local_time<std::chrono::milliseconds>;
// Where log lines take the local date and time from; tests put a fixed clock in its place.
using LogClock = std::function<LogTime()>;

// The local date and time of the system clock.
LogTime SystemLogTime();

// Day, English month abbreviation, year, 24-hour time, hundredths of a second, a blank.
std::string LogTimestamp(LogTime now);

}  // namespace KVNDebugDLL
