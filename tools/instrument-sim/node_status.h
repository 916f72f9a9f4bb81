#pragma once
// Codes the simulated nodes answer with. The host names 6 and 13; the others are this
// simulator's own choice, as a real node has its own.

#include <cstdint>

namespace instrument_sim {

enum NodeStatus : std::uint8_t {
  kStatusOk = 0,
  kStatusUnknownCommand = 1,
  kStatusUnknownParameter = 4,
  kStatusInvalidValue = 6,
  kStatusReadOnly = 13,
  kStatusMalformedTelegram = 14,
  // The answer would not fit a frame the host takes (LEN above 127).
  kStatusAnswerTooLong = 15,
  // The safe-state word does not allow this write now (another active fluidset, the certificate
  // group).
  kStatusLocked = 16,
};

// Status-only code the converter answers for a node address that nobody holds.
inline constexpr std::uint8_t kStatusOnlyNodeAbsent = 3;

}  // namespace instrument_sim
