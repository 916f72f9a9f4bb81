#include "tools/instrument-sim/frame_reader.h"

namespace instrument_sim {

std::vector<Frame> FrameReader::Feed(std::span<const std::uint8_t> bytes) {
  std::vector<Frame> frames;
  for (std::uint8_t byte : bytes) Take(byte, frames);
  return frames;
}

void FrameReader::StartFrame() {
  m_abyContent.clear();
  m_state = State::kInFrame;
}

void FrameReader::Refuse() {
  ++m_uRefused;
  m_abyContent.clear();
  m_state = State::kHunting;
}

void FrameReader::Take(std::uint8_t byte, std::vector<Frame>& frames) {
  switch (m_state) {
    case State::kHunting:
      if (byte == kDle) m_state = State::kAfterHuntingDle;
      return;
    case State::kAfterHuntingDle:
      if (byte == kStx) {
        StartFrame();
      } else if (byte != kDle) {
        m_state = State::kHunting;
      }
      return;
    case State::kInFrame:
      if (byte == kDle) {
        m_state = State::kAfterFrameDle;
        return;
      }
      break;
    case State::kAfterFrameDle:
      if (byte == kEtx) {
        Frame frame;
        if (DecodeFrameContent(m_abyContent, frame)) {
          frames.push_back(std::move(frame));
          m_abyContent.clear();
          m_state = State::kHunting;
        } else {
          Refuse();
        }
        return;
      }
      if (byte == kStx) {
        // A new start inside a frame: the broken frame is dropped and the new one read.
        ++m_uRefused;
        StartFrame();
        return;
      }
      if (byte != kDle) {
        Refuse();
        return;
      }
      m_state = State::kInFrame;
      break;
  }
  if (m_abyContent.size() == kMaxContent) {
    Refuse();
    return;
  }
  m_abyContent.push_back(byte);
}

}  // namespace instrument_sim
