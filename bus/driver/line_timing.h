#pragma once
// How long the driver waits on the line: for an answer before it sends a telegram again, and after
// the closing telegram before the port closes. The real lengths serve every instrument; a test of
// something else than these waits may shorten them through the environment (the variables below),
// which the bus component's wait for the driver follows too.

#include <chrono>
#include <cstdint>

#include "automation/shortened_wait.h"

namespace talnet32 {

inline constexpr std::uint32_t kAnswerTimeoutMs = 2000;
inline constexpr std::uint32_t kClosingTelegramMs = 1000;
inline constexpr const char* kAnswerTimeoutVariable = "TALNET32_TEST_ANSWER_TIMEOUT_MS";
inline constexpr const char* kClosingTelegramVariable = "TALNET32_TEST_CLOSING_TELEGRAM_MS";

struct LineTiming {
  std::uint32_t answerTimeoutMs = kAnswerTimeoutMs;
  // The closing telegram is given this long on the line before the port closes.
  std::uint32_t closingTelegramMs = kClosingTelegramMs;

  // The real lengths, each shortened where its variable says so.
  static LineTiming FromEnvironment() {
    const auto shortened = [](const char* variable, std::uint32_t realMs) {
      return static_cast<std::uint32_t>(
          automation::ShortenedWait(variable, std::chrono::milliseconds(realMs)).count());
    };
    return {.answerTimeoutMs = shortened(kAnswerTimeoutVariable, kAnswerTimeoutMs),
            .closingTelegramMs = shortened(kClosingTelegramVariable, kClosingTelegramMs)};
  }
};

}  // namespace talnet32
