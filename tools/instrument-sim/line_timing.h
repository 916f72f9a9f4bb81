#pragma once
// The timing of the RS232 line between the host and the instrument. Paced at a baud rate, every
// byte takes ten bit times on the wire (a start bit, eight data bits, a stop bit), each direction
// on its own, and the instrument starts an answer its turnaround after the last byte of the
// request arrived. Unpaced (baud rate 0) a byte takes no time and only the turnaround remains.

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace instrument_sim {

struct LinePace {
  std::uint32_t uBaudRate = 0;  // 0: unpaced
  std::chrono::milliseconds turnaround{0};
};

class LineTiming {
 public:
  using Clock = std::chrono::steady_clock;

  explicit LineTiming(const LinePace& pace = {}) : pace_(pace) {}

  // How long `uBytes` take on the wire at the baud rate; zero when unpaced.
  static std::chrono::nanoseconds WireTime(std::uint32_t uBaudRate, std::size_t uBytes);
  std::chrono::nanoseconds WireTime(std::size_t uBytes) const { return WireTime(pace_.uBaudRate, uBytes); }

  // The host's bytes, read at `readAt`, arrive one after another behind those still arriving.
  void Receive(Clock::time_point readAt, std::size_t uBytes);
  // The earliest moment an answer to what has arrived can start.
  Clock::time_point AnswerStart() const { return arrived_ + pace_.turnaround; }
  // Forgets what arrived: a new line.
  void Reset() { arrived_ = {}; }

 private:
  LinePace pace_;
  Clock::time_point arrived_{};
};

}  // namespace instrument_sim
