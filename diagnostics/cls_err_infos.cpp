#include "diagnostics/cls_err_infos.h"

#include <limits>
#include <utility>

#include "diagnostics/text_routines.h"

namespace KVNDebugDLL {

namespace {

std::string TraceLine(const ErrInfo& frame, int number) {
  const char* kind = frame.lErrNumber() == 0 ? "Call" : "Trap";
  return FixWidth(kind, 6, 2, 0, 80) + FixWidth(frame.sModName(), 25, 0, 1, 80) +
         FixWidth(frame.sSubName(), 25, 0, 1, 80) + DecimalText(number) + " (" + frame.sID() + ")";
}

}  // namespace

std::int32_t clsErrInfos::Add(std::shared_ptr<ErrInfo> frame) {
  // IDs are never reused, so once the counter is spent no further frame can be opened.
  if (counter_ == std::numeric_limits<std::int32_t>::max()) return -1;
  const std::int32_t id = ++counter_;
  frame->sID(DecimalText(id));
  frames_.emplace(id, std::move(frame));
  return id;
}

std::int32_t clsErrInfos::Remove(std::int32_t lID) { return frames_.erase(lID) == 1 ? lID : -1; }

std::shared_ptr<ErrInfo> clsErrInfos::Find(std::int32_t lID) const {
  const auto found = frames_.find(lID);
  return found == frames_.end() ? nullptr : found->second;
}

std::vector<std::string> clsErrInfos::TraceLines() const {
  std::vector<std::string> lines;
  lines.reserve(frames_.size());
  for (const auto& [id, frame] : frames_)
    lines.push_back(TraceLine(*frame, static_cast<int>(lines.size()) + 1));
  return lines;
}

}  // namespace KVNDebugDLL
