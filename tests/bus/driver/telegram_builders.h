#pragma once
// Small makers of messages and byte vectors shared by the driver's tests.

#include <cstdint>
#include <string_view>
#include <vector>

#include "bus/driver/message.h"
#include "bus/driver/protocol.h"

namespace talnet32::testing {

using Bytes = std::vector<std::uint8_t>;

inline Message Send(std::uint8_t process, std::uint8_t parameter, ParameterType type, std::int32_t value) {
  return Message{
      .process = process, .parameter = parameter, .kind = MessageKind::kSend, .type = type, .value = value};
}

inline Message SendString(std::uint8_t process, std::uint8_t parameter, std::uint8_t n,
                          std::string_view text) {
  Message message = Send(process, parameter, ParameterType::kString, 0);
  message.stringValue = MakeStringValue(n, text);
  return message;
}

inline Message Request(std::uint8_t process, std::uint8_t parameter, ParameterType type,
                       int stringLength = 0) {
  return Message{.process = process,
                 .parameter = parameter,
                 .kind = MessageKind::kRequest,
                 .type = type,
                 .stringLength = stringLength};
}

inline Bytes BytesOf(const Protocol& telegram) {
  const auto bytes = telegram.Bytes();
  return Bytes(bytes.begin(), bytes.end());
}

inline Protocol Answer(const Bytes& bytes, int sentLength) {
  Protocol answer;
  answer.SetTelegram(bytes);
  answer.setSentLength(sentLength);
  return answer;
}

}  // namespace talnet32::testing
