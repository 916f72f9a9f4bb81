#include "tools/instrument-sim/line_timing.h"

#include <algorithm>

namespace instrument_sim {

namespace {
constexpr std::uint64_t kBitsPerByte = 10;
constexpr std::uint64_t kNanosecondsPerSecond = 1'000'000'000;
}  // namespace

std::chrono::nanoseconds LineTiming::WireTime(std::uint32_t uBaudRate, std::size_t uBytes) {
  if (uBaudRate == 0) return std::chrono::nanoseconds::zero();
  return std::chrono::nanoseconds(uBytes * kBitsPerByte * kNanosecondsPerSecond / uBaudRate);
}

void LineTiming::Receive(Clock::time_point readAt, std::size_t uBytes) {
  arrived_ = std::max(readAt, arrived_) + WireTime(uBytes);
}

}  // namespace instrument_sim
