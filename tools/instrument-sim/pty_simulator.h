#pragma once
// The simulator on a pseudo-terminal: a thread reads what the host writes to the slave side,
// runs the simulator and writes its answers back, keeping their pauses and order. Paced, the bytes
// take the time they take on a real line at its baud rate (see LineTiming).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/instrument-sim/line_timing.h"
#include "tools/instrument-sim/simulator.h"

namespace instrument_sim {

class PtySimulator {
 public:
  // The present moment as the nodes live through time (a boot runs on it); the line's bytes keep
  // the real pace whatever it says.
  using NodeClock = std::function<std::chrono::steady_clock::time_point()>;

  // The nodes live in real time unless `nodeClock` moves their time instead (a test that makes
  // time pass on them without waiting for it).
  explicit PtySimulator(
      const SimulatorConfig& config = {}, const LinePace& pace = {},
      NodeClock nodeClock = [] { return std::chrono::steady_clock::now(); });
  ~PtySimulator();
  PtySimulator(const PtySimulator&) = delete;
  PtySimulator& operator=(const PtySimulator&) = delete;

  // Opens a new pty in raw mode and starts serving it. Throws std::system_error.
  void Start();
  // Ends the thread (joined) and closes the pty; safe to call twice.
  void Stop();
  // The device the host opens, such as /dev/pts/7.
  const std::string& SlavePath() const { return sSlavePath_; }

  // Runs f on the simulator while the serving thread keeps off it, at the present moment: the nodes
  // have lived through the time that passed until now (a node powered up again boots from then).
  template <class F>
  decltype(auto) WithSimulator(F&& f) {
    std::lock_guard lock(mutex_);
    LetTimePassUntilNow();
    return f(simulator_);
  }

  // From now on the nodes live through time as `nodeClock` tells: what passed until now on the clock
  // before counts, nothing passes at the change.
  void SetNodeClock(NodeClock nodeClock);

  void SetValue(std::uint8_t bytNode, std::string_view sName, const ParameterValue& value,
                CellSelector selector = {});
  ParameterValue GetValue(std::uint8_t bytNode, std::string_view sName, CellSelector selector = {});
  void InjectFault(const Fault& fault);
  // The simulator as freshly set (Simulator::Reset); answers already on their way still go.
  void Reset();
  std::vector<Frame> ReceivedFrames();
  // The bytes that went over the line each way since the start.
  std::uint64_t BytesFromHost() const { return uBytesFromHost_; }
  std::uint64_t BytesToHost() const { return uBytesToHost_; }
  // The bytes of the answers made so far, counted when an answer is made rather than when its
  // last byte has gone: complete for every answer the host may already hold.
  std::uint64_t BytesAnswered() const { return uBytesAnswered_; }

 private:
  using Clock = std::chrono::steady_clock;
  struct PendingWrite {
    Clock::time_point due;
    Bytes abyBytes;
  };

  void Serve();
  void ReadFromHost();
  // Under the mutex.
  void LetTimePassUntilNow();
  void Schedule(const std::vector<Emission>& writes);
  Clock::time_point Queue(Clock::time_point start, const Bytes& abyBytes);
  void WriteDue();
  // Until the next write is due, to the nanosecond (paced bytes follow each other closely); none
  // when nothing waits.
  std::optional<timespec> PollTimeout() const;
  void CloseAll();

  Simulator simulator_;
  LineTiming line_;
  NodeClock nodeClock_;
  std::atomic<std::uint64_t> uBytesFromHost_{0};
  std::atomic<std::uint64_t> uBytesToHost_{0};
  std::atomic<std::uint64_t> uBytesAnswered_{0};
  std::mutex mutex_;
  std::thread thread_;
  int iMaster_ = -1;
  int iSlave_ = -1;  // held open so the line stays up between host opens and stays raw
  int aiWake_[2] = {-1, -1};
  std::string sSlavePath_;
  std::deque<PendingWrite> pending_;
  // Up to when, on the node clock, the simulator's nodes have lived through the time that passed.
  Clock::time_point timeLet_;
};

}  // namespace instrument_sim
