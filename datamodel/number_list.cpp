#include "datamodel/number_list.h"

#include <cstddef>

#include "automation/runtime_error.h"

namespace KVNDataClassic {

std::int32_t NumberList::Count() const {
  if (slots_.empty())
    throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, "KVNDataClassic");
  return static_cast<std::int32_t>(slots_.size() - 1);
}

bool NumberList::Holds(std::int32_t lIndex) const { return lIndex >= 0 && lIndex < Count(); }

double NumberList::Item(std::int32_t lIndex) const {
  return Holds(lIndex) ? slots_[static_cast<std::size_t>(lIndex) + 1] : 0.0;
}

void NumberList::Let(std::int32_t lIndex, double value) {
  if (Holds(lIndex)) slots_[static_cast<std::size_t>(lIndex) + 1] = value;
}

std::int32_t NumberList::Add() {
  const std::int32_t index = Count();
  slots_.push_back(0.0);
  return index;
}

void NumberList::Clear() { slots_.assign(1, 0.0); }

}  // namespace KVNDataClassic
