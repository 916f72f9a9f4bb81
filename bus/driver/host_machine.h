#pragma once
// The configuration of the host interface before client telegrams may flow: the exchange of
// driver telegrams with the RS232 converter (or the card) that settles the interface's own
// node address and its number of host buffers. Once running, it moves queued client messages
// into the node slots.

#include <cstdint>
#include <functional>

#include "bus/driver/driver_core.h"

namespace talnet32 {

class HostMachine {
 public:
  enum State : int {
    kCheckHost = 4,
    kWaitPrevious = 5,
    kConfigureHost = 6,
    kClose = 7,
    kSetDefaultLastNode = 8,
    kWait = 9,
    kStart = 10,
    kInitHost = 11,
    kResetHost = 12,
    kHostBuffers = 13,
    kRunning = 14,
    kPreviousNode = 18,
    kWaitHostBuffers = 20,
  };

  // The host configuration is given this long before the port is closed.
  static constexpr std::uint32_t kConfigurationLimitMs = 20000;

  HostMachine(DriverCore& core, std::function<void()> closePort);

  // One step of the machine per engine pass.
  void Action();
  // Takes in the first finished message of the driver's own from the answered store.
  void HandleDriverAnswer();

  State state() const { return state_; }
  bool IsConfiguring() const { return configuring_; }
  void SetConfiguring(bool configuring) { configuring_ = configuring; }

 private:
  enum HostAnswer : int { kNoError = 0, kSomeError = 1, kWaiting = 2 };
  enum AwaitedAnswer : int { kAwaitHostCommand = 0, kAwaitHostBuffers = 1, kAwaitPreviousNode = 2 };

  // Runs one state; false when the call ends here.
  bool Step();
  bool StartWaiting();
  bool AfterWait();
  bool HostBuffers();
  bool WaitHostBuffers();
  bool PreviousNode();
  bool WaitPrevious();
  bool Running();
  bool Elapsed(std::uint32_t limitMs) const;

  void SendCheckHost();
  void SendInitHost();
  void SendConfigureHost();
  void SendResetHost();
  bool SendHostBuffers();
  bool SendConfigurePrevious();
  bool Queue(std::uint8_t node, Message message);
  void MoveQueuedMessages();

  DriverCore& core_;
  std::function<void()> closePort_;
  State state_ = kStart;
  State lastHostCommand_ = kCheckHost;
  int hostAnswer_ = kNoError;
  int awaitedAnswer_ = kAwaitHostCommand;
  std::uint32_t hostTimer_ = 0;
  bool configuring_ = false;
};

}  // namespace talnet32
