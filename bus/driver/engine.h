#pragma once
// The protocol engine: one pass runs the host machine, the receive, answer and send tasks under
// the one engine lock; the main task runs a pass whenever the line wakes it, at least once a
// second. Opening, closing and reconfiguring the port are host operations the passes carry out.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <thread>

#include "bus/driver/answer_task.h"
#include "bus/driver/driver_core.h"
#include "bus/driver/host_machine.h"
#include "bus/driver/receive_task.h"
#include "bus/driver/send_task.h"
#include "bus/driver/serial_port.h"

namespace talnet32 {

class Engine {
 public:
  enum HostOperation : int { kNoOperation = 0, kClosing = 1, kOpening = 2, kReconfiguring = 3 };

  static constexpr std::uint32_t kMainTaskIntervalMs = 1000;

  Engine(DriverCore& core, SerialPort& serial, Port& card);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // One engine pass for an application; a pass entered while another runs returns at once.
  void Pass(std::uint16_t applicationId);
  int OpenCommunication(std::string_view interfaceName);
  int CloseCommunication(bool forced);
  int ReconfigureSerial(std::string_view name, std::uint16_t baudCode);
  int ReconfigureNetwork(const NetworkConfiguration::Bytes& bytes, std::string_view deviceName);
  bool IsHostOperationRunning() const { return hostOperation_ != kNoOperation; }
  void RunPassesWhileHostOperation();
  // Runs `change` while no pass runs, for what a pass reads without a lock of its own (the slots).
  template <class Change>
  void WhileNoPass(Change change) {
    std::lock_guard lock(engineLock_);
    change();
  }
  // Takes in the answers the port holds; the card port does so, inside a pass, while it waits
  // for room to write.
  void RunReceiveTask() { receive_.Action(); }

  // Starting and stopping are safe from any thread but the main task's own: clients register and
  // unregister on theirs, a system scan rests the task on its own.
  void StartMainTask();
  // Stops the main task and waits for it to end.
  void StopMainTask();
  void Wake() { wake_.Set(); }

  const HostMachine& host() const { return host_; }

 private:
  void StartHostOperation(HostOperation operation);
  void HostOperationStep();
  int ClosePort();
  int ReopenPort();
  void SendClosingTelegram();
  void RunMainTask();

  DriverCore& core_;
  SerialPort& serial_;
  Port& card_;
  HostMachine host_;
  ReceiveTask receive_;
  AnswerTask answer_;
  SendTask send_;

  std::recursive_mutex engineLock_;
  bool busy_ = false;
  std::atomic<int> hostOperation_{kNoOperation};
  WakeEvent wake_;
  std::mutex mainTaskLock_;
  std::thread mainTask_;
  std::atomic<bool> stopMainTask_{false};
};

}  // namespace talnet32
