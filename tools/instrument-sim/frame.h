#pragma once
// The RS232 frame around a telegram, as the instrument side writes and reads it:
// DLE STX, SEQ, NODE, LEN, DATA, DLE ETX, with every DLE inside doubled.

#include <cstdint>
#include <span>
#include <vector>

namespace instrument_sim {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint8_t kDle = 0x10;
inline constexpr std::uint8_t kStx = 0x02;
inline constexpr std::uint8_t kEtx = 0x03;

// Unstuffed frame content. A frame with LEN 0 carries one status byte instead of a telegram.
struct Frame {
  std::uint8_t bytSeq = 0;
  std::uint8_t bytNode = 0;
  Bytes abyTelegram;
  bool bStatusOnly = false;

  friend bool operator==(const Frame&, const Frame&) = default;
};

// The bytes on the line. iLenAdjust shifts the LEN field away from the true length,
// to play an instrument whose frame lies about its size.
Bytes EncodeFrame(const Frame& frame, int iLenAdjust = 0);

// Reads the content between DLE STX and DLE ETX, already unstuffed: SEQ, NODE, LEN and DATA.
// Returns false when LEN does not match the data that follows it.
bool DecodeFrameContent(std::span<const std::uint8_t> content, Frame& frame);

}  // namespace instrument_sim
