#pragma once
// The return to the instrument's active fluidset after the last action: whether it failed, the
// instrument then perhaps measuring with another fluidset, and with which where it said so.

#include <cstdint>
#include <optional>

namespace KVNFluidConfigDLL {

class ActiveFluidsetReturn {
 public:
  // An action, or its return, begins: nothing failed.
  void Begin() { *this = {}; }
  // The return failed; lMeasuresWith: the fluidset the instrument said it measures with, where it said.
  void Failed(std::optional<std::int32_t> lMeasuresWith);
  bool bFailed() const { return bFailed_; }
  // The fluidset the failed return left active, where the instrument said which.
  std::optional<std::int32_t> lLeftActive() const { return lLeftActive_; }

 private:
  bool bFailed_ = false;
  std::optional<std::int32_t> lLeftActive_;
};

}  // namespace KVNFluidConfigDLL
