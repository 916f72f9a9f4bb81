#pragma once
// While it lives, the simulated instruments live through no real time: only through what the
// program's waits and the test let pass on them (InstrumentTimeClock). A node powered up again then
// boots for exactly as long as those last, however slowly a loaded machine carries the transfers
// meanwhile.

#include <chrono>

#include "tools/instrument-sim/pty_simulator.h"

namespace instrument_sim::testing {

class NodeTimeOnWaits {
 public:
  explicit NodeTimeOnWaits(PtySimulator& simulator) : simulator_(simulator) {
    const auto held = std::chrono::steady_clock::now();
    simulator_.SetNodeClock([held] { return held; });
  }
  ~NodeTimeOnWaits() {
    simulator_.SetNodeClock([] { return std::chrono::steady_clock::now(); });
  }
  NodeTimeOnWaits(const NodeTimeOnWaits&) = delete;
  NodeTimeOnWaits& operator=(const NodeTimeOnWaits&) = delete;

 private:
  PtySimulator& simulator_;
};

}  // namespace instrument_sim::testing
