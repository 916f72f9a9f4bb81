#pragma once
// The simulator on a pseudo-terminal: a thread reads what the host writes to the slave side,
// runs the simulator and writes its answers back, keeping their pauses and order.

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/instrument-sim/simulator.h"

namespace instrument_sim {

class PtySimulator {
 public:
  explicit PtySimulator(const SimulatorConfig& config = {});
  ~PtySimulator();
  PtySimulator(const PtySimulator&) = delete;
  PtySimulator& operator=(const PtySimulator&) = delete;

  // Opens a new pty in raw mode and starts serving it. Throws std::system_error.
  void Start();
  // Ends the thread (joined) and closes the pty; safe to call twice.
  void Stop();
  // The device the host opens, such as /dev/pts/7.
  const std::string& SlavePath() const { return m_sSlavePath; }

  // Runs f on the simulator while the serving thread keeps off it.
  template <class F>
  decltype(auto) WithSimulator(F&& f) {
    std::lock_guard lock(m_mutex);
    return f(m_simulator);
  }

  void SetValue(std::uint8_t bytNode, std::string_view sName, const ParameterValue& value,
                CellSelector selector = {});
  ParameterValue GetValue(std::uint8_t bytNode, std::string_view sName, CellSelector selector = {});
  void InjectFault(const Fault& fault);
  std::vector<Frame> ReceivedFrames();

 private:
  using Clock = std::chrono::steady_clock;
  struct PendingWrite {
    Clock::time_point due;
    Bytes abyBytes;
  };

  void Serve();
  void ReadFromHost();
  void Schedule(const std::vector<Emission>& writes);
  void WriteDue();
  int PollTimeoutMs() const;
  void CloseAll();

  Simulator m_simulator;
  std::mutex m_mutex;
  std::thread m_thread;
  int m_iMaster = -1;
  int m_iSlave = -1;  // held open so the line stays up between host opens and stays raw
  int m_aiWake[2] = {-1, -1};
  std::string m_sSlavePath;
  std::deque<PendingWrite> m_pending;
};

}  // namespace instrument_sim
