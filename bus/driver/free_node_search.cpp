#include "bus/driver/free_node_search.h"

#include "bus/driver/codes.h"
#include "bus/driver/debug_box.h"
#include "bus/driver/protocol.h"

namespace talnet32 {

std::uint8_t FreeNodeSearch::Find(std::uint8_t start) {
  if (!core_.CurrentPort().IsOpen() || core_.systemLastNode == 0 || engine_.IsHostOperationRunning() ||
      start == 0)
    return 0;
  if (busy_.exchange(true)) return 0;
  candidate_ = 0;
  abort_ = false;
  core_.scanning = true;
  // However the search ends, the engine's own answer handler gets the driver's answers back
  // and a closing that waits for the search is released.
  struct EndOfSearch {
    DriverCore& core;
    std::atomic<bool>& busy;
    ~EndOfSearch() {
      core.scanning = false;
      busy = false;
    }
  } end{core_, busy_};
  Run(start);
  return candidate_;
}

int FreeNodeSearch::Progress() const {
  const int total = total_;
  if (total <= 0) return 0;
  return answered_ * 100 / (lastNode_ + total);
}

void FreeNodeSearch::Run(std::uint8_t start) {
  lastNode_ = core_.systemLastNode;
  ownNode_ = core_.network.Byte(NetworkConfiguration::kOwnNode);
  total_ = lastNode_ - start + 1;
  sent_ = 0;
  answered_ = 0;
  requests_ = {};
  finished_ = total_ <= 0;
  while (!finished_ && !abort_) {
    if (sent_ < total_ && candidate_ == 0) Send(start);
    engine_.Pass(0);
    CollectAnswers();
    if (!core_.CurrentPort().IsOpen()) finished_ = true;
  }
}

void FreeNodeSearch::Send(std::uint8_t start) {
  for (Request& request : requests_) {
    if (request.inUse || sent_ >= total_) continue;
    const auto node = static_cast<std::uint8_t>(start + sent_);
    const int messageId = start + sent_;
    const Message presence{.process = 0,
                           .parameter = kPrimaryNodeAddress,
                           .kind = MessageKind::kRequest,
                           .type = ParameterType::kChar,
                           .messageId = messageId};
    if (core_.outgoing.Add(node, presence) != kSuccess) return;
    request = {true, node, messageId};
    ++sent_;
  }
}

void FreeNodeSearch::CollectAnswers() {
  std::uint8_t node = 0;
  while (auto answer = core_.answered.TakeFirstOfApplication(0, node))
    if (!Take(node, *answer))
      ShowDebugBox("FindFirstFreeNode: an answer of the driver's own matches no request");
  if (answered_ >= total_ || (answered_ == sent_ && (candidate_ != 0 || sent_ >= total_))) finished_ = true;
}

bool FreeNodeSearch::Take(std::uint8_t node, const Message& answer) {
  for (Request& request : requests_) {
    if (!request.inUse || request.node != node || request.messageId != answer.messageId) continue;
    // A node that answers with its address is in use; any failure leaves the address free.
    const bool inUse = answer.status == kSuccess && answer.kind == MessageKind::kRequest;
    if (!inUse && node != ownNode_ && (candidate_ == 0 || node < candidate_)) candidate_ = node;
    request.inUse = false;
    ++answered_;
    return true;
  }
  return false;
}

}  // namespace talnet32
