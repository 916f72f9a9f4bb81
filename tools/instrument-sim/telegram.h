#pragma once
// Telegrams as an instrument node reads and answers them: the host's sends, requests,
// claims, unclaims and start-broadcasts, and the node's status and data answers.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tools/instrument-sim/frame.h"

namespace instrument_sim {

// Command bytes of the host's telegrams.
enum class TelegramKind : std::uint8_t {
  kSend = 1,
  kRequest = 4,
  kBroadcast = 5,
  kClaim = 8,
  kUnclaim = 9,
};

// Type bits (bits 5 and 6 of a parameter byte); float and long share one.
enum class WireClass : std::uint8_t {
  kChar = 0x00,
  kInt = 0x20,
  kFourByte = 0x40,
  kString = 0x60,
};

WireClass WireClassOfType(std::uint8_t bytParmType);

inline constexpr std::uint8_t kChainBit = 0x80;
// Byte 0 of a data answer; the host only relies on it not being 0.
inline constexpr std::uint8_t kDataAnswerCommand = 0x02;

struct TelegramItem {
  std::uint8_t bytProc = 0;
  std::uint8_t bytParm = 0;
  WireClass wireClass = WireClass::kChar;
  // A request of a string: the length asked for, 0 for the node's whole text.
  std::uint8_t bytExpectedLength = 0;
  // A send: the value, big-endian for numbers; for a string the text alone (no length byte, no NUL).
  Bytes abyValue;
  // Index in the telegram of the item's first byte; a refusing node reports where it stopped.
  std::size_t uIndex = 0;

  friend bool operator==(const TelegramItem&, const TelegramItem&) = default;
};

struct HostTelegram {
  TelegramKind kind = TelegramKind::kSend;
  std::vector<TelegramItem> items;
};

struct ParseResult {
  std::optional<HostTelegram> telegram;
  // Where reading stopped when the telegram could not be read.
  std::size_t uStopIndex = 0;
};

ParseResult ParseHostTelegram(std::span<const std::uint8_t> telegram);

// The value of one answered request, in the form it has on the wire
// (a string with its length byte, or 0, the text and a NUL).
struct AnswerValue {
  std::uint8_t bytProc = 0;
  std::uint8_t bytParm = 0;
  WireClass wireClass = WireClass::kChar;
  Bytes abyValue;
};

Bytes BuildStatusAnswer(std::uint8_t bytStatus, std::uint8_t bytIndex);
Bytes BuildDataAnswer(std::span<const AnswerValue> values);

// A string value as a node sends it: asked length 0 gives 0, the text and a NUL;
// otherwise the length byte and the text cut or padded with blanks to that length.
Bytes EncodeStringValue(std::span<const std::uint8_t> text, std::uint8_t bytExpectedLength);

}  // namespace instrument_sim
