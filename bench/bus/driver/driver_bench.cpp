// Parameter reads through the exports against the instrument simulator on a pty, one at a time
// and as a chained group of ten, set against the byte time of a 38400 baud line.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bus/driver/codes.h"
#include "bus/driver/driver.h"
#include "bus/driver/talnet32.h"
#include "tools/instrument-sim/pty_simulator.h"

namespace {

constexpr std::uint8_t kNode = 3;
constexpr std::uint8_t kProcess = 1;
// Ten char parameters of process 1 the simulated instrument holds.
constexpr std::uint8_t kParameters[] = {4, 14, 15, 16, 5, 6, 7, 8, 9, 10};
constexpr std::uint16_t kBaudCode = 38400;
// Start bit, eight data bits, stop bit.
constexpr double kByteTimeSeconds = 10.0 / 38400.0;

class Session {
 public:
  Session() {
    simulator_.Start();
    talnet32::Driver::Instance().ports().Set("COM1", simulator_.SlavePath());
    id_ = OpenDLL(0);
    ConfigureRS232("COM1", static_cast<std::int16_t>(kBaudCode));
    ConfigureChaining(1, 1);
    opened_ = OpenCommunication("COM1") == talnet32::kSuccess;
  }
  ~Session() {
    CloseDLL(id_);
    simulator_.Stop();
  }
  bool opened() const { return opened_; }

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
  for (auto _ : state) {
    if (!session.ReadGroup(count)) {
      state.SkipWithError("an answer did not arrive");
      return;
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
  state.counters["s_per_parameter"] =
      benchmark::Counter(static_cast<double>(state.iterations() * count),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["ratio_to_byte_time"] =
      benchmark::Counter(static_cast<double>(state.iterations() * count) * kByteTimeSeconds,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(ReadParameters)->Arg(1)->Arg(10)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
