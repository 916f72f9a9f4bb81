#pragma once
// What the bus benchmarks report from a run against the simulator on a paced line: the time per
// parameter in milliseconds, the wire time per parameter of the bytes that went over the line
// (both ways, 10 bit times a byte), and the ratio of the two: 1 would be a line never idle.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "tools/instrument-sim/line_timing.h"
#include "tools/instrument-sim/pty_simulator.h"

namespace mervane_bench {

// The bytes the simulator's line carried so far, both ways.
inline std::uint64_t LineBytes(const instrument_sim::PtySimulator& simulator) {
  return simulator.BytesFromHost() + simulator.BytesToHost();
}

inline void ReportPerParameter(benchmark::State& state, std::chrono::steady_clock::duration elapsed,
                               std::uint64_t parameters, std::uint64_t lineBytes, std::uint32_t baudRate) {
  if (parameters == 0 || lineBytes == 0) return;
  const double elapsedMs = std::chrono::duration<double, std::milli>(elapsed).count();
  const double wireMs =
      std::chrono::duration<double, std::milli>(instrument_sim::LineTiming::WireTime(baudRate, lineBytes))
          .count();
  state.counters["ms_per_parameter"] = elapsedMs / static_cast<double>(parameters);
  state.counters["wire_ms_per_parameter"] = wireMs / static_cast<double>(parameters);
  state.counters["ratio_to_wire_time"] = elapsedMs / wireMs;
}

}  // namespace mervane_bench
