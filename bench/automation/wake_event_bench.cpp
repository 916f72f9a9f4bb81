// The wake event ends the driver's waits (its main task, and the 1 ms polls of a host operation)
// and the window thread's waits for an answer, each woken by a Set from another thread. Two
// figures matter: how soon a Set wakes a thread that sleeps on the event, and how much processor
// time a thread spends waiting. The test suite runs many tests at once, so a waiter that spins
// takes the processor from everything else. Each is measured on an idle machine and with one busy
// thread per core beside it.
//
// - WakeLatency: the time from a Set to the return of the wait it ends, the waiter having slept
//   1 ms on the event. Goal: 0.1 ms, a tenth of the driver's shortest poll.
// - SetAnsweredBySet: two threads wake each other in turn as fast as they can; one iteration is
//   a round trip, two wakes. Goal: 0.2 ms.
// - WaitForALateSet: the processor time per wait of a waiter woken by a Set that comes the given
//   time after the one before. Without load it is the time of the whole process (the waiter and
//   the thread that sets); with busy threads, which would swamp that, the waiter's own time.
//   Goal: 1 % of the wait, so that waiting threads hardly count against the ones at work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "automation/wake_event.h"
#include "bench/goal.h"

namespace {

using automation::WakeEvent;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Long enough that only a lost wake ends a wait by its time.
constexpr auto kLostWake = 5s;
constexpr auto kLatencyGoal = 100us;
constexpr double kCpuShareOfWaitGoal = 0.01;

// One thread per core spinning until it is destroyed.
class BusyCores {
 public:
  explicit BusyCores(bool busy) {
    if (!busy) return;
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < cores; ++i) {
      threads_.emplace_back([](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
        }
      });
    }
  }

 private:
  std::vector<std::jthread> threads_;
};

// Sets the event once every `period` from a thread of its own, on a fixed schedule, until it is
// destroyed.
class PeriodicSetter {
 public:
  PeriodicSetter(WakeEvent& event, Clock::duration period)
      : thread_([&event, period](const std::stop_token& stop) {
          for (auto due = Clock::now() + period; !stop.stop_requested(); due += period) {
            std::this_thread::sleep_until(due);
            event.Set();
          }
        }) {}

 private:
  std::jthread thread_;
};

// Sets the event 1 ms after the waiter took the Set before, from a thread of its own, and notes
// when; so the waiter is asleep when the Set comes, and no Set comes before the last one was taken.
class TimedSetter {
 public:
  explicit TimedSetter(WakeEvent& event)
      : thread_([this, &event](const std::stop_token& stop) {
          while (!stop.stop_requested()) {
            std::this_thread::sleep_for(1ms);
            set_ = Clock::now();
            event.Set();
            taken_.WaitFor(kLostWake);
          }
        }) {}
  ~TimedSetter() {
    thread_.request_stop();
    taken_.Set();
  }
  TimedSetter(const TimedSetter&) = delete;
  TimedSetter& operator=(const TimedSetter&) = delete;

  // How long ago the Set the waiter just took was made; lets the next Set come.
  Clock::duration TakenAfter() {
    const Clock::duration after = Clock::now() - set_;
    taken_.Set();
    return after;
  }

 private:
  // Written before the Set and read after the wait that took it, so the event orders the two.
  Clock::time_point set_;
  WakeEvent taken_;
  std::jthread thread_;
};

bool Busy(const benchmark::State& state) { return state.range(0) != 0; }

// Waits for a Set; a wait that ends by its time fails the benchmark.
bool TakeTheSet(benchmark::State& state, WakeEvent& event) {
  if (event.WaitFor(kLostWake)) return true;
  state.SkipWithError("a Set did not wake the waiter");
  return false;
}

void BM_WakeLatency(benchmark::State& state) {
  const BusyCores load(Busy(state));
  WakeEvent event;
  TimedSetter setter(event);
  for (auto _ : state) {
    if (!TakeTheSet(state, event)) break;
    state.SetIterationTime(std::chrono::duration<double>(setter.TakenAfter()).count());
  }
  mervane_bench::SetGoal(state, kLatencyGoal);
}
BENCHMARK(BM_WakeLatency)
    ->ArgName("busy")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_SetAnsweredBySet(benchmark::State& state) {
  const BusyCores load(Busy(state));
  WakeEvent ping;
  WakeEvent pong;
  std::jthread echo([&](const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      if (ping.WaitFor(kLostWake)) pong.Set();
    }
  });
  for (auto _ : state) {
    ping.Set();
    if (!TakeTheSet(state, pong)) break;
  }
  echo.request_stop();
  ping.Set();
  mervane_bench::SetGoal(state, 2 * kLatencyGoal);
}
BENCHMARK(BM_SetAnsweredBySet)
    ->ArgName("busy")
    ->Arg(0)
    ->Arg(1)
    ->MinTime(0.2)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// Waits of `state.range(1)` ms each.
void WaitForALateSet(benchmark::State& state) {
  const BusyCores load(Busy(state));
  WakeEvent event;
  const std::chrono::milliseconds wait(state.range(1));
  const PeriodicSetter setter(event, wait);
  for (auto _ : state) {
    if (!TakeTheSet(state, event)) break;
  }
  mervane_bench::SetGoal(state, kCpuShareOfWaitGoal * wait);
}

void BM_WaitForALateSet(benchmark::State& state) { WaitForALateSet(state); }
BENCHMARK(BM_WaitForALateSet)
    ->ArgNames({"busy", "ms"})
    ->Args({0, 2})
    ->Iterations(200)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WaitForALateSet)
    ->ArgNames({"busy", "ms"})
    ->Args({0, 20})
    ->Iterations(20)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

void BM_WaitForALateSetUnderLoad(benchmark::State& state) { WaitForALateSet(state); }
BENCHMARK(BM_WaitForALateSetUnderLoad)
    ->ArgNames({"busy", "ms"})
    ->Args({1, 2})
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
