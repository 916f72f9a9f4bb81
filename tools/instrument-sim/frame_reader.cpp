#include "tools/instrument-sim/frame_reader.h"

namespace instrument_sim {

std::vector<Frame> FrameReader::Feed(std::span<const std::uint8_t> bytes) {
  std::vector<Frame> frames;
  for (std::uint8_t byte : bytes) Take(byte, frames);
  return frames;
}

void FrameReader::StartFrame() {
  abyContent_.clear();
  state_ = State::kInFrame;
}

void FrameReader::Refuse() {
  ++uRefused_;
  abyContent_.clear();
  state_ = State::kHunting;
}

void FrameReader::Take(std::uint8_t byte, std::vector<Frame>& frames) {
  switch (state_) {
    case State::kHunting:
      if (byte == kDle) state_ = State::kAfterHuntingDle;
      return;
    case State::kAfterHuntingDle:
      if (byte == kStx) {
        StartFrame();
      } else if (byte != kDle) {
        state_ = State::kHunting;
      }
      return;
    case State::kInFrame:
      if (byte == kDle) {
        state_ = State::kAfterFrameDle;
        return;
      }
      break;
    case State::kAfterFrameDle:
      if (byte == kEtx) {
        Frame frame;
        if (DecodeFrameContent(abyContent_, frame)) {
          frames.push_back(std::move(frame));
          abyContent_.clear();
          state_ = State::kHunting;
        } else {
          Refuse();
        }
        return;
      }
      if (byte == kStx) {
        // A new start inside a frame: the broken frame is dropped and the new one read.
        ++uRefused_;
        StartFrame();
        return;
      }
      if (byte != kDle) {
        Refuse();
        return;
      }
      state_ = State::kInFrame;
      break;
  }
  if (abyContent_.size() == kMaxContent) {
    Refuse();
    return;
  }
  abyContent_.push_back(byte);
}

}  // namespace instrument_sim
