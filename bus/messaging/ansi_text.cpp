#include "bus/messaging/ansi_text.h"

#include <algorithm>
#include <cstdint>

#include "automation/text.h"

namespace KVNBusComTalnetDLL {

namespace {

constexpr char kNoEightBitForm = '?';

// The number of bytes of the UTF-8 sequence that starts with `lead`; 0 for a byte that
// cannot start one.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

}  // namespace

std::string ToAnsi(std::string_view sUtf8) {
  std::string ansi;
  ansi.reserve(sUtf8.size());
  std::size_t i = 0;
  while (i < sUtf8.size()) {
    const auto lead = static_cast<unsigned char>(sUtf8[i]);
    const std::size_t length = SequenceLength(lead);
    if (length == 1) {
      ansi += static_cast<char>(lead);
      ++i;
      continue;
    }
    if (length == 2 && i + 1 < sUtf8.size() && (static_cast<unsigned char>(sUtf8[i + 1]) & 0xC0) == 0x80) {
      const std::uint32_t code = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(sUtf8[i + 1]) & 0x3Fu);
      ansi += code <= 0xFF ? static_cast<char>(code) : kNoEightBitForm;
      i += 2;
      continue;
    }
    ansi += kNoEightBitForm;
    i += length == 0 ? 1 : std::min(length, sUtf8.size() - i);
  }
  return ansi;
}

std::string FromAnsi(std::string_view sAnsi) { return automation::Latin1ToUtf8(sAnsi); }

}  // namespace KVNBusComTalnetDLL
