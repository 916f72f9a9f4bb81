// Parameter reads through the exports against the instrument simulator on a pty paced as a
// 38400 baud line, one at a time and as a chained group of ten: the time per parameter against the
// wire time of the bytes the reads put on the line. Goal: 1.5 times the wire time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/bus/line_counters.h"
#include "bench/goal.h"
#include "bus/driver/codes.h"
#include "bus/driver/driver.h"
#include "bus/driver/talnet32.h"
#include "tools/instrument-sim/pty_simulator.h"

namespace {

constexpr std::uint8_t kNode = 3;
constexpr std::uint8_t kProcess = 1;
// Ten char parameters of process 1 the simulated instrument holds.
constexpr std::uint8_t kParameters[] = {4, 14, 15, 16, 5, 6, 7, 8, 9, 10};
constexpr std::uint32_t kBaudRate = 38400;
constexpr double kGoalToWireTime = 1.5;

class Session {
 public:
  Session() : simulator_({}, instrument_sim::LinePace{.uBaudRate = kBaudRate}) {
    simulator_.Start();
    talnet32::Driver::Instance().ports().Set("COM1", simulator_.SlavePath());
    id_ = OpenDLL(0);
    ConfigureRS232("COM1", static_cast<std::int16_t>(kBaudRate));
    ConfigureChaining(1, 1);
    opened_ = OpenCommunication("COM1") == talnet32::kSuccess;
  }
  ~Session() {
    CloseDLL(id_);
    simulator_.Stop();
  }
  bool opened() const { return opened_; }
  const instrument_sim::PtySimulator& simulator() const { return simulator_; }

  // Queues reads of the first `count` parameters and collects every answer.
  bool ReadGroup(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
      if (ReadChar(id_, 0, kNode, kProcess, kParameters[i], static_cast<std::int16_t>(i)) !=
          talnet32::kSuccess)
        return false;
    std::size_t collected = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (collected < count && std::chrono::steady_clock::now() < deadline) {
      std::uint8_t node, process, parameter, kind, type, value;
      std::int16_t messageId;
      if (CheckReceivedMsg(id_, &node, &process, &parameter, &kind, &type, &messageId) != talnet32::kSuccess)
        continue;
      GetChar(id_, node, process, parameter, &value, &messageId);
      RemoveMsg(id_, node, process, parameter);
      ++collected;
    }
    return collected == count;
  }

 private:
  instrument_sim::PtySimulator simulator_;
  std::int16_t id_ = 0;
  bool opened_ = false;
};

void ReadParameters(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  Session session;
  if (!session.opened()) {
    state.SkipWithError("the simulator could not be opened");
    return;
  }
  std::chrono::steady_clock::duration elapsed{};
  std::uint64_t lineBytes = 0;
  for (auto _ : state) {
    const std::uint64_t bytesBefore = mervane_bench::LineBytes(session.simulator());
    const auto start = std::chrono::steady_clock::now();
    if (!session.ReadGroup(count)) {
      state.SkipWithError("an answer did not arrive");
      return;
    }
    elapsed += std::chrono::steady_clock::now() - start;
    lineBytes += mervane_bench::LineBytes(session.simulator()) - bytesBefore;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
  mervane_bench::ReportPerParameter(state, elapsed, state.iterations() * count, lineBytes, kBaudRate);
  // The driver alone keeps no timers of its own between telegrams: the line sets the pace.
  const std::chrono::duration<double> wire = instrument_sim::LineTiming::WireTime(kBaudRate, lineBytes) /
                                             static_cast<std::int64_t>(state.iterations());
  mervane_bench::SetGoalToWireTime(state, wire, kGoalToWireTime);
}

BENCHMARK(ReadParameters)->Arg(1)->Arg(10)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
