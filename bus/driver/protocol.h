#pragma once
// A telegram: the bytes exchanged with one node. Messages of one kind for one node are packed
// into it, and an answer telegram is taken apart again message by message.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "bus/driver/message.h"
#include "bus/driver/request_counter.h"

namespace talnet32 {

// A byte that carries a signed value (a status code, a text length, a module type) in two's complement.
constexpr int SignedByte(std::uint8_t byte) { return byte < 0x80 ? byte : byte - 0x100; }

class Protocol {
 public:
  static constexpr int kCapacity = 255;
  // A further message may join a telegram only while the telegram stays within this size.
  static constexpr int kJoinLimit = 64;
  static constexpr int kMaxReceived = kCapacity - 1;
  static constexpr int kMaxStringLength = 250;

  // Appends one message: 0, 16 (no message) or 29 (no room; the telegram keeps its bytes).
  int AppendMessage(const Message* message, RequestCounter& counter);
  void Reset();
  // Loads a received telegram of at most 254 bytes (a longer one is cut); the reading
  // position starts again, the sent length stays.
  void SetTelegram(std::span<const std::uint8_t> bytes);
  // Loads an answer that is nothing but one status code.
  void SetStatusOnly(std::uint8_t code);
  // Copies the telegram and a terminating NUL, or the status code of a status-only answer.
  bool CopyTelegram(std::span<std::uint8_t> destination) const;

  bool HasRoomFor(const Message& message) const;
  static int ValueSize(const Message& message);

  // Takes this message's result out of the answer: true when the message is finished,
  // false when it is to be sent again. Nothing outside the received bytes is ever read.
  bool InterpretMessage(Message& message);

  int length() const { return length_; }
  int sentLength() const { return sentLength_; }
  void setSentLength(int sentLength) { sentLength_ = sentLength; }
  std::span<const std::uint8_t> Bytes() const { return {buffer_.data(), static_cast<std::size_t>(length_)}; }
  bool IsStatusOnly() const { return length_ == 0; }

 private:
  struct Block {
    int process;
    int parameter;
    int value;
  };

  int BytesNeeded(const Message& message) const;
  bool ContinuesProcess(const Message& message) const;
  void Put(std::uint8_t byte);
  void SetChainBit(int index);
  void WriteProcessHeader(const Message& message, RequestCounter& counter);
  void WriteBody(const Message& message);
  void WriteValue(const Message& message);

  bool InterpretStatusOnly(Message& message) const;
  bool InterpretStatusAnswer(Message& message) const;
  bool InterpretDataAnswer(Message& message);
  std::optional<Block> NextBlock() const;
  bool BlockMatches(const Block& block, const Message& message) const;
  // Reads the value at the block's value position; the position after it, or none.
  std::optional<int> ReadValue(int position, Message& message) const;
  std::optional<int> ReadString(int position, Message& message) const;
  bool AnnouncesMore(const Block& block) const;

  std::array<std::uint8_t, kCapacity> buffer_{};
  int length_ = 0;
  int sentLength_ = 0;
  int lastProcessIndex_ = 0;
  int lastParameterIndex_ = 0;
  int readPosition_ = 0;
};
// Host parameters of process 0.
inline constexpr std::uint8_t kPrimaryNodeAddress = 1;

}  // namespace talnet32
