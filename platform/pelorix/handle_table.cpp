#include "platform/pelorix/handle_table.h"

#include "platform/pelorix/pelorix.h"

namespace pelorix {

HandleTable::HandleTable(int32_t first, int32_t capacity)
    : first_(first), slots_(static_cast<std::size_t>(capacity)) {}

int32_t HandleTable::Add(std::shared_ptr<const Fluid> fluid) {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i]) {
      slots_[i] = std::move(fluid);
      ++count_;
      return first_ + static_cast<int32_t>(i);
    }
  }
  return PELORIX_ERROR_NO_FREE_HANDLE;
}

std::shared_ptr<const Fluid> HandleTable::Find(int32_t handle) const {
  const int64_t index = static_cast<int64_t>(handle) - first_;
  if (index < 0 || index >= static_cast<int64_t>(slots_.size())) return nullptr;
  return slots_[static_cast<std::size_t>(index)];
}

bool HandleTable::Remove(int32_t handle) {
  const int64_t index = static_cast<int64_t>(handle) - first_;
  if (index < 0 || index >= static_cast<int64_t>(slots_.size()) || !slots_[static_cast<std::size_t>(index)])
    return false;
  slots_[static_cast<std::size_t>(index)].reset();
  --count_;
  return true;
}

}  // namespace pelorix
