#pragma once
// What the bus benchmarks measure and report from a run against the simulator on a paced line:
// the telegrams and the bytes each way that went over the line, the wire time of those bytes
// (10 bit times a byte), the time's ratio to that wire time (1 would be a line never idle), and
// the time per parameter beside the wire time per parameter.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "bench/goal.h"
#include "tools/instrument-sim/line_timing.h"
#include "tools/instrument-sim/pty_simulator.h"

namespace mervane_bench {

// The bytes the simulator's line carried so far, both ways.
inline std::uint64_t LineBytes(const instrument_sim::PtySimulator& simulator) {
  return simulator.BytesFromHost() + simulator.BytesToHost();
}

struct LineTraffic {
  std::uint64_t telegrams = 0;
  std::uint64_t bytesToInstrument = 0;
  std::uint64_t bytesFromInstrument = 0;

  LineTraffic& operator+=(const LineTraffic& other) {
    telegrams += other.telegrams;
    bytesToInstrument += other.bytesToInstrument;
    bytesFromInstrument += other.bytesFromInstrument;
    return *this;
  }
  std::chrono::nanoseconds WireTime(std::uint32_t uBaudRate) const {
    return instrument_sim::LineTiming::WireTime(uBaudRate, bytesToInstrument + bytesFromInstrument);
  }
};

// Counts the line's traffic from its making to the call of Traffic(), when every telegram sent
// meanwhile has been answered (the caller holds the answers).
class LineMeter {
 public:
  explicit LineMeter(instrument_sim::PtySimulator& simulator)
      : simulator_(simulator),
        bytesFromHost_(simulator.BytesFromHost()),
        bytesAnswered_(simulator.BytesAnswered()) {
    simulator_.WithSimulator([](instrument_sim::Simulator& simulator) { simulator.ClearReceivedFrames(); });
  }

  LineTraffic Traffic() {
    return {simulator_.ReceivedFrames().size(), simulator_.BytesFromHost() - bytesFromHost_,
            simulator_.BytesAnswered() - bytesAnswered_};
  }

 private:
  instrument_sim::PtySimulator& simulator_;
  std::uint64_t bytesFromHost_;
  std::uint64_t bytesAnswered_;
};

inline void ReportPerParameter(benchmark::State& state, std::chrono::steady_clock::duration elapsed,
                               std::uint64_t parameters, std::uint64_t lineBytes, std::uint32_t baudRate) {
  if (parameters == 0 || lineBytes == 0) return;
  const double elapsedMs = std::chrono::duration<double, std::milli>(elapsed).count();
  const double wireMs =
      std::chrono::duration<double, std::milli>(instrument_sim::LineTiming::WireTime(baudRate, lineBytes))
          .count();
  state.counters["ms_per_parameter"] = elapsedMs / static_cast<double>(parameters);
  state.counters["wire_ms_per_parameter"] = wireMs / static_cast<double>(parameters);
}

// Runs `work` (which gives the text of a failure) once per iteration and takes its time as the
// iteration's (the benchmark uses manual time); `prepare` (likewise) runs before each, outside the
// time. Reports per iteration the telegrams and the bytes each way that went over the line and the
// time's ratio to their wire time, sets the goal to `factor` times that wire time, and gives the
// time and the traffic of all iterations together.
struct LineRun {
  std::chrono::steady_clock::duration elapsed{};
  LineTraffic traffic;
};

template <class Work, class Prepare>
LineRun MeasureOnLine(benchmark::State& state, instrument_sim::PtySimulator& simulator,
                      std::uint32_t uBaudRate, double factor, Prepare prepare, Work work) {
  LineRun run;
  for (auto _ : state) {
    if (const std::string sError = prepare(); !sError.empty()) {
      state.SkipWithError(sError.c_str());
      return run;
    }
    LineMeter meter(simulator);
    const auto start = std::chrono::steady_clock::now();
    if (const std::string sError = work(); !sError.empty()) {
      state.SkipWithError(sError.c_str());
      return run;
    }
    const auto took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(std::chrono::duration<double>(took).count());
    run.elapsed += took;
    run.traffic += meter.Traffic();
  }
  const LineTraffic& traffic = run.traffic;
  const auto iterations = static_cast<double>(state.iterations());
  const std::chrono::duration<double> wire = traffic.WireTime(uBaudRate) / iterations;
  state.counters["telegrams"] = static_cast<double>(traffic.telegrams) / iterations;
  state.counters["bytes_to_instrument"] = static_cast<double>(traffic.bytesToInstrument) / iterations;
  state.counters["bytes_from_instrument"] = static_cast<double>(traffic.bytesFromInstrument) / iterations;
  state.counters["ratio_to_wire"] =
      std::chrono::duration<double>(run.elapsed).count() / iterations / wire.count();
  SetGoalToWireTime(state, wire, factor);
  return run;
}

template <class Work>
LineRun MeasureOnLine(benchmark::State& state, instrument_sim::PtySimulator& simulator,
                      std::uint32_t uBaudRate, double factor, Work work) {
  return MeasureOnLine(
      state, simulator, uBaudRate, factor, [] { return std::string(); }, work);
}

}  // namespace mervane_bench
