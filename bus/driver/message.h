#pragma once
// One parameter operation on one node: a read, a write, a claim, an unclaim or a start
// broadcast, with its result once the node has answered.

#include <cstdint>
#include <string_view>
#include <vector>

namespace talnet32 {

enum class MessageKind : int { kSend = 0, kRequest = 1, kClaim = 2, kUnclaim = 3, kStartBroadcast = 4 };

enum class ParameterType : int { kChar = 0, kInt = 1, kFloat = 2, kLong = 3, kString = 4 };

// Where the telegram of a node slot stands; kept on the first message of the slot.
enum class TelegramState : int {
  kNew = 0,
  kPacked = 1,
  kSent = 2,
  kWriteRefused = 3,
  kResend = 4,
  kGivenUp = 5,
  kAnswered = 6,
};

struct Message {
  std::uint8_t process = 0;
  std::uint8_t parameter = 0;
  // Times the message was sent again after a failed answer.
  std::int8_t retries = 0;
  MessageKind kind = MessageKind::kSend;
  ParameterType type = ParameterType::kChar;
  // Char, int, float (its IEEE bits) and long values; an int read back is sign-extended.
  std::int32_t value = 0;
  // A string value as it travels: length byte L and L characters, or 0, the text and a NUL.
  std::vector<std::uint8_t> stringValue{};
  // For a string request: the expected length, 0 = as long as the node's text.
  int stringLength = 0;
  // Owner; 0 is the driver itself.
  std::uint16_t applicationId = 0;
  int window = 0;
  TelegramState state = TelegramState::kNew;
  int messageId = 0;
  // 0 = success, else the node's status or a driver code.
  int status = 0;
  // Millisecond tick at which the finished message entered the answered store.
  std::uint32_t answerTime = 0;

  bool IsRetry() const { return retries > 0; }
  float FloatValue() const;
  void SetFloatValue(float number);
};

// The string value a write sends: n followed by n characters of the text (a shorter text
// padded with NUL), or, when n is 0, the byte 0, the text and its NUL.
std::vector<std::uint8_t> MakeStringValue(std::uint8_t n, std::string_view text);

}  // namespace talnet32
