#pragma once
// The fixed, owned arrays of the records (IO channels, configurations, capacity sets,
// interfaces) and the slot arrays of the data root: a shared reference to the element of an
// index, a null reference outside.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace KVNDataClassic {

template <typename Element, std::size_t N>
std::shared_ptr<Element> SlotAt(const std::array<std::shared_ptr<Element>, N>& slots, std::int32_t lIndex) {
  if (lIndex < 0 || static_cast<std::size_t>(lIndex) >= N) return nullptr;
  return slots[static_cast<std::size_t>(lIndex)];
}

// Puts the reference into slot lIndex; an index outside the array changes nothing.
template <typename Element, std::size_t N>
void SetSlotAt(std::array<std::shared_ptr<Element>, N>& slots, std::int32_t lIndex,
               std::shared_ptr<Element> element) {
  if (lIndex < 0 || static_cast<std::size_t>(lIndex) >= N) return;
  slots[static_cast<std::size_t>(lIndex)] = std::move(element);
}

template <typename Element, std::size_t N>
void FillSlots(std::array<std::shared_ptr<Element>, N>& slots) {
  for (auto& slot : slots) slot = std::make_shared<Element>();
}

}  // namespace KVNDataClassic
