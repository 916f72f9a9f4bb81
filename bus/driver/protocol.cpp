#include "bus/driver/protocol.h"

#include <algorithm>

#include "bus/driver/codes.h"

namespace talnet32 {

namespace {

constexpr std::uint8_t kChainBit = 0x80;
// A request block opens with this byte before its destination byte.
constexpr std::uint8_t kRequestBlockMark = 0x01;
// A start broadcast closes with this byte after its value.
constexpr std::uint8_t kBroadcastTrailer = 0x20;
// A status answer: code byte, status, index at which the node stopped.
constexpr int kStatusAnswerLength = 3;

std::uint8_t CommandByte(MessageKind kind) {
  switch (kind) {
    case MessageKind::kSend:
      return 1;
    case MessageKind::kRequest:
      return 4;
    case MessageKind::kClaim:
      return 8;
    case MessageKind::kUnclaim:
      return 9;
    case MessageKind::kStartBroadcast:
      return 5;
  }
  return 0;
}

std::uint8_t TypeBits(ParameterType type) {
  switch (type) {
    case ParameterType::kChar:
      return 0x00;
    case ParameterType::kInt:
      return 0x20;
    case ParameterType::kFloat:
    case ParameterType::kLong:
      return 0x40;
    case ParameterType::kString:
      break;
  }
  return 0x60;
}

// Length of a zero-terminated text starting at `from`, bounded by the bytes present.
std::size_t TextLength(std::span<const std::uint8_t> bytes, std::size_t from) {
  if (from >= bytes.size()) return 0;
  auto text = bytes.subspan(from);
  return static_cast<std::size_t>(std::find(text.begin(), text.end(), 0) - text.begin());
}

struct StatusOnlyRule {
  int code;
  int status;
  bool done;
};

// What a status-only answer code means for the message; any other code is the status itself.
constexpr StatusOnlyRule kStatusOnlyRules[] = {
    {3, kNodeOccupied, true},
    {5, kNoAnswer, false},
    {8, kNodeBusy, false},
    {9, kNodeRefused, false},
};

bool Refuse(Message& message) {
  message.status = kProtocolError;
  return false;
}

}  // namespace

int Protocol::ValueSize(const Message& message) {
  switch (message.type) {
    case ParameterType::kChar:
      return 1;
    case ParameterType::kInt:
      return 2;
    case ParameterType::kFloat:
    case ParameterType::kLong:
      return 4;
    case ParameterType::kString:
      break;
  }
  const auto& text = message.stringValue;
  const std::uint8_t declared = text.empty() ? 0 : text.front();
  if (declared != 0) return declared + 1;
  return static_cast<int>(TextLength(text, 1)) + 2;
}

bool Protocol::HasRoomFor(const Message& message) const {
  int extra = 0;
  switch (message.kind) {
    case MessageKind::kSend:
    case MessageKind::kStartBroadcast:
      extra = ValueSize(message);
      break;
    case MessageKind::kRequest:
      extra = 2;
      break;
    case MessageKind::kClaim:
    case MessageKind::kUnclaim:
      break;
  }
  return kJoinLimit - length_ >= (length_ == 0 ? 1 : 0) + 2 + extra;
}

int Protocol::AppendMessage(const Message* message, RequestCounter& counter) {
  if (message == nullptr) return kNoMemory;
  const bool fits = length_ == 0 || HasRoomFor(*message);
  if (!fits || length_ + BytesNeeded(*message) > kCapacity) {
    sentLength_ = length_;
    return kStoreFull;
  }
  if (length_ == 0) Put(CommandByte(message->kind));
  WriteProcessHeader(*message, counter);
  WriteBody(*message);
  sentLength_ = length_;
  return kSuccess;
}

void Protocol::Reset() {
  length_ = 0;
  sentLength_ = 0;
  lastProcessIndex_ = 0;
  lastParameterIndex_ = 0;
  readPosition_ = 0;
}

void Protocol::SetTelegram(std::span<const std::uint8_t> bytes) {
  const std::size_t count = std::min<std::size_t>(bytes.size(), kMaxReceived);
  std::copy_n(bytes.begin(), count, buffer_.begin());
  buffer_[count] = 0;
  length_ = static_cast<int>(count);
  lastProcessIndex_ = 0;
  lastParameterIndex_ = 0;
  readPosition_ = 0;
}

void Protocol::SetStatusOnly(std::uint8_t code) {
  SetTelegram({});
  buffer_[0] = code;
}

bool Protocol::CopyTelegram(std::span<std::uint8_t> destination) const {
  if (destination.empty()) return false;
  if (length_ == 0) {
    destination[0] = buffer_[0];
    return true;
  }
  if (static_cast<std::size_t>(length_) >= destination.size()) return false;
  std::copy_n(buffer_.begin(), length_, destination.begin());
  destination[length_] = 0;
  return true;
}

int Protocol::BytesNeeded(const Message& message) const {
  const bool request = message.kind == MessageKind::kRequest;
  int needed = length_ == 0 ? 1 : 0;
  if (ContinuesProcess(message))
    needed += request ? 2 : 0;
  else
    needed += request ? 3 : 1;
  switch (message.kind) {
    case MessageKind::kSend:
      return needed + 1 + ValueSize(message);
    case MessageKind::kRequest:
      return needed + 1 + (message.type == ParameterType::kString ? 1 : 0);
    case MessageKind::kStartBroadcast:
      return needed + 2;
    case MessageKind::kClaim:
    case MessageKind::kUnclaim:
      break;
  }
  return needed;
}

bool Protocol::ContinuesProcess(const Message& message) const {
  return lastProcessIndex_ != 0 && buffer_[lastProcessIndex_] == message.process;
}

void Protocol::Put(std::uint8_t byte) { buffer_.at(length_++) = byte; }

void Protocol::SetChainBit(int index) { buffer_.at(index) |= kChainBit; }

void Protocol::WriteProcessHeader(const Message& message, RequestCounter& counter) {
  const bool request = message.kind == MessageKind::kRequest;
  const auto destination = [&] {
    return static_cast<std::uint8_t>((counter.Take() & 0x1F) | TypeBits(message.type));
  };
  if (ContinuesProcess(message)) {
    // Another parameter of the same process: the previous parameter block is chained to it.
    if (request && lastParameterIndex_ >= 2) SetChainBit(lastParameterIndex_ - 2);
    if (!request && lastParameterIndex_ != 0) SetChainBit(lastParameterIndex_);
    if (request) {
      Put(destination());
      Put(message.process);
    }
    return;
  }
  if (lastProcessIndex_ != 0) SetChainBit(request ? lastProcessIndex_ - 2 : lastProcessIndex_);
  if (request) {
    Put(kRequestBlockMark);
    Put(destination());
  }
  lastProcessIndex_ = length_;
  Put(message.process);
}

void Protocol::WriteBody(const Message& message) {
  switch (message.kind) {
    case MessageKind::kSend:
    case MessageKind::kRequest:
      lastParameterIndex_ = length_;
      Put(message.parameter | TypeBits(message.type));
      if (message.kind == MessageKind::kSend)
        WriteValue(message);
      else if (message.type == ParameterType::kString)
        Put(static_cast<std::uint8_t>(message.stringLength));
      return;
    case MessageKind::kStartBroadcast:
      Put(static_cast<std::uint8_t>(message.value));
      Put(kBroadcastTrailer);
      return;
    case MessageKind::kClaim:
    case MessageKind::kUnclaim:
      return;
  }
}

void Protocol::WriteValue(const Message& message) {
  const auto value = static_cast<std::uint32_t>(message.value);
  const int size = ValueSize(message);
  if (message.type != ParameterType::kString) {
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8) Put(static_cast<std::uint8_t>(value >> shift));
    return;
  }
  // The declared size rules; a value shorter than it declares is completed with NUL bytes.
  const auto& text = message.stringValue;
  for (int i = 0; i < size; ++i) Put(static_cast<std::size_t>(i) < text.size() ? text[i] : 0);
}

