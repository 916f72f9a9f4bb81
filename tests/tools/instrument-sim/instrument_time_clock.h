#pragma once
// The steady clock, moved on by every wait of the program's, which passes at once on it and on the
// simulated instruments: one powered up again boots meanwhile, and no real time is spent.

#include <chrono>

#include "automation/clock.h"
#include "automation/steady_clock.h"
#include "tools/instrument-sim/pty_simulator.h"

namespace instrument_sim::testing {

class InstrumentTimeClock final : public automation::Clock {
 public:
  explicit InstrumentTimeClock(PtySimulator& simulator) : simulator_(simulator) {}
  TimePoint Now() const override { return steady_.Now() + skipped_; }
  void SleepFor(Duration duration) override {
    skipped_ += duration;
    simulator_.WithSimulator([&](Simulator& simulator) { simulator.LetTimePass(duration); });
  }
  bool WaitFor(automation::WakeEvent& event, Duration duration) override {
    return steady_.WaitFor(event, duration);
  }

 private:
  automation::SteadyClock steady_;
  PtySimulator& simulator_;
  Duration skipped_{0};
};

}  // namespace instrument_sim::testing
