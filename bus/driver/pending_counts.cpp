#include "bus/driver/pending_counts.h"

namespace talnet32 {

void PendingCounts::Raise(std::uint16_t applicationId) {
  if (applicationId < kIds) ++counts_[applicationId];
}

void PendingCounts::Lower(std::uint16_t applicationId) {
  if (applicationId >= kIds) return;
  auto& count = counts_[applicationId];
  std::uint16_t current = count.load();
  while (current != 0 && !count.compare_exchange_weak(current, current - 1)) {
  }
}

void PendingCounts::Reset(std::uint16_t applicationId) {
  if (applicationId < kIds) counts_[applicationId] = 0;
}

std::uint16_t PendingCounts::Count(std::uint16_t applicationId) const {
  return applicationId < kIds ? counts_[applicationId].load() : 0;
}

}  // namespace talnet32
