#pragma once
// The RS232 line to the bus converter over a POSIX terminal device. Its event thread reads
// what arrives into an inbound queue and wakes the engine when a frame may have ended; the
// engine takes the bytes from there through the receive state machine.

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "bus/driver/com_port_map.h"
#include "bus/driver/port.h"
#include "bus/driver/serial_frame.h"

namespace talnet32 {

class SerialPort : public Port {
 public:
  static constexpr std::uint16_t kDefaultBaudCode = 38400;
  static constexpr std::size_t kMaxAppliedName = 6;
  static constexpr std::size_t kMaxPendingName = 24;

  SerialPort(const ComPortMap& ports, std::function<void()> wake);
  ~SerialPort() override;
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Stores the settings for the next open; a closed port takes them at once.
  void Configure(std::string_view name, std::uint16_t baudCode);
  std::uint16_t baudCode() const;
  // Line errors are appended to this file; none switches the log off.
  void SetLog(std::optional<std::string> path);

  int Open() override;
  int Close() override;
  int Reopen() override;
  std::uint8_t Frame(const Protocol& telegram, std::uint8_t node) override;
  bool Write() override;
  bool Receive() override;
  bool IsAnswerReady() override;
  bool GetAnswerHeader(std::uint8_t& node, std::uint8_t& sequence) override;
  std::uint8_t Unframe(Protocol& answer, std::uint8_t& node) override;
  void ResetReceive() override;
  std::string PortName() const override;
  bool IsSerial() const override { return true; }

  // Whether the named port's device can be opened now: 0 free, 1 in use, -1 absent.
  static int Probe(const std::string& devicePath);

 private:
  void ApplyPending();
  int ConfigureLine();
  void StartListening();
  void StopListening();
  void Listen();
  FrameBytes TakeInbound();

  const ComPortMap& ports_;
  std::function<void()> wake_;

  mutable std::mutex settingsLock_;
  std::string portName_ = "COM1";
  std::uint16_t baudCode_ = kDefaultBaudCode;
  std::string pendingName_ = "COM1";
  std::uint16_t pendingBaudCode_ = kDefaultBaudCode;

  int fd_ = -1;
  FrameEncoder encoder_;
  FrameBytes transmit_;
  FrameReceiver receiver_;
  std::mutex writeLock_;

  std::thread listener_;
  int stopPipe_[2] = {-1, -1};
  std::mutex inboundLock_;
  FrameBytes inbound_;
  std::optional<std::string> logPath_;
};

}  // namespace talnet32
