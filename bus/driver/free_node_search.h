#pragma once
// Finds the lowest node address that nobody on the bus answers to, so the interface can take
// it. It asks up to five addresses at a time through the driver's own message path, with the
// scanning flag keeping the engine's own answer handler away from the answers.

#include <array>
#include <atomic>
#include <cstdint>

#include "bus/driver/driver_core.h"
#include "bus/driver/engine.h"

namespace talnet32 {

class FreeNodeSearch {
 public:
  static constexpr std::size_t kSlots = 5;

  FreeNodeSearch(DriverCore& core, Engine& engine) : core_(core), engine_(engine) {}

  // The lowest free address from `start` on, 0 when none is free or the search cannot run.
  std::uint8_t Find(std::uint8_t start);
  // Ends a running search after its current pass; closing the communication asks for it.
  void Abort() { abort_ = true; }
  // Percentage of the last or running search.
  int Progress() const;

 private:
  struct Request {
    bool inUse = false;
    std::uint8_t node = 0;
    int messageId = 0;
  };

  void Run(std::uint8_t start);
  void Send(std::uint8_t start);
  void CollectAnswers();
  bool Take(std::uint8_t node, const Message& answer);

  DriverCore& core_;
  Engine& engine_;
  std::atomic<bool> busy_{false};
  std::atomic<bool> abort_{false};
  std::array<Request, kSlots> requests_{};
  // Read by Progress on a client's thread while the search runs.
  std::atomic<int> lastNode_{0};
  std::atomic<int> total_{0};
  int sent_ = 0;
  std::atomic<int> answered_{0};
  std::uint8_t ownNode_ = 0;
  std::uint8_t candidate_ = 0;
  bool finished_ = false;
};

}  // namespace talnet32
