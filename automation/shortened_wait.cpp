#include "automation/shortened_wait.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace automation {

std::chrono::milliseconds ShortenedWait(const char* variable, std::chrono::milliseconds real) {
  const char* text = std::getenv(variable);
  if (text == nullptr) return real;
  const std::string_view digits(text);
  std::chrono::milliseconds::rep ms = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), ms);
  if (error != std::errc() || end != digits.data() + digits.size() || ms < 1 || ms > real.count())
    return real;
  return std::chrono::milliseconds(ms);
}

}  // namespace automation
