#pragma once
// What the engine needs of a line to the bus: open and close it, frame a telegram and write
// it, and receive one answer at a time. The serial line and the interface card implement it.

#include <atomic>
#include <cstdint>
#include <string>

#include "bus/driver/protocol.h"

namespace talnet32 {

class Port {
 public:
  virtual ~Port() = default;

  virtual int Open() = 0;
  virtual int Close() = 0;
  // Applies the pending settings, closing and opening again when the port is open.
  virtual int Reopen() = 0;
  // Frames the telegram for the node for the next write: its sequence number, 0 on failure.
  virtual std::uint8_t Frame(const Protocol& telegram, std::uint8_t node) = 0;
  virtual bool Write() = 0;
  // Takes in what the line brought; true when a frame is under way or complete.
  virtual bool Receive() = 0;
  virtual bool IsAnswerReady() = 0;
  virtual bool GetAnswerHeader(std::uint8_t& node, std::uint8_t& sequence) = 0;
  // Loads the received answer: its sequence number, or 0 when it is malformed.
  virtual std::uint8_t Unframe(Protocol& answer, std::uint8_t& node) = 0;
  virtual void ResetReceive() = 0;
  virtual std::string PortName() const = 0;
  virtual bool IsSerial() const = 0;

  // The last error, which is cleared. The engine's passes set it and a client takes it on its own
  // thread, so each error is taken once.
  int TakeError() { return lastError_.exchange(0); }
  bool IsOpen() const { return open_; }
  bool IsPendingReconfiguration() const { return pendingReconfiguration_; }
  void SetPendingReconfiguration(bool pending) { pendingReconfiguration_ = pending; }

 protected:
  void SetOpen(bool open) { open_ = open; }
  void SetError(int error) { lastError_ = error; }

 private:
  std::atomic<int> lastError_{0};
  std::atomic<bool> open_{false};
  std::atomic<bool> pendingReconfiguration_{false};
};

}  // namespace talnet32