bool Protocol::InterpretMessage(Message& message) {
  if (length_ == 0) return InterpretStatusOnly(message);
  if (message.kind != MessageKind::kRequest || buffer_[0] == 0) return InterpretStatusAnswer(message);
  return InterpretDataAnswer(message);
}

bool Protocol::InterpretStatusOnly(Message& message) const {
  const int code = SignedByte(buffer_[0]);
  for (const auto& rule : kStatusOnlyRules) {
    if (rule.code == code) {
      message.status = rule.status;
      return rule.done;
    }
  }
  message.status = code;
  return true;
}

bool Protocol::InterpretStatusAnswer(Message& message) const {
  if (length_ != kStatusAnswerLength) return Refuse(message);
  const auto received = Bytes();
  const int status = SignedByte(received[1]);
  const int stoppedAt = received[2];
  if (status == 0) {
    // A string send may be answered one short of its length: the node does not count the NUL.
    const bool stringSend = message.type == ParameterType::kString && message.kind != MessageKind::kRequest;
    if (stoppedAt == sentLength_ || (stringSend && stoppedAt == sentLength_ - 1)) {
      message.status = kSuccess;
      return true;
    }
    return Refuse(message);
  }
  message.status = status;
  if (status == 6) return false;
  return message.retries != 0;
}

