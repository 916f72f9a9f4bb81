#pragma once
// One node slot: the telegram in flight for one node and the messages packed into it.

#include <cstdint>

#include "bus/driver/message_list.h"
#include "bus/driver/protocol.h"

namespace talnet32 {

struct Slot {
  static constexpr std::uint8_t kNeverUsed = 255;

  std::uint8_t inUse = 0;
  std::uint8_t node = kNeverUsed;
  // Frame sequence number of the last transmission; 0 = none.
  std::uint8_t sequence = 0;
  // Answer time-outs of this telegram.
  int retries = 0;
  // Error code for every message of the telegram; 0 = none.
  int error = 0;
  // Millisecond tick of the last write; 0 = not sent.
  std::uint32_t sentTime = 0;
  Protocol telegram;
  MessageList messages;
  // Retried messages waiting while the node's telegram is busy.
  MessageList breakApart;

  // The state of the first message, which stands for the whole telegram; kNew when empty.
  TelegramState State() const;
  void SetState(TelegramState state);
};

}  // namespace talnet32
