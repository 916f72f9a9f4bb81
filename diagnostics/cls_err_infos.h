#pragma once
// The call-trace stack of one diagnostics object: the open frames, oldest first. IDs come from a
// counter that is never reset nor reused, so ID order is the order the frames were opened in.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "diagnostics/err_info.h"

namespace KVNDebugDLL {

class clsErrInfos {
 public:
  // Gives the frame its ID and appends it; returns the ID, or -1 when the IDs are spent.
  std::int32_t Add(std::shared_ptr<ErrInfo> frame);
  // Removes the frame with that ID; returns the ID, or -1 when there is none.
  std::int32_t Remove(std::int32_t lID);
  // The frame with that ID, or none.
  std::shared_ptr<ErrInfo> Find(std::int32_t lID) const;
  int Count() const { return static_cast<int>(frames_.size()); }

  // One line per open frame, oldest first, numbered from 1: kind ("Call", or "Trap" once a
  // failure was recorded), module and procedure in fixed columns, number and frame ID.
  std::vector<std::string> TraceLines() const;

 private:
  std::map<std::int32_t, std::shared_ptr<ErrInfo>> frames_;
  std::int32_t counter_ = 0;
};

}  // namespace KVNDebugDLL
