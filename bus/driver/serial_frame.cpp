#include "bus/driver/serial_frame.h"

#include <array>
#include <optional>

namespace talnet32 {

namespace {

void PutDoubled(FrameBytes& frame, std::uint8_t byte) {
  frame.push_back(byte);
  if (byte == kDle) frame.push_back(kDle);
}

// Reads the fields between DLE STX and DLE ETX, undoing the doubling.
class FieldReader {
 public:
  explicit FieldReader(std::span<const std::uint8_t> frame) : frame_(frame) {}

  bool WellBounded() const {
    return frame_.size() >= 4 && frame_[0] == kDle && frame_[1] == kStx &&
           frame_[frame_.size() - 2] == kDle && frame_.back() == kEtx;
  }
  std::optional<std::uint8_t> Next() {
    const std::size_t end = frame_.size() - 2;
    if (position_ >= end) return std::nullopt;
    const std::uint8_t byte = frame_[position_++];
    if (byte != kDle) return byte;
    if (position_ >= end || frame_[position_] != kDle) return std::nullopt;
    ++position_;
    return byte;
  }
  bool AtEnd() const { return position_ == frame_.size() - 2; }

 private:
  std::span<const std::uint8_t> frame_;
  std::size_t position_ = 2;
};

}  // namespace

std::uint8_t FrameEncoder::Encode(const Protocol& telegram, std::uint8_t node, FrameBytes& frame) {
  frame.clear();
  const auto bytes = telegram.Bytes();
  if (bytes.empty()) return 0;
  if (sequence_ == 0) sequence_ = 1;
  const std::uint8_t sequence = sequence_++;
  frame = {kDle, kStx};
  PutDoubled(frame, sequence);
  PutDoubled(frame, node);
  PutDoubled(frame, static_cast<std::uint8_t>(bytes.size()));
  for (std::uint8_t byte : bytes) PutDoubled(frame, byte);
  frame.push_back(kDle);
  frame.push_back(kEtx);
  return sequence;
}

bool FrameReceiver::Feed(std::span<const std::uint8_t> bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (state_ == State::kEnded) {
      const auto rest = bytes.subspan(i);
      carryOver_.assign(rest.begin(), rest.end());
      state_ = State::kHunting;
      break;
    }
    Take(bytes[i]);
    if (HasFrame()) state_ = i + 1 < bytes.size() ? State::kEnded : State::kHunting;
  }
  return started_ && !bytes.empty();
}

FrameBytes FrameReceiver::TakeCarryOver() {
  FrameBytes bytes;
  bytes.swap(carryOver_);
  return bytes;
}

void FrameReceiver::Reset() {
  frame_.clear();
  started_ = false;
  frameEnd_ = 0;
  state_ = State::kHunting;
}

void FrameReceiver::Take(std::uint8_t byte) {
  switch (state_) {
    case State::kHunting:
      if (byte != kDle) return;
      frame_.clear();
      Store(byte);
      state_ = State::kAfterDle;
      return;
    case State::kInFrame:
      Store(byte);
      if (byte == kDle) state_ = State::kAfterDle;
      return;
    case State::kAfterDle:
      Store(byte);
      if (byte == kStx) {
        frame_ = {kDle, kStx};
        started_ = true;
        state_ = State::kInFrame;
      } else if (byte == kEtx && started_) {
        frameEnd_ = frame_.size();
      } else if (byte == kEtx) {
        Reset();
      } else if (byte == kDle) {
        state_ = State::kInFrame;
      } else {
        // A DLE before anything but STX, ETX or DLE breaks the frame under way.
        started_ = false;
        state_ = State::kHunting;
      }
      return;
    case State::kEnded:
      return;
  }
}

void FrameReceiver::Store(std::uint8_t byte) {
  if (frame_.size() >= kMaxFrameBytes) {
    // No end in sight within the longest frame: drop it and hunt for the next start.
    Reset();
    return;
  }
  frame_.push_back(byte);
}

bool ReadAnswerHeader(std::span<const std::uint8_t> frame, std::uint8_t& node, std::uint8_t& sequence) {
  FieldReader fields(frame);
  if (frame.size() <= 7 || !fields.WellBounded()) return false;
  const auto seq = fields.Next();
  const auto nodeField = fields.Next();
  if (!seq || !nodeField) return false;
  sequence = *seq;
  node = *nodeField;
  return true;
}

std::uint8_t DecodeFrame(std::span<const std::uint8_t> frame, Protocol& answer, std::uint8_t& node) {
  FieldReader fields(frame);
  if (!fields.WellBounded()) return 0;
  const auto sequence = fields.Next();
  const auto nodeField = fields.Next();
  const auto length = fields.Next();
  if (!sequence || !nodeField || !length || *length >= 0x80) return 0;
  node = *nodeField;
  if (*length == 0) {
    const auto status = fields.Next();
    if (!status || !fields.AtEnd()) return 0;
    answer.SetStatusOnly(*status);
    return *sequence;
  }
  std::array<std::uint8_t, 0x80> data{};
  for (std::size_t i = 0; i < *length; ++i) {
    const auto byte = fields.Next();
    if (!byte) return 0;
    data[i] = *byte;
  }
  if (!fields.AtEnd()) return 0;
  answer.SetTelegram(std::span(data).first(*length));
  return *sequence;
}

}  // namespace talnet32
