#pragma once
// The codes that travel in a message besides the driver's own: message kinds, the answer
// statuses the conversation names, and the error codes the binding and the queue add.

#include <cstdint>

#include "bus/driver/talnet32.h"

namespace KVNBusComTalnetDLL {

enum MessageKind : std::uint8_t {
  kWrite = 0,
  kRead = 1,
};

namespace status {
constexpr std::uint8_t kAccepted = 0;
constexpr std::uint8_t kInvalidValue = 6;
constexpr std::uint8_t kReadOnly = 13;
}  // namespace status

namespace code {
constexpr std::int16_t kSuccess = 0;
constexpr std::int16_t kUnknownAnswerKind = 2;
constexpr std::int16_t kNotNumeric = 5;
constexpr std::int16_t kOutOfRange = 6;
constexpr std::int16_t kUnknownAnswerType = 12;
// The driver's own code for "no such message"; the queue stops polling on it.
constexpr std::int16_t kNoMessage = 30;
constexpr std::int16_t kUnknownMessageType = 38;
constexpr std::int16_t kRuntimeFailure = 0x7FFF;
}  // namespace code

// The window messages the queue's window takes.
namespace window_message {
// From the driver: a finished message of ours is stored.
constexpr std::uint32_t kAnswerStored = TALNET32_ANSWER_STORED;
// The queue's own: messages wait to be sent.
constexpr std::uint32_t kMessagesQueued = 0x400;
}  // namespace window_message

}  // namespace KVNBusComTalnetDLL
