#pragma once
// How long the driver waits on the line: for an answer before it sends a telegram again, and after
// the closing telegram before the port closes. The real lengths serve every instrument. Only a build
// made to run the tests (the CMake option MERVANE_TEST_LINE_WAITS) lets a test of something else
// than these waits shorten them through the environment (the variables below), and the bus
// component's wait for the driver follows them there too; the program a user builds and runs waits
// the real lengths whatever its environment holds.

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
  static LineTiming ShortenedByEnvironment() {
    const auto shortened = [](const char* variable, std::uint32_t realMs) {
      return static_cast<std::uint32_t>(
          automation::ShortenedWait(variable, std::chrono::milliseconds(realMs)).count());
    };
    return {.answerTimeoutMs = shortened(kAnswerTimeoutVariable, kAnswerTimeoutMs),
            .closingTelegramMs = shortened(kClosingTelegramVariable, kClosingTelegramMs)};
  }

  // The lengths this build's driver waits: shortened by the environment in the build for the tests,
  // the real ones in any other (line_timing.cpp).
  static LineTiming OfThisBuild();
};

}  // namespace talnet32