bool Protocol::InterpretDataAnswer(Message& message) {
  const auto block = NextBlock();
  if (!block || block->value >= length_ || !BlockMatches(*block, message)) return Refuse(message);
  // Read into a copy, so that a refused answer leaves the message's value as it was.
  Message answered = message;
  const auto end = ReadValue(block->value, answered);
  if (!end) return Refuse(message);
  if (*end < length_ && !AnnouncesMore(*block)) return Refuse(message);
  message.value = answered.value;
  message.stringValue = std::move(answered.stringValue);
  lastProcessIndex_ = block->process;
  lastParameterIndex_ = block->parameter;
  readPosition_ = *end;
  return true;
}

std::optional<Protocol::Block> Protocol::NextBlock() const {
  if (lastProcessIndex_ == 0) return Block{1, 2, 3};
  if (buffer_[lastParameterIndex_] & kChainBit)
    return Block{lastProcessIndex_, readPosition_, readPosition_ + 1};
  if (buffer_[lastProcessIndex_] & kChainBit)
    return Block{readPosition_, readPosition_ + 1, readPosition_ + 2};
  return std::nullopt;
}

bool Protocol::BlockMatches(const Block& block, const Message& message) const {
  const auto received = Bytes();
  const auto process = received[block.process] & 0x7F;
  const auto parameter = received[block.parameter] & 0x7F;
  return process == (message.process & 0x7F) &&
         parameter == ((message.parameter | TypeBits(message.type)) & 0x7F);
}

bool Protocol::AnnouncesMore(const Block& block) const {
  return ((buffer_[block.parameter] | buffer_[block.process]) & kChainBit) != 0;
}

std::optional<int> Protocol::ReadValue(int position, Message& message) const {
  const auto received = Bytes();
  const auto read = [&](int size) -> std::optional<int> {
    if (position + size > length_) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value = (value << 8) | received[position + i];
    message.value = size == 2 ? static_cast<std::int16_t>(value) : static_cast<std::int32_t>(value);
    message.stringValue.clear();
    return position + size;
  };
  switch (message.type) {
    case ParameterType::kChar:
      return read(1);
    case ParameterType::kInt:
      return read(2);
    case ParameterType::kFloat:
    case ParameterType::kLong:
      return read(4);
    case ParameterType::kString:
      return ReadString(position, message);
  }
  return std::nullopt;
}

std::optional<int> Protocol::ReadString(int position, Message& message) const {
  const auto received = Bytes();
  int declared = SignedByte(received[position]);
  if (declared == 0) {
    // A zero length byte: the text runs to its NUL, which must be among the received bytes.
    const std::size_t text = TextLength(received, position + 1);
    if (position + 1 + static_cast<int>(text) >= length_) return std::nullopt;
    declared = static_cast<int>(text) + 1;
  }
  if (message.stringLength != 0 && declared > message.stringLength + 1) return std::nullopt;
  if (declared < 0 || declared > kMaxStringLength) return std::nullopt;
  int end = position + 1 + declared;
  if (end > length_) return std::nullopt;
  message.stringValue.assign(received.begin() + position, received.begin() + end);
  while (end < length_ && received[end] == 0) ++end;
  return end;
}

}  // namespace talnet32
