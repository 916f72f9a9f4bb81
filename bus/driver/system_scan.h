#pragma once
// The survey of the bus: which node addresses answer, and for each module its identification,
// neighbour addresses, channel count and device kind. It runs on a thread of its own that
// drives the engine itself while the main task rests, and fills the node table.

#include <array>
#include <atomic>
#include <cstdint>

#include "bus/driver/driver_core.h"
#include "bus/driver/engine.h"
#include "bus/driver/node_table.h"

namespace talnet32 {

class SystemScan {
 public:
  static constexpr std::size_t kSlots = 35;
  // Requests per node with a module: identification, four addresses, channels, device kind.
  static constexpr int kRequestsPerNode = 7;

  enum ExitCode : int { kFoundModules = 0, kFoundNone = 1, kHostBusy = 3 };

  SystemScan(DriverCore& core, Engine& engine, NodeTable& table)
      : core_(core), engine_(engine), table_(table) {}

  // Scans nodes 1 to `nodes` on a thread of its own and waits for it to end.
  int Run(int nodes);
  // Asks a running scan to end.
  void Abort() { abort_ = true; }
  int Progress() const;

 private:
  enum class State { kCheckPresent, kPresence, kSend, kReceive, kResult };
  struct Request {
    bool inUse = false;
    std::uint8_t node = 0;
    int messageId = 0;
  };

  int Scan(int nodes);
  void Step();
  void CheckPresent();
  void Presence();
  void Send();
  void Result();
  Request* RequestOf(std::uint8_t node, int messageId);
  Request* FreeRequest();
  void Store(int request, std::uint8_t node, const Message& answer);
  void Finish();

  DriverCore& core_;
  Engine& engine_;
  NodeTable& table_;
  std::atomic<bool> abort_{false};
  State state_ = State::kCheckPresent;
  std::array<Request, kSlots> requests_{};
  // Read by Progress on a client's thread while the search runs.
  std::atomic<int> nodes_{0};
  std::atomic<int> total_{0};
  int sent_ = 0;
  int done_ = 0;
  std::atomic<int> completed_{0};
  int exitCode_ = kFoundNone;
};

}  // namespace talnet32
