#include "bus/driver/line_timing.h"

#include <chrono>

#include "automation/shortened_wait.h"

namespace talnet32 {

namespace {

std::uint32_t ShortenedMs(const char* variable, std::uint32_t realMs) {
  return static_cast<std::uint32_t>(
      automation::ShortenedWait(variable, std::chrono::milliseconds(realMs)).count());
}

}  // namespace

LineTiming LineTiming::FromEnvironment() {
  LineTiming timing;
  timing.answerTimeoutMs = ShortenedMs(kAnswerTimeoutVariable, kAnswerTimeoutMs);
  timing.closingTelegramMs = ShortenedMs(kClosingTelegramVariable, kClosingTelegramMs);
  return timing;
}

}  // namespace talnet32
