#pragma once
// Every benchmark states the goal its figure is judged by. The figure is the time one iteration
// takes (the real time, or the benchmark's own measured time where it sets one); the goal is the
// most it should take. The goal stands beside the figure on the console ("goal 0.1 ms") and in
// the counter "goal_s" (seconds), from which tools/bench puts figure, goal and their ratio of
// every benchmark into one table. A benchmark on a paced line judges its figure by the wire time
// of the bytes one iteration put on the line, in the counter "wire_s", which tools/bench shows
// with the figure's ratio to it.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>

namespace mervane_bench {

// The goal in the largest unit that keeps it at 1 or above, with three significant digits.
inline std::string GoalText(std::chrono::duration<double> goal) {
  struct Unit {
    const char* name;
    double seconds;
  };
  constexpr std::array<Unit, 4> kUnits{{{"s", 1.0}, {"ms", 1e-3}, {"us", 1e-6}, {"ns", 1e-9}}};
  const Unit* chosen = &kUnits.back();
  for (const Unit& unit : kUnits) {
    if (goal.count() >= unit.seconds) {
      chosen = &unit;
      break;
    }
  }
  char text[32];
  std::snprintf(text, sizeof text, "goal %.3g %s", goal.count() / chosen->seconds, chosen->name);
  return text;
}

inline void SetGoal(benchmark::State& state, std::chrono::duration<double> goal) {
  state.counters["goal_s"] = goal.count();
  state.SetLabel(GoalText(goal));
}

// The goal of a benchmark on a paced line: `factor` times the wire time of one iteration's bytes.
inline void SetGoalToWireTime(benchmark::State& state, std::chrono::duration<double> wire, double factor) {
  state.counters["wire_s"] = wire.count();
  SetGoal(state, factor * wire);
}

}  // namespace mervane_bench
