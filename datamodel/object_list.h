#pragma once
// The list convention of the data model for object elements: internal slots 0 to n, slot 0 a
// placeholder that is never handed out, public index i in slot i + 1. Elements are shared
// references: an element fetched from the list stays valid after the list lets it go.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "automation/runtime_error.h"

namespace KVNDataClassic {

template <typename Element>
class ObjectList {
 public:
  using Slots = std::vector<std::shared_ptr<Element>>;

  explicit ObjectList(const std::shared_ptr<Element>& placeholder = nullptr) { Clear(placeholder); }

  // n, the highest internal slot. A list given an array without any slot has no count.
  std::int32_t Count() const {
    if (slots_.empty())
      throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, "KVNDataClassic");
    return static_cast<std::int32_t>(slots_.size() - 1);
  }

  // The element of public index lIndex; a null reference outside 0 to n - 1.
  std::shared_ptr<Element> Item(std::int32_t lIndex) const {
    if (lIndex < 0 || lIndex >= Count()) return nullptr;
    return slots_[static_cast<std::size_t>(lIndex) + 1];
  }

  // Appends the element and returns its public index.
  std::int32_t Add(std::shared_ptr<Element> element) {
    const std::int32_t index = Count();
    slots_.push_back(std::move(element));
    return index;
  }

  // Back to slot 0 alone, holding the placeholder.
  void Clear(const std::shared_ptr<Element>& placeholder = nullptr) { slots_.assign(1, placeholder); }

  // The whole internal array, placeholder included: a copy of the references.
  Slots AllSlots() const { return slots_; }
  // Takes a copy of an array in the internal layout: its slot 0 becomes the placeholder.
  void ReplaceSlots(Slots slots) { slots_ = std::move(slots); }

 private:
  Slots slots_;
};

}  // namespace KVNDataClassic
