#pragma once
// What the engine's tasks share: the stores, the node slots, the counters, the network
// configuration, the current port, the clock and the line's timing. One per driver.

#include <atomic>
#include <cstdint>

#include "bus/driver/application_buffer.h"
#include "bus/driver/clock.h"
#include "bus/driver/interface_buffer.h"
#include "bus/driver/line_timing.h"
#include "bus/driver/network_configuration.h"
#include "bus/driver/pending_counts.h"
#include "bus/driver/port.h"
#include "bus/driver/request_counter.h"

namespace talnet32 {

// The node addresses the driver's own host telegrams and searches use.
inline constexpr std::uint8_t kConverterQueryNode = 128;
inline constexpr std::uint8_t kDefaultLastNode = 125;

struct DriverCore {
  DriverCore(Clock& clock, Port& port, LineTiming timing = {}) : clock(clock), timing(timing), port(&port) {}

  Port& CurrentPort() const { return *port.load(); }
  // Drops messages, counting each out of its owner's pending count.
  void Drop(MessageList messages);
  void DropAll(InterfaceBuffer& store) { Drop(store.TakeAll()); }
  // A millisecond stamp for a slot's send time, where 0 means "not sent".
  std::uint32_t SentStamp() const;

  Clock& clock;
  const LineTiming timing;
  RequestCounter requestCounter;
  InterfaceBuffer outgoing;
  InterfaceBuffer answered;
  ApplicationBuffer sendSlots{requestCounter};
  ApplicationBuffer receiveSlots{requestCounter};
  PendingCounts pending;
  NetworkConfiguration network;
  std::atomic<Port*> port;
  // The interface's own node address on the bus; 0 = none yet.
  std::atomic<std::uint8_t> ownNode{0};
  // A search owns the driver's own answers while it runs.
  std::atomic<bool> scanning{false};
  std::atomic<std::uint8_t> systemLastNode{0};
  // The receive or time-out work did something; the pass runs again. Engine lock only.
  bool workDone = false;
  // Answer time-outs in a row without any frame received. Engine lock only.
  int consecutiveTimeouts = 0;
};

}  // namespace talnet32
