#pragma once
// Per owner (application ids 0 to 99): the reads and writes queued and not yet collected or
// dropped. Raised by client threads and lowered by the engine, so each count is atomic.

#include <array>
#include <atomic>
#include <cstdint>

namespace talnet32 {

class PendingCounts {
 public:
  static constexpr std::uint16_t kIds = 100;

  void Raise(std::uint16_t applicationId);
  // Lowers the count; it never goes below 0 (the driver's own messages are never raised).
  void Lower(std::uint16_t applicationId);
  void Reset(std::uint16_t applicationId);
  // 0 for an id without a count.
  std::uint16_t Count(std::uint16_t applicationId) const;

 private:
  std::array<std::atomic<std::uint16_t>, kIds> counts_{};
};

}  // namespace talnet32
