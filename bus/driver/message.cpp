#include "bus/driver/message.h"

#include <algorithm>
#include <bit>

namespace talnet32 {

float Message::FloatValue() const { return std::bit_cast<float>(value); }

void Message::SetFloatValue(float number) { value = std::bit_cast<std::int32_t>(number); }

std::vector<std::uint8_t> MakeStringValue(std::uint8_t n, std::string_view text) {
  text = text.substr(0, std::min(text.find('\0'), text.size()));
  std::vector<std::uint8_t> bytes{n};
  if (n == 0) {
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
  }
  bytes.resize(1 + n, 0);
  std::copy_n(text.begin(), std::min<std::size_t>(n, text.size()), bytes.begin() + 1);
  return bytes;
}

}  // namespace talnet32
