#include "app/core/start_line.h"

#include <array>
#include <cstdio>

namespace Mervane {

std::string StartLine(const std::string& sProductName, const std::string& sVersion, const std::tm& now) {
  static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%02d-%s-%04d %02d:%02d:%02d", now.tm_mday,
                kMonths.at(static_cast<std::size_t>(now.tm_mon)), now.tm_year + 1900, now.tm_hour, now.tm_min,
                now.tm_sec);
  return sProductName + " " + sVersion + " " + stamp;
}

}  // namespace Mervane
