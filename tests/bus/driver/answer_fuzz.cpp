// Feeds arbitrary answers to the answer parser, against a telegram of requests or writes chosen
// by the first input bytes. Every value taken must come from inside the bytes received.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "bus/driver/codes.h"
#include "bus/driver/protocol.h"

namespace {

using talnet32::Message;
using talnet32::MessageKind;
using talnet32::ParameterType;
using talnet32::Protocol;

constexpr std::size_t kSetupBytes = 4;

std::vector<Message> MessagesFor(std::span<const std::uint8_t> setup) {
  const auto kind = static_cast<MessageKind>(setup[0] % 5);
  const int count = setup[1] % 6 + 1;
  std::vector<Message> messages;
  for (int i = 0; i < count; ++i) {
    Message message;
    message.kind = kind;
    message.type = static_cast<ParameterType>((setup[2] + i) % 5);
    message.process = static_cast<std::uint8_t>(setup[2] >> 4 & 0x03);
    message.parameter = static_cast<std::uint8_t>(i);
    message.stringLength = setup[3] & 0x1F;
    message.retries = static_cast<std::int8_t>(setup[1] >> 7);
    messages.push_back(message);
  }
  return messages;
}

bool StringCameFromAnswer(const Message& message, std::span<const std::uint8_t> answer) {
  if (message.stringValue.empty()) return true;
  if (message.stringValue.size() > Protocol::kMaxStringLength + 1) return false;
  return std::search(answer.begin(), answer.end(), message.stringValue.begin(), message.stringValue.end()) !=
         answer.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kSetupBytes + 1) return 0;
  const std::span<const std::uint8_t> input(data, size);
  std::vector<Message> messages = MessagesFor(input.first(kSetupBytes));
  // The answer is copied to a buffer of its exact size, so a read past it is caught.
  const std::vector<std::uint8_t> answerBytes(input.begin() + kSetupBytes, input.end());

  Protocol answer;
  if (answerBytes.size() == 1)
    answer.SetStatusOnly(answerBytes[0]);
  else
    answer.SetTelegram(answerBytes);
  answer.setSentLength(input[3]);

  for (Message& message : messages) {
    const bool done = answer.InterpretMessage(message);
    // A message sent again always says why.
    if (!done && message.status == talnet32::kSuccess) std::abort();
    if (!StringCameFromAnswer(message, answer.Bytes())) std::abort();
  }
  return 0;
}
