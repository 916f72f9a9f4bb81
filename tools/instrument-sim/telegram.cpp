#include "tools/instrument-sim/telegram.h"

#include <algorithm>

namespace instrument_sim {
namespace {

constexpr std::uint8_t kTypeBitsMask = 0x60;
constexpr std::uint8_t kParameterMask = 0x1F;
constexpr std::uint8_t kProcessMask = 0x7F;
constexpr std::uint8_t kRequestBlockMark = 0x01;

std::size_t FixedValueSize(WireClass wireClass) {
  switch (wireClass) {
    case WireClass::kChar:
      return 1;
    case WireClass::kInt:
      return 2;
    default:
      return 4;
  }
}

// Reads bytes front to back; every read reports whether the byte was there.
class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool Next(std::uint8_t& byte) {
    if (uPos_ >= bytes_.size()) return false;
    byte = bytes_[uPos_++];
    return true;
  }
  bool Take(std::size_t uCount, Bytes& out) {
    if (bytes_.size() - uPos_ < uCount) return false;
    const auto part = bytes_.subspan(uPos_, uCount);
    out.assign(part.begin(), part.end());
    uPos_ += uCount;
    return true;
  }
  bool TakeUpToNul(Bytes& out) {
    const auto rest = bytes_.subspan(uPos_);
    const auto nul = std::find(rest.begin(), rest.end(), std::uint8_t{0});
    if (nul == rest.end()) return false;
    out.assign(rest.begin(), nul);
    uPos_ += static_cast<std::size_t>(nul - rest.begin()) + 1;
    return true;
  }
  std::size_t Pos() const { return uPos_; }
  bool AtEnd() const { return uPos_ == bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t uPos_ = 0;
};

bool ReadSendValue(Cursor& cursor, TelegramItem& item) {
  if (item.wireClass != WireClass::kString) return cursor.Take(FixedValueSize(item.wireClass), item.abyValue);
  std::uint8_t bytLength = 0;
  if (!cursor.Next(bytLength)) return false;
  if (bytLength == 0) return cursor.TakeUpToNul(item.abyValue);
  if (!cursor.Take(bytLength, item.abyValue)) return false;
  // A fixed-length text may end early with a NUL; what follows it is padding.
  item.abyValue.erase(std::find(item.abyValue.begin(), item.abyValue.end(), std::uint8_t{0}),
                      item.abyValue.end());
  return true;
}

// Send layout: process (|80 when another process follows), then parameters (|80 when another follows).
bool ParseSendBlocks(Cursor& cursor, HostTelegram& telegram) {
  bool bMoreProcesses = true;
  while (bMoreProcesses) {
    std::uint8_t bytProcess = 0;
    if (!cursor.Next(bytProcess)) return false;
    bMoreProcesses = (bytProcess & kChainBit) != 0;
    bool bMoreParameters = true;
    while (bMoreParameters) {
      TelegramItem item;
      item.uIndex = cursor.Pos();
      item.bytProc = bytProcess & kProcessMask;
      std::uint8_t bytParameter = 0;
      if (!cursor.Next(bytParameter)) return false;
      bMoreParameters = (bytParameter & kChainBit) != 0;
      item.bytParm = bytParameter & kParameterMask;
      item.wireClass = static_cast<WireClass>(bytParameter & kTypeBitsMask);
      if (!ReadSendValue(cursor, item)) return false;
      telegram.items.push_back(std::move(item));
    }
  }
  return true;
}

// Request layout: per block 01 (|80 when another block follows), then per parameter the
// destination byte (|80 when another follows), process, parameter and, for a string, its length.
bool ParseRequestBlocks(Cursor& cursor, HostTelegram& telegram) {
  bool bMoreBlocks = true;
  while (bMoreBlocks) {
    std::uint8_t bytBlock = 0;
    if (!cursor.Next(bytBlock) || (bytBlock & ~kChainBit) != kRequestBlockMark) return false;
    bMoreBlocks = (bytBlock & kChainBit) != 0;
    bool bMoreParameters = true;
    while (bMoreParameters) {
      TelegramItem item;
      item.uIndex = cursor.Pos();
      std::uint8_t bytDestination = 0;
      std::uint8_t bytProcess = 0;
      std::uint8_t bytParameter = 0;
      if (!cursor.Next(bytDestination) || !cursor.Next(bytProcess) || !cursor.Next(bytParameter))
        return false;
      bMoreParameters = (bytDestination & kChainBit) != 0;
      item.bytProc = bytProcess & kProcessMask;
      item.bytParm = bytParameter & kParameterMask;
      item.wireClass = static_cast<WireClass>(bytParameter & kTypeBitsMask);
      if (item.wireClass == WireClass::kString && !cursor.Next(item.bytExpectedLength)) return false;
      telegram.items.push_back(std::move(item));
    }
  }
  return true;
}

// Claim and unclaim: process bytes, |80 when another follows.
bool ParseClaimBlocks(Cursor& cursor, HostTelegram& telegram) {
  bool bMore = true;
  while (bMore) {
    TelegramItem item;
    item.uIndex = cursor.Pos();
    std::uint8_t bytProcess = 0;
    if (!cursor.Next(bytProcess)) return false;
    bMore = (bytProcess & kChainBit) != 0;
    item.bytProc = bytProcess & kProcessMask;
    telegram.items.push_back(std::move(item));
  }
  return true;
}

// Start broadcast: process, one value byte, 20.
bool ParseBroadcast(Cursor& cursor, HostTelegram& telegram) {
  TelegramItem item;
  item.uIndex = cursor.Pos();
  std::uint8_t bytTrailer = 0;
  if (!cursor.Next(item.bytProc) || !cursor.Take(1, item.abyValue) || !cursor.Next(bytTrailer)) return false;
  telegram.items.push_back(std::move(item));
  return bytTrailer == 0x20;
}

bool ParseBody(Cursor& cursor, HostTelegram& telegram) {
  switch (telegram.kind) {
    case TelegramKind::kSend:
      return ParseSendBlocks(cursor, telegram);
    case TelegramKind::kRequest:
      return ParseRequestBlocks(cursor, telegram);
    case TelegramKind::kClaim:
    case TelegramKind::kUnclaim:
      return ParseClaimBlocks(cursor, telegram);
    case TelegramKind::kBroadcast:
      return ParseBroadcast(cursor, telegram);
  }
  return false;
}

bool IsKnownCommand(std::uint8_t byte) {
  switch (static_cast<TelegramKind>(byte)) {
    case TelegramKind::kSend:
    case TelegramKind::kRequest:
    case TelegramKind::kBroadcast:
    case TelegramKind::kClaim:
    case TelegramKind::kUnclaim:
      return true;
  }
  return false;
}

}  // namespace

WireClass WireClassOfType(std::uint8_t bytParmType) {
  switch (bytParmType) {
    case 0:
      return WireClass::kChar;
    case 1:
      return WireClass::kInt;
    case 2:
    case 3:
      return WireClass::kFourByte;
    default:
      return WireClass::kString;
  }
}

ParseResult ParseHostTelegram(std::span<const std::uint8_t> telegram) {
  Cursor cursor(telegram);
  std::uint8_t bytCommand = 0;
  if (!cursor.Next(bytCommand) || !IsKnownCommand(bytCommand)) return {std::nullopt, 0};
  HostTelegram parsed;
  parsed.kind = static_cast<TelegramKind>(bytCommand);
  if (!ParseBody(cursor, parsed) || !cursor.AtEnd()) return {std::nullopt, cursor.Pos()};
  return {std::move(parsed), cursor.Pos()};
}

Bytes BuildStatusAnswer(std::uint8_t bytStatus, std::uint8_t bytIndex) { return {0, bytStatus, bytIndex}; }

Bytes BuildDataAnswer(std::span<const AnswerValue> values) {
  Bytes out{kDataAnswerCommand};
  std::size_t uProcessIndex = 0;
  std::size_t uParameterIndex = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const AnswerValue& value = values[i];
    if (i > 0 && value.bytProc == values[i - 1].bytProc) {
      out[uParameterIndex] |= kChainBit;
    } else {
      if (i > 0) out[uProcessIndex] |= kChainBit;
      uProcessIndex = out.size();
      out.push_back(value.bytProc);
    }
    uParameterIndex = out.size();
    out.push_back(static_cast<std::uint8_t>(value.bytParm | static_cast<std::uint8_t>(value.wireClass)));
    out.insert(out.end(), value.abyValue.begin(), value.abyValue.end());
  }
  return out;
}

Bytes EncodeStringValue(std::span<const std::uint8_t> text, std::uint8_t bytExpectedLength) {
  if (bytExpectedLength == 0) {
    Bytes out(text.size() + 2, 0);
    std::copy(text.begin(), text.end(), out.begin() + 1);
    return out;
  }
  Bytes out(std::size_t{bytExpectedLength} + 1, ' ');
  out[0] = bytExpectedLength;
  std::copy_n(text.begin(), std::min<std::size_t>(text.size(), bytExpectedLength), out.begin() + 1);
  return out;
}

}  // namespace instrument_sim
