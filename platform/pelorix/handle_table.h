#pragma once
// The fluid handles: numbers from a first one on, the lowest free number given out first, so a
// number tells how many fluids are alive.

#include <cstdint>
#include <memory>
#include <vector>

namespace pelorix {

class Fluid;

class HandleTable {
 public:
  HandleTable(int32_t first, int32_t capacity);

  // The new handle, or PELORIX_ERROR_NO_FREE_HANDLE.
  int32_t Add(std::shared_ptr<const Fluid> fluid);
  // The fluid of a live handle; nullptr for any other number.
  std::shared_ptr<const Fluid> Find(int32_t handle) const;
  bool Remove(int32_t handle);

  int32_t Count() const { return count_; }
  int32_t Capacity() const { return static_cast<int32_t>(slots_.size()); }

 private:
  int32_t first_;
  int32_t count_ = 0;
  std::vector<std::shared_ptr<const Fluid>> slots_;
};

}  // namespace pelorix
