#pragma once
// Collects frames from a byte stream that may split a frame over several reads, carry
// several frames in one read, or hold line noise between frames.

#include <cstddef>
#include <span>
#include <vector>

#include "tools/instrument-sim/frame.h"

namespace instrument_sim {

class FrameReader {
 public:
  // The longest frame content (SEQ to the end of DATA, unstuffed) that is taken; a longer one is noise.
  static constexpr std::size_t kMaxContent = 510;

  // Feeds bytes; returns the frames they completed, in order.
  std::vector<Frame> Feed(std::span<const std::uint8_t> bytes);

  // Frames that were started but could not be read (bad stuffing, wrong LEN, too long).
  std::size_t RefusedCount() const { return uRefused_; }

 private:
  enum class State { kHunting, kAfterHuntingDle, kInFrame, kAfterFrameDle };

  void StartFrame();
  void Refuse();
  void Take(std::uint8_t byte, std::vector<Frame>& frames);

  State state_ = State::kHunting;
  Bytes abyContent_;
  std::size_t uRefused_ = 0;
};

}  // namespace instrument_sim
