#include "bus/driver/message.h"

#include <algorithm>
#include <bit>

namespace talnet32 {

float Message::FloatValue() const { return std::bit_cast<float>(value); }

void Message::SetFloatValue(float number) { value = std::bit_cast<std::int32_t>(number); }

std::vector<std::uint8_t> MakeStringValue(std::uint8_t n, std::string_view text) {
  text = text.substr(0, std::min(text.find('\0'), text.size()));
  // With n = 0 the text and its NUL follow; otherwise exactly n bytes, NUL-padded.
  const std::size_t characters = n == 0 ? text.size() + 1 : n;
  std::vector<std::uint8_t> bytes(1 + characters, 0);
  bytes[0] = n;
  std::copy_n(text.begin(), std::min(characters, text.size()), bytes.begin() + 1);
  return bytes;
}

}  // namespace talnet32
