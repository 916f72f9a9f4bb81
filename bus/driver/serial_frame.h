#pragma once
// The RS232 frame around a telegram: DLE STX, SEQ, NODE, LEN, DATA, DLE ETX, every DLE inside
// doubled. Encoding, the receive state machine and decoding are pure code over bytes.

#include <cstdint>
#include <span>
#include <vector>

#include "bus/driver/protocol.h"

namespace talnet32 {

inline constexpr std::uint8_t kDle = 0x10;
inline constexpr std::uint8_t kStx = 0x02;
inline constexpr std::uint8_t kEtx = 0x03;
// The longest frame, as it stands on the line, that is sent or taken.
inline constexpr std::size_t kMaxFrameBytes = 510;

using FrameBytes = std::vector<std::uint8_t>;

// The sending side: frames telegrams with sequence numbers 1 to 255 (0 is never sent).
class FrameEncoder {
 public:
  // Frames the telegram for the node: the sequence number used, or 0 (and an empty frame)
  // when there is nothing to send.
  std::uint8_t Encode(const Protocol& telegram, std::uint8_t node, FrameBytes& frame);

 private:
  std::uint8_t sequence_ = 0;
};

// The receiving side: finds one frame at a time in the bytes of the line. Bytes read behind a
// complete frame are carried over to the next call.
class FrameReceiver {
 public:
  // Runs the bytes through the state machine; true when a frame was started and bytes were read.
  bool Feed(std::span<const std::uint8_t> bytes);
  bool HasFrame() const { return frameEnd_ != 0; }
  // The complete frame as it stood on the line (DLE STX to DLE ETX, DLEs still doubled).
  std::span<const std::uint8_t> Frame() const { return {frame_.data(), frameEnd_}; }
  bool HasCarryOver() const { return !carryOver_.empty(); }
  FrameBytes TakeCarryOver();
  // Forgets the frame under way or handled; carried-over bytes stay.
  void Reset();

 private:
  enum class State { kHunting, kInFrame, kAfterDle, kEnded };

  void Take(std::uint8_t byte);
  void Store(std::uint8_t byte);

  State state_ = State::kHunting;
  bool started_ = false;
  std::size_t frameEnd_ = 0;
  FrameBytes frame_;
  FrameBytes carryOver_;
};

// Sequence number and node of a complete frame; false when it is too short to hold them.
bool ReadAnswerHeader(std::span<const std::uint8_t> frame, std::uint8_t& node, std::uint8_t& sequence);

// Loads the telegram of a complete frame into the answer and gives its node: the frame's
// sequence number, or 0 when the frame is malformed (bad doubling, LEN that does not match).
std::uint8_t DecodeFrame(std::span<const std::uint8_t> frame, Protocol& answer, std::uint8_t& node);

}  // namespace talnet32
